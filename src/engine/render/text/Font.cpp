/*
 * Opens a font face with FreeType at one fixed pixel size and turns characters into atlas
 * rectangles as they are asked for. GetGlyph looks in its map first; otherwise it renders the
 * character, packs the bitmap from left to right in rows that stack upwards, and records size,
 * bearing, advance and uv. Measures are pixels at the raster size, so users must scale them;
 * FreeType gives the metrics in 64ths of a pixel.
 */
#include "engine/render/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/core/Log.h"

namespace lurno {

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Impl() {
        // The face belongs to the library, so it must go first. Either can still be null when Load
        // gave up halfway.
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

// Expects a face whose pixel size is already set, since the metrics are read from it: a height of
// 3584 becomes 56 pixels.
Font::Font(std::unique_ptr<Impl> impl, int rasterSize)
    : impl_(std::move(impl)), rasterSize_(rasterSize) {
    const FT_Size_Metrics& metrics = impl_->face->size->metrics;
    ascender_ = static_cast<float>(metrics.ascender) / 64.0f;
    descender_ = static_cast<float>(metrics.descender) / 64.0f;
    lineHeight_ = static_cast<float>(metrics.height) / 64.0f;
    atlas_ = std::make_shared<Texture2D>(kAtlasSize, kAtlasSize, false);
    // White texels whose alpha is the coverage: tinting is a multiply.
    auto& pixels = atlas_->mutablePixels();
    for (size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 0;
    }
    atlas_->filter = Texture2D::Filter::Bilinear;
    atlas_->wrap = Texture2D::Wrap::Clamp;
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, int rasterSize) {
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) {
        Log::Error("Font: FreeType could not start");
        return nullptr;
    }
    if (FT_New_Face(impl->library, file.c_str(), 0, &impl->face) != 0) {
        Log::Error("Font: {} is missing or is not a font", file.string());
        return nullptr;
    }
    rasterSize = std::clamp(rasterSize, 4, 256);
    if (FT_Set_Pixel_Sizes(impl->face, 0, static_cast<FT_UInt>(rasterSize)) != 0) {
        Log::Error("Font: {} has no size {}", file.string(), rasterSize);
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(std::move(impl), rasterSize));
}

Font* Font::Default() {
    static const std::shared_ptr<Font> font = Load(kDefaultFile);
    return font.get();
}

const Glyph* Font::GetGlyph(char32_t codePoint) {
    if (auto found = glyphs_.find(codePoint); found != glyphs_.end()) {
        return &found->second;
    }
    FT_Face face = impl_->face;
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    // A glyph that cannot be had is remembered as an empty one, so it is reported only once.
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
        Log::Warning("Font: glyph U+{:04X} cannot be drawn", static_cast<std::uint32_t>(codePoint));
        return &glyphs_.emplace(codePoint, Glyph{}).first->second;
    }
    // The slot is reused by the next FT_Load_Glyph, so everything needed from it must be copied
    // before then.
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int w = static_cast<int>(bitmap.width);
    const int h = static_cast<int>(bitmap.rows);
    // The extra pixel keeps a gap between glyphs, so bilinear sampling does not pick up a
    // neighbour. With penX_ at 1000, a glyph 30 wide needs 1031 and starts a new row, above the
    // tallest glyph of the current one.
    if (penX_ + w + 1 > kAtlasSize) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 > kAtlasSize) {
        Log::Warning("Font: the glyph atlas is full; U+{:04X} is not drawn",
                     static_cast<std::uint32_t>(codePoint));
        return &glyphs_.emplace(codePoint, Glyph{}).first->second;
    }
    auto& pixels = atlas_->mutablePixels();
    for (int row = 0; row < h; ++row) {
        // Bitmap rows run top down; atlas rows bottom up.
        const int atlasY = penY_ + (h - 1 - row);
        for (int col = 0; col < w; ++col) {
            const std::uint8_t coverage = bitmap.buffer[row * bitmap.pitch + col];
            pixels[(static_cast<size_t>(atlasY) * kAtlasSize + penX_ + col) * 4 + 3] = coverage;
        }
    }
    Glyph glyph;
    glyph.size = {static_cast<float>(w), static_cast<float>(h)};
    // bitmap_top is the height of the top edge over the baseline, so taking off the rows gives the
    // bottom edge: 26 - 36 puts a descending letter 10 pixels below the baseline.
    glyph.bearing = {static_cast<float>(slot->bitmap_left),
                     static_cast<float>(slot->bitmap_top - h)};
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    const float inv = 1.0f / static_cast<float>(kAtlasSize);
    glyph.uvMin = {static_cast<float>(penX_) * inv, static_cast<float>(penY_) * inv};
    glyph.uvMax = {static_cast<float>(penX_ + w) * inv, static_cast<float>(penY_ + h) * inv};
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    atlas_->Apply();
    // Map elements stay in place as others are added and none is erased, so the pointer holds as
    // long as the font does.
    return &glyphs_.emplace(codePoint, glyph).first->second;
}

// The result is in pixels at the raster size, negative when the pair moves closer: -128 gives -2.
float Font::Kerning(char32_t left, char32_t right) {
    FT_Face face = impl_->face;
    if (!FT_HAS_KERNING(face)) {
        return 0.0f;
    }
    FT_Vector delta{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                   FT_KERNING_DEFAULT, &delta);
    return static_cast<float>(delta.x) / 64.0f;
}

}  // namespace lurno
