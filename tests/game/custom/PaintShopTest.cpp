// The paint shop and the decal painter in the real garage: buying and applying colours, the
// body texture file and its keys, the car in a map, decals placed by touching the car, the
// bake on save and the layout that brings the same decals back after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Png.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/TempProfile.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiScreen.h"
#include "game/custom/BodyTexture.h"
#include "game/custom/Decal.h"
#include "game/custom/DecalLayoutFile.h"
#include "game/custom/PaintCatalogue.h"
#include "game/custom/TexturePainter.h"
#include "game/custom/XMLSaveLoadDecalProps.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/TextNote.h"
#include "game/profile/ArrayPrefs.h"
#include "game/profile/BoolPrefs.h"

namespace lurno::test {
namespace {

// Plays the garage and city scenes through button taps and screen touches, then checks the outcome
// in three places: the stored preferences, the PNG on disk and the materials of the live scene.
// The fixture's helpers build on one another: OpenPainter opens the garage, walks the player to a
// covered car and enters the painter, and it returns once the layout is no longer busy. Restart
// drops the scene and the class state but keeps preferences and files, so whatever a test finds
// afterwards has come from storage. Purchases, colours and decals are all kept under keys that
// contain the car's name.
constexpr const char* kSkyline = "Skyline_withDoor";

class PaintShopTest : public FlowTest {
protected:
    // The base set-up comes first because the physics world and the input system are both built on
    // its runtime.
    void SetUp() override {
        FlowTest::SetUp();
        Log::SetQuiet(true);
        world = std::make_unique<PhysicsWorld>(*runtime);
        input = std::make_unique<InputSystem>(*runtime);
        StartMoneyTaken();
        BoolPrefs::SetBool(kSkyline, true);
        // The balance the tests count from: a 250 gloss swatch leaves 4750, the 500 NUMBERS
        // category leaves 4500 and the 100 SHAPES category leaves 4900. Tests about short gold
        // overwrite it.
        PrefsStore::SetInt("PMoney", 5000);
    }
    // Undoes SetUp in reverse. The scene goes first, while the physics and input its objects may
    // use still exist, and both of those go before the base class tears down the runtime they were
    // built on.
    void TearDown() override {
        SceneManager::Shutdown();
        input.reset();
        world.reset();
        FlowTest::TearDown();
        Log::SetQuiet(false);
    }
    // What a restart keeps: the profile and the data folder; nothing of the classes' state.
    void Restart() {
        // The fixture's own world and input are not rebuilt here; they carry on across the
        // restart, and the next scene loads into them.
        SceneManager::Shutdown();
        ClassState::ResetAll();
        Input::Reset();
    }
    void OpenGarage() {
        Load("Garage");
        Step(2);
    }
    // The true argument lets the search reach inactive objects, which the tests depend on: they
    // look up ColorBuyPanel in order to check that it is closed.
    static GameObject& Object(std::string_view name) {
        GameObject* found = SceneManager::ActiveScene()->Find(name, true);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Calls the button's click handlers directly and steps no frame, so a check right after a tap
    // sees only what the handler did at once. The search through FindTappable still makes a button
    // that is not available fail the test.
    static void Tap(std::string_view name) {
        GameObject* button = UiQuery::FindTappable(name);
        ASSERT_NE(button, nullptr) << name << " cannot be tapped";
        button->GetComponent<Button>()->onClick.Invoke();
    }
    // Needs a freshly opened garage, since it begins with the Start button. The player is then set
    // down on the cloth instead of being walked there, and the frames that follow give the garage
    // time to offer LookCar for that car.
    void LookAt(std::string_view cloth) {
        Tap("Start");
        Object("MainMale_Free").transform().SetPosition(Object(cloth).transform().position());
        Step(3);
        Tap("LookCar");
        Step(2);
    }
    void OpenPainter(std::string_view cloth = "SkylineCloth") {
        OpenGarage();
        LookAt(cloth);
        Tap("Paint");
        // The layout is read over several frames. Until isBusy turns false the decal lists may be
        // incomplete, so no test should look at them earlier; the five seconds keep a stuck load
        // from hanging the run.
        ASSERT_TRUE(StepUntil([&] { return !Layout().isBusy(); }, 5.0f));
        Step(2);
    }
    static TexturePainter& Painter() {
        return *Object("TexturePainter").GetComponent<TexturePainter>();
    }
    static XMLSaveLoadDecalProps& Layout() {
        return *Object("XMLSaveLoadDecalProps").GetComponent<XMLSaveLoadDecalProps>();
    }
    // The car is the first child of its cloth, and its body is called "Body" here, while the
    // template under CarSpawn has "Body(Clone)".
    static GameObject& CoveredBody(std::string_view cloth) {
        return *Object(cloth).GetChild(0)->FindChild("Body");
    }
    static glm::vec2 Centre(std::string_view name) {
        GameObject* element = UiQuery::FindTappable(name);
        // EXPECT is used because the ASSERT macros only work in functions that return void. A
        // missing element is recorded as a failure and the caller gets the origin.
        EXPECT_NE(element, nullptr) << name << " cannot be touched";
        return element != nullptr ? element->GetComponent<RectTransform>()->ScreenRect().center()
                                  : glm::vec2(0.0f);
    }
    // A finger on `from`, drawn to `to` over a few frames, and lifted.
    void Drag(glm::vec2 from, glm::vec2 to) {
        // The same id has to go with the down, the moves and the up, as it is what ties them into
        // one touch.
        constexpr long long kFinger = 77;
        Input::TouchDown(kFinger, from);
        Step();
        // Ten equal moves, one per frame, the last exactly on the end point: a drag from x 100 to
        // x 40 passes 94, 88 and so on down to 40. Moving in small parts lets the handle follow as
        // it would under a real finger.
        for (int i = 1; i <= 10; ++i) {
            Input::TouchMove(kFinger, from + (to - from) * (i / 10.0f));
            Step();
        }
        Input::TouchUp(kFinger, to);
        Step(12);
    }
    // The texture coordinate of the body under a screen point.
    static glm::vec2 TextureCoordAt(glm::vec2 screen) {
        glm::vec2 canvas{0.0f};
        // DragToCanvasPoint is the painter's own drag code and can move handleAnchor. Saving it
        // and putting it back keeps this measurement from disturbing a decal that is selected at
        // the time.
        const glm::vec3 anchor = Painter().handleAnchor;
        EXPECT_TRUE(Painter().DragToCanvasPoint(screen, canvas)) << "the body is not under it";
        Painter().handleAnchor = anchor;
        // Canvas points are measured from the middle of the canvas; adding half its size moves the
        // origin to the corner, where texture coordinates start.
        return canvas + Painter().canvasHalfSize();
    }
    // Reads the red, green and blue bytes at a texture coordinate, so the image needs at least
    // three channels.
    static glm::ivec3 PixelAt(const PngImage& image, glm::vec2 textureCoord) {
        const int x =
            std::clamp(static_cast<int>(textureCoord.x * image.width), 0, image.width - 1);
        // Texture coordinates grow upwards but image rows are stored from the top, hence the flip.
        // In a 1024 image a y of 0.9 becomes 0.1 * 1024, which is row 102.
        const int y = std::clamp(static_cast<int>((1.0f - textureCoord.y) * image.height), 0,
                                 image.height - 1);
        const std::uint8_t* p =
            image.pixels.data() + (static_cast<size_t>(y) * image.width + x) * image.channels;
        return {p[0], p[1], p[2]};
    }
    // Compares channel by channel so that a failure names the one that is off. A tolerance of 0
    // asks for the exact bytes.
    static void ExpectNear(glm::ivec3 found, glm::ivec3 expected, int tolerance, const char* what) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(found[k], expected[k], tolerance) << what << " channel " << k;
        }
    }
    // Reads the file on disk and not the live canvas, so it shows only what has been written so
    // far.
    static PngImage Texture(std::string_view car) {
        PngResult loaded = Png::Load(BodyTexture::TextureFile(car));
        EXPECT_TRUE(loaded.ok()) << loaded.error;
        return loaded.image;
    }

