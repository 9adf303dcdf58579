// Turns SDL events into reports on Input: keys by name, the mouse (its left button acting as a
// finger), touch fingers, game controllers and the accelerometer. The platform calls
// HandleEvent for every SDL event and BeginFrame at the start of every frame, before the
// runtime steps. Works on plain SDL_Event values, so it needs no window to be tested.
//
// Screen positions go to Input in window pixels with the origin at the lower-left corner. The
// bridge follows the window size from resize events and passes it on to the interface
// (UiScreen); give it the size the window opened with through SetWindowSize.
//
// Nothing here fails: a controller or sensor that cannot be opened is logged and its events
// are still read where they arrive.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace lurno {

class SdlInputBridge {
public:
    SdlInputBridge() = default;
    SdlInputBridge(const SdlInputBridge&) = delete;
    SdlInputBridge& operator=(const SdlInputBridge&) = delete;
    // Closes the controllers and the sensor it opened.
    ~SdlInputBridge();

    void HandleEvent(const SDL_Event& event);
    // Opens the accelerometer the first time the sensor subsystem is up.
    void BeginFrame();
    // Window size in pixels; a size that is not positive is logged and ignored.
    void SetWindowSize(glm::ivec2 pixels);
    glm::ivec2 windowSize() const { return windowSize_; }

private:
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromNormalized(float x, float y) const;
    long long DeviceFinger(long long touchId, long long fingerId, bool create);
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);
    void OpenAccelerometer();

    glm::ivec2 windowSize_{1280, 720};
    std::map<std::pair<long long, long long>, long long> fingers_;
    long long nextFinger_ = 0;
    std::map<int, _SDL_GameController*> controllers_;
    // Instances that sent events without being opened here (tests, or a pad opened elsewhere).
    std::vector<int> seenControllers_;
    _SDL_Sensor* accelerometer_ = nullptr;
    bool sensorsTried_ = false;
};

}  // namespace lurno
