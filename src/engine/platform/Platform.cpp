/*
 * Ties a real window to the runtime: it opens the window and renderer, feeds SDL events to input,
 * and draws and swaps at the end of a frame. Open does the steps that can fail and returns null on
 * failure; the constructor then installs the global services, and the destructor puts the defaults
 * back. Fullscreen goes through QualitySettings: F11 only changes the setting, and EndFrame brings
 * the window into line with it.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include "engine/audio/OpenAlAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlDeviceServices.h"
#include "engine/platform/SdlInputBridge.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/services/QualitySettings.h"
#include "engine/ui/UiScreen.h"

namespace lurno {

Platform::Platform(Runtime& runtime, std::unique_ptr<Window> window,
                   std::unique_ptr<GlRenderer> renderer)
    : runtime_(runtime),
      window_(std::move(window)),
      renderer_(std::move(renderer)),
      input_(std::make_unique<SdlInputBridge>()) {
    const glm::ivec2 size = window_->DrawableSize();
    input_->SetWindowSize(size);
    UiScreen::SetSize(glm::vec2(size));
    Renderer::SetCurrent(renderer_.get());
    DeviceServices::Install(std::make_unique<SdlDeviceServices>());
    audio_ = OpenAlAudioOutput::Open(runtime_);
    runtime_.AddSystem(*this);
}

// Leaves the runtime first, so EndFrame is no longer called on a half-dismantled platform, and
// closes the window last because the renderer depends on it.
Platform::~Platform() {
    runtime_.RemoveSystem(*this);
    audio_.reset();
    Renderer::SetCurrent(nullptr);
    DeviceServices::Install(std::make_unique<LocalDeviceServices>());
    UiScreen::Reset();
    // The GL objects go while the window's context still exists.
    renderer_.reset();
    input_.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    window_.reset();
}

std::unique_ptr<Platform> Platform::Open(Runtime& runtime, const WindowSettings& settings) {
    std::unique_ptr<Window> window = Window::Open(settings);
    if (!window) {
        return nullptr;
    }
    // Pads and the accelerometer are extras: without them the keyboard and mouse still play.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
        Log::Info("Platform: no game controller or sensor support: {}", SDL_GetError());
    }
    // Needs the window opened above, since its GL context must exist before Init can use it.
    auto renderer = std::make_unique<GlRenderer>();
    if (!renderer->Init()) {
        Log::Error("Platform: the renderer cannot run on this GL; no window");
        renderer.reset();
        return nullptr;
    }
    QualitySettings::SetHardwareRendering(renderer->hardware());
    // Starting the setting from the window's actual mode keeps the first EndFrame from switching
    // it straight back.
    QualitySettings::SetFullscreen(window->fullscreen());
    // The constructor is private, so std::make_unique can't reach it.
    return std::unique_ptr<Platform>(new Platform(runtime, std::move(window), std::move(renderer)));
}

void Platform::PollEvents() {
    // Runs before the first event, so input starts its new frame before this frame's events
    // arrive.
    input_->BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        input_->HandleEvent(event);
        switch (event.type) {
            case SDL_QUIT:
                runtime_.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                // SDL sends this for resizes made by the program as well as by the user, so a
                // fullscreen switch is covered too.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    const glm::ivec2 size = window_->DrawableSize();
                    input_->SetWindowSize(size);
                    UiScreen::SetSize(glm::vec2(size));
                }
                break;
            case SDL_KEYDOWN:
                // A held key sends repeats; ignoring them gives one toggle per press.
                if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
                    QualitySettings::SetFullscreen(!window_->fullscreen());
                }
                break;
            default:
                break;
        }
    }
}

void Platform::EndFrame() {
    // Comparing the two also applies changes made to the setting elsewhere than F11, and leaves
    // the window alone when they agree.
    if (window_->fullscreen() != QualitySettings::fullscreen()) {
        window_->SetFullscreen(QualitySettings::fullscreen());
    }
    // Read after any mode switch, so the frame is drawn at the new size.
    const glm::ivec2 size = window_->DrawableSize();
    renderer_->RenderFrame(size.x, size.y);
    window_->Swap();
}

}  // namespace lurno
