/*
 * Walks the object tree of each active canvas depth first and flattens images and texts into one
 * triangle list, cut into batches wherever texture, sampling mode or clip changes. Alpha and clip
 * travel down the recursion as arguments, while clip_ holds the clip of the object being drawn so
 * that UseTexture can stamp it on a batch. UseTexture has to run before the Quad or Triangle calls
 * it covers, because those grow the last batch. frame_ is set only while Build runs, so the other
 * methods work only from inside it.
 */
#include "engine/render/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lurno {

namespace {

// Steps of a full circle. At full fill each step is 7.5 degrees, so steps 6, 18, 30 and 42 land on
// the square's corners.
constexpr int kRadialSegments = 48;

// Maps a fraction of the rectangle to the screen, also when it is rotated: (0, 0) gives c[0] and
// (1, 1) gives c[2].
glm::vec2 Bilinear(const std::array<glm::vec2, 4>& c, glm::vec2 f) {
    // Corners: lower-left, upper-left, upper-right, lower-right.
    const glm::vec2 bottom = c[0] + (c[3] - c[0]) * f.x;
    const glm::vec2 top = c[1] + (c[2] - c[1]) * f.x;
    return bottom + (top - bottom) * f.y;
}

// Where a ray from the centre of the unit square at `angle` (clockwise from straight up)
// leaves it, as a fraction of the square.
glm::vec2 SquareEdge(float angle) {
    const glm::vec2 dir{std::sin(angle), std::cos(angle)};
    // Dividing by the longer component puts that one exactly on the border: at 45 degrees the
    // result is (1, 1), at 90 degrees (1, 0.5). It is at least about 0.707, so the division cannot
    // hit zero.
    const float reach = std::max(std::abs(dir.x), std::abs(dir.y));
    return glm::vec2(0.5f) + dir * (0.5f / reach);
}

}  // namespace

void UiDrawer::Build(FrameData& frame) {
    frame_ = &frame;
    frame.ui.clear();
    frame.uiBatches.clear();
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        DrawTree(canvas->gameObject(), 1.0f, Clip{});
    }
    frame_ = nullptr;
}

// Draws the object before its children, so they cover it. alpha and clip are copies, so changes
// reach this subtree but not its siblings.
void UiDrawer::DrawTree(const GameObject& object, float alpha, Clip clip) {
    if (!object.activeSelf()) {
        return;
    }
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
        alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    }
    // Group alphas are clamped to 1, so no descendant could become visible again and the whole
    // subtree is skipped.
    if (alpha <= 0.0f) {
        return;
    }
    const auto* rect = object.GetComponent<RectTransform>();
    clip_ = clip;
    if (rect != nullptr) {
        if (const auto* image = object.GetComponent<Image>(); image && image->enabled()) {
            DrawImage(*image, *rect, alpha);
        }
        if (const auto* text = object.GetComponent<Text>(); text && text->enabled()) {
            DrawText(*text, *rect, alpha);
        }
    }
    // The object's own image and text are already drawn at this point, so its mask narrows only
    // what its children get.
    if (const auto* mask = object.GetComponent<RectMask2D>();
        mask != nullptr && mask->enabled() && rect != nullptr) {
        const UiRect r = rect->ScreenRect();
        // Rounds outwards to keep partly covered pixels: 10.3 to 20.2 becomes 10 to 21, a width of
        // 11.
        glm::ivec2 lo = glm::ivec2(glm::floor(r.min));
        glm::ivec2 hi = glm::ivec2(glm::ceil(r.max()));
        if (clip.on) {
            lo = glm::max(lo, glm::ivec2(clip.rect.x, clip.rect.y));
            hi = glm::min(hi, glm::ivec2(clip.rect.x + clip.rect.z, clip.rect.y + clip.rect.w));
        }
        // Masks that do not overlap would give a negative size, which glScissor rejects. Zero
        // clips everything instead.
        clip = {true, {lo.x, lo.y, std::max(hi.x - lo.x, 0), std::max(hi.y - lo.y, 0)}};
    }
    for (const auto& child : object.children()) {
        // A nested canvas draws in its own turn.
        if (child->GetComponent<Canvas>() == nullptr) {
            DrawTree(*child, alpha, clip);
        }
    }
}

// Compares with the last batch only, which preserves drawing order: textures A, B, A make three
// batches.
void UiDrawer::UseTexture(const Texture2D* texture, bool alphaOnly,
                          const RenderTexture* liveTexture) {
    auto& batches = frame_->uiBatches;
    if (batches.empty() || batches.back().texture != texture ||
        batches.back().liveTexture != liveTexture || batches.back().alphaOnly != alphaOnly ||
        batches.back().clipped != clip_.on || batches.back().clip != clip_.rect) {
        batches.push_back({texture, liveTexture, alphaOnly,
                           static_cast<std::uint32_t>(frame_->ui.size()), 0, clip_.on, clip_.rect});
    }
}