    std::unique_ptr<PhysicsWorld> world;
    std::unique_ptr<InputSystem> input;
};

TEST_F(PaintShopTest, AFirstLookWritesTheDefaultTextureOnceAndAnotherLookLeavesIt) {
    OpenGarage();
    LookAt("SkylineCloth");
    // The first look sets this flag together with writing the file. The later part of the test
    // relies on the flag still being set when the file is gone.
    ASSERT_TRUE(BoolPrefs::GetBool("Skyline_withDoor_Texture"));
    const PngImage first = Texture(kSkyline);
    EXPECT_EQ(first.width, 1024);
    EXPECT_EQ(first.height, 1024);
    ExpectNear(PixelAt(first, {0.1f, 0.9f}), {240, 150, 37}, 0, "the Skyline's default orange");
    EXPECT_EQ(ArrayPrefs::GetColor("Skyline_withDoor_BodyColor"),
              glm::vec4(240.0f / 255.0f, 150.0f / 255.0f, 37.0f / 255.0f, 1.0f));
    EXPECT_FLOAT_EQ(PrefsStore::GetFloat("Skyline_withDoor_Metallic"), 0.95f);
    EXPECT_FLOAT_EQ(PrefsStore::GetFloat("Skyline_withDoor_Glossiness"), 0.8f);

    // Deleting the file makes a second write visible: if looking again wrote the default texture
    // once more, the file would be back.
    std::filesystem::remove(BodyTexture::TextureFile(kSkyline));
    Tap("CloseCar");
    Tap("LookCar");
    EXPECT_FALSE(std::filesystem::exists(BodyTexture::TextureFile(kSkyline)))
        << "a car looked at again keeps its file as it is";
}

TEST_F(PaintShopTest, AGlossSwatchIsBoughtOnceForOneCarAndShowsInTheCityAndAfterARestart) {
    OpenPainter();
    Tap("BODY");
    Tap("GLOSS");
    // The first tap on a swatch that is not owned only previews it and opens the buy panel with
    // the price; money moves on BuyColor.
    Tap("GLOSS3");
    EXPECT_TRUE(Object("ColorBuyPanel").activeInHierarchy());
    EXPECT_EQ(Object("ColorBuyPanel").FindDeepChild("Text")->GetComponent<Text>()->text, "250");
    EXPECT_EQ(PrefsStore::GetInt("PMoney"), 5000) << "a preview costs nothing";
    Tap("BuyColor");
    EXPECT_EQ(PrefsStore::GetInt("PMoney"), 4750);
    EXPECT_EQ(PrefsStore::GetInt("QuestPaintCount"), 1);
    // The key joins the swatch and the car, which is why the same swatch has to be bought again
    // for the Sahin further down.
    EXPECT_TRUE(BoolPrefs::GetBool("GLOSS3_isPurchasedinSkyline_withDoor"));
    EXPECT_FALSE(Object("ColorBuyPanel").activeInHierarchy());
    Tap("GLOSS3");
    EXPECT_EQ(PrefsStore::GetInt("PMoney"), 4750) << "an owned swatch applies without a charge";
    EXPECT_FALSE(Object("ColorBuyPanel").activeInHierarchy());
    // Swatch names count from zero, so GLOSS3 is entry 3 of the palette.
    const glm::vec4 gloss3 = PaintCatalogue::ColorOf(PaintCatalogue::Palette(kSkyline, "GLOSS")[3]);
    // The cast to integers cuts off the fraction, so half is added to round instead. Without it a
    // channel that comes out as 149.9999 would become 149 and not 150.
    const glm::ivec3 gloss3Bytes = glm::ivec3(glm::vec3(gloss3) * 255.0f + 0.5f);
    EXPECT_EQ(ArrayPrefs::GetColor("Skyline_withDoor_BodyColor"), gloss3);
    EXPECT_FLOAT_EQ(PrefsStore::GetFloat("Skyline_withDoor_Metallic"), 0.95f);
    Tap("SavePaint");
    ASSERT_TRUE(StepUntil([&] { return !Layout().isBusy(); }, 5.0f));
    // The point lies close to a corner of the texture, and the tolerance of 1 allows for rounding
    // on the way from float colour to stored byte.
    ExpectNear(PixelAt(Texture(kSkyline), {0.02f, 0.98f}), gloss3Bytes, 1, "the baked colour");

    // The same swatch of another car is not owned.
    BoolPrefs::SetBool("Sahin_withDoor", true);
    Restart();
    OpenPainter("SahinCloth");
    Tap("BODY");
    Tap("GLOSS");
    Tap("GLOSS3");
    EXPECT_TRUE(Object("ColorBuyPanel").activeInHierarchy()) << "GLOSS3 is the Skyline's only";
    EXPECT_FALSE(BoolPrefs::GetBool("GLOSS3_isPurchasedinSahin_withDoor"));
    Tap("DeclineColor");
    EXPECT_EQ(PrefsStore::GetInt("PMoney"), 4750);

    // After a restart the garage dresses the Skyline in its file.
    Restart();
    OpenGarage();
    LookAt("SkylineCloth");
    const Material* garage = CoveredBody("SkylineCloth").GetComponent<MeshRenderer>()->material();
    // Without a texture there is nothing to read the colour from, so the test stops here if the
    // garage has not put the saved file on the body.
    ASSERT_NE(garage->mainTexture, nullptr);
    EXPECT_EQ(glm::ivec3(glm::vec3(garage->mainTexture->GetPixel(5, 1018)) * 255.0f + 0.5f),
              gloss3Bytes);

    // The car taken to the city wears it too, in the gloss finish.
    Restart();
    // These two entries decide which car the city brings out. The name check below confirms that
    // they lead to the Skyline, so a change in the order of the cars fails there and not in the
    // colour checks.
    PrefsStore::SetInt("UsingGarage", 1);
    PrefsStore::SetInt("Garage1SelectedCar", 5);
    Load("City");
    Step(3);
    GameObject* car = SceneManager::ActiveScene()->FindWithTag("PlayerCar");
    ASSERT_NE(car, nullptr);
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix and lets the spawned car's name carry a suffix.
    ASSERT_EQ(car->name().rfind(kSkyline, 0), 0u) << car->name();
    const Material* city =
        car->FindChild(BodyTexture::kCarBodyName)->GetComponent<MeshRenderer>()->material();
    ASSERT_NE(city->mainTexture, nullptr);
    EXPECT_EQ(glm::ivec3(glm::vec3(city->mainTexture->GetPixel(5, 1018)) * 255.0f + 0.5f),
              gloss3Bytes);
    // The expected values go through the same ApplyFinish call, since a material need not hold the
    // stored metallic and gloss numbers unchanged. The check therefore survives a change in that
    // mapping.
    Material expected;
    PaintCatalogue::ApplyFinish(expected, 0.95f, 0.8f);
    EXPECT_FLOAT_EQ(city->metallic, expected.metallic);
    EXPECT_FLOAT_EQ(city->smoothness, expected.smoothness);
}

TEST_F(PaintShopTest, FactorySwatchesAreOwnedAndShortGoldChangesNothing) {
    // Too little for the candy swatch tried below, yet above zero, so a purchase that wrongly took
    // what was there would show in the balance.
    PrefsStore::SetInt("PMoney", 100);
    OpenPainter();
    Tap("BODY");
    Tap("OFFICIAL");
    // Nothing has been bought in this test, so the mark shows that factory colours count as owned
    // from the start.
    EXPECT_TRUE(Object("OFFICIAL1").FindChild("Owned")->activeSelf());
    Tap("OFFICIAL1");
    EXPECT_FALSE(Object("ColorBuyPanel").activeInHierarchy());
    EXPECT_EQ(ArrayPrefs::GetColor("Skyline_withDoor_BodyColor"),
              PaintCatalogue::ColorOf(0x3C5A9A));
    Tap("BackToPaintTypes");
    Tap("CANDY");
    EXPECT_FALSE(Object("CANDY0").FindChild("Owned")->activeSelf());
    Tap("CANDY0");
    // The refused purchase has to leave three things as they were: the balance, the ownership flag
    // and the stored body colour, which is still that of OFFICIAL1.
    Tap("BuyColor");
    EXPECT_EQ(TextNote::textNote->text, "Money is not enough.");
    EXPECT_EQ(PrefsStore::GetInt("PMoney"), 100);
    EXPECT_FALSE(BoolPrefs::GetBool("CANDY0_isPurchasedinSkyline_withDoor"));
    EXPECT_EQ(ArrayPrefs::GetColor("Skyline_withDoor_BodyColor"),
              PaintCatalogue::ColorOf(0x3C5A9A));
    // The buy panel stays open after a refused purchase; otherwise this tap would find no button.
    Tap("DeclineColor");
    // Three colours are in play here: the orange at entry, OFFICIAL1 applied since, and CANDY0 as
    // a preview. Going back to the orange would lose a choice already stored.
    EXPECT_EQ(Painter().baseMaterial->color, PaintCatalogue::ColorOf(0x3C5A9A))
        << "declining goes back to the colour chosen last, not the one at entry";
}

TEST_F(PaintShopTest, PaintingOneCarLeavesItsTemplateAndOtherCarsOfItsModelAlone) {
    OpenPainter();
    Material* painted = CoveredBody("SkylineCloth").GetComponent<MeshRenderer>()->material();
    GameObject& spawnTemplate = *Object("CarSpawn").FindChild(kSkyline);
    const Material* original =
        spawnTemplate.FindChild("Body(Clone)")->GetComponent<MeshRenderer>()->material();
    // Materials are compared by address. The car under the cloth must have its own copy, because
    // painting a shared material would recolour the template and each car made from it later.
    EXPECT_NE(painted, original);
    EXPECT_EQ(painted->mainTexture, Painter().canvasTexture) << "the body shows the live canvas";
    EXPECT_EQ(original->mainTexture, nullptr);
    EXPECT_EQ(
        CoveredBody("SkylineCloth").FindChild("Door")->GetComponent<MeshRenderer>()->material(),
        painted)
        << "the door wears the body's own copy";
    // A car made from the template after painting began shows whether the canvas has leaked into
    // it.
    GameObject& another = GameObject::Instantiate(spawnTemplate);
    EXPECT_EQ(
        another.FindChild("Body(Clone)")->GetComponent<MeshRenderer>()->material()->mainTexture,
        nullptr);
}

TEST_F(PaintShopTest, DecalsPlacedMovedAndTurnedAreBakedAndComeBackAfterARestart) {
    PrefsStore::SetInt("PMoney", 5000);
    OpenPainter();
    const glm::vec2 middle = UiScreen::Size() * 0.5f;
    // Measured before any decal exists and used twice: for where the number lands and, after the
    // bake, for the pixel read from the file.
    const glm::vec2 aimed = TextureCoordAt(middle);

    // A number, bought with its category, lands where the camera looks at the body.
    Tap("NUMBERS");
    EXPECT_TRUE(Object("DecalBuyPanel").activeInHierarchy());
    Tap("BuyDecals");
    EXPECT_EQ(PrefsStore::GetInt("PMoney"), 4500);
    EXPECT_TRUE(BoolPrefs::GetBool("NUMBERS_isPurchasedinSkyline_withDoor"));
    Tap("NUMBERS");
    Tap("NUMBER7");
    Step(2);
    ASSERT_EQ(Painter().brushList.size(), 1u);
    GameObject& number = *Painter().brushList.back();
    // Decal positions count from the middle of a canvas one unit wide, so adding 0.5 gives a
    // texture coordinate: a decal at -0.2 sits at 0.3.
    EXPECT_NEAR(number.transform().localPosition().x + 0.5f, aimed.x, 1e-3f);
    EXPECT_NEAR(number.transform().localPosition().y + 0.5f, aimed.y, 1e-3f);
    EXPECT_EQ(Object("DecalsCount").GetComponent<Text>()->text, "1/50");

    // Moved by its handle to another point of the body, then turned and grown by the other.
    const glm::vec2 target = middle + glm::vec2(-60.0f, -25.0f);
    // Taken before the drag, so the expected point does not depend on the movement being tested.
    const glm::vec2 moved = TextureCoordAt(target);
    Drag(Centre("MoveHandle"), target);
    // The tolerance is twice that of the first placement and comes to about two pixels of the 1024
    // texture.
    EXPECT_NEAR(number.transform().localPosition().x + 0.5f, moved.x, 2e-3f);
    EXPECT_NEAR(number.transform().localPosition().y + 0.5f, moved.y, 2e-3f);
    EXPECT_TRUE(TexturePainter::isUseableCameraOrbit) << "the orbit is free again after the drag";
    const glm::vec2 handle = Centre("SizeRotHandle");
    // Only the direction of the change is checked, a clear turn and some growth, so the test does
    // not depend on the handle's exact formula.
    Drag(handle, handle + glm::vec2(-30.0f, 30.0f));
    EXPECT_GT(std::abs(number.transform().localEulerAngles().z), 5.0f);
    EXPECT_GT(number.transform().localScale().x, 1.0f);
    Tap("DecalDone");
    Step(12);

    // A flag where the camera looks; tints never reach it.
    Tap("BackToCategories");
    Tap("FLAGS");
    Tap("BuyDecals");
    Tap("FLAGS");
    Tap("FLAG4");
    Tap("Tint2");
    // White leaves the picture's own colours as they are, so an unchanged white means that the
    // tint was ignored.
    EXPECT_EQ(Painter().brushList.back()->GetComponent<Decal>()->color, glm::vec4(1.0f));
    ASSERT_EQ(Painter().decalsListofCar.size(), 2u);
    // The records are copied out by value now, because saving empties the live list and they are
    // needed for comparison after the restart.
    std::vector<DecalRecord> placed;
    for (const auto& item : Painter().decalsListofCar) {
        placed.push_back(item->GetComponent<DecalProperties>()->record);
    }

    Tap("SavePaint");
    ASSERT_TRUE(StepUntil([&] { return !Layout().isBusy(); }, 5.0f));
    // This flag tells the next opening that there is a layout to read.
    EXPECT_TRUE(BoolPrefs::GetBool("Skyline_withDoor_isXmlReadable"));
    EXPECT_EQ(PrefsStore::GetInt("QuestPaintSaveCount"), 1);
    EXPECT_TRUE(Painter().brushList.empty()) << "saving lets go of the live decals";
    const PngImage baked = Texture(kSkyline);
    // The number was dragged off this point earlier and the camera still looks at it, so the flag,
    // placed last, is what the bake should show here.
    ExpectNear(PixelAt(baked, aimed), {0xFF, 0xD2, 0x3F}, 8,
               "the flag's star, where it was placed");
    ExpectNear(PixelAt(baked, {0.02f, 0.98f}), {240, 150, 37}, 0, "the base colour elsewhere");
    // Kept as raw bytes, since the comparison at the end asks for an identical file and not just a
    // similar picture.
    const std::string firstBake = ReadFile(BodyTexture::TextureFile(kSkyline));

    Restart();
    OpenPainter();
    ASSERT_EQ(Painter().decalsListofCar.size(), 2u) << "the layout brings both decals back";
    for (size_t i = 0; i < placed.size(); ++i) {
        // Compared index by index, so the order of the decals must survive as well; it decides
        // which one lies on top of another.
        EXPECT_EQ(Painter().decalsListofCar[i]->GetComponent<DecalProperties>()->record, placed[i])
            << i;
        const Transform& t = Painter().brushList[i]->transform();
        // Exact equality, with no tolerance: positions and scales must come back from the layout
        // file without losing a digit, or the second bake could differ from the first.
        EXPECT_EQ(t.localPosition(), placed[i].positionVector3) << i;
        EXPECT_EQ(t.localScale(), placed[i].scaleVector3) << i;
    }
    EXPECT_EQ(Object("DecalsCount").GetComponent<Text>()->text, "2/50");
    EXPECT_FALSE(TexturePainter::hasControllingDecalonBody) << "loading selects nothing";
    Tap("SavePaint");
    ASSERT_TRUE(StepUntil([&] { return !Layout().isBusy(); }, 5.0f));
    // Loading the layout must not paint decals on top of ones already baked in, nor shift them.
    // Either would change the bytes.
    EXPECT_EQ(ReadFile(BodyTexture::TextureFile(kSkyline)), firstBake)
        << "a second save bakes the same";
}

TEST_F(PaintShopTest, ADecalCategoryBoughtForOneCarIsLockedForAnother) {
    BoolPrefs::SetBool("Sahin_withDoor", true);
    OpenPainter();
    EXPECT_TRUE(Object("SHAPES").FindChild("Lock")->activeSelf());
    Tap("SHAPES");
    Tap("BuyDecals");
    EXPECT_FALSE(Object("SHAPES").FindChild("Lock")->activeSelf());
    // SHAPES costs 100, which makes the 50 set further down too little for the same category on
    // the Sahin.
    EXPECT_EQ(PrefsStore::GetInt("PMoney"), 4900);
    Tap("PaintBack");
    Restart();
    OpenPainter("SahinCloth");
    EXPECT_TRUE(Object("SHAPES").FindChild("Lock")->activeSelf());
    PrefsStore::SetInt("PMoney", 50);
    Tap("SHAPES");
    Tap("BuyDecals");
    EXPECT_EQ(TextNote::textNote->text, "Money is not enough.");
    EXPECT_FALSE(BoolPrefs::GetBool("SHAPES_isPurchasedinSahin_withDoor"));
}

TEST_F(PaintShopTest, DamagedTexturesAndLayoutsAreLoggedAndChangeNothingElse) {
    BoolPrefs::SetBool("Sahin_withDoor", true);
    // The folder has to exist before the test writes its own files into it.
    ASSERT_TRUE(DataFolder::Ensure());
    // The Skyline: a texture cut in half and a layout of junk, both flagged as written.
    OpenGarage();
    // Looking at the car writes its default texture, which gives the test a real file to cut in
    // half.
    LookAt("SkylineCloth");
    const std::string texture = ReadFile(BodyTexture::TextureFile(kSkyline));
    // The first half still begins like a proper PNG, so the damage shows only once the picture is
    // decoded.
    WriteFile(BodyTexture::TextureFile(kSkyline), texture.substr(0, texture.size() / 2));
    WriteFile(DecalLayoutFile::FileOf(kSkyline), "<DecalsDataBase><AllDecalProps><DecalProp>");
    BoolPrefs::SetBool("Skyline_withDoor_isXmlReadable", true);
    // The Sahin: flagged as having a layout it does not have.
    BoolPrefs::SetBool("Sahin_withDoor_isXmlReadable", true);
    // Another car's files, which nothing may touch.
    WriteFile(BodyTexture::TextureFile("i8_withDoor"), "the i8's own");
    WriteFile(DecalLayoutFile::FileOf("i8_withDoor"), "the i8's layout");

    Restart();
    // Cleared after the restart, so the messages found below can only come from this opening.
    Log::ClearHistory();
    OpenPainter();
    EXPECT_TRUE(Painter().brushList.empty());
    EXPECT_TRUE(Log::Contains("Skyline_withDoor.xml")) << "the layout is named";
    EXPECT_TRUE(Log::Contains("Skyline_withDoor_Texture.png")) << "the texture is named";
    EXPECT_EQ(Object("DecalsCount").GetComponent<Text>()->text, "0/50");
    Tap("PaintBack");  // back on foot
    Log::ClearHistory();
    // LookAt is not used here, since it starts with the Start button and this garage has already
    // been started.
    Object("MainMale_Free").transform().SetPosition(Object("SahinCloth").transform().position());
    Step(3);
    Tap("LookCar");
    Tap("Paint");
    ASSERT_TRUE(StepUntil([&] { return !Layout().isBusy(); }, 5.0f));
    EXPECT_TRUE(Painter().brushList.empty());
    // A layout that is flagged but absent gets a message of its own, and the painter still opens
    // with no decals.
    EXPECT_TRUE(Log::Contains("Sahin_withDoor.xml is missing"));

    Restart();
    Log::ClearHistory();
    PrefsStore::SetInt("UsingGarage", 1);
    // The same choice of car as in the gloss test, so the city has to dress the Skyline from its
    // damaged file.
    PrefsStore::SetInt("Garage1SelectedCar", 5);
    Load("City");
    Step(3);
    GameObject* car = SceneManager::ActiveScene()->FindWithTag("PlayerCar");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->FindChild(BodyTexture::kCarBodyName)
                  ->GetComponent<MeshRenderer>()
                  ->material()
                  ->mainTexture,
              nullptr)
        << "a body whose file is damaged keeps the look it has";
    EXPECT_TRUE(Log::Contains("BodyTexture: the body texture of Skyline_withDoor cannot be read"));
    EXPECT_EQ(ReadFile(BodyTexture::TextureFile("i8_withDoor")), "the i8's own");
    EXPECT_EQ(ReadFile(DecalLayoutFile::FileOf("i8_withDoor")), "the i8's layout");
}

}  // namespace
}  // namespace lurno::test
