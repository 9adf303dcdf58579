/*
 * Paints the maps' textures texel by texel from small colour functions and wraps them in
 * materials. Paint runs a colour function over an image, Cached keeps the results for the rest of
 * the run, and Textured puts one of them into a new material for the public methods to name.
 * Plain, Glow and Ice need no picture and go straight to MakeMaterial. Since materials share the
 * textures, a change to a texture's pixels shows on every surface that uses it. The numbers handed
 * to Cached are positions in its table and must keep to its order.
 */
#include "content/maps/MapMaterials.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>

#include <glm/common.hpp>

#include "engine/core/Random.h"

namespace lurno {

namespace {

// `make` gives the colour of each texel from its coordinates in 0..1.
TextureRef Paint(int width, int height, const std::function<glm::vec4(float, float, float)>& make,
                 uint32_t seed) {
    auto texture = std::make_shared<Texture2D>(width, height);
    // The generator starts from the given seed and is drawn once per texel, row by row, so a
    // repaint with the same seed gives the same grain.
    std::mt19937 random(seed);
    UniformFloat grain(-1.0f, 1.0f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The half texel puts the sample at the texel's centre: at a width of 256, u runs from
            // about 0.002 to 0.998 and never reaches 0 or 1.
            const glm::vec4 c = make((x + 0.5f) / width, (y + 0.5f) / height, grain(random));
            texture->SetPixel(x, y, glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f)));
        }
    }
    texture->Apply();
    return texture;
}

glm::vec4 Asphalt(float noise) {
    // Noise of -1..1 keeps the grey between 0.225 and 0.295.
    const float v = 0.26f + 0.035f * noise;
    return {v, v, v * 1.04f, 1.0f};
}

bool Within(float value, float centre, float halfWidth) {
    return std::abs(value - centre) <= halfWidth;
}

TextureRef RoadTexture(int lanes) {
    // Lines are about 15 cm wide on a 10 m (two lanes) or 14 m (four lanes) carriageway.
    return Paint(
        256, 128,
        [lanes](float u, float v, float noise) {
            const glm::vec4 white{0.9f, 0.9f, 0.88f, 1.0f};
            const glm::vec4 yellow{0.92f, 0.74f, 0.18f, 1.0f};
            // With the texture repeating every 12 m, a dash is about 4.1 m long and the gap after
            // it 7.9 m.
            const bool dash = v < 0.34f;
            // Half a line's width as a share of the carriageway: 2 * 0.008 * 10 m is 16 cm, 2 *
            // 0.006 * 14 m about 17 cm.
            const float line = lanes == 2 ? 0.008f : 0.006f;
            if (Within(u, 0.025f, line) || Within(u, 0.975f, line)) {
                return white;
            }
            if (lanes == 2) {
                return dash && Within(u, 0.5f, line) ? white : Asphalt(noise);
            }
            // The pair covers u 0.4872 to 0.4968 and 0.5032 to 0.5128, which leaves some 9 cm of
            // asphalt between them on 14 m.
            if (Within(u, 0.492f, line * 0.8f) || Within(u, 0.508f, line * 0.8f)) {
                return yellow;
            }
            if (dash && (Within(u, 0.26f, line) || Within(u, 0.74f, line))) {
                return white;
            }
            return Asphalt(noise);
        },
        11u + static_cast<uint32_t>(lanes));
}

const TextureRef& Cached(int which) {
    // The first call paints the whole table, whichever entry it asks for; later calls only look
    // up. The index is not checked and must be 0 to 5.
    static const TextureRef textures[] = {
        RoadTexture(2),
        RoadTexture(4),
        Paint(
            128, 128, [](float, float, float n) { return Asphalt(n); }, 3),
        Paint(
            128, 128,
            [](float u, float v, float n) {
                // Four slabs span the texture each way, so a slab is 32 texels wide and only its
                // first texel falls below 0.03: (0 + 0.5) / 32 is 0.016, the next 0.047.
                const bool joint =
                    std::fmod(u * 4.0f, 1.0f) < 0.03f || std::fmod(v * 4.0f, 1.0f) < 0.03f;
                const float g = (joint ? 0.5f : 0.68f) + 0.03f * n;
                return glm::vec4(g, g, g * 0.97f, 1.0f);
            },
            5),
        Paint(
            64, 64,
            [](float u, float v, float n) {
                // One bay: a window with a frame in a plain wall, a sill below.
                const bool glass = u > 0.18f && u < 0.82f && v > 0.28f && v < 0.86f;
                const bool frame = u > 0.14f && u < 0.86f && v > 0.24f && v < 0.9f;
                // Glass is tested before the frame because the frame's box encloses it; in the
                // other order no glass would show.
                if (glass) {
                    // Reflections darken towards the top of each pane.
                    const float g = 0.16f + 0.1f * (1.0f - v) + 0.01f * n;
                    return glm::vec4(g * 0.8f, g * 0.95f, g * 1.2f, 1.0f);
                }
                if (frame) {
                    return glm::vec4(0.35f, 0.35f, 0.36f, 1.0f);
                }
                // Nearly white, so that the wall takes on the vertex colour it is tinted with.
                const float w = 0.92f + 0.04f * n;
                return glm::vec4(w, w, w, 1.0f);
            },
            7),
        Paint(
            64, 64,
            [](float, float, float n) {
                const float g = 0.9f + 0.1f * n;
                return glm::vec4(g, g, g, 1.0f);
            },
            9),
    };
    return textures[which];
}

MaterialRef Textured(const TextureRef& texture, float smoothness, bool vertexColors) {
    auto material = MakeMaterial({1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, smoothness);
    material->mainTexture = texture;
    material->useVertexColors = vertexColors;
    return material;
}

}  // namespace

MaterialRef MapMaterials::Road(int lanes) {
    // Any count below 4 gets the two-lane markings, so 3 does too.
    auto material = Textured(Cached(lanes >= 4 ? 1 : 0), 0.15f, false);
    material->name = "Road";
    return material;
}

MaterialRef MapMaterials::PlainAsphalt() {
    auto material = Textured(Cached(2), 0.15f, false);
    material->name = "Asphalt";
    return material;
}

MaterialRef MapMaterials::Pavement() {
    auto material = Textured(Cached(3), 0.1f, true);
    material->name = "Pavement";
    return material;
}

MaterialRef MapMaterials::Facade() {
    auto material = Textured(Cached(4), 0.45f, true);
    material->name = "Facade";
    return material;
}

MaterialRef MapMaterials::Grain(float smoothness) {
    auto material = Textured(Cached(5), smoothness, true);
    material->name = "Grain";
    return material;
}

MaterialRef MapMaterials::Plain(float smoothness) {
    auto material = MakeMaterial({1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, smoothness);
    material->useVertexColors = true;
    material->name = "Plain";
    return material;
}

MaterialRef MapMaterials::Glow(glm::vec3 color) {
    auto material = MakeMaterial({color, 1.0f}, 0.0f, 0.3f);
    material->emission = true;
    material->emissionColor = color;
    material->name = "Glow";
    return material;
}

MaterialRef MapMaterials::Ice() {
    auto material = MakeMaterial({0.78f, 0.88f, 0.95f, 1.0f}, 0.1f, 0.9f);
    material->name = "Ice";
    return material;
}

}  // namespace lurno
