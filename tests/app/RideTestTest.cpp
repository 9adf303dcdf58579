/*
 * Checks the ride test at two levels: the figures it measures for each bike, and the text and exit
 * code it gives for a command line. The figure tests look up a bike template and call
 * RideTest::Measure directly, while the others go through RideTest::Run with string streams in
 * place of the terminal. A shared fixture sets up the class state before each test and clears the
 * loaded resources after it.
 */
#include "app/RideTest.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "content/bikes/BikeTemplates.h"
#include "engine/core/ClassState.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/GameClassState.h"

namespace lurno {
namespace {

class RideTestRun : public ::testing::Test {
protected:
    void SetUp() override {
        GameClassState::Register();
        ClassState::ResetAll();
        // The quiet setting belongs to Log, not to the fixture, and would outlast the test if
        // TearDown did not turn it off.
        Log::SetQuiet(true);
    }
    void TearDown() override {
        Resources::Clear();
        Log::SetQuiet(false);
    }
};

// The ranges the README gives for each bike: a sport bike quickest and fastest, the naked bike
// close behind, the dirt bike slow off the line and geared low.
struct Expected {
    const char* bike;
    float minZeroTo100, maxZeroTo100;  // s
    float minTop, maxTop;              // km/h
    float maxBrake;                    // m from 100 km/h
};

class RideFigures : public RideTestRun, public ::testing::WithParamInterface<Expected> {};

TEST_P(RideFigures, EachBikeRidesLikeItsKind) {
    const Expected& e = GetParam();
    const BikeData* bike = BikeTemplates::Find(e.bike);
    ASSERT_NE(bike, nullptr);
    const RideTestFigures figures = RideTest::Measure(*bike);
    // The figure is optional and empty if the bike never got there, so the test must stop here
    // before reading it.
    ASSERT_TRUE(figures.zeroTo100.has_value()) << e.bike << " never reached 100 km/h";
    EXPECT_GE(*figures.zeroTo100, e.minZeroTo100) << e.bike;
    EXPECT_LE(*figures.zeroTo100, e.maxZeroTo100) << e.bike;
    EXPECT_GE(figures.topSpeed, e.minTop) << e.bike;
    EXPECT_LE(figures.topSpeed, e.maxTop) << e.bike;
    ASSERT_TRUE(figures.brake100To0.has_value()) << e.bike;
    EXPECT_LE(*figures.brake100To0, e.maxBrake) << e.bike;
    // Stopping from 100 km/h (27.8 m/s) in 25 m would take 27.8² / 50, about 15.4 m/s² or 1.6 g.
    EXPECT_GT(*figures.brake100To0, 25.0f) << e.bike;  // no bike stops harder than its tyres can
}

INSTANTIATE_TEST_SUITE_P(Bikes, RideFigures,
                         ::testing::Values(Expected{"Bike1", 4.0f, 5.5f, 250.0f, 290.0f, 55.0f},
                                           Expected{"Bike2", 4.8f, 6.5f, 215.0f, 245.0f, 60.0f},
                                           Expected{"Bike3", 8.0f, 11.0f, 110.0f, 150.0f, 70.0f}));

TEST_F(RideTestRun, AnUnknownBikeIsRefusedWithTheChoices) {
    LaunchOptions options;
    options.rideTestBike = "Bike9";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RideTest::Run(options, out, err), RideTest::kBadChoice);
    // Errors go to the second stream alone, so a reader of the JSON never meets them.
    EXPECT_TRUE(out.str().empty());
    EXPECT_NE(err.str().find("Bike1, Bike2, Bike3"), std::string::npos) << err.str();
}

TEST_F(RideTestRun, PrintsOneJsonObject) {
    LaunchOptions options;
    options.rideTestBike = "Bike3";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RideTest::Run(options, out, err), 0) << err.str();
    const std::string json = out.str();
    EXPECT_EQ(json.front(), '{');
    for (const char* key : {"\"zero_to_100_s\": ", "\"top_speed_kmh\": ", "\"brake_100_0_m\": "}) {
        EXPECT_NE(json.find(key), std::string::npos) << json;
    }
}

}  // namespace
}  // namespace lurno
