// The garage avatar's choice of car, on a small garage: a spawner list of three cars, one cover
// holding a listed car, one holding a car that is not in the list, and an uncovered car's body.
#include "game/avatar/HumanController.h"
#include "game/custom/PaintCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/Texture2D.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Png.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/TempProfile.h"

namespace lurno::test {
namespace {

// The spots are 10 apart, while a cover's trigger reaches 2 from its centre and a body's 1.5, so
// the avatar at one spot cannot touch the triggers of another.
constexpr glm::vec3 kListedCover{0.0f, 0.0f, 10.0f};
constexpr glm::vec3 kUnlistedCover{10.0f, 0.0f, 10.0f};
constexpr glm::vec3 kUncoveredBody{-10.0f, 0.0f, 10.0f};

// A cover at `position` over a car named `car` whose "Body" has a plain material.
GameObject& AddCover(Scene& scene, const std::string& stem, const std::string& car,
                     glm::vec3 position, bool covered) {
    GameObject& cloth = scene.CreateObject(stem + "Cloth");
    cloth.SetTag("CarCloth");
    cloth.transform().SetPosition(position);
    BoxCollider& trigger = cloth.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = glm::vec3(4.0f);
    // Either the cloth's trigger is on or the car is shown with its body trigger, never both. A
    // covered car is met through its cloth and an uncovered one through its body.
    trigger.SetEnabled(covered);
    // The car has to be the cloth's first child: BodyMaterial and the tests reach it with
    // GetChild(0).
    GameObject& model = cloth.CreateChild(car);
    GameObject& body = model.CreateChild("Body");
    body.AddComponent<MeshFilter>().SetSharedMesh(Shapes::Box(glm::vec3(1.0f)));
    // A metallic of 0.1 and no texture mark an untouched body, which a later test relies on.
    body.AddComponent<MeshRenderer>().materials = {MakeMaterial(glm::vec4(1.0f), 0.1f, 0.2f)};
    BoxCollider& bodyTrigger = body.AddComponent<BoxCollider>();
    bodyTrigger.isTrigger = true;
    bodyTrigger.size = glm::vec3(3.0f);
    model.SetActive(!covered);
    // The lock stands beside the cloth in the scene, not under it, and shares only the stem of its
    // name.
    scene.CreateObject(stem + "Lock");
    return cloth;
}

class HumanControllerTest : public TempProfileTest {
protected:
    void SetUp() override {
        TempProfileTest::SetUp();
        Log::SetQuiet(true);
        // The runtime comes first because the physics world is built on it.
        runtime = std::make_unique<Runtime>();
        world = std::make_unique<PhysicsWorld>(*runtime);
        // Registering only stores the recipe. The scene is built by Open, so a test can fill the
        // profile first.
        SceneManager::Register("Garage", [](SceneBuilder& builder) {
            builder.Step([](Scene& scene) {
                GameObject& spawner = scene.CreateObject("CarSpawn");
                // The order gives the indices the tests expect: Sahin 0, Passat 1, Skyline 2.
                // "Mystery_withDoor" is left out on purpose.
                for (const char* car : {"Sahin_withDoor", "Passat_withDoor", "Skyline_withDoor"}) {
                    spawner.CreateChild(car).SetActive(false);
                }
                AddCover(scene, "Passat", "Passat_withDoor", kListedCover, true);
                AddCover(scene, "Mystery", "Mystery_withDoor", kUnlistedCover, true);
                AddCover(scene, "Skyline", "Skyline_withDoor", kUncoveredBody, false);
                GameObject& look = scene.CreateObject("LookCar");
                GameObject& avatar = scene.CreateObject("MainMale_Free");
                // Kinematic, so the avatar stays where a test puts it instead of falling, while
                // its capsule can still meet the triggers.
                avatar.AddComponent<Rigidbody>().isKinematic = true;
                avatar.AddComponent<CapsuleCollider>();
                HumanController& eyes = avatar.AddComponent<HumanController>();
                eyes.carSpawn = &spawner;
                eyes.LookCar_Button = &look;
            });
        });
    }
    void TearDown() override {
        // The scene goes first, while the physics world and runtime its objects depend on still
        // exist. The world then goes before the runtime it was built on.
        SceneManager::Shutdown();
        world.reset();
        runtime.reset();
        Log::SetQuiet(false);
        TempProfileTest::TearDown();
    }
    void Open() {
        ASSERT_TRUE(SceneManager::LoadScene("Garage"));
        Step(2);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime->Step(1.0f / 60.0f);
        }
    }
    // Finds hidden objects too, which the checks on hidden buttons and locks need. The name must
    // exist, as the result is used unchecked.
    static GameObject& Object(std::string_view name) {
        return *SceneManager::ActiveScene()->Find(name, true);
    }
    // The avatar jumps to the spot without crossing what lies between. The three frames give
    // physics time to report the triggers it left and entered.
    void WalkTo(glm::vec3 position) {
        Object("MainMale_Free").transform().SetPosition(position);
        Step(3);
    }
    static Material& BodyMaterial(std::string_view cloth) {
        return *Object(cloth)
                    .GetChild(0)
                    ->FindChild("Body")
                    ->GetComponent<MeshRenderer>()
                    ->material();
    }
    // The body texture of that car as the paint shop saves it: a 4 x 4 picture.
    static void SaveBodyTexture(const std::string& car) {
        // The folder has to exist before the picture is saved. The pixels are 4 x 4 x 3 = 48
        // bytes, and the file is named after the car with "_Texture.png" added.
        ASSERT_TRUE(DataFolder::Ensure());
        PngImage image{4, 4, 3, std::vector<std::uint8_t>(4 * 4 * 3, 200)};
        ASSERT_TRUE(Png::Save(image, DataFolder::Root() / (car + "_Texture.png")));
    }

    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<PhysicsWorld> world;
};

TEST_F(HumanControllerTest, ACoverOffersTheLookAndMakesItsCarTheCurrentOne) {
    Open();
    EXPECT_FALSE(Object("LookCar").activeSelf()) << "hidden until a car is near";
    WalkTo(kListedCover);
    EXPECT_TRUE(Object("LookCar").activeSelf());
    EXPECT_EQ(HumanController::SelectedCar, 1);
    EXPECT_EQ(HumanController::LookingCloth.Get(), &Object("PassatCloth"));
    EXPECT_EQ(HumanController::carBody.Get(), Object("PassatCloth").GetChild(0)->FindChild("Body"));
    // Compares addresses: the controller must hold the very material the car is drawn with, since
    // a change to a copy would not show on the car.
    EXPECT_EQ(HumanController::bodyMaterial.get(), &BodyMaterial("PassatCloth"));
    // This spot is 20 from the cover, far outside its trigger.
    WalkTo({0.0f, 0.0f, -10.0f});
    EXPECT_FALSE(Object("LookCar").activeSelf()) << "walking away takes the button away";
}

TEST_F(HumanControllerTest, AnUncoveredBodyCountsAsItsCar) {
    Open();
    // The cloth's own trigger is off here, so the body's trigger has to lead back to both the list
    // index and the cloth it belongs to.
    WalkTo(kUncoveredBody);
    EXPECT_TRUE(Object("LookCar").activeSelf());
    EXPECT_EQ(HumanController::SelectedCar, 2);
    EXPECT_EQ(HumanController::LookingCloth.Get(), &Object("SkylineCloth"));
}

TEST_F(HumanControllerTest, ACarOutsideTheListLeavesTheCurrentIndex) {
    Open();
    WalkTo(kListedCover);
    WalkTo(kUnlistedCover);
    // The index still names the Passat while the cloth is already the other car's, so the two need
    // not describe the same car.
    EXPECT_EQ(HumanController::SelectedCar, 1);
    EXPECT_EQ(HumanController::LookingCloth.Get(), &Object("MysteryCloth"));
}

TEST_F(HumanControllerTest, TheLastCarComesBackUncoveredWithItsPaint) {
    // Written before Open, because the controller reads them while the scene starts. Index 1 is
    // the Passat, and the finish is stored under the car's own name.
    PrefsStore::SetInt("isEverEnterCarinGarage", 1);
    PrefsStore::SetInt("Garage1SelectedCar", 1);
    PrefsStore::SetFloat("Passat_withDoor_Metallic", 0.8f);
    PrefsStore::SetFloat("Passat_withDoor_Glossiness", 0.9f);
    SaveBodyTexture("Passat_withDoor");
    Open();
    // Uncovering has three parts: the car is shown, the cloth's trigger is switched off and the
    // lock disappears.
    EXPECT_TRUE(Object("PassatCloth").GetChild(0)->activeSelf());
    EXPECT_FALSE(Object("PassatCloth").GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(Object("PassatLock").activeSelf());
    const Material& paint = BodyMaterial("PassatCloth");
    // The body is built without a texture, so one that is 4 wide can only be the saved picture.
    ASSERT_NE(paint.mainTexture, nullptr);
    EXPECT_EQ(paint.mainTexture->width(), 4);
    // The stored finish, on the renderer's scale.
    Material expected;
    // The expected finish goes through the catalogue's own conversion, so this test need not know
    // the scale and checks only that the stored 0.8 and 0.9 were applied.
    PaintCatalogue::ApplyFinish(expected, 0.8f, 0.9f);
    EXPECT_FLOAT_EQ(paint.metallic, expected.metallic);
    EXPECT_FLOAT_EQ(paint.smoothness, expected.smoothness);
    EXPECT_EQ(HumanController::lastEnteredCloth.Get(), &Object("PassatCloth"));
}

TEST_F(HumanControllerTest, ABodyThatAlreadyHasATextureIsNotReloaded) {
    // A saved picture does exist for this car, so it is the 2 x 2 texture already on the body that
    // prevents the load.
    SaveBodyTexture("Passat_withDoor");
    auto painted = std::make_shared<Texture2D>(2, 2);
    // The car is built outside a scene. Its name matters, as it matches the saved picture's file
    // name.
    GameObject car("Passat_withDoor", nullptr);
    GameObject& body = car.CreateChild("Body");
    MaterialRef material = MakeMaterial(glm::vec4(1.0f), 0.3f, 0.4f);
    material->mainTexture = painted;
    body.AddComponent<MeshRenderer>().materials = {material};
    HumanController::RestoreBodyTexture(body);
    EXPECT_EQ(material->mainTexture, painted);
    EXPECT_FLOAT_EQ(material->metallic, 0.3f);
}

TEST_F(HumanControllerTest, WithoutASavedTextureTheBodyKeepsItsLook) {
    PrefsStore::SetInt("isEverEnterCarinGarage", 1);
    PrefsStore::SetInt("Garage1SelectedCar", 1);
    Open();
    // The missing picture does not stop the car from being uncovered. It just keeps the plain
    // material it was built with.
    EXPECT_TRUE(Object("PassatCloth").GetChild(0)->activeSelf());
    EXPECT_EQ(BodyMaterial("PassatCloth").mainTexture, nullptr);
    EXPECT_FLOAT_EQ(BodyMaterial("PassatCloth").metallic, 0.1f);
}

TEST_F(HumanControllerTest, ALastCarIndexOutsideTheListUncoversNothing) {
    PrefsStore::SetInt("isEverEnterCarinGarage", 1);
    // The list holds three cars, so the valid indices are 0 to 2. An index of 9 must leave the
    // covers alone and be named in the log, which keeps its history even while quiet.
    PrefsStore::SetInt("Garage1SelectedCar", 9);
    Open();
    EXPECT_FALSE(Object("PassatCloth").GetChild(0)->activeSelf());
    EXPECT_TRUE(Log::Contains("Garage1SelectedCar = 9"));
}

}  // namespace
}  // namespace lurno::test
