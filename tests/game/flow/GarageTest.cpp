// The garage scenes as a player meets them: the starting money, looking at covered cars,
// buying, choosing the car to drive, the map unlocks and the title menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "content/characters/Avatar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/AnalyticsService.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/avatar/HumanController.h"
#include "game/flow/BuyCar.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/PanelAnimator.h"
#include "game/flow/TextNote.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno::test {
namespace {

// The price list is keyed by the cars' object names: a name that drifts from the profile's car
// list leaves that car with no price, and so not for sale.
TEST(BuyCarPrices, EveryCarOfTheProfileIsForSaleAtItsPriceAndCurrency) {
    // The money flag picks the balance a price is taken from: true for "Money", false for the gold
    // in "PMoney". Sahin costs 10000 gold, Skyline 500000 money.
    struct Case {
        const char* car;
        int32_t value;
        bool money;
    };
    const Case cases[] = {
        {"Sahin_withDoor", 10000, false},
        {"Passat_withDoor", 15000, false},
        {"Land-Cruiser-200_withDoor", 25000, false},
        {"Scirocco_withDoor", 300000, true},
        {"M3-E46_withDoor", 400000, true},
        {"Skyline_withDoor", 500000, true},
        {"Camaro_withDoor", 900000, true},
        {"Aventador_withDoor", 2500000, true},
        {"Megane-RS_withDoor", 15000, false},
        {"S600_withDoor", 20000, false},
        {"Mustang-GT_withDoor", 1500000, true},
        {"Veyron_withDoor", 1750000, true},
        {"Chiron_withDoor", 2000000, true},
        {"i8_withDoor", 3000000, true},
        {"GranTurismo_withDoor", 3500000, true},
    };
    for (const Case& c : cases) {
        const std::optional<BuyCar::Price> price = BuyCar::PriceOf(c.car);
        ASSERT_TRUE(price.has_value()) << c.car;
        EXPECT_EQ(price->value, c.value) << c.car;
        EXPECT_EQ(price->money, c.money) << c.car;
    }
    // Checks the other direction: the cases above cannot notice a car added to the profile's list
    // without a price.
    for (std::string_view car : ProfileKeys::CarNames()) {
        EXPECT_TRUE(BuyCar::PriceOf(car).has_value()) << car << " has no price";
    }
    // The lookup needs the full object name; the bare model name finds no price.
    EXPECT_FALSE(BuyCar::PriceOf("Skyline").has_value());
}

// Keeps every analytics event the game sends, as "event parameter=value".
class RecordingAnalytics : public AnalyticsService {
public:
    // Holds a reference to the fixture's list, because the service itself is handed over to
    // AnalyticsService. The list must outlive the installed recorder, so TearDown uninstalls it
    // first.
    explicit RecordingAnalytics(std::vector<std::string>& sent) : sent_(sent) {}
    void LogEvent(std::string_view event, std::string_view parameter,
                  std::string_view value) override {
        sent_.push_back(fmt::format("{} {}={}", event, parameter, value));
    }

private:
    std::vector<std::string>& sent_;
};

class GarageTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Log::SetQuiet(true);
        // Needs the runtime that FlowTest::SetUp has just built. Without physics the avatar's
        // arrival at a car would go unnoticed.
        world = std::make_unique<PhysicsWorld>(*runtime);
        AnalyticsService::Install(std::make_unique<RecordingAnalytics>(analytics));
    }
    void TearDown() override {
        // The recorder writes into a member of this fixture, so it goes first. The scene then
        // closes while physics and runtime still exist, and the base drops the runtime last.
        AnalyticsService::Install(nullptr);
        SceneManager::Shutdown();
        world.reset();
        FlowTest::TearDown();
        Log::SetQuiet(false);
    }
    // Load already runs one frame, so three have passed on return. Calling it again inside a test
    // reloads the scene on the same profile, which shows what was really stored.
    void OpenGarage(const std::string& scene = "Garage") {
        Load(scene);
        Step(2);
    }
    // Finds hidden objects too. The result is a reference, so the name must be one the scene
    // holds; a child that may be gone is looked up with FindChild, which gives null.
    static GameObject& Object(std::string_view name) {
        GameObject* found = SceneManager::ActiveScene()->Find(name, true);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Asks about the whole parent chain: an object that is switched on under a hidden panel does
    // not count as shown.
    static bool Shown(std::string_view name) { return Object(name).activeInHierarchy(); }
    // Goes through FindTappable instead of Object, so a button that exists but is out of the
    // player's reach fails the test.
    static void Tap(std::string_view name) {
        GameObject* button = UiQuery::FindTappable(name);
        ASSERT_NE(button, nullptr) << name << " cannot be tapped";
        button->GetComponent<Button>()->onClick.Invoke();
    }
    static std::string TextOf(std::string_view name) {
        return Object(name).GetComponent<Text>()->text;
    }
    // Puts the avatar at the middle of the object and lets the physics notice.
    void MoveAvatarTo(std::string_view name) {
        const glm::vec3 target = Object(name).transform().position();
        Object("MainMale_Free").transform().SetPosition(target);
        Step(3);
    }
    // The order matters: Start hands control to the avatar, standing at the cover makes the look
    // button available, and only then can it be tapped. Start leaves the title menu, so this is
    // used once per opened garage.
    void LookAt(std::string_view cloth) {
        Tap("Start");
        MoveAvatarTo(cloth);
        Tap("LookCar");
    }

    // The purchase events sent so far.
    std::vector<std::string> Purchases() const {
        std::vector<std::string> purchases;
        // The space at the end of the prefix ends the event name, so a longer name that merely
        // begins with "select_item" is not counted.
        std::copy_if(analytics.begin(), analytics.end(), std::back_inserter(purchases),
                     [](const std::string& event) { return event.starts_with("select_item "); });
        return purchases;
    }

    std::unique_ptr<PhysicsWorld> world;
    std::vector<std::string> analytics;
};

