// A FreeType font rasterised on demand into a glyph atlas (a Texture2D whose alpha holds the
// coverage, colour white). Works without a GPU, so the interface can measure text headless.
// A font that cannot be loaded gives null with a log line; text then measures as empty.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/render/Texture2D.h"

namespace lurno {

struct Glyph {
    glm::vec2 size{0.0f};     // pixels at the font's raster size
    glm::vec2 bearing{0.0f};  // pen to the glyph's lower-left corner, pixels, +y up
    float advance = 0.0f;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

class Font {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr int kRasterSize = 48;
    static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null, after a log line, when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file,
                                      int rasterSize = kRasterSize);
    // The packaged sans font, loaded once; null when it is not installed (logged once).
    static Font* Default();

    // The glyph for a code point, rasterised on first use; characters the font lacks use its
    // missing-glyph box. A glyph that cannot be rasterised, or no longer fits the atlas, is
    // logged once and comes back empty (no size, no advance). Never null.
    const Glyph* GetGlyph(char32_t codePoint);
    float Kerning(char32_t left, char32_t right);
    int rasterSize() const { return rasterSize_; }
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }  // negative, below the baseline
    float lineHeight() const { return lineHeight_; }
    // The atlas; Apply() has been called on it whenever glyphs were added.
    const TextureRef& atlas() const { return atlas_; }

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl, int rasterSize);

    std::unique_ptr<Impl> impl_;
    int rasterSize_;
    float ascender_ = 0.0f;
    float descender_ = 0.0f;
    float lineHeight_ = 0.0f;
    TextureRef atlas_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    int penX_ = 1;
    int penY_ = 1;
    int rowHeight_ = 0;
};

}  // namespace lurno
