// Turns the active canvases into interface quads for the frame, over the 3D view: canvases in
// sorting order, elements in hierarchy order (later siblings on top). Images draw their colour,
// sprite and fill (horizontal, vertical, radial); texts draw through the default font; canvas
// group alphas multiply down the tree; a RectMask2D clips its children to its rectangle. An
// element needs a RectTransform to be drawn.
#pragma once

#include <array>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/render/FrameData.h"
#include "engine/render/text/TextLayout.h"

namespace lurno {

class GameObject;
class Image;
class Text;
class RectTransform;

class UiDrawer {
public:
    void Build(FrameData& frame);

private:
    struct Clip {
        bool on = false;
        glm::ivec4 rect{0};
    };
    void DrawTree(const GameObject& object, float alpha, Clip clip);
    void DrawImage(const Image& image, const RectTransform& rect, float alpha);
    void DrawText(const Text& text, const RectTransform& rect, float alpha);
    void Quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const glm::vec4& color);
    void Triangle(const glm::vec2 points[3], const glm::vec2 uvs[3], const glm::vec4& color);
    void UseTexture(const Texture2D* texture, bool alphaOnly,
                    const RenderTexture* liveTexture = nullptr);

    Clip clip_;

    FrameData* frame_ = nullptr;
    std::vector<PlacedGlyph> glyphs_;
};

}  // namespace lurno