TEST_F(GarageTest, AFreshPlayerGetsTheStartingMoneyOnce) {
    OpenGarage();
    EXPECT_EQ(PrefsStore::GetInt("Money"), 500000);
    EXPECT_EQ(PrefsStore::GetInt("PMoney"), 2500);
    EXPECT_EQ(TextOf("MoneyText"), "500.000");
    // With 7 in place, a second grant would show whether it overwrote the balance (500000) or
    // added to it (500007). Opening the other garage shows that the two share one grant.
    PrefsStore::SetInt("Money", 7);
    OpenGarage("Garage2");
    EXPECT_EQ(PrefsStore::GetInt("Money"), 7) << "the start money is given once only";
}

TEST_F(GarageTest, TheStartingGoldCannotBuyTheFirstCar) {
    OpenGarage();
    // The car costs 10000 gold and the player has 2500. The 500000 money would cover that number,
    // so the refusal also shows that one balance does not stand in for the other.
    LookAt("SahinCloth");
    EXPECT_EQ(TextOf("CarValue"), "10.000");
    EXPECT_TRUE(Shown("PMoneyIcon"));
    EXPECT_FALSE(Shown("MoneyIcon"));
    Tap("BuyCar");
    EXPECT_EQ(TextNote::textNote->text, "Money is not enough.");
    EXPECT_EQ(PrefsStore::GetInt("PMoney"), 2500);
    EXPECT_FALSE(BoolPrefs::GetBool("Sahin_withDoor"));
    EXPECT_EQ(PrefsStore::GetInt("QuestBuyCarCount"), 0);
    EXPECT_TRUE(Shown("BuyCar")) << "still for sale";
    EXPECT_TRUE(Purchases().empty()) << "a refused purchase is no purchase";
}

