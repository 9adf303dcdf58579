/*
 * Imitates the device for runs without a real one: vibrations are counted, accepted web addresses
 * are remembered, and neither has an outside effect. IsWebAddress() is the filter OpenURL()
 * applies before it records an address.
 */
#include "engine/services/DeviceServices.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace lurno {
namespace {

std::unique_ptr<DeviceServices>& Installed() {
    static std::unique_ptr<DeviceServices> services = std::make_unique<LocalDeviceServices>();
    return services;
}

}  // namespace

bool DeviceServices::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // Spaces are refused along with control characters; the unsigned cast lets bytes from 0x80 up
    // through.
    const bool control = std::any_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ' ';
    });
    return !control && !rest.empty() && rest.front() != '/';
}

DeviceServices& DeviceServices::Current() {
    return *Installed();
}

void DeviceServices::Install(std::unique_ptr<DeviceServices> services) {
    Installed() = services ? std::move(services) : std::make_unique<LocalDeviceServices>();
}

void LocalDeviceServices::Vibrate() {
    ++vibrations_;
    Log::Info("DeviceServices: vibrate (this device has no vibration)");
}

bool LocalDeviceServices::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("DeviceServices: refused to open \"{}\": not an http or https address", url);
        return false;
    }
    openedUrls_.emplace_back(url);
    Log::Info("DeviceServices: open {}", url);
    return true;
}

void LocalDeviceServices::Quit() {
    Log::Info("DeviceServices: quit");
    // Without a runtime there is no loop to stop, and the request is only logged.
    if (Runtime::Exists()) {
        Runtime::Current().RequestQuit();
    }
}

}  // namespace lurno
