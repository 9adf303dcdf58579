// Draws the scene and the interface once per frame. The window build installs the GL renderer;
// headless runs and tests keep the NullRenderer, which builds the same frame data on the CPU
// but draws nothing and has no pixels to give back.
#pragma once

#include <cstdint>

#include "engine/render/FrameBuilder.h"
#include "engine/render/FrameData.h"

namespace lurno {

class RenderTexture;
class Texture2D;
struct PngImage;

class Renderer {
public:
    virtual ~Renderer() = default;

    // Draws every enabled camera (targets first, then the window's by depth) and the canvases
    // over them, for a window of `width` x `height` pixels.
    virtual void RenderFrame(int width, int height) = 0;
    // Draws the current scene again and copies the window's picture (RGB, rows top first).
    // False when this renderer has no pixels (the null renderer) or GL failed.
    [[nodiscard]] virtual bool CaptureFrame(PngImage& out) = 0;
    // Copies the last picture drawn into `target` into `out`, which must be of the same size.
    // False (after a log line on a size mismatch) when nothing can be read.
    [[nodiscard]] virtual bool ReadPixels(const RenderTexture& target, Texture2D& out) = 0;

    // What the last frame held.
    const FrameData& lastFrame() const { return frame_; }
    std::uint64_t frameCount() const { return frameCount_; }

    // The renderer in use; a NullRenderer until another is installed. Not owned.
    static Renderer& Current();
    // Null puts the null renderer back.
    static void SetCurrent(Renderer* renderer);

protected:
    // Fills frame_ for this frame.
    void BuildFrame(int width, int height);
    FrameData frame_;

private:
    FrameBuilder builder_;
    std::uint64_t frameCount_ = 0;
};

class NullRenderer : public Renderer {
public:
    void RenderFrame(int width, int height) override { BuildFrame(width, height); }
    [[nodiscard]] bool CaptureFrame(PngImage& /*out*/) override { return false; }
    [[nodiscard]] bool ReadPixels(const RenderTexture& /*target*/, Texture2D& /*out*/) override {
        return false;
    }
};

}  // namespace lurno
