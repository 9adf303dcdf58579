/*
 * Runs the drive test inside the test process and checks the three things a caller sees: its
 * status, its output text and its error text. A shared fixture puts class state back to a known
 * start before each case and turns a few strings into launch options. The refusal cases go through
 * a parameter table, one wrong name per row, while a good run is checked for the keys it prints.
 * The JSON writer is also tested alone on hand-filled figures, so its exact text can be compared
 * without driving.
 */
#include "app/DriveTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "engine/core/ClassState.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/GameClassState.h"

namespace lurno {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class DriveTestRun : public ::testing::Test {
protected:
    // Registration comes before the reset, so the game's class state is already registered when
    // ResetAll runs.
    void SetUp() override {
        GameClassState::Register();
        ClassState::ResetAll();
        Log::SetQuiet(true);
    }
    void TearDown() override {
        Resources::Clear();
        Log::SetQuiet(false);
    }

    // Preset and ground default to empty strings, so a case gives only the options it is about.
    static Outcome Run(std::string car, std::string preset = {}, std::string ground = {}) {
        LaunchOptions options;
        options.headless = true;
        options.driveTestCar = std::move(car);
        options.driveTestPreset = std::move(preset);
        options.driveTestGround = std::move(ground);
        std::ostringstream out, err;
        const int status = DriveTest::Run(options, out, err);
        return {status, out.str(), err.str()};
    }
};

struct BadChoice {
    const char* car;
    const char* preset;
    const char* ground;
    const char* named;   // the option the message starts with
    const char* choice;  // one of the choices the message lists
};

// Names the case in test output by what is wrong with it.
void PrintTo(const BadChoice& bad, std::ostream* out) {
    *out << bad.named << " \""
         << (bad.named == std::string_view("--drive-test") ? bad.car
             : bad.named == std::string_view("--preset")   ? bad.preset
                                                           : bad.ground)
         << "\"";
}

class DriveTestBadChoice : public DriveTestRun, public ::testing::WithParamInterface<BadChoice> {};

TEST_P(DriveTestBadChoice, IsRefusedWithTheChoicesAndStatusTwo) {
    const BadChoice& bad = GetParam();
    const Outcome outcome = Run(bad.car, bad.preset, bad.ground);
    EXPECT_EQ(outcome.status, DriveTest::kBadChoice);
    EXPECT_TRUE(outcome.out.empty());
    // With position 0, rfind can match only at the very start, so this is a prefix test: a bad
    // preset must give text opening with "lurno: --preset".
    EXPECT_EQ(outcome.err.rfind(std::string("lurno: ") + bad.named, 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find(bad.choice), std::string::npos) << outcome.err;
}

// The second row differs from a listed car only in letter case, so names must match exactly. The
// last two rows use a good car, leaving the preset or ground as the one thing to refuse.
INSTANTIATE_TEST_SUITE_P(
    EachName, DriveTestBadChoice,
    ::testing::Values(BadChoice{"Beetle_withDoor", "", "", "--drive-test", "Megane-RS_withDoor"},
                      BadChoice{"sahin_withdoor", "", "", "--drive-test", "Sahin_withDoor"},
                      BadChoice{"Sahin_withDoor", "Rally", "", "--preset", "SemiArcade"},
                      BadChoice{"Sahin_withDoor", "", "Mud", "--ground", "WetAsphalt"}));

TEST_F(DriveTestRun, PrintsOneObjectWithEveryFigure) {
    const Outcome outcome = Run("Sahin_withDoor", "Racing", "WetAsphalt");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The first newline must also be the last character, which keeps the whole object on one line.
    EXPECT_EQ(outcome.out.find('\n'), outcome.out.size() - 1);
    EXPECT_EQ(outcome.out.front(), '{');
    for (const char* key : {"\"zero_to_100_s\": ", "\"top_speed_kmh\": ", "\"brake_100_0_m\": ",
                            "\"lateral_g\": ", "\"shifts\": [", "\"settled_after_drop_s\": "}) {
        EXPECT_NE(outcome.out.find(key), std::string::npos) << key;
    }
}

TEST(DriveTestJson, WritesMissingFiguresAsNull) {
    // The 0 to 100 time and the braking distance stay unset and must come out as null. The other
    // values are exact in binary, so rounding can't disturb the text: 87.5 prints with one
    // decimal, 0.5 as 0.500.
    DriveTestFigures figures;
    figures.topSpeed = 87.5f;
    figures.lateralG = 0.5f;
    figures.shifts = {{1.5f, 2}, {3.25f, 3}};
    figures.settledAfterDrop = 1.75f;
    EXPECT_EQ(DriveTest::ToJson(figures),
              "{\"zero_to_100_s\": null, \"top_speed_kmh\": 87.5, \"brake_100_0_m\": null, "
              "\"lateral_g\": 0.500, \"shifts\": [{\"time_s\": 1.500, \"gear\": 2}, "
              "{\"time_s\": 3.250, \"gear\": 3}], \"settled_after_drop_s\": 1.750}");
}

}  // namespace
}  // namespace lurno
