/*
 * Checks the gearbox first as a bare set of rules and then in a stepped car. A Gearbox call
 * answers with the gear to take, or with nothing when no shift is due; the controller carries the
 * shift out after a delay. The up-shift speeds come from EngineModel, so the rule tests use the
 * same tables as a real car. Reverse is asked for as gear -1 but engaged as gear 0 with direction
 * -1, which is why the tests look at gear and direction together.
 */
#include "game/car/EngineModel.h"
#include "game/car/Gearbox.h"
#include "game/car/VehicleFixture.h"

namespace lurno::test {
namespace {

// The automatic box of a catalogue car, with its up-shift speeds as its engine builds them.
class CatalogueGearbox : public ::testing::Test {
protected:
    // Fills the shift speeds through a throwaway engine; the empty tables make it build them. The
    // other outputs are not needed. The last call lets the box permit reverse, without which the
    // reverse cases could not select it.
    void SetUp() override {
        const CarData& car = *CarCatalogue::Find("Skyline_withDoor");
        gearbox.settings.totalGears = car.totalGears;
        EngineModel engine;
        engine.settings.maxSpeed = car.maxSpeed;
        std::vector<float> tops;
        std::vector<AnimationCurve> curves;
        float builtFor = 0.0f;
        engine.UpdateTables(car.totalGears, tops, shifts, curves, builtFor);
        // A fresh box may select reverse only after a first step: let it take one, at rest.
        gearbox.UpdateReverseAllowed(0.0f, 0.0f, 0.0f);
    }

    // A player's car cruising forward in `gear` at `speed` km/h.
    GearboxInputs Cruising(int gear, float speed) const {
        // The same speed in both units: 90 km/h is 25 m/s. The wheel revs mainly have to be above
        // zero, because a standing front wheel blocks the up-shift.
        return GearboxInputs{.currentGear = gear,
                             .forwardVelocity = speed / 3.6f,
                             .speed = speed,
                             .frontLeftRpm = 10.0f * speed};
    }

