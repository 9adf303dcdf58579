/*
 * Paints a map's overview into a small square picture and hands it out as a sprite. A painter
 * holds float pixels that start as plain ground; the rim, patches, road edges and roads are
 * blended over them in that order, so later layers cover earlier ones, and only then are the
 * pixels copied into a texture. Shapes are given in metres from the map's centre and turned into
 * texels before drawing. Finished textures are kept by map name, so asking again only registers
 * the sprite.
 */
#include "content/MapCards.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "content/maps/MapOverview.h"
#include "engine/render/SpriteLibrary.h"

namespace lurno {
namespace {

// An S-curve from 0 to 1 that is flat at both ends: a quarter of the way gives 0.16, halfway gives
// 0.5. The edges must differ, as their distance is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// How much of the span [a, b) a texel [i, i + 1) covers.
float Overlap(float a, float b, float i) {
    // For a span from 2.25 to 5, texel 2 gets 0.75, texel 3 gets 1 and texel 5 gets 0.
    return std::clamp(std::min(b, i + 1.0f) - std::max(a, i), 0.0f, 1.0f);
}

class Painter {
public:
    Painter(const MapOverview& overview, int texels)
        : texels_(texels),
          metresPerTexel_(overview.metresAcross / static_cast<float>(texels)),
          pixels_(static_cast<size_t>(texels) * texels, overview.ground) {}

    // Texel coordinates of a map point: x east, y north, from the picture's lower left corner.
    glm::vec2 ToTexels(glm::vec2 metres) const {
        // The map's centre falls in the middle of the picture. With 128 texels for 1280 m, a texel
        // is 10 m and the point (100, -200) lands at (74, 44).
        return metres / metresPerTexel_ + glm::vec2(0.5f * static_cast<float>(texels_));
    }
    glm::vec2 ToMetres(glm::vec2 texel) const {
        return (texel - glm::vec2(0.5f * static_cast<float>(texels_))) * metresPerTexel_;
    }
    float metresPerTexel() const { return metresPerTexel_; }

    void Blend(int x, int y, glm::vec4 colour, float coverage) {
        if (x < 0 || y < 0 || x >= texels_ || y >= texels_ || coverage <= 0.0f) {
            return;
        }
        glm::vec4& pixel = pixels_[static_cast<size_t>(y) * texels_ + x];
        // Coverage and the colour's own alpha multiply: half coverage at alpha 0.85 moves the
        // pixel 42.5 % of the way. Alpha is then set back to 1, as mixing would have lowered it
        // and the picture must stay opaque.
        pixel = glm::mix(pixel, colour, std::min(coverage, 1.0f) * colour.a);
        pixel.a = 1.0f;
    }

    void Rim(float from, glm::vec4 colour) {
        for (int y = 0; y < texels_; ++y) {
            for (int x = 0; x < texels_; ++x) {
                const glm::vec2 p = ToMetres({x + 0.5f, y + 0.5f});
                // The larger of the two offsets makes the rim follow the square border instead of
                // a circle. With `from` at 500 m, the colour is half in at 560 m and full from 620
                // m.
                const float out = std::max(std::abs(p.x), std::abs(p.y));
                Blend(x, y, colour, Smooth(from, from + 120.0f, out));
            }
        }
    }

    // Needs min below max on both axes; a round patch divides by its radii. The loops are cut to
    // the picture, so a patch may hang over its border.
    void Patch(const MapOverview::Patch& patch) {
        const glm::vec2 lo = ToTexels(patch.min);
        const glm::vec2 hi = ToTexels(patch.max);
        const glm::vec2 centre = 0.5f * (lo + hi);
        const glm::vec2 radii = 0.5f * (hi - lo);
        for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(texels_, int(hi.y) + 1);
             ++y) {
            for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(texels_, int(hi.x) + 1);
                 ++x) {
                float coverage = Overlap(lo.x, hi.x, float(x)) * Overlap(lo.y, hi.y, float(y));
                if (patch.round) {
                    // Distance past the ellipse's edge, in texels, roughly.
                    const glm::vec2 d = (glm::vec2(x + 0.5f, y + 0.5f) - centre) / radii;
                    const float past = (glm::length(d) - 1.0f) * std::min(radii.x, radii.y);
                    // Replaces the rectangle's coverage with a soft edge one texel wide. With
                    // radii 10 and 4, a centre at 1.1 times the ellipse lies 0.4 texels past it
                    // and gets 0.1.
                    coverage = std::clamp(0.5f - past, 0.0f, 1.0f);
                }
                Blend(x, y, patch.colour, coverage);
            }
        }
    }

