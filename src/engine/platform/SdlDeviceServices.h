// The desktop's device services, on SDL: the screen's size and density from SDL's display,
// vibration through the first haptic device (a gamepad's rumble), web addresses handed to the
// user's browser by SDL_OpenURL, and quitting through the runtime. It also reports the
// machine's graphics tier to QualitySettings when made.
//
// One call installs them, once SDL's video is up:
//     DeviceServices::Install(std::make_unique<SdlDeviceServices>());
// Nothing here fails hard: with no video the screen reads as 1280 x 720 at 96 dpi, with no
// haptic device each vibration is logged, and a refused or failed address returns false.
#pragma once

#include <functional>
#include <string_view>

#include "engine/services/DeviceServices.h"
#include "engine/services/QualitySettings.h"

struct _SDL_Haptic;  // SDL's own name for its haptic device

namespace lurno {

class SdlDeviceServices : public DeviceServices {
public:
    // Hands an address to the browser; true when it was. SDL_OpenURL unless a test gives one.
    using UrlOpener = std::function<bool(const char* url)>;

    explicit SdlDeviceServices(UrlOpener openUrl = nullptr);
    SdlDeviceServices(const SdlDeviceServices&) = delete;
    SdlDeviceServices& operator=(const SdlDeviceServices&) = delete;
    ~SdlDeviceServices() override;

    // The display of the focused window, else the first display.
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    float ScreenDpi() const override;
    void Vibrate() override;
    [[nodiscard]] bool OpenURL(std::string_view url) override;
    void Quit() override;

    bool hasVibration() const { return haptic_ != nullptr; }

    // Tier by the machine's size: small machines get the cheaper tiers.
    static GraphicsTier TierFor(int cpuCount, int ramMegabytes);

private:
    struct Screen {
        int width = 1280;
        int height = 720;
        float dpi = 96.0f;
    };
    Screen ReadScreen() const;

    UrlOpener openUrl_;
    _SDL_Haptic* haptic_ = nullptr;
    bool hapticSubsystem_ = false;
    mutable bool warnedScreen_ = false;
};

}  // namespace lurno
