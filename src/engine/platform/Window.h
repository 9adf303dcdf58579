// The game's window: an SDL2 window with an OpenGL 3.3 core context, landscape 1280 x 720 by
// default, resizable, with a fullscreen toggle and vsync. Opening fails with a log line and a
// null result when there is no display or no such GL; the game then runs without a window.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace lurno {

struct WindowSettings {
    std::string title = "Lurno";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  // desktop-sized borderless fullscreen
    bool vsync = true;
    bool resizable = true;
};

class Window {
public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    [[nodiscard]] static std::unique_ptr<Window> Open(const WindowSettings& settings);

    // The size of the drawing surface in pixels.
    glm::ivec2 DrawableSize() const;
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    // Not every driver can wait for the display; a refusal is logged and the game goes on.
    void SetVsync(bool vsync);
    void Swap();
    // SDL's id of this window, to match window events to it.
    unsigned id() const;

private:
    Window(SDL_Window* window, void* context);

    SDL_Window* window_;
    void* context_;
    bool fullscreen_ = false;
};

}  // namespace lurno
