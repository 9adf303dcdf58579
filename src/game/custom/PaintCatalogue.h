// The paint shop's fixed tables: the five finishes with their gold prices and material values,
// each car's default body colour, the preset swatch colours of every car and finish, and the
// decal categories' gold prices. Names are the finish buttons' and category buttons' object
// names, which double as the swatches' sprite names and the decal template folders.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include <glm/vec4.hpp>

namespace lurno {

struct Material;

struct FinishValues {
    float metallic;
    float glossiness;
};

class PaintCatalogue {
public:
    static constexpr std::string_view kOfficial = "OFFICIAL";
    static constexpr std::string_view kGloss = "GLOSS";
    static constexpr std::string_view kMatte = "MATTE";
    static constexpr std::string_view kMetallic = "METALLIC";
    static constexpr std::string_view kCandy = "CANDY";
    // The default finish of a car never painted.
    static constexpr FinishValues kDefaultFinish{0.95f, 0.8f};
    static constexpr int kMaxSwatches = 8;
    static constexpr std::string_view kBody = "BODY";
    static constexpr std::string_view kBasics = "BASICS";

    // In the order the shop shows them.
    static std::span<const std::string_view> Finishes();
    // Gold price of a finish's swatches; 0 for any other name.
    static int32_t FinishPrice(std::string_view finish);
    // The material values of a swatch by its sprite name (the finish); the default finish for
    // any other name.
    static FinishValues FinishOf(std::string_view spriteName);
    // The colour a car's body texture is first filled with; none for a car not in the table.
    static std::optional<glm::vec4> DefaultBodyColor(std::string_view car);
    // The swatch colours (alpha 1) of a car and finish, in order; empty for a car or finish not
    // in the table.
    static std::span<const std::uint32_t> Palette(std::string_view car, std::string_view finish);
    // 0xRRGGBB as a colour with alpha 1.
    static glm::vec4 ColorOf(std::uint32_t rgb);
    // Puts a stored finish on a material. The stored values are the profile's (0.95 and 0.8 for
    // gloss); the renderer's lit model reads metal and smoothness on its own scale, where 0.95
    // metal is a chrome mirror, so the finishes are spread over it: matte flat, gloss a lacquer,
    // metallic and candy metal under an ever smoother coat.
    static void ApplyFinish(Material& material, float metallic, float glossiness);
    // Gold price of a decal category; 0 for "BASICS" and for any other name.
    static int32_t DecalCategoryPrice(std::string_view category);
};

}  // namespace lurno
