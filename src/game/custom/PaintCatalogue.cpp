/*
 * Fixed price, finish and colour tables with the lookups that read them. Each lookup walks its
 * table from the top, returns the first row whose name matches exactly, and otherwise falls back
 * to a neutral answer: price 0, the default finish, no colour or an empty span. The name is the
 * only link between the tables, so a finish or car has to be spelled the same in each of them. The
 * values from FinishOf are on the scale that ApplyFinish expects, and ApplyFinish converts them
 * before writing to the caller's material. The tables are constant, so lookups can come in any
 * order and the spans handed out stay valid while the program runs.
 */
#include "game/custom/PaintCatalogue.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/render/Material.h"

namespace lurno {
namespace {

using namespace std::string_view_literals;

// This sets the order that Finishes() reports, while prices and values come from kFinishTable. A
// finish added here alone would cost 0 gold, get the default values and have no swatches, so it
// also needs a row there and one per car in Palettes().
constexpr std::array kFinishes = {PaintCatalogue::kOfficial, PaintCatalogue::kGloss,
                                  PaintCatalogue::kMatte, PaintCatalogue::kMetallic,
                                  PaintCatalogue::kCandy};

// One row serves both FinishPrice and FinishOf, which keeps the cost and the look of a finish
// together.
struct Finish {
    std::string_view name;
    int32_t price;
    // Metallic first, then glossiness, both on the stored scale and not the renderer's;
    // ApplyFinish does the conversion.
    FinishValues values;
};
constexpr std::array<Finish, 5> kFinishTable{{
    {"OFFICIAL", 0, {0.95f, 0.8f}},
    {"GLOSS", 250, {0.95f, 0.8f}},
    {"MATTE", 750, {0.85f, 0.7f}},
    {"METALLIC", 600, {1.0f, 0.825f}},
    {"CANDY", 900, {1.0f, 0.855f}},
}};

struct DefaultColor {
    std::string_view car;
    // Channels run from 0 to 255 here; DefaultBodyColor scales them to the 0 to 1 range.
    std::uint8_t r, g, b;
};
// These colours are independent of the OFFICIAL swatches. The Veyron's 53, 68, 92 is its first
// official swatch 0x35445C, but the Scirocco's 197 grey (0xC5) is not the 0xC2C2C2 of its palette,
// so changing one table does not update the other.
constexpr std::array<DefaultColor, 15> kDefaultColors{{
    {"i8_withDoor", 221, 221, 221},
    {"Veyron_withDoor", 53, 68, 92},
    {"Scirocco_withDoor", 197, 197, 197},
    {"S600_withDoor", 83, 83, 83},
    {"Aventador_withDoor", 94, 219, 110},
    {"GranTurismo_withDoor", 233, 233, 233},
    {"Chiron_withDoor", 80, 142, 227},
    {"Camaro_withDoor", 255, 215, 70},
    {"Land-Cruiser-200_withDoor", 94, 94, 94},
    {"Sahin_withDoor", 208, 57, 57},
    {"Skyline_withDoor", 240, 150, 37},
    {"Megane-RS_withDoor", 233, 184, 58},
    {"M3-E46_withDoor", 76, 151, 253},
    {"Mustang-GT_withDoor", 248, 67, 67},
    {"Passat_withDoor", 108, 140, 167},
}};

// One row per pair of car and finish. The vector lets rows differ in length, from 3 colours to 8,
// and owns the storage that Palette() returns a view of.
struct PaletteRow {
    std::string_view car;
    std::string_view finish;
    std::vector<std::uint32_t> colors;
};

// Factory colours first; then for each car a gloss set of bright solids, a matte set of flat
// muted tones, a metallic set of deep shades that the metal lifts, and a candy set of saturated
// translucent-looking hues. Sports cars get the loud sets, saloons and the off-roader sober ones.
const std::vector<PaletteRow>& Palettes() {
    // Built on the first call and kept from then on, because the vectors need run-time allocation
    // and cannot be constexpr like the other tables. It must stay static: Palette() returns spans
    // into these rows, which would dangle if the table were local to one call. Every car here has
    // a row for each of the five finishes, and no row exceeds the 8 colours of kMaxSwatches. The
    // order of rows does not affect the result, but the order of colours in a row is the order
    // callers receive.
    static const std::vector<PaletteRow> rows = {
        {"Scirocco_withDoor", "OFFICIAL", {0xEE504B, 0xE9DE59, 0xC2C2C2}},
        {"Scirocco_withDoor",
         "GLOSS",
         {0xE65656, 0xE6C648, 0x97E247, 0x5AE69A, 0x57BFDF, 0x5491E9, 0xBF69EB, 0xE674D1}},
        {"Scirocco_withDoor",
         "MATTE",
         {0x4A4F55, 0x7B8A6A, 0xB5A58A, 0x2E3A4F, 0x8C3B3B, 0xD9D4CC}},
        {"Scirocco_withDoor",
         "METALLIC",
         {0x3C4E6B, 0x8E9399, 0x6B2730, 0x2F5D50, 0xB08D57, 0x1E1E24}},
        {"Scirocco_withDoor",
         "CANDY",
         {0xD8102E, 0x1A5FD6, 0x11A36B, 0xE0620A, 0x8A1DB8, 0xF0C419}},

        {"Megane-RS_withDoor", "OFFICIAL", {0xFFE756, 0xEEEEEE, 0x6BAAFF}},
        {"Megane-RS_withDoor",
         "GLOSS",
         {0xFF8A00, 0xFFD500, 0x2ECC71, 0x1E90FF, 0xE74C3C, 0xFFFFFF, 0x222222}},
        {"Megane-RS_withDoor", "MATTE", {0x3B3B3B, 0xE3B43A, 0x5C6E7A, 0xA23B2A, 0xC8C8C0}},
        {"Megane-RS_withDoor",
         "METALLIC",
         {0xF2A900, 0x5D6D7E, 0x1B4F72, 0x7D3C98, 0x9A9A9A, 0x0B0B0B}},
        {"Megane-RS_withDoor", "CANDY", {0xFFB000, 0xFF3C00, 0x00B3A4, 0x3A0CA3, 0xD4145A}},

        {"i8_withDoor", "OFFICIAL", {0xDDDDDD, 0x3B7DD8, 0x2B2B2B}},
        {"i8_withDoor",
         "GLOSS",
         {0xFFBA58, 0xCDEE57, 0x7CF578, 0x66D2F3, 0x595959, 0xF14F4F, 0xEE67D3}},
        {"i8_withDoor", "MATTE", {0xE8E8E8, 0x3A3F44, 0x5E7C8B, 0x8FA37E, 0xB24A3A, 0x2C3E66}},
        {"i8_withDoor", "METALLIC", {0x1F6FD0, 0xC0C4CA, 0x3D3F46, 0x0E7C7B, 0x9C2A4B, 0xCFAE6B}},
        {"i8_withDoor", "CANDY", {0x00A6FF, 0xFF2E63, 0x7A00FF, 0x00D27A, 0xFF8C00, 0xFFE600}},

        {"Aventador_withDoor", "OFFICIAL", {0x85E05C, 0xD98F3C, 0x787878}},
        {"Aventador_withDoor",
         "GLOSS",
         {0x9BE22D, 0xFFC400, 0xFF6A00, 0xE8112D, 0x00B7EB, 0xFFFFFF, 0x111111, 0xB620E0}},
        {"Aventador_withDoor",
         "MATTE",
         {0x2B2B2B, 0x4F5B3A, 0x8A8D91, 0xD7D2C8, 0x6E1E1E, 0x23395B}},
        {"Aventador_withDoor",
         "METALLIC",
         {0x6CC24A, 0xC9A227, 0x3E4A59, 0x8C1C13, 0x1D3557, 0xB8B8B8}},
        {"Aventador_withDoor",
         "CANDY",
         {0x39FF14, 0xFF5F00, 0xFF0054, 0x00E5FF, 0x9D00FF, 0xFFD300}},

        {"Sahin_withDoor", "OFFICIAL", {0xD03939, 0xF2F2F2, 0x3A5A8C}},
        {"Sahin_withDoor",
         "GLOSS",
         {0xC0392B, 0xF1C40F, 0x27AE60, 0x2980B9, 0xFFFFFF, 0x34495E, 0xE67E22}},
        {"Sahin_withDoor", "MATTE", {0x5D5D5D, 0x8B7D6B, 0x4E6151, 0xA8A39D, 0x3F4C6B}},
        {"Sahin_withDoor", "METALLIC", {0x7B1F1F, 0x4A5A6A, 0x9FA4A8, 0x2E4B3C, 0x5B4636}},
        {"Sahin_withDoor", "CANDY", {0xE3001B, 0x0047AB, 0x009B48, 0xFF7F00}},

        {"Passat_withDoor", "OFFICIAL", {0x6C8CA7, 0xE6E6E6, 0x1C1C1C}},
        {"Passat_withDoor", "GLOSS", {0xFFFFFF, 0x1C1C1C, 0xB22222, 0x1F4E79, 0x2E7D32, 0xF4D03F}},
        {"Passat_withDoor", "MATTE", {0x45494E, 0x9A9A96, 0x5A6B5D, 0x6E5848, 0x2F3E55}},
        {"Passat_withDoor",
         "METALLIC",
         {0x6C8CA7, 0xA7ADB3, 0x36454F, 0x5C2A2A, 0x2D4A3E, 0x8C7853}},
        {"Passat_withDoor", "CANDY", {0x1560BD, 0xC41E3A, 0x138808, 0x7B3F00}},

        {"Camaro_withDoor", "OFFICIAL", {0xFFD746, 0x1B1B1B, 0xD32F2F}},
        {"Camaro_withDoor",
         "GLOSS",
         {0xFFD700, 0xFF4500, 0xDC143C, 0x1E90FF, 0x32CD32, 0xFFFFFF, 0x000000, 0xFF69B4}},
        {"Camaro_withDoor", "MATTE", {0x2B2B2B, 0x6B6B47, 0x8B0000, 0x556B8D, 0xC2B280}},
        {"Camaro_withDoor",
         "METALLIC",
         {0xE5B80B, 0x8B8589, 0x2C3539, 0x800020, 0x0F4C81, 0x4B5320}},
        {"Camaro_withDoor", "CANDY", {0xFFC000, 0xFF2400, 0x00A86B, 0x0066FF, 0xB10DC9, 0xFF007F}},

        {"M3-E46_withDoor", "OFFICIAL", {0x4C97FD, 0xE9E9E9, 0x3A3A3A}},
        {"M3-E46_withDoor",
         "GLOSS",
         {0x0066B1, 0xE4002B, 0xFFFFFF, 0x1A1A1A, 0xF7B500, 0x00A19C, 0x8DC63F}},
        {"M3-E46_withDoor", "MATTE", {0x3D4247, 0x7A7F84, 0x1F3A5F, 0x6B4E3D, 0xBFB8AE}},
        {"M3-E46_withDoor",
         "METALLIC",
         {0x2450A8, 0x9EA3A8, 0x4A2040, 0x1D3B2A, 0x5E6064, 0xB3A369}},
        {"M3-E46_withDoor", "CANDY", {0x0057FF, 0xE10600, 0x00C2A8, 0x7F00FF, 0xFF9F00}},

        {"Land-Cruiser-200_withDoor", "OFFICIAL", {0x5E5E5E, 0xF0F0F0, 0x2A2A2A}},
        {"Land-Cruiser-200_withDoor",
         "GLOSS",
         {0xFFFFFF, 0x000000, 0x7A1F1F, 0x1F3D5C, 0x3E5E3A, 0xC9A66B}},
        {"Land-Cruiser-200_withDoor",
         "MATTE",
         {0x4B5320, 0x8B7E66, 0x3A3A3A, 0xC2B280, 0x5F6A6A, 0x6B4423}},
        {"Land-Cruiser-200_withDoor",
         "METALLIC",
         {0x5E5E5E, 0xA8A9AD, 0x2F4F4F, 0x4A3728, 0x1C2841}},
        {"Land-Cruiser-200_withDoor", "CANDY", {0x8B0000, 0x00416A, 0x355E3B, 0xB87333}},

        {"Skyline_withDoor", "OFFICIAL", {0xF09625, 0x3C5A9A, 0xEDEDED}},
        {"Skyline_withDoor",
         "GLOSS",
         {0xF39C12, 0x2E86DE, 0xEE5253, 0x10AC84, 0xFECA57, 0xFFFFFF, 0x222F3E, 0x5F27CD}},
        {"Skyline_withDoor", "MATTE", {0x2D3436, 0x636E72, 0x6D214F, 0x1B1464, 0x4B6584, 0xB2BEC3}},
        {"Skyline_withDoor",
         "METALLIC",
         {0x1E3799, 0xB8BCC2, 0x3D3D3D, 0x6F1E51, 0x0A3D62, 0xC7A047}},
        {"Skyline_withDoor", "CANDY", {0x0652DD, 0xEA2027, 0x009432, 0xF79F1F, 0x9980FA, 0x12CBC4}},

        {"GranTurismo_withDoor", "OFFICIAL", {0xE9E9E9, 0x14213D, 0x8B1A1A}},
        {"GranTurismo_withDoor",
         "GLOSS",
         {0xFFFFFF, 0x0B0B0B, 0xB3001B, 0x003399, 0xFFB300, 0x006B3C}},
        {"GranTurismo_withDoor", "MATTE", {0x36393D, 0x8E8478, 0x2B3A55, 0x5A1E1E, 0xCFC8BC}},
        {"GranTurismo_withDoor",
         "METALLIC",
         {0x14213D, 0x8B1A1A, 0xA5A9AE, 0x3F3F3F, 0x2C5545, 0x9C7C38}},
        {"GranTurismo_withDoor", "CANDY", {0x9B111E, 0x0F52BA, 0x50C878, 0xE67E22, 0x6A0DAD}},

        {"Veyron_withDoor", "OFFICIAL", {0x35445C, 0x1B1B1B, 0xB0B0B0}},
        {"Veyron_withDoor",
         "GLOSS",
         {0x002D72, 0xC8102E, 0xFFFFFF, 0x000000, 0xFFC72C, 0x00A3E0, 0x6CC24A}},
        {"Veyron_withDoor", "MATTE", {0x2E2E2E, 0x4A5568, 0x7F8C8D, 0x5B2C2C, 0x3C4F3C}},
        {"Veyron_withDoor",
         "METALLIC",
         {0x35445C, 0xC0C0C0, 0x722F37, 0x1A1A2E, 0x2F4858, 0xB5A642}},
        {"Veyron_withDoor", "CANDY", {0x0033CC, 0xCC0033, 0x00CC66, 0xFF6600, 0x9900CC, 0xFFCC00}},

        {"Mustang-GT_withDoor", "OFFICIAL", {0xF84343, 0x1E3A8A, 0xF5F5F5}},
        {"Mustang-GT_withDoor",
         "GLOSS",
         {0xE31B23, 0x0A3D91, 0xFFFFFF, 0x111111, 0xFFB81C, 0xFF6F00, 0x00843D, 0x7FDBFF}},
        {"Mustang-GT_withDoor",
         "MATTE",
         {0x2F2F2F, 0x5B6B3A, 0x7D7D7D, 0x8E3B2E, 0x2F4B7C, 0xD6CFC4}},
        {"Mustang-GT_withDoor",
         "METALLIC",
         {0xB22222, 0x2A52BE, 0x8C8C8C, 0x1F1F1F, 0x355E3B, 0xC49E3A}},
        {"Mustang-GT_withDoor",
         "CANDY",
         {0xFF0033, 0x0044FF, 0xFF8800, 0x00CC44, 0xAA00FF, 0xFFDD00}},

        {"S600_withDoor", "OFFICIAL", {0x535353, 0x0D0D0D, 0xDADADA}},
        {"S600_withDoor", "GLOSS", {0x000000, 0xFFFFFF, 0x1B2A41, 0x5A0F1B, 0x23412E}},
        {"S600_withDoor", "MATTE", {0x3A3A3A, 0x6F6F6F, 0x9C9C9C, 0x3F4A5A, 0x5B5045}},
        {"S600_withDoor", "METALLIC", {0x535353, 0xBFC1C2, 0x1B2A41, 0x4B1E2F, 0x3B4B3A, 0x8A7E6A}},
        {"S600_withDoor", "CANDY", {0x7B0A0A, 0x0B2E6B, 0x0B5D3B, 0x5B2C6F}},

        {"Chiron_withDoor", "OFFICIAL", {0x508EE3, 0x1A1A1A, 0xC8C8C8}},
        {"Chiron_withDoor",
         "GLOSS",
         {0x0057B8, 0xFF5000, 0xE4002B, 0xFFFFFF, 0x000000, 0xFFD100, 0x00B2A9, 0xA05EB5}},
        {"Chiron_withDoor", "MATTE", {0x1F2A44, 0x4D4D4D, 0x7A8B99, 0x6D2E46, 0xC4BFB6, 0x3E5641}},
        {"Chiron_withDoor",
         "METALLIC",
         {0x3A6FC4, 0xAEB4BA, 0x2B2D42, 0x8D0801, 0x0B6E4F, 0xC5A572}},
        {"Chiron_withDoor", "CANDY", {0x0A84FF, 0xFF375F, 0x30D158, 0xFF9F0A, 0xBF5AF2, 0x64D2FF}},
    };
    return rows;
}

}  // namespace

std::span<const std::string_view> PaintCatalogue::Finishes() {
    // The span views an array with static storage, so it can be kept without copying.
    return kFinishes;
}

int32_t PaintCatalogue::FinishPrice(std::string_view finish) {
    for (const Finish& row : kFinishTable) {
        if (row.name == finish) {
            return row.price;
        }
    }
    // An unknown name gives the same 0 as OFFICIAL, so a misspelled finish looks free; the result
    // cannot be used to check that a finish exists.
    return 0;
}

FinishValues PaintCatalogue::FinishOf(std::string_view spriteName) {
    for (const Finish& row : kFinishTable) {
        if (row.name == spriteName) {
            return row.values;
        }
    }
    // An unknown name ends up looking like OFFICIAL or GLOSS, at 0.95 and 0.8.
    return kDefaultFinish;
}

std::optional<glm::vec4> PaintCatalogue::DefaultBodyColor(std::string_view car) {
    for (const DefaultColor& row : kDefaultColors) {
        // The whole name has to match, including the "_withDoor" ending and the case: "i8" alone
        // finds nothing.
        if (row.car == car) {
            // Dividing by a float avoids integer division, which would turn every channel below
            // 255 into 0. For example, 221 becomes about 0.867.
            return glm::vec4(row.r / 255.0f, row.g / 255.0f, row.b / 255.0f, 1.0f);
        }
    }
    return std::nullopt;
}

std::span<const std::uint32_t> PaintCatalogue::Palette(std::string_view car,
                                                       std::string_view finish) {
    for (const PaletteRow& row : Palettes()) {
        // Both keys have to match. If a pair were listed twice, the first row would win and the
        // second would never be reached.
        if (row.car == car && row.finish == finish) {
            // Returns a view of the row's vector, not a copy; the colours are still packed and go
            // through ColorOf to become a vec4.
            return row.colors;
        }
    }
    return {};
}

glm::vec4 PaintCatalogue::ColorOf(std::uint32_t rgb) {
    // Each channel is shifted down to the low byte and masked, so bits above the lower 24 are
    // ignored. 0xEE504B splits into 238, 80 and 75, giving about 0.933, 0.314 and 0.294.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            1.0f};
}

void PaintCatalogue::ApplyFinish(Material& material, float metallic, float glossiness) {
    // Maps 0.85 to 1.0 onto 0 to 1. Matte's 0.85 gives 0, the 0.95 of gloss gives about 0.67, and
    // metallic and candy reach 1. The clamp keeps stored values outside that range from producing
    // negative or excessive metal.
    const float metal = std::clamp((metallic - 0.85f) / 0.15f, 0.0f, 1.0f);
    // Same idea for 0.7 to 0.855: matte gives 0, gloss about 0.65, metallic about 0.81 and candy
    // 1. The bounds follow the lowest and highest glossiness in kFinishTable, so a new extreme
    // there needs new bounds here.
    const float coat = std::clamp((glossiness - 0.7f) / 0.155f, 0.0f, 1.0f);
    // Metal tops out at 0.6 even for candy; gloss lands at about 0.4 and matte at 0.
    material.metallic = 0.6f * metal;
    // Smoothness runs from 0.2 to 0.98: matte 0.2, gloss about 0.70, metallic about 0.83, candy
    // 0.98. Metallic and candy have equal metal, so this line is what separates them.
    material.smoothness = 0.2f + 0.78f * coat;
}

int32_t PaintCatalogue::DecalCategoryPrice(std::string_view category) {
    struct Price {
        std::string_view category;
        int32_t price;
    };
    // Keyed by upper-case category names, compared exactly. BASICS has no row and gets its price
    // from the fallback below.
    constexpr std::array<Price, 8> kPrices{{{"SHAPES", 100},
                                            {"STRIPES", 200},
                                            {"CURVES", 300},
                                            {"PATTERNS", 400},
                                            {"NUMBERS", 500},
                                            {"ALPHABETS", 600},
                                            {"FLAGS", 700},
                                            {"CLIPARTS", 800}}};
    for (const Price& row : kPrices) {
        if (row.category == category) {
            return row.price;
        }
    }
    // A category added without a row above is priced at 0, just like BASICS, so a new paid
    // category needs its entry in the table.
    return 0;
}

}  // namespace lurno
