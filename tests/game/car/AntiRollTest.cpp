#include "game/car/AntiRoll.h"
#include "game/car/VehicleFixture.h"

namespace lurno::test {
namespace {

// The bars of a catalogue car: the same stiffness front and rear, none along the sides.
AntiRoll AntiRollOf(std::string_view name) {
    const float stiffness = CarCatalogue::Find(name)->antiRoll;
    AntiRoll bars;
    bars.settings = {.antiRollFrontHorizontal = stiffness, .antiRollRearHorizontal = stiffness};
    return bars;
}

constexpr std::array<bool, 4> kAllDown{true, true, true, true};

TEST(AntiRollRulesTest, EachBarLiftsTheBodyOverItsMoreCompressedWheelAndLowersTheOther) {
    const AntiRoll bars = AntiRollOf("Camaro_withDoor");
    const float k = bars.settings.antiRollFrontHorizontal;
    const AntiRollForces level = bars.Forces({0.5f, 0.5f, 0.5f, 0.5f}, kAllDown);
    for (float push : level.push) {
        EXPECT_FLOAT_EQ(push, 0.0f);
    }
    EXPECT_FALSE(level.airborne);
    // Leaning on the left: both left wheels compressed by 0.2 more than the right ones.
    const AntiRollForces lean = bars.Forces({0.3f, 0.5f, 0.4f, 0.6f}, kAllDown);
    EXPECT_NEAR(lean.push[0], 0.2f * k, 1e-2f);
    EXPECT_NEAR(lean.push[1], -0.2f * k, 1e-2f);
    EXPECT_NEAR(lean.push[2], 0.2f * k, 1e-2f);
    EXPECT_NEAR(lean.push[3], -0.2f * k, 1e-2f);
}

TEST(AntiRollRulesTest, AWheelInTheAirCountsAsFullyDroppedAndGetsNoForce) {
    const AntiRoll bars = AntiRollOf("Land-Cruiser-200_withDoor");
    const float k = bars.settings.antiRollFrontHorizontal;
    const AntiRollForces lifted =
        bars.Forces({0.4f, AntiRoll::kAirborneTravel, 0.5f, 0.5f}, {true, false, true, true});
    EXPECT_NEAR(lifted.push[0], (AntiRoll::kAirborneTravel - 0.4f) * k, 1e-2f);
    EXPECT_FLOAT_EQ(lifted.push[1], 0.0f);
    EXPECT_FALSE(lifted.airborne);
    const AntiRollForces flying =
        bars.Forces({1.0f, 1.0f, 0.2f, 1.0f}, {false, false, false, false});
    EXPECT_TRUE(flying.airborne);
    for (float push : flying.push) {
        EXPECT_FLOAT_EQ(push, 0.0f);
    }
}

TEST(AntiRollRulesTest, SideBarsResistPitchOnlyWhenSet) {
    AntiRoll bars = AntiRollOf("S600_withDoor");
    const WheelQuad nose{0.2f, 0.2f, 0.6f, 0.6f};  // braking: the front dives
    for (float push : bars.Forces(nose, kAllDown).push) {
        EXPECT_FLOAT_EQ(push, 0.0f);
    }
    bars.settings.antiRollVertical = 1000.0f;
    const AntiRollForces held = bars.Forces(nose, kAllDown);
    EXPECT_NEAR(held.push[0], 400.0f, 1e-3f);
    EXPECT_NEAR(held.push[3], -400.0f, 1e-3f);
}

TEST(AntiRollRulesTest, TravelRunsFromFullCompressionToFullDroop) {
    // A wheel of radius 0.34 m with 0.2 m of travel: a contact one radius below the wheel's own
    // origin is full compression, the travel further down full droop.
    EXPECT_NEAR(AntiRoll::Travel(-0.34f, 0.34f, 0.2f), 0.0f, 1e-6f);
    EXPECT_NEAR(AntiRoll::Travel(-0.44f, 0.34f, 0.2f), 0.5f, 1e-5f);
    EXPECT_NEAR(AntiRoll::Travel(-0.54f, 0.34f, 0.2f), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(AntiRoll::Travel(-0.5f, 0.34f, 0.0f), 0.0f);
}

// Anti-roll bars push down the outer wheel and up the inner one: the body rolls less in a
// turn the stiffer they are.
TEST_F(VehicleTest, AntiRollBarsReduceBodyRollInATurn) {
    settings->behaviorType = BehaviourPreset::Custom;  // no preset raises the bars
    auto largestRoll = [this](float stiffness) {
        LoadCar(CarRig{.configure = [stiffness](CarController& c) {
            c.antiRollFrontHorizontal = stiffness;
            c.antiRollRearHorizontal = stiffness;
            c.steeringHelper = c.tractionHelper = c.ESP = false;
        }});
        Settle();
        CarController& c = car();
        body().SetVelocity(c.transform().forward() * 14.0f);
        c.gasInput = 0.3f;
        c.steerInput = 0.6f;
        float roll = 0.0f;
        for (int i = 0; i < 150; ++i) {
            Step();
            const float z = c.transform().eulerAngles().z;
            roll = std::max(roll, std::min(z, 360.0f - z));
        }
        return roll;
    };
    const float soft = largestRoll(0.0f);
    TearDown();
    SetUp();
    settings->behaviorType = BehaviourPreset::Custom;
    const float stiff = largestRoll(20000.0f);
    EXPECT_GT(soft, 0.5f);  // the turn does load the body
    EXPECT_LT(stiff, 0.8f * soft);
}

}  // namespace
}  // namespace lurno::test
