// How a surface looks. One lit model covers every finish: metallic and smoothness move a paint
// from matte (rough, dielectric) through gloss (smooth, dielectric) and metallic to a
// chrome-like mirror of the sky. Materials are shared by reference count between renderers.
#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace lurno {

enum class BlendMode {
    Opaque,
    Transparent,  // alpha blended, drawn after the opaque surfaces, far to near
    Additive,     // light-like effects: sparks, glows
};

struct Material {
    std::string name;
    // Straight alpha; multiplied by the main texture and, with useVertexColors, the mesh colours.
    glm::vec4 color{1.0f};
    TextureRef mainTexture;
    // When set, the surface shows the latest picture a camera drew into this target in place
    // of the main texture (portals, screens). A pass drawing into the same target shows white.
    RenderTextureRef liveTexture;
    float metallic = 0.0f;    // 0..1
    float smoothness = 0.5f;  // 0..1
    bool emission = false;
    glm::vec3 emissionColor{0.0f};
    bool useVertexColors = false;
    BlendMode blendMode = BlendMode::Opaque;
    // Unlit surfaces show their colour as it is (sprites, effects, interface in the world).
    bool unlit = false;
};

using MaterialRef = std::shared_ptr<Material>;

// A fresh material with that colour and finish.
inline MaterialRef MakeMaterial(glm::vec4 color, float metallic = 0.0f, float smoothness = 0.5f) {
    auto material = std::make_shared<Material>();
    material->color = color;
    material->metallic = metallic;
    material->smoothness = smoothness;
    return material;
}

}  // namespace lurno
