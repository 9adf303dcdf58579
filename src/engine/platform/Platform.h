// Window mode: the pieces of the frame loop that need a real window. Opening a Platform opens
// the window, makes the GL renderer current, sizes the interface to the window, and joins the
// runtime as a system that draws and swaps at the end of each frame. PollEvents, called by the
// loop before each frame, hands SDL's events to input and handles resizes, F11 (fullscreen) and
// closing the window (the game is asked to quit).
// It also opens the sound device (the silent output stays when there is none) and installs the
// desktop device services. Closing it puts the null renderer and the
// local device services back. Headless runs never make one.
#pragma once

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"

namespace lurno {

class GlRenderer;
class OpenAlAudioOutput;
class SdlInputBridge;

class Platform : public RuntimeSystem {
public:
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
    ~Platform() override;

    // Null, after log lines, when no window or no working GL renderer can be had.
    [[nodiscard]] static std::unique_ptr<Platform> Open(Runtime& runtime,
                                                        const WindowSettings& settings);

    void PollEvents();
    void EndFrame() override;

    Window& window() { return *window_; }
    GlRenderer& renderer() { return *renderer_; }

private:
    Platform(Runtime& runtime, std::unique_ptr<Window> window,
             std::unique_ptr<GlRenderer> renderer);

    Runtime& runtime_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SdlInputBridge> input_;
    std::unique_ptr<OpenAlAudioOutput> audio_;
};

}  // namespace lurno
