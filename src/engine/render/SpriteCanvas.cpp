/*
 * Paints by going back from pixels to sprites: Draw() fills the target, then for each sprite walks
 * the pixels in its bounding box, asks LocalPoint() where each pixel centre falls on the sprite
 * and blends in what ColourAt() finds there. AlphaAt() takes the same route for a single point, so
 * the two agree on where a sprite is. Each sprite is blended straight into the target's bytes, so
 * the next one sees it as its background.
 */
#include "engine/render/SpriteCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

namespace lurno {
namespace {

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Sprite coordinates (0..1 across, before flips) of a canvas point, or false outside the quad.
bool LocalPoint(const CanvasSprite& sprite, glm::vec2 point, glm::vec2& local) {
    // Written as "not greater" so that a NaN side is refused along with zero and negative ones,
    // before the division below.
    if (!(sprite.size.x > 0.0f) || !(sprite.size.y > 0.0f)) {
        return false;
    }
    const float angle = glm::radians(sprite.rotation);
    const float c = std::cos(angle), s = std::sin(angle);
    const glm::vec2 d = point - sprite.centre;
    // Turns the offset back by the sprite's angle. For a sprite of size (0.2, 0.1) at 90 degrees,
    // centred at (0.5, 0.5), point (0.5, 0.58) gives (0.08, 0), which is local (0.9, 0.5).
    const glm::vec2 unrotated{c * d.x + s * d.y, -s * d.x + c * d.y};
    local = unrotated / sprite.size + 0.5f;
    if (local.x < 0.0f || local.x > 1.0f || local.y < 0.0f || local.y > 1.0f) {
        return false;
    }
    if (sprite.flipX) {
        local.x = 1.0f - local.x;
    }
    if (sprite.flipY) {
        local.y = 1.0f - local.y;
    }
    return true;
}

glm::vec4 Sample(const Texture2D& texture, glm::vec2 local) {
    const int w = texture.width(), h = texture.height();
    // Texel centres sit at half positions, hence the 0.5: in a texture 4 wide, local.x 0.5 gives x
    // = 1.5, an even mix of texels 1 and 2. At local.x 0 it gives -0.5, so floor is needed to
    // reach texel -1, which at() clamps to 0.
    const float x = local.x * w - 0.5f, y = local.y * h - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    const std::uint8_t* pixels = texture.pixels().data();
    const auto at = [&](int px, int py) {
        px = std::clamp(px, 0, w - 1);
        py = std::clamp(py, 0, h - 1);
        const std::uint8_t* p = pixels + (static_cast<size_t>(py) * w + px) * 4;
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    };
    // Blended in premultiplied form, so a transparent texel's colour never bleeds into an edge.
    const auto premultiplied = [&](int px, int py) {
        const glm::vec4 c = at(px, py);
        return glm::vec4(glm::vec3(c) * c.a, c.a);
    };
    const glm::vec4 top = glm::mix(premultiplied(x0, y0 + 1), premultiplied(x0 + 1, y0 + 1), fx);
    const glm::vec4 bottom = glm::mix(premultiplied(x0, y0), premultiplied(x0 + 1, y0), fx);
    const glm::vec4 mixed = glm::mix(bottom, top, fy);
    if (mixed.a <= 0.0f) {
        return glm::vec4(0.0f);
    }
    // Back to straight alpha: halfway between opaque red and a clear texel the mix is (0.5, 0, 0,
    // 0.5), which becomes full red at alpha 0.5.
    return {glm::vec3(mixed) / mixed.a, mixed.a};
}

glm::vec4 ColourAt(const CanvasSprite& sprite, glm::vec2 local) {
    const glm::vec4 texel =
        sprite.sprite != nullptr ? Sample(*sprite.sprite, local) : glm::vec4(1.0f);
    return texel * sprite.color;
}

}  // namespace

void SpriteCanvas::Draw(Texture2D& target, glm::vec4 background,
                        std::span<const CanvasSprite> sprites) {
    const int w = target.width(), h = target.height();
    std::vector<std::uint8_t>& pixels = target.mutablePixels();
    const std::uint8_t fill[4] = {ToByte(background.r), ToByte(background.g), ToByte(background.b),
                                  255};
    for (size_t i = 0; i < pixels.size(); i += 4) {
        std::copy(fill, fill + 4, pixels.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (const CanvasSprite& sprite : sprites) {
        if (!(sprite.size.x > 0.0f) || !(sprite.size.y > 0.0f) || sprite.color.a <= 0.0f) {
            continue;
        }
        // The rotated quad's bounds, in pixels.
        const float angle = glm::radians(sprite.rotation);
        const float c = std::abs(std::cos(angle)), s = std::abs(std::sin(angle));
        // Half extents of the box round the turned quad; at 90 degrees the two sides swap. Once
        // clipped to the target the range may be empty, and then the loops don't run.
        const glm::vec2 half{0.5f * (c * sprite.size.x + s * sprite.size.y),
                             0.5f * (s * sprite.size.x + c * sprite.size.y)};
        const int x0 = std::max(0, static_cast<int>(std::floor((sprite.centre.x - half.x) * w)));
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil((sprite.centre.x + half.x) * w)));
        const int y0 = std::max(0, static_cast<int>(std::floor((sprite.centre.y - half.y) * h)));
        const int y1 = std::min(h - 1, static_cast<int>(std::ceil((sprite.centre.y + half.y) * h)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                glm::vec2 local;
                const glm::vec2 point{(x + 0.5f) / w, (y + 0.5f) / h};
                if (!LocalPoint(sprite, point, local)) {
                    continue;
                }
                const glm::vec4 colour = ColourAt(sprite, local);
                if (colour.a <= 0.0f) {
                    continue;
                }
                std::uint8_t* p = pixels.data() + (static_cast<size_t>(y) * w + x) * 4;
                for (int k = 0; k < 3; ++k) {
                    const float under = p[k] / 255.0f;
                    // Moves the byte towards the colour by alpha: white at 0.5 over black gives
                    // 128. A tint alpha above 1 is capped so the step can't overshoot, and the
                    // target's own alpha keeps its 255.
                    p[k] = ToByte(under + (colour[k] - under) * std::min(colour.a, 1.0f));
                }
            }
        }
    }
}

float SpriteCanvas::AlphaAt(const CanvasSprite& sprite, glm::vec2 point) {
    glm::vec2 local;
    if (!LocalPoint(sprite, point, local)) {
        return 0.0f;
    }
    return ColourAt(sprite, local).a;
}

}  // namespace lurno
