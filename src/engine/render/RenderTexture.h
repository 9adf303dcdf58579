// An offscreen target a camera draws into (photos, mirrors, the phone camera). The renderer
// keeps the GPU side; Renderer::ReadPixels copies the last picture back into a Texture2D.
#pragma once

#include <memory>

namespace lurno {

class RenderTexture : public std::enable_shared_from_this<RenderTexture> {
public:
    // Sizes are clamped to 1..8192.
    RenderTexture(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
};

using RenderTextureRef = std::shared_ptr<RenderTexture>;

}  // namespace lurno