TEST_F(GarageTest, BuyingTheSkylineSpendsEverythingAndShowsItsLockGoneAndItsDriveButtons) {
    OpenGarage();
    // At 500000 money the car costs exactly the starting balance, so this also covers a purchase
    // that leaves nothing.
    LookAt("SkylineCloth");
    EXPECT_TRUE(Shown("MoneyIcon"));
    EXPECT_FALSE(Shown("SelectCar"));
    Tap("BuyCar");
    EXPECT_EQ(PrefsStore::GetInt("Money"), 0);
    EXPECT_EQ(PrefsStore::GetInt("TotalExp"), 5000);
    EXPECT_EQ(PrefsStore::GetInt("QuestBuyCarCount"), 1);
    EXPECT_TRUE(BoolPrefs::GetBool("Skyline_withDoor"));
    EXPECT_EQ(Purchases(), std::vector<std::string>{"select_item item_name=Skyline_withDoor"});
    EXPECT_EQ(TextOf("MoneyText"), "0");
    // An owned car's marker stays in the scene and only its two parts stop drawing, so both
    // renderers are checked. The Camaro's marker is the control: it must keep drawing.
    for (const char* part : {"LockBody", "ShackleTop"}) {
        EXPECT_FALSE(Object("SkylineLock").FindChild(part)->GetComponent<MeshRenderer>()->enabled())
            << part << ": the owned car's marker shows nothing";
        EXPECT_TRUE(Object("CamaroLock").FindChild(part)->GetComponent<MeshRenderer>()->enabled());
    }
    EXPECT_TRUE(Shown("SelectCar")) << "a bought car can be driven at once";

    Tap("CloseCar");
    EXPECT_FALSE(Shown("SelectCar"));
    EXPECT_TRUE(Shown("SkylineLock")) << "the marker object is back, with nothing drawn";
    // The avatar was never moved from the cover, so the look button can be tapped again straight
    // away. This second look must find the car owned without a scene reload.
    Tap("LookCar");
    EXPECT_TRUE(Shown("SelectCar"));
    EXPECT_TRUE(Shown("Paint"));
    EXPECT_FALSE(Shown("BuyCar"));
    EXPECT_FALSE(Shown("CarValuePlate"));
}

