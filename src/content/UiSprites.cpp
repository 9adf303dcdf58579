/*
 * Draws the interface's sprites in code and registers them by name, so that images can refer to
 * them as strings. Icons are described by a test for whether a point is inside, which Shape turns
 * into a smooth-edged mask; rounded rectangles are worked out from the distance to their edge. The
 * masks are white with the shape in the alpha channel, so the image's colour tints them. Register
 * adds the fixed set once, and Rounded adds one sprite for each new size and radius.
 */
#include "content/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <set>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture2D.h"

namespace lurno {
namespace {

// Coverage of a shape given as "is this point of the unit square inside", sampled 4 x 4 per
// texel so that the edges are smooth.
TextureRef Shape(int size, const std::function<bool(glm::vec2)>& inside) {
    auto texture = std::make_shared<Texture2D>(size, size, false);
    texture->wrap = Texture2D::Wrap::Clamp;
    constexpr int kSamples = 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit in the middle of their sixteenth of a texel, so none falls on
                    // the border of the unit square. `inside` runs 16 times per texel, which is
                    // 65,536 calls for a size of 64.
                    const glm::vec2 p{(x + (sx + 0.5f) / kSamples) / size,
                                      (y + (sy + 0.5f) / kSamples) / size};
                    hits += inside(p) ? 1 : 0;
                }
            }
            // Alpha is the share of samples inside: 8 hits out of 16 give 0.5.
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, hits / float(kSamples * kSamples)});
        }
    }
    texture->Apply();
    return texture;
}

bool InsidePolygon(glm::vec2 p, const glm::vec2* points, int count) {
    bool inside = false;
    // Counts the edges crossed by a ray going right from p; an odd count means inside. j trails i
    // and starts at the last point, which closes the outline.
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const glm::vec2 a = points[i];
        const glm::vec2 b = points[j];
        // The first test drops edges that don't span p.y, horizontal ones included, so b.y - a.y
        // is never zero in the division. For the arrow and p = (0.5, 0.5) the slanted sides are
        // met at x = 0.32 and x = 0.68; only the second lies to the right, so p is inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

TextureRef Star() {
    glm::vec2 points[10];
    for (int i = 0; i < 10; ++i) {
        const float angle = std::numbers::pi_v<float> * (0.5f + i / 5.0f);
        // Outer and inner points alternate every 36 degrees, starting straight up. The top tip is
        // at 0.52 + 0.48 = 1, right at the texture's edge, so a larger radius would cut it off.
        const float radius = i % 2 == 0 ? 0.48f : 0.2f;
        points[i] = glm::vec2(0.5f, 0.52f) + radius * glm::vec2(std::cos(angle), std::sin(angle));
    }
    return Shape(64, [points](glm::vec2 p) { return InsidePolygon(p, points, 10); });
}

TextureRef Arrow() {
    const glm::vec2 points[3] = {{0.18f, 0.66f}, {0.82f, 0.66f}, {0.5f, 0.3f}};
    return Shape(64, [points](glm::vec2 p) { return InsidePolygon(p, points, 3); });
}

TextureRef Ring() {
    return Shape(128, [](glm::vec2 p) {
        const float d = glm::length(p - glm::vec2(0.5f));
        return d <= 0.5f && d >= 0.39f;
    });
}

TextureRef Disc() {
    return Shape(64, [](glm::vec2 p) { return glm::length(p - glm::vec2(0.5f)) <= 0.5f; });
}

// Darker at the foot, a little lighter and warmer towards the top.
TextureRef Backdrop() {
    constexpr int kHeight = 256;
    auto texture = std::make_shared<Texture2D>(2, kHeight, false);
    texture->wrap = Texture2D::Wrap::Clamp;
    const glm::vec4 bottom{0.035f, 0.04f, 0.055f, 1.0f};
    const glm::vec4 top{0.11f, 0.115f, 0.15f, 1.0f};
    for (int y = 0; y < kHeight; ++y) {
        const float t = static_cast<float>(y) / (kHeight - 1);
        for (int x = 0; x < 2; ++x) {
            // Squaring t keeps the lower part dark for longer: halfway up, the colour has gone
            // only a quarter of the way to the top one. Two columns are enough, as nothing varies
            // sideways.
            texture->SetPixel(x, y, bottom + (top - bottom) * t * t);
        }
    }
    texture->Apply();
    return texture;
}

TextureRef RoundedTexture(int width, int height, float radius) {
    auto texture = std::make_shared<Texture2D>(width, height, false);
    texture->wrap = Texture2D::Wrap::Clamp;
    const glm::vec2 half(width * 0.5f, height * 0.5f);
    // A radius above half the shorter side would make the corners overlap; 28 x 14 with a radius
    // of 10 is drawn with 7.
    const float r = std::min({radius, half.x, half.y});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Signed distance to the rounded rectangle's edge, negative inside.
            const glm::vec2 p = glm::abs(glm::vec2(x + 0.5f, y + 0.5f) - half) - (half - r);
            // For 100 x 40 with radius 10, the texel in the corner has p = (9.5, 9.5) and d = 3.4,
            // so its alpha is 0. Halfway down the left edge p = (9.5, -9.5) and d = -0.5, which
            // gives full alpha.
            const float d = glm::length(glm::max(p, 0.0f)) + std::min(std::max(p.x, p.y), 0.0f) - r;
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, std::clamp(0.5f - d, 0.0f, 1.0f)});
        }
    }
    texture->Apply();
    return texture;
}

}  // namespace

void UiSprites::Register() {
    // The static makes the body run on the first call only, so later calls cost nothing and don't
    // replace the sprites.
    static const bool registered = [] {
        SpriteLibrary::Register("LoadingCircle", Ring());
        SpriteLibrary::Register("Star", Star());
        SpriteLibrary::Register("Arrow", Arrow());
        SpriteLibrary::Register("NotificationBell", Disc());
        SpriteLibrary::Register("Disc", Disc());
        SpriteLibrary::Register("Backdrop", Backdrop());
        return true;
    }();
    (void)registered;
}

TextureRef UiSprites::Mask(int size, const std::function<bool(glm::vec2)>& inside) {
    // A size of zero or less still gives a texture of one texel.
    return Shape(std::max(1, size), inside);
}

std::string UiSprites::Rounded(glm::vec2 size, float radius) {
    static std::set<std::string, std::less<>> made;
    const int width = std::max(1, static_cast<int>(std::lround(size.x)));
    const int height = std::max(1, static_cast<int>(std::lround(size.y)));
    const int corner = std::max(0, static_cast<int>(std::lround(radius)));
    std::string name = fmt::format("Rounded{}x{}r{}", width, height, corner);
    // Draws a texture only the first time a name comes up; 199.6 and 200.2 both round to 200 and
    // share one. The set is never emptied, so the library has to keep what was registered: a
    // sprite dropped there would not be made again.
    if (made.insert(name).second) {
        SpriteLibrary::Register(name, RoundedTexture(width, height, static_cast<float>(corner)));
    }
    return name;
}

}  // namespace lurno