    // A stroke of constant width along a polyline; each texel takes the road's colour by how far
    // inside the stroke its centre lies.
    void Road(const MapOverview::Road& road, float widen) {
        // Half the stroke in texels. At 10 m a texel, an 8 m road would be 0.4, so the minimum of
        // 2 holds; the edge pass widens that to 3, leaving one texel showing on each side.
        const float half =
            std::max(0.5f * road.width / metresPerTexel_, 0.5f * MapCards::kMinRoadTexels) + widen;
        std::vector<float> coverage(pixels_.size(), 0.0f);
        for (size_t i = 0; i + 1 < road.centre.size(); ++i) {
            const glm::vec2 a = ToTexels(road.centre[i]);
            const glm::vec2 b = ToTexels(road.centre[i + 1]);
            // Coverage reaches zero half a texel outside the stroke, so a margin of one texel
            // loses nothing.
            const glm::vec2 lo = glm::min(a, b) - glm::vec2(half + 1.0f);
            const glm::vec2 hi = glm::max(a, b) + glm::vec2(half + 1.0f);
            const glm::vec2 ab = b - a;
            // Two equal points would divide by zero; with this floor they draw a round dot.
            const float length2 = std::max(glm::dot(ab, ab), 1e-6f);
            for (int y = std::max(0, int(lo.y)); y < std::min(texels_, int(hi.y) + 1); ++y) {
                for (int x = std::max(0, int(lo.x)); x < std::min(texels_, int(hi.x) + 1); ++x) {
                    const glm::vec2 p{x + 0.5f, y + 0.5f};
                    // The clamp keeps the nearest point on the segment, which rounds the ends and
                    // fills the outside of bends.
                    const float t = std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
                    const float d = glm::length(p - (a + ab * t));
                    float& covered = coverage[static_cast<size_t>(y) * texels_ + x];
                    // Takes the largest coverage, not the sum, so a joint is no denser than the
                    // rest of the road.
                    covered = std::max(covered, std::clamp(half + 0.5f - d, 0.0f, 1.0f));
                }
            }
        }
        // One blend per texel, so that where segments meet the road is not drawn twice.
        for (int y = 0; y < texels_; ++y) {
            for (int x = 0; x < texels_; ++x) {
                Blend(x, y, road.colour, coverage[static_cast<size_t>(y) * texels_ + x]);
            }
        }
    }

    TextureRef Texture() const {
        auto texture = std::make_shared<Texture2D>(texels_, texels_, false);
        // Clamping keeps filtering at the border from taking in colour from the opposite side.
        texture->wrap = Texture2D::Wrap::Clamp;
        for (int y = 0; y < texels_; ++y) {
            for (int x = 0; x < texels_; ++x) {
                texture->SetPixel(x, y, pixels_[static_cast<size_t>(y) * texels_ + x]);
            }
        }
        texture->Apply();
        return texture;
    }

private:
    int texels_;
    float metresPerTexel_;
    std::vector<glm::vec4> pixels_;
};

}  // namespace

// Sizes below 8 are raised to 8, so the texture can be larger than asked for.
TextureRef MapCards::Paint(const MapOverview& overview, int texels) {
    Painter canvas(overview, std::max(texels, 8));
    canvas.Rim(overview.rimFrom, overview.rim);
    for (const MapOverview::Patch& patch : overview.patches) {
        canvas.Patch(patch);
    }
    // The edges first, under every road, so that crossings stay open.
    constexpr glm::vec4 kEdge{0.96f, 0.95f, 0.9f, 0.85f};
    for (const MapOverview::Road& road : overview.roads) {
        if (!road.edged) {
            continue;
        }
        MapOverview::Road edge = road;
        edge.colour = kEdge;
        canvas.Road(edge, 1.0f);
    }
    // Roads are drawn in list order, so at a crossing the later one lies on top.
    for (const MapOverview::Road& road : overview.roads) {
        canvas.Road(road, 0.0f);
    }
    return canvas.Texture();
}

std::string MapCards::Picture(std::string_view map) {
    // The pictures follow from the maps' code alone, so one painting serves the whole process;
    // the sprite is registered again each time, as the library may have been cleared since.
    static std::map<std::string, TextureRef, std::less<>> painted;
    // The transparent comparator allows the search without building a string. The cache has no
    // lock, so calls must not overlap.
    auto found = painted.find(map);
    if (found == painted.end()) {
        found = painted.emplace(std::string(map), Paint(MapOverview::Of(map), kTexels)).first;
    }
    std::string sprite = fmt::format("MapCard/{}", map);
    SpriteLibrary::Register(sprite, found->second);
    return sprite;
}

}  // namespace lurno
