/*
 * Lays textures out on shelves and copies them, tinted, into one new texture. Pack() sorts indices
 * by height and calls Place() on larger and larger areas until all fit or the size limit is met;
 * Place() only works out positions, so no pixels are copied for a size that fails. Spots and rects
 * are indexed by input position, not by sorted order, so callers can match each rect to its
 * texture.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Log.h"

namespace lurno {
namespace {

struct Spot {
    int x = 0;
    int y = 0;
    bool placed = false;
};

// Shelf packing in a width x height area, tallest first; false when something is left over.
bool Place(const std::vector<const Texture2D*>& textures, const std::vector<size_t>& order,
           int width, int height, std::vector<Spot>& spots) {
    // Cleared on each try, so no position from a smaller area survives.
    spots.assign(textures.size(), Spot{});
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (const size_t i : order) {
        const int w = textures[i]->width();
        const int h = textures[i]->height();
        if (w > width) {
            return false;
        }
        // Starts a new shelf. At width 128, sizes 64x64, 64x32 and 64x16 go to (0, 0), (64, 0) and
        // (0, 64): the third starts above the tallest of its row.
        if (x + w > width) {
            y += rowHeight;
            x = 0;
            rowHeight = 0;
        }
        if (y + h > height) {
            return false;
        }
        spots[i] = {x, y, true};
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    return true;
}

}  // namespace

PackedAtlas TextureAtlas::Pack(const std::vector<const Texture2D*>& textures,
                               const std::vector<glm::vec4>& tints, int startSize) {
    std::vector<size_t> order(textures.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Stable, so textures of equal height keep their input order.
    std::stable_sort(order.begin(), order.end(), [&textures](size_t a, size_t b) {
        return textures[a]->height() > textures[b]->height();
    });
    int width = std::max(startSize, 1);
    int height = width;
    std::vector<Spot> spots;
    // Place() runs before the sizes are tested, so spots belongs to the final width and height
    // even when the loop gives up. Growth goes 128x128, 256x128, 256x256.
    while (!Place(textures, order, width, height, spots) &&
           (width < kLargestSize || height < kLargestSize)) {
        if (width <= height && width < kLargestSize) {
            width *= 2;
        } else {
            height *= 2;
        }
    }
    PackedAtlas atlas;
    // Mipmaps would blend neighbours into each other across the shared edges.
    atlas.texture = std::make_shared<Texture2D>(width, height, false);
    atlas.rects.resize(textures.size());
    auto& pixels = atlas.texture->mutablePixels();
    for (size_t i = 0; i < textures.size(); ++i) {
        const Texture2D& source = *textures[i];
        if (!spots[i].placed) {
            Log::Error("TextureAtlas: texture {} ({} x {}) does not fit in {} x {}", i,
                       source.width(), source.height(), width, height);
            atlas.rects[i] = {0.0f, 0.0f, 1.0f / static_cast<float>(width),
                              1.0f / static_cast<float>(height)};
            continue;
        }
        const glm::vec4 tint = i < tints.size() ? tints[i] : glm::vec4(1.0f);
        const auto& texels = source.pixels();
        for (int row = 0; row < source.height(); ++row) {
            for (int column = 0; column < source.width(); ++column) {
                const size_t from = (static_cast<size_t>(row) * source.width() + column) * 4;
                const size_t to = (static_cast<size_t>(spots[i].y + row) * width +
                                   static_cast<size_t>(spots[i].x + column)) *
                                  4;
                for (int c = 0; c < 4; ++c) {
                    // Adding 0.5 below makes the cast round: 201 at tint 0.5 is 100.5, stored as
                    // 101. The clamp catches tints that lead above 255 or below 0.
                    const float value = static_cast<float>(texels[from + c]) * tint[c];
                    pixels[to + c] =
                        static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
                }
            }
        }
        // A 64x32 texture at (64, 0) in a 128x128 atlas gets (0.5, 0) to (1, 0.25).
        atlas.rects[i] = {
            static_cast<float>(spots[i].x) / static_cast<float>(width),
            static_cast<float>(spots[i].y) / static_cast<float>(height),
            static_cast<float>(spots[i].x + source.width()) / static_cast<float>(width),
            static_cast<float>(spots[i].y + source.height()) / static_cast<float>(height)};
    }
    atlas.texture->Apply();
    return atlas;
}

}  // namespace lurno