TEST_F(GarageTest, LookingUncoversOneCarAndClosingCoversItAgain) {
    OpenGarage();
    GameObject& cloth = Object("CamaroCloth");
    LookAt("CamaroCloth");
    // The car is the cover's first child. Switching the cover object off would hide the car as
    // well, so its renderer and collider are disabled one by one instead.
    EXPECT_TRUE(cloth.GetChild(0)->activeInHierarchy());
    EXPECT_FALSE(cloth.GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(cloth.GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(Shown("CamaroLock"));
    EXPECT_FALSE(Shown("Joystick"));
    EXPECT_FALSE(Shown("MainMale_Free"));
    EXPECT_FALSE(Shown("ShopPanel"));
    Tap("CloseCar");
    EXPECT_FALSE(cloth.GetChild(0)->activeInHierarchy());
    EXPECT_TRUE(cloth.GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(cloth.GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(Shown("CamaroLock"));
    EXPECT_TRUE(Shown("Joystick"));
    EXPECT_TRUE(Shown("MainMale_Free"));
    EXPECT_TRUE(Shown("ShopPanel"));
}

// The look view names the car with its figures and price, turns it slowly under a brighter key
// light, and puts car and light back as they were when it closes.
TEST_F(GarageTest, TheLookViewNamesTheCarAndTurnsItUntilItCloses) {
    OpenGarage();
    GameObject& cloth = Object("CamaroCloth");
    Light& sun = *Object("Sun").GetComponent<Light>();
    // Taken before the look starts, as the reference for both the turn and the return.
    const glm::quat rest = cloth.transform().rotation();
    const float hallLight = sun.intensity;
    EXPECT_FALSE(Shown("CarFacts"));
    LookAt("CamaroCloth");
    StepSeconds(2.0f);
    EXPECT_TRUE(Shown("CarFacts"));
    EXPECT_EQ(TextOf("CarName"), "Camaro SS");
    const std::string figures = TextOf("CarFigures");
    for (const char* part :
         {"318 kW", "0-100 km/h 5.0 s", "250 km/h", "rear-wheel drive", "900000 money"}) {
        EXPECT_NE(figures.find(part), std::string::npos) << part << " in " << figures;
    }
    // A slow turn: a few degrees a second, not a spin.
    const float turned =
        glm::degrees(glm::angle(cloth.transform().rotation() * glm::inverse(rest)));
    // Over the two seconds stepped, these limits allow a speed of roughly 4 to 20 degrees a
    // second.
    EXPECT_GT(turned, 8.0f);
    EXPECT_LT(turned, 40.0f);
    EXPECT_GT(sun.intensity, hallLight);
    Tap("CloseCar");
    Step(2);
    EXPECT_FALSE(Shown("CarFacts"));
    EXPECT_LT(glm::degrees(glm::angle(cloth.transform().rotation() * glm::inverse(rest))), 0.01f);
    EXPECT_FLOAT_EQ(sun.intensity, hallLight);
}

// Each garage keeps its own choice; the car is an index into the one car list.
TEST_F(GarageTest, ChoosingTheCarRecordsItForThatGarage) {
    struct Case {
        const char* scene;
        const char* cloth;
        const char* car;
        const char* everKey;
        const char* indexKey;
        int usingGarage;
        int index;
    };
    // Counted from zero in the order of the price cases above, the Camaro is 6 and the Chiron 12.
    // The second garage stores 12 and does not start its own numbering.
    const Case cases[] = {
        {"Garage", "CamaroCloth", "Camaro_withDoor", "isEverEnterCarinGarage", "Garage1SelectedCar",
         1, 6},
        {"Garage2", "ChironCloth", "Chiron_withDoor", "isEverEnterCarinGarage2",
         "Garage2SelectedCar", 2, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Owned beforehand, so the look view offers the drive button without a purchase.
        BoolPrefs::SetBool(c.car, true);
        OpenGarage(c.scene);
        EXPECT_FALSE(Shown("Scenes_Obj"));
        LookAt(c.cloth);
        Tap("SelectCar");
        EXPECT_TRUE(Shown("Scenes_Obj"));
        EXPECT_FALSE(Shown("PhoneSystem"));
        EXPECT_EQ(PrefsStore::GetInt(c.everKey), 1);
        EXPECT_EQ(PrefsStore::GetInt(c.indexKey), c.index);
        EXPECT_EQ(PrefsStore::GetInt("UsingGarage"), c.usingGarage);
    }
}

TEST_F(GarageTest, ANeverUsedGarageShowsEveryCarCoveredAndAUsedOneItsLastCar) {
    OpenGarage();
    std::vector<GameObject*> covers;
    SceneManager::ActiveScene()->FindAllWithTag("CarCloth", covers);
    EXPECT_EQ(covers.size(), 8u);
    // The pointers belong to this scene, so they are used up before the garage is opened again
    // below.
    for (GameObject* cover : covers) {
        EXPECT_TRUE(cover->GetComponent<MeshRenderer>()->enabled()) << cover->name();
        EXPECT_FALSE(cover->GetChild(0)->activeSelf()) << cover->name();
    }
    EXPECT_FALSE(Shown("Scenes_Obj"));

    // Index 0 is a real car, so the stored index alone cannot say that no car was ever chosen;
    // this flag does. Index 4 is the M3-E46.
    PrefsStore::SetInt("isEverEnterCarinGarage", 1);
    PrefsStore::SetInt("Garage1SelectedCar", 4);
    OpenGarage();
    EXPECT_TRUE(Object("M3-E46Cloth").GetChild(0)->activeInHierarchy());
    EXPECT_FALSE(Object("M3-E46Cloth").GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(Shown("M3-E46Lock"));
    EXPECT_FALSE(Object("SahinCloth").GetChild(0)->activeSelf());
    EXPECT_TRUE(Shown("Scenes_Obj")) << "a returning driver finds the maps open";
    EXPECT_EQ(HumanController::lastEnteredCloth.Get(), &Object("M3-E46Cloth"));
}

TEST_F(GarageTest, LookingAtAnotherCarCoversTheLastDrivenOneUntilTheLookEnds) {
    PrefsStore::SetInt("isEverEnterCarinGarage", 1);
    PrefsStore::SetInt("Garage1SelectedCar", 4);
    OpenGarage();
    // The last driven car stands uncovered when the garage opens. Looking at the Passat hides it
    // and brings its lock marker back; closing the look must undo both and cover the Passat again.
    GameObject& last = *Object("M3-E46Cloth").GetChild(0);
    LookAt("PassatCloth");
    EXPECT_FALSE(last.activeInHierarchy());
    EXPECT_TRUE(Shown("M3-E46Lock"));
    Tap("CloseCar");
    EXPECT_TRUE(last.activeInHierarchy());
    EXPECT_FALSE(Shown("M3-E46Lock"));
    EXPECT_FALSE(Object("PassatCloth").GetChild(0)->activeInHierarchy());
}

TEST_F(GarageTest, TheFirstStartOpensTheRewardPanelTwoAndAHalfSecondsLaterOnce) {
    OpenGarage();
    Tap("Start");
    EXPECT_FALSE(Shown("Menu_Obj"));
    EXPECT_TRUE(Shown("HumanControllers"));
    EXPECT_TRUE(Shown("PhoneSystem"));
    EXPECT_EQ(Object("MainMale_Free").tag(), "Player");
    // 2.4 seconds are 144 frames and 0.2 more are 12, so the checks fall just before and just
    // after the 2.5-second mark.
    StepSeconds(2.4f);
    EXPECT_FALSE(Shown("LevelRewardList"));
    StepSeconds(0.2f);
    EXPECT_TRUE(Shown("LevelRewardList"));
    EXPECT_TRUE(BoolPrefs::GetBool("OneTimeShowinFirstPlay"));

    // The scene is new but the stored flag remains. Three seconds go past the delay, so a panel
    // that was going to open would be up by the check.
    OpenGarage();
    Tap("Start");
    StepSeconds(3.0f);
    EXPECT_FALSE(Shown("LevelRewardList")) << "only the first Start ever";
}

TEST_F(GarageTest, JumpsCountTowardsTheJumpQuest) {
    OpenGarage();
    Tap("Start");
    Tap("Jump");
    // No frame runs between the two presses, and both must count: the counter is raised by the
    // press itself.
    Tap("Jump");
    EXPECT_EQ(PrefsStore::GetInt("QuestJumpCount"), 2);
}

// Each quest counter a player moves in the garage stops at the largest count, as every other
// counter does, instead of wrapping to a negative one.
TEST_F(GarageTest, QuestCountersStopAtTheirCeiling) {
    constexpr int32_t kCeiling = std::numeric_limits<int32_t>::max();
    struct Counter {
        const char* key;
        std::function<void()> act;
    };
    const Counter counters[] = {
        {"QuestJumpCount",
         [this] {
             OpenGarage();
             Tap("Start");
             Tap("Jump");
         }},
        {"QuestBuyCarCount",
         [this] {
             OpenGarage();
             LookAt("SahinCloth");
             // Stored after the garage has opened, because opening gives a fresh player the
             // starting gold. 20000 covers the price of 10000.
             PrefsStore::SetInt("PMoney", 20000);
             Tap("BuyCar");
             // A refused purchase would also leave the counter at its ceiling, so the test has to
             // prove that the car was bought.
             EXPECT_TRUE(BoolPrefs::GetBool("Sahin_withDoor"));
         }},
        {"QuestPlayedMapCount",
         [this] {
             // The flag opens the map list, and owning the forest makes the tap enter it instead
             // of unlocking it. It is the first entry in this profile, so it is one that counts.
             PrefsStore::SetInt("isEverEnterCarinGarage", 1);
             BoolPrefs::SetBool("Forest", true);
             OpenGarage();
             Tap("Forest");
             EXPECT_TRUE(WaitForScene("Forest", 10.0f));
         }},
    };
    for (const Counter& counter : counters) {
        // Set before the action, so the one step that follows would go past 2147483647 if nothing
        // held it back.
        PrefsStore::SetInt(counter.key, kCeiling);
        counter.act();
        EXPECT_EQ(PrefsStore::GetInt(counter.key), kCeiling) << counter.key;
    }
}

// Unlock prices: 250000 for the desert and the forest, 500000 for the second desert.
TEST_F(GarageTest, HalfAMillionUnlocksTheDesertAndTheForestButNotTheSecondDesert) {
    PrefsStore::SetInt("isEverEnterCarinGarage", 1);
    OpenGarage();
    // A fresh player's 500000 pays for both maps at 250000 each and ends at exactly 0, which
    // leaves nothing towards the second desert.
    for (const char* map : {"Desert", "Forest"}) {
        SCOPED_TRACE(map);
        ASSERT_NE(Object(map).FindChild("LockIcon"), nullptr);
        Tap(map);
        EXPECT_TRUE(BoolPrefs::GetBool(map));
        const GameObject* icon = Object(map).FindChild("LockIcon");
        // Right after the unlock the icon may be either removed or just hidden. After the reload
        // further down it must be missing altogether.
        EXPECT_TRUE(icon == nullptr || !icon->activeInHierarchy()) << "the lock goes at once";
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Garage") << "an unlock does not open the map";
    }
    EXPECT_EQ(PrefsStore::GetInt("Money"), 0);
    EXPECT_EQ(PrefsStore::GetInt("TotalExp"), 5000);
    EXPECT_EQ(TextOf("MoneyText"), "0");
    Tap("Desert2");
    EXPECT_EQ(TextNote::textNote->text, "Money is not enough.");
    EXPECT_FALSE(BoolPrefs::GetBool("Desert2"));
    EXPECT_TRUE(Object("Desert2").FindChild("LockIcon")->activeInHierarchy());

    Step();
    OpenGarage();
    EXPECT_EQ(Object("Desert").FindChild("LockIcon"), nullptr) << "unlocked maps lose their locks";
    EXPECT_NE(Object("Desert2").FindChild("LockIcon"), nullptr);
}

TEST_F(GarageTest, OnlyTheFirstEntryIntoAnUnlockedMapCountsAndTheCityIsAlwaysOpen) {
    PrefsStore::SetInt("isEverEnterCarinGarage", 1);
    BoolPrefs::SetBool("Forest", true);
    // The second visit must leave both counters at 1. The first entry is remembered in the
    // profile, since the garage is loaded anew each time.
    for (int visit = 0; visit < 2; ++visit) {
        OpenGarage();
        Tap("Forest");
        ASSERT_TRUE(WaitForScene("Forest", 10.0f));
        EXPECT_EQ(PrefsStore::GetInt("QuestPlayedMapCount"), 1) << "visit " << visit;
        EXPECT_EQ(PrefsStore::GetInt("QuestMapForest"), 1);
    }
    EXPECT_TRUE(BoolPrefs::GetBool("SetCompletedContentForest_Entered"));
    OpenGarage();
    // The city was never marked as unlocked here, yet it opens, costs nothing and does not add to
    // the count of played maps.
    Tap("City");
    ASSERT_TRUE(WaitForScene("City", 10.0f));
    EXPECT_EQ(PrefsStore::GetInt("QuestPlayedMapCount"), 1);
    EXPECT_EQ(PrefsStore::GetInt("Money"), 500000);
}

TEST_F(GarageTest, TheTitleMenuOpensTheCreditsAndQuits) {
    OpenGarage();
    EXPECT_FALSE(Shown("Credits_Obj"));
    Tap("Credits");
    EXPECT_TRUE(Shown("Credits_Obj"));
    Tap("CloseCredits");
    EXPECT_FALSE(Shown("Credits_Obj"));
    // Exit only raises a request on the runtime, so the test runs on and can read it.
    EXPECT_FALSE(runtime->quitRequested());
    Tap("Exit");
    EXPECT_TRUE(runtime->quitRequested());
}

TEST_F(GarageTest, ThePaintShopTakesTheAvatarAwayAndGivesItBack) {
    BoolPrefs::SetBool("Skyline_withDoor", true);
    OpenGarage();
    LookAt("SkylineCloth");
    Tap("Paint");
    EXPECT_TRUE(Shown("CarPaint"));
    EXPECT_FALSE(Shown("HumanControllers"));
    EXPECT_FALSE(Shown("PhoneSystem"));
    // Changed while the paint shop is open, as a paint job would do. The label must read "1.234"
    // afterwards, so coming back has to refresh the balances.
    PrefsStore::SetInt("PMoney", 1234);
    Tap("PaintBack");
    EXPECT_FALSE(Shown("CarPaint"));
    EXPECT_TRUE(Shown("HumanControllers"));
    EXPECT_TRUE(Shown("MainMale_Free"));
    EXPECT_TRUE(Shown("PhoneSystem"));
    EXPECT_NE(UiQuery::FindTappable("Jump"), nullptr) << "walking on needs the jump button";
    EXPECT_TRUE(Shown(Avatar::kJoystickName));
    // The way back leads to walking and not to the look view the shop was opened from, so that
    // view's buttons must stay hidden.
    for (const char* carButton : {"SelectCar", "Paint", "CloseCar"}) {
        EXPECT_FALSE(Shown(carButton)) << carButton;
    }
    EXPECT_EQ(TextOf("PMoneyText"), "1.234");
}

}  // namespace
}  // namespace lurno::test
