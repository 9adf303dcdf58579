/*
 * Checks which addresses LocalDeviceServices agrees to open, and which device DeviceServices falls
 * back to when none is installed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/DeviceServices.h"

namespace lurno {
namespace {

TEST(DeviceServicesTest, OnlyWebAddressesAreOpened) {
    // An address needs the scheme http or https and a host that is not empty; a space or a line
    // break anywhere refuses it.
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/page?a=1", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/\n; rm -rf ~", false},
        {"https://exa mple.org", false},
        {"HTTPS-ish://example.org", false},
        {"", false},
    };
    Log::SetQuiet(true);
    LocalDeviceServices device;
    for (const Case& c : cases) {
        EXPECT_EQ(device.OpenURL(c.url), c.opened) << c.url;
    }
    // Two rows are accepted, so refused addresses must leave no record.
    EXPECT_EQ(device.openedUrls().size(), 2u);
    Log::SetQuiet(false);
}

TEST(DeviceServicesTest, InstallingNothingGoesBackToTheLocalDevice) {
    DeviceServices::Install(nullptr);
    // The pointer cast gives null when the current device is of another type.
    EXPECT_NE(dynamic_cast<LocalDeviceServices*>(&DeviceServices::Current()), nullptr);
    EXPECT_EQ(DeviceServices::Current().ScreenWidth(), 1280);
}

}  // namespace
}  // namespace lurno
