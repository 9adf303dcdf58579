// A decal's picture as the painter places it: a named sprite and its size on the canvas at
// scale 1. Templates are resources at "TexturePainter/DecalPrefabs/" + category + "/" + name;
// the content registers them with their art.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/Texture2D.h"

namespace lurno {

struct DecalTemplate {
    static constexpr std::string_view kPathPrefix = "TexturePainter/DecalPrefabs/";

    std::string name;
    TextureRef sprite;
    // Canvas units (the canvas is 1 across) at scale 1.
    glm::vec2 size{0.2f, 0.2f};

    static std::string PathOf(std::string_view category, std::string_view name);
    // Null, after a log line naming the path, when there is no such template.
    static std::shared_ptr<DecalTemplate> Load(std::string_view category, std::string_view name);
    // Flags and clip-art keep their own colours: never tinted. Their names hold "Flag" or
    // "Clipart" in any case (the templates are "FLAG1", "CLIPART1", ...).
    static bool KeepsOwnColors(std::string_view name);
};

}  // namespace lurno
