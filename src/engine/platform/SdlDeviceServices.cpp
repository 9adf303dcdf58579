/*
 * Provides device services through SDL: screen size and density, vibration, opening web addresses
 * and quitting. Construction opens a haptic device if it can and picks the graphics tier from the
 * CPU count and memory. Screen values are queried from SDL on each call, so they follow the window
 * to another display. When something is unavailable, calls log it or fall back to default values.
 */
#include "engine/platform/SdlDeviceServices.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace lurno {
namespace {

// SDL takes rumble strength as a fraction from 0 to 1.
constexpr float kVibrationStrength = 0.6f;
constexpr Uint32 kVibrationMilliseconds = 250;

}  // namespace

// An empty openUrl selects SDL_OpenURL, whose zero result means success; a caller's own opener
// returns true for success.
SdlDeviceServices::SdlDeviceServices(UrlOpener openUrl)
    : openUrl_(openUrl ? std::move(openUrl)
                       : [](const char* url) { return SDL_OpenURL(url) == 0; }) {
    hapticSubsystem_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (hapticSubsystem_ && SDL_NumHaptics() > 0) {
        haptic_ = SDL_HapticOpen(0);
        // A device that opens but can't rumble is closed again and treated as absent, so a
        // non-null haptic_ is always ready to play.
        if (haptic_ != nullptr && SDL_HapticRumbleInit(haptic_) != 0) {
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
        }
    }
    if (haptic_ == nullptr) {
        Log::Info("DeviceServices: no haptic device; vibrations will be logged");
    }
    QualitySettings::SetGraphicsTier(TierFor(SDL_GetCPUCount(), SDL_GetSystemRAM()));
}

SdlDeviceServices::~SdlDeviceServices() {
    if (haptic_ != nullptr) {
        SDL_HapticClose(haptic_);
    }
    // SDL counts subsystem starts, so only a successful start is paired with a quit, after the
    // device is closed.
    if (hapticSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

// Both figures must clear a tier's bar, so the weaker one decides: 8 CPUs with 6000 MB gives
// Tier2, while 2 CPUs with 16384 MB gives Tier1. Exactly 4096 MB already passes the first memory
// test.
GraphicsTier SdlDeviceServices::TierFor(int cpuCount, int ramMegabytes) {
    if (cpuCount <= 2 || ramMegabytes < 4096) {
        return GraphicsTier::Tier1;
    }
    if (cpuCount <= 4 || ramMegabytes < 8192) {
        return GraphicsTier::Tier2;
    }
    return GraphicsTier::Tier3;
}

// Starts from Screen's defaults and overwrites only what SDL reports successfully, so size and dpi
// can fall back independently.
SdlDeviceServices::Screen SdlDeviceServices::ReadScreen() const {
    Screen screen;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        // Logs once per instance, as the screen getters may be called repeatedly before video
        // starts.
        if (!warnedScreen_) {
            Log::Info("DeviceServices: no display yet; the screen reads as {} x {} at {} dpi",
                      screen.width, screen.height, screen.dpi);
            warnedScreen_ = true;
        }
        return screen;
    }
    SDL_Window* window = SDL_GetKeyboardFocus();
    // Without a focused window, or when SDL returns a negative index for an error, display 0 is
    // used.
    const int display = window != nullptr ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        screen.width = mode.w;
        screen.height = mode.h;
    }
    float diagonal = 0.0f;
    if (SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 && diagonal > 0.0f) {
        screen.dpi = diagonal;
    }
    return screen;
}

int SdlDeviceServices::ScreenWidth() const {
    return ReadScreen().width;
}

int SdlDeviceServices::ScreenHeight() const {
    return ReadScreen().height;
}

float SdlDeviceServices::ScreenDpi() const {
    return ReadScreen().dpi;
}

void SdlDeviceServices::Vibrate() {
    if (haptic_ == nullptr) {
        Log::Info("DeviceServices: vibrate (this device has no vibration)");
        return;
    }
    if (SDL_HapticRumblePlay(haptic_, kVibrationStrength, kVibrationMilliseconds) != 0) {
        Log::Warning("DeviceServices: vibration failed: {}", SDL_GetError());
    }
}

bool SdlDeviceServices::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("DeviceServices: refused to open \"{}\": not an http or https address", url);
        return false;
    }
    // SDL starts the desktop's opener with the address as its one argument: no shell sees it.
    const std::string address(url);
    // The std::string copy supplies the terminating null that a string_view may lack.
    if (!openUrl_(address.c_str())) {
        Log::Warning("DeviceServices: could not open {}: {}", address, SDL_GetError());
        return false;
    }
    Log::Info("DeviceServices: open {}", address);
    return true;
}

// Only asks the runtime to quit; with no runtime, the log line is the whole effect.
void SdlDeviceServices::Quit() {
    Log::Info("DeviceServices: quit");
    if (Runtime::Exists()) {
        Runtime::Current().RequestQuit();
    }
}

}  // namespace lurno
