// What the device offers the game beyond drawing and input: its screen, vibration, opening a
// web address in the user's browser, and quitting. The window build installs the desktop
// implementation; headless runs and tests keep LocalDeviceServices, which logs instead.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lurno {

class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    // Screen size in pixels and its density in dots per inch.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual float ScreenDpi() const = 0;
    // A short vibration; logged where the device has none.
    virtual void Vibrate() = 0;
    // Opens an http or https address in the browser. Any other address (a file, a command, a
    // custom scheme) is refused with a log line and false.
    [[nodiscard]] virtual bool OpenURL(std::string_view url) = 0;
    // Ends the game after the current frame.
    virtual void Quit() = 0;

    // True for "http://..." and "https://..." addresses with a host and no control characters.
    static bool IsWebAddress(std::string_view url);

    // The services in use; a LocalDeviceServices until another is installed.
    static DeviceServices& Current();
    static void Install(std::unique_ptr<DeviceServices> services);
};

// Stands in for a device: a 1280 x 720 screen at 96 dpi, vibration and web addresses logged
// and remembered for tests, quitting through the runtime.
class LocalDeviceServices : public DeviceServices {
public:
    int ScreenWidth() const override { return 1280; }
    int ScreenHeight() const override { return 720; }
    float ScreenDpi() const override { return 96.0f; }
    void Vibrate() override;
    [[nodiscard]] bool OpenURL(std::string_view url) override;
    void Quit() override;

    int vibrations() const { return vibrations_; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

private:
    int vibrations_ = 0;
    std::vector<std::string> openedUrls_;
};

}  // namespace lurno