void UiDrawer::Triangle(const glm::vec2 points[3], const glm::vec2 uvs[3], const glm::vec4& color) {
    for (int i = 0; i < 3; ++i) {
        frame_->ui.push_back({points[i], uvs[i], color});
    }
    frame_->uiBatches.back().count += 3;
}

// Splits along the diagonal from corner 0 to corner 2, six vertices in all, as there is no index
// buffer.
void UiDrawer::Quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const glm::vec4& color) {
    const glm::vec2 first[3] = {corners[0], corners[1], corners[2]};
    const glm::vec2 firstUv[3] = {uvs[0], uvs[1], uvs[2]};
    const glm::vec2 second[3] = {corners[0], corners[2], corners[3]};
    const glm::vec2 secondUv[3] = {uvs[0], uvs[2], uvs[3]};
    Triangle(first, firstUv, color);
    Triangle(second, secondUv, color);
}

void UiDrawer::DrawImage(const Image& image, const RectTransform& rect, float alpha) {
    glm::vec4 color = image.color;
    color.a *= alpha;
    if (color.a <= 0.0f) {
        return;
    }
    if (image.liveTexture) {
        UseTexture(nullptr, false, image.liveTexture.get());
    } else {
        UseTexture(SpriteLibrary::Find(image.sprite).get(), false);
    }
    const std::array<glm::vec2, 4> c = rect.ScreenCorners();
    const float fill =
        image.type == Image::Type::Filled ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
    // A batch opened just above may stay at count 0; the renderer skips those.
    if (fill <= 0.0f) {
        return;
    }
    if (image.type != Image::Type::Filled || image.fillMethod != Image::FillMethod::Radial360) {
        const bool vertical =
            image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Vertical;
        // The same fractions serve as positions and texture coordinates, so a fill of 0.25 crops
        // the image to its first quarter rather than squeezing it.
        const glm::vec2 far = vertical ? glm::vec2(1.0f, fill) : glm::vec2(fill, 1.0f);
        const glm::vec2 uvs[4] = {{0.0f, 0.0f}, {0.0f, far.y}, far, {far.x, 0.0f}};
        const glm::vec2 corners[4] = {Bilinear(c, uvs[0]), Bilinear(c, uvs[1]), Bilinear(c, uvs[2]),
                                      Bilinear(c, uvs[3])};
        Quad(corners, uvs, color);
        return;
    }
    // Radial: a fan from the centre, clockwise from the top, as far as the fill reaches.
    const float sweep = fill * 6.2831853f;
    // The step count follows the fill, so a quarter uses 12 segments and the steps stay about
    // equally fine.
    const int segments = std::max(1, static_cast<int>(std::ceil(fill * kRadialSegments)));
    const glm::vec2 centreUv{0.5f, 0.5f};
    glm::vec2 previousUv = SquareEdge(0.0f);
    for (int s = 1; s <= segments; ++s) {
        const glm::vec2 uv = SquareEdge(sweep * static_cast<float>(s) / segments);
        const glm::vec2 uvs[3] = {centreUv, previousUv, uv};
        const glm::vec2 points[3] = {Bilinear(c, centreUv), Bilinear(c, previousUv),
                                     Bilinear(c, uv)};
        Triangle(points, uvs, color);
        previousUv = uv;
    }
}

void UiDrawer::DrawText(const Text& text, const RectTransform& rect, float alpha) {
    Font* font = Font::Default();
    glm::vec4 color = text.color;
    color.a *= alpha;
    if (font == nullptr || text.text.empty() || color.a <= 0.0f) {
        return;
    }
    const UiRect local = rect.rect();
    TextLayout::Layout(*font, text.text, text.fontSize, local.size, text.alignment, text.wrap,
                       &glyphs_);
    if (glyphs_.empty()) {
        return;
    }
    UseTexture(font->atlas().get(), true);
    // Glyphs are placed relative to the rectangle's minimum corner, so local.min is added before
    // the matrix, which lets text follow the rectangle's transform.
    const glm::mat3 toScreen = rect.LocalToScreenMatrix();
    auto screen = [&](glm::vec2 p) {
        const glm::vec3 s = toScreen * glm::vec3(local.min + p, 1.0f);
        return glm::vec2(s);
    };
    for (const PlacedGlyph& g : glyphs_) {
        const glm::vec2 corners[4] = {screen(g.min), screen({g.min.x, g.max.y}), screen(g.max),
                                      screen({g.max.x, g.min.y})};
        const glm::vec2 uvs[4] = {g.uvMin, {g.uvMin.x, g.uvMax.y}, g.uvMax, {g.uvMax.x, g.uvMin.y}};
        Quad(corners, uvs, color);
    }
}

}  // namespace lurno
