// The desktop device services without a display: what can be checked with no window and no
// haptic device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/SdlDeviceServices.h"

namespace lurno {
namespace {

// Silences the log and clears its history before each test, so that counted lines come from that
// test alone. The quiet flag outlives a test, which is why TearDown resets it.
class SdlDeviceServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearHistory();
    }
    void TearDown() override { Log::SetQuiet(false); }

    // Counts matching lines, not matches: a line that holds the text twice adds one.
    int LinesWith(const std::string& text) const {
        int count = 0;
        for (const std::string& line : Log::History()) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(SdlDeviceServicesTest, OnlyWebAddressesReachTheBrowser) {
    // Declared before the device, whose callback refers to it, so it is destroyed after the
    // device.
    std::vector<std::string> handed;
    SdlDeviceServices device([&handed](const char* url) {
        handed.emplace_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool opened;
    };
    // The refused ones differ in scheme, forbidden characters, a missing host and a leading dash.
    const Case cases[] = {
        {"https://example.org/search?q=car", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"https://example.org/`reboot`\n", false},
        {"mailto:someone@example.org", false},
        {"https:///nohost", false},
        {"-https://example.org", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(device.OpenURL(c.url), c.opened) << c.url;
    }
    // Compares order and exact text, so an accepted address must arrive unchanged.
    EXPECT_EQ(handed,
              (std::vector<std::string>{"https://example.org/search?q=car", "http://example.org"}));
    EXPECT_EQ(LinesWith("refused to open"), 5);
}

TEST_F(SdlDeviceServicesTest, ABrowserThatFailsToStartIsReportedAsNotOpened) {
    // This launcher reports failure, which OpenURL has to pass on.
    SdlDeviceServices device([](const char*) { return false; });
    EXPECT_FALSE(device.OpenURL("https://example.org"));
    EXPECT_EQ(LinesWith("could not open https://example.org"), 1);
}

TEST_F(SdlDeviceServicesTest, WithoutAHapticDeviceEachVibrationIsLogged) {
    SdlDeviceServices device([](const char*) { return true; });
    if (device.hasVibration()) {
        GTEST_SKIP() << "this machine has a haptic device";
    }
    // Counted before the first Vibrate, so the absence is logged once up front; each later call
    // adds its own line.
    EXPECT_EQ(LinesWith("no haptic device"), 1);
    device.Vibrate();
    device.Vibrate();
    EXPECT_EQ(LinesWith("this device has no vibration"), 2);
}

TEST_F(SdlDeviceServicesTest, WithoutADisplayTheScreenReadsAsTheDefaultOnceLogged) {
    SdlDeviceServices device([](const char*) { return true; });
    EXPECT_EQ(device.ScreenWidth(), 1280);
    EXPECT_EQ(device.ScreenHeight(), 720);
    EXPECT_FLOAT_EQ(device.ScreenDpi(), 96.0f);
    // Three reads share one log line.
    EXPECT_EQ(LinesWith("no display yet"), 1);
}

TEST(SdlDeviceServicesTierTest, SmallMachinesGetTheCheaperTiers) {
    struct Case {
        int cpus;
        int ramMegabytes;
        GraphicsTier tier;
    };
    // The weaker figure decides: 2 processors with 16384 MB give Tier1, and so do 8 with 2048 MB.
    // Tier3 needs both, and 8 with 8192 MB is enough.
    const Case cases[] = {
        {2, 16384, GraphicsTier::Tier1}, {8, 2048, GraphicsTier::Tier1},
        {4, 16384, GraphicsTier::Tier2}, {8, 6144, GraphicsTier::Tier2},
        {8, 8192, GraphicsTier::Tier3},  {16, 32768, GraphicsTier::Tier3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SdlDeviceServices::TierFor(c.cpus, c.ramMegabytes), c.tier)
            << c.cpus << " cpus, " << c.ramMegabytes << " MB";
    }
}

}  // namespace
}  // namespace lurno