    Gearbox gearbox;
    std::vector<float> shifts;
};

// The gap between the two speeds keeps the box from hunting. If gear 0 shifts up at 40, gear 1
// drops back below 32, not just under 40. Each limit is tried 0.1 km/h to either side, or right on
// it for the up-shift.
TEST_F(CatalogueGearbox, ShiftsUpAtTheShiftSpeedAndDownBelowFourFifthsOfTheOneBelow) {
    const int top = gearbox.settings.totalGears - 1;
    for (int gear = 0; gear < top; ++gear) {
        SCOPED_TRACE(gear);
        EXPECT_EQ(gearbox.AutomaticShift(Cruising(gear, shifts[gear]), shifts), gear + 1);
        EXPECT_EQ(gearbox.AutomaticShift(Cruising(gear, shifts[gear] - 0.1f), shifts),
                  std::nullopt);
    }
    // The top gear has no entry in the shift table, so even 1000 km/h must give no shift.
    EXPECT_EQ(gearbox.AutomaticShift(Cruising(top, 1000.0f), shifts), std::nullopt);
    for (int gear = 1; gear <= top; ++gear) {
        SCOPED_TRACE(gear);
        const float down = 0.8f * shifts[gear - 1];
        EXPECT_EQ(gearbox.AutomaticShift(Cruising(gear, down - 0.1f), shifts), gear - 1);
        EXPECT_EQ(gearbox.AutomaticShift(Cruising(gear, down + 0.1f), shifts), std::nullopt);
    }
}

TEST_F(CatalogueGearbox, NothingShiftsWhileAShiftRunsOrWithTheWheelsStillOrTheBoxManual) {
    // The speed has to lie above the shift speed of gear 1; otherwise no shift would be due and
    // the refusals would prove nothing.
    GearboxInputs in = Cruising(1, 150.0f);
    in.changingGear = true;
    EXPECT_EQ(gearbox.AutomaticShift(in, shifts), std::nullopt);
    in = Cruising(1, 150.0f);
    in.frontLeftRpm = 0.0f;  // sliding on locked wheels: no up-shift
    EXPECT_EQ(gearbox.AutomaticShift(in, shifts), std::nullopt);
    // Stays off for the last check too: a brake held at rest would select reverse in an automatic
    // box.
    gearbox.settings.automatic = false;
    EXPECT_EQ(gearbox.AutomaticShift(Cruising(1, 150.0f), shifts), std::nullopt);
    in = Cruising(0, 0.0f);
    in.brakeInput = 1.0f;
    EXPECT_EQ(gearbox.AutomaticShift(in, shifts), std::nullopt);
}

// One call of AutomaticShift: who drives and with which box, the current direction, the brake and
// the rolling speed, then the gear expected. An empty shift means that the box leaves things as
// they are.
struct ReverseCase {
    const char* name;
    bool selectsReverse;
    bool semiAutomatic;
    int direction;
    float brake;
    float forwardVelocity;  // m/s
    std::optional<int> shift;
};

class ReverseTest : public CatalogueGearbox, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(ReverseTest, APlayersHeldBrakeSelectsReverseAndLettingGoFirstGear) {
    const ReverseCase c = GetParam();
    gearbox.settings.selectsReverse = c.selectsReverse;
    gearbox.settings.semiAutomatic = c.semiAutomatic;
    // The velocity is signed and the speed is not: rolling back at -3 m/s gives 10.8 km/h.
    GearboxInputs in{.currentGear = 0,
                     .direction = c.direction,
                     .brakeInput = c.brake,
                     .forwardVelocity = c.forwardVelocity,
                     .speed = std::abs(c.forwardVelocity) * 3.6f};
    EXPECT_EQ(gearbox.AutomaticShift(in, shifts), c.shift);
}

// The cases sit around the limits. Reverse needs more than 0.9 of brake and a car nearly at rest,
// so 0.95 at 1.5 m/s is refused. Going back to first needs the brake let go and little backward
// roll: -0.5 m/s passes and -1.5 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReverseTest,
    ::testing::Values(ReverseCase{"HeldAtRest", true, false, 1, 0.95f, 0.0f, Gearbox::kReverse},
                      ReverseCase{"StillRolling", true, false, 1, 0.95f, 1.5f, std::nullopt},
                      ReverseCase{"Pressed", true, false, 1, 0.9f, 0.0f, std::nullopt},
                      ReverseCase{"ComputerDriver", false, false, 1, 1.0f, 0.0f, std::nullopt},
                      ReverseCase{"SemiAutomatic", true, true, 1, 1.0f, 0.0f, std::nullopt},
                      ReverseCase{"LetGo", true, false, -1, 0.05f, -0.5f, 0},
                      ReverseCase{"LetGoRollingBack", true, false, -1, 0.05f, -1.5f, std::nullopt},
                      ReverseCase{"Reversing", true, false, -1, 1.0f, -3.0f, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The permission has a memory: it is granted at low speed with the pedal released, kept while the
// car creeps and withdrawn once it rolls faster. The calls build on each other, so their order
// matters.
TEST(GearboxRulesTest, WithoutAutoReverseReverseWaitsForAStopOffThePedal) {
    Gearbox gearbox;
    gearbox.settings.autoReverse = false;
    gearbox.UpdateReverseAllowed(1.0f, 60.0f, 16.0f);
    EXPECT_FALSE(gearbox.reverseAllowed());
    gearbox.UpdateReverseAllowed(1.0f, 3.0f, 0.5f);  // braking to a stop: still not
    EXPECT_FALSE(gearbox.reverseAllowed());
    gearbox.UpdateReverseAllowed(0.05f, 3.0f, 0.5f);
    EXPECT_TRUE(gearbox.reverseAllowed());
    // The pedal is half pressed again, which would not earn the permission anew but does not take
    // it away either.
    gearbox.UpdateReverseAllowed(0.5f, 10.0f, 0.9f);  // rolling slowly: kept
    EXPECT_TRUE(gearbox.reverseAllowed());
    gearbox.UpdateReverseAllowed(0.5f, 10.0f, 2.0f);
    EXPECT_FALSE(gearbox.reverseAllowed());
    // With automatic reverse on, the permission holds even at 60 km/h under full braking.
    gearbox.settings.autoReverse = true;
    gearbox.UpdateReverseAllowed(1.0f, 60.0f, 16.0f);
    EXPECT_TRUE(gearbox.reverseAllowed());
}

TEST(GearboxRulesTest, ManualShiftsStepOneGearAndPassThroughReverseAndFirst) {
    Gearbox gearbox;
    gearbox.settings.totalGears = CarCatalogue::Find("Sahin_withDoor")->totalGears;
    const int top = gearbox.settings.totalGears - 1;
    EXPECT_EQ(gearbox.ShiftUp(0, 1, false), 1);
    // In reverse the gear number is 0 as well, so the direction decides: shifting up leads to
    // first, not to gear 1.
    EXPECT_EQ(gearbox.ShiftUp(0, -1, false), 0);  // out of reverse
    EXPECT_EQ(gearbox.ShiftUp(top, 1, false), std::nullopt);
    // There is a gear above, so it is the last argument, a shift already running, that refuses.
    EXPECT_EQ(gearbox.ShiftUp(2, 1, true), std::nullopt);
    EXPECT_EQ(gearbox.ShiftDown(2), 1);
    EXPECT_EQ(gearbox.ShiftDown(0), Gearbox::kReverse);
    for (int gear = Gearbox::kReverse; gear <= top; ++gear) {
        EXPECT_TRUE(gearbox.Selectable(gear)) << gear;
    }
    EXPECT_FALSE(gearbox.Selectable(-2));
    EXPECT_FALSE(gearbox.Selectable(top + 1));
    // Reverse shares the number 0 with first gear, and the direction alone tells them apart.
    EXPECT_EQ(Gearbox::Engage(Gearbox::kReverse).gear, 0);
    EXPECT_EQ(Gearbox::Engage(Gearbox::kReverse).direction, -1);
    EXPECT_EQ(Gearbox::Engage(3).gear, 3);
    EXPECT_EQ(Gearbox::Engage(3).direction, 1);
}

TEST_F(VehicleTest, NoGearsIsLoggedAndBecomesOne) {
    // Zero gears would leave the speed tables empty, so the controller raises the count to one
    // before building them.
    LoadCar(CarRig{.configure = [](CarController& c) { c.totalGears = 0; }});
    EXPECT_TRUE(Log::Contains("CarController: car \"Car0\" was given 0 gears; it drives with one"));
    EXPECT_EQ(car().totalGears, 1);
    EXPECT_EQ(car().maxSpeedForGear.size(), 1u);
    // A single gear has no next one and therefore no shift speed.
    EXPECT_TRUE(car().targetSpeedForGear.empty());
    car().gasInput = 1.0f;
    Step(10);  // a one-gear box must not index past its tables
    EXPECT_EQ(car().currentGear, 0);
}

// Every caller of ShiftGear asks for a gear next to the current one: anything else is a bug.
TEST_F(VehicleTest, AskingForAGearTheBoxDoesNotHaveStopsTheGame) {
    // This style runs the test program afresh for the child instead of going on from a bare fork,
    // which matters when other threads may be alive.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    LoadCar();
    // The box has six gears, so 6 is the first number past the end. The message is matched as a
    // regular expression, hence the escaped brackets.
    EXPECT_DEATH(car().ShiftGear(6),
                 "CarController: car \"Car0\" was asked for gear 6; its gearbox has reverse "
                 "\\(-1\\) and gears 0 to 5");
    EXPECT_DEATH(car().ShiftGear(-2), "was asked for gear -2");
}

TEST_F(VehicleTest, AGearOutsideTheBoxIsLoggedAndBroughtBackIntoRange) {
    LoadCar();
    Settle();
    // Written straight into the field, past ShiftGear and its fatal check. The next step then
    // pulls the gear back to the last one, 5, and logs it instead of stopping the game.
    car().currentGear = 9;
    Step();
    EXPECT_EQ(car().currentGear, 5);
    EXPECT_TRUE(Log::Contains("was put in gear 9 of 6"));
}

// The handbrake keeps the clutch open so that the car stays where it is while the gearbox
// is exercised.
TEST_F(VehicleTest, HoldingBrakeAtAStandstillEngagesReverseAfterTheShiftDelay) {
    LoadCar();
    Settle();
    CarController& c = car();
    c.handbrakeInput = 1.0f;
    c.brakeInput = 1.0f;
    // One step is enough to begin the shift, but the direction stays forward until the delay has
    // run out.
    Step();
    EXPECT_TRUE(c.changingGear);
    EXPECT_EQ(c.direction, 1);
    EXPECT_FLOAT_EQ(c.throttle(), 0.0f);  // no drive while the gear changes
    const float took = StepUntil([&] { return c.direction == -1; }, 2.0f);
    EXPECT_NEAR(took, c.gearShiftingDelay, 2.5f * kStep);
    EXPECT_EQ(c.currentGear, 0);
    EXPECT_FALSE(c.changingGear);

    // In automatic reverse the pedals swap: brake drives, gas brakes.
    c.brakeInput = 0.95f;
    // Two different values, so that a swapped pair can't be mistaken for an unswapped one.
    c.gasInput = 0.4f;
    EXPECT_FLOAT_EQ(c.throttle(), 0.95f);
    EXPECT_FLOAT_EQ(c.brakePedal(), 0.4f);

    // Letting go of the brake is what asks for first gear again, after another shift delay.
    c.gasInput = 0.0f;
    c.brakeInput = 0.0f;
    StepUntil([&] { return c.direction == 1; }, 2.0f);
    EXPECT_EQ(c.direction, 1);
    EXPECT_EQ(c.currentGear, 0);
    EXPECT_FLOAT_EQ(c.brakePedal(), 0.0f);
}

TEST_F(VehicleTest, ComputerDriversNeverSelectReverseByThemselves) {
    LoadCar(CarRig{.configure = [](CarController& c) { c.AIController = true; }});
    Settle();
    // The same held brake at rest puts a player's car into reverse, so the forward direction after
    // a second is down to the computer driver.
    car().handbrakeInput = 1.0f;
    car().brakeInput = 1.0f;
    StepSeconds(1.0f);
    EXPECT_EQ(car().direction, 1);
}

TEST_F(VehicleTest, ManualGearboxShiftsByKeysAndDownFromFirstSelectsReverse) {
    // Both settings go in before the car loads, so that it starts with keyboard control and a
    // manual box.
    settings->controllerType = ControlScheme::Keyboard;
    settings->useAutomaticGear = false;
    LoadCar();
    Settle();
    CarController& c = car();
    // The key is down for a single step, so one press asks for one shift. The half second after it
    // lets that shift finish; a press during a running shift would be refused.
    auto press = [&](const std::string& key) {
        Input::SetKey(key, true);
        Step();
        Input::SetKey(key, false);
        StepSeconds(0.5f);
    };
    press(settings->shiftGearUp);
    EXPECT_EQ(c.currentGear, 1);
    press(settings->shiftGearDown);
    // The first press goes from gear 1 to gear 0, the second from there into reverse.
    press(settings->shiftGearDown);
    EXPECT_EQ(c.currentGear, 0);
    EXPECT_EQ(c.direction, -1);
    // Without the automatic box the pedals keep their meaning in reverse.
    c.gasInput = 0.7f;
    // In automatic reverse the gas would count as the brake and this would read 0.7.
    EXPECT_FLOAT_EQ(c.brakePedal(), 0.0f);
    press(settings->shiftGearUp);
    EXPECT_EQ(c.currentGear, 0);
    EXPECT_EQ(c.direction, 1);
}

}  // namespace
}  // namespace lurno::test
