/*
 * Opens the game's window and its OpenGL context in one call, and releases both with the object.
 * Open starts SDL's video, sets the context attributes, then makes the window and the context; a
 * failure at any of these steps undoes the earlier ones and returns null. A Window that exists
 * therefore has both handles, and its other methods use them without checking.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace lurno {

// Takes ownership of both handles; Open is the only caller and passes them non-null.
Window::Window(SDL_Window* window, void* context) : window_(window), context_(context) {}

// Undoes Open in reverse: the context goes before its window, and video last. SDL counts subsystem
// starts, so this gives back only the one made by Open.
Window::~Window() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    // Ctrl-C and SIGTERM belong to the game's own quit handling, not to SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Window: no display to open a window on: {}", SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // No high-dpi surface: pointer positions and drawing pixels stay the same units.
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= settings.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= SDL_WINDOW_SHOWN;
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(settings.width, 1), std::max(settings.height, 1), flags);
    if (window == nullptr) {
        Log::Error("Window: the window cannot be opened: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        Log::Error("Window: no OpenGL 3.3 core context: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here the destructor does the cleanup. SDL has made the new context current, which
    // SetVsync needs because the swap interval belongs to the current context.
    std::unique_ptr<Window> result(new Window(window, context));
    result->SetVsync(settings.vsync);
    if (settings.fullscreen) {
        result->SetFullscreen(true);
    }
    const glm::ivec2 size = result->DrawableSize();
    Log::Info("Window: {} x {} pixels, OpenGL 3.3 core, {} video", size.x, size.y,
              SDL_GetCurrentVideoDriver());
    return result;
}

// At least 1 x 1, so a caller can divide by the height for an aspect ratio.
glm::ivec2 Window::DrawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {std::max(width, 1), std::max(height, 1)};
}

// The flag changes only after SDL agrees, so after a refusal ToggleFullscreen tries the same
// change again.
void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Window: fullscreen cannot be {}: {}", fullscreen ? "entered" : "left",
                     SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
}

void Window::SetVsync(bool vsync) {
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0) {
        Log::Warning("Window: vsync cannot be turned {}: {}", vsync ? "on" : "off", SDL_GetError());
    }
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

unsigned Window::id() const {
    return SDL_GetWindowID(window_);
}

}  // namespace lurno
