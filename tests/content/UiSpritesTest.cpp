/*
 * Asks UiSprites for its sprites and reads back the alpha of the textures that SpriteLibrary holds
 * under their names. Rounded makes its texture on request and returns the name to look it up by,
 * while the icons have fixed names and are there once Register has run.
 */
#include <gtest/gtest.h>

#include "content/UiSprites.h"
#include "engine/render/SpriteLibrary.h"

namespace lurno {
namespace {

// A rounded panel is opaque inside, clear outside its corners, and made once per size.
TEST(UiSprites, RoundedPanelsAreClearOnlyBeyondTheirCorners) {
    const std::string name = UiSprites::Rounded({120.0f, 40.0f}, 12.0f);
    // Sizes count as whole pixels: 120.2 x 39.8 comes to 120 x 40 and shares the name, while a
    // height of 41 gets another.
    EXPECT_EQ(UiSprites::Rounded({120.2f, 39.8f}, 12.0f), name) << "one texture per size";
    EXPECT_NE(UiSprites::Rounded({120.0f, 41.0f}, 12.0f), name);
    const TextureRef& texture = SpriteLibrary::Find(name);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->width(), 120);
    ASSERT_EQ(texture->height(), 40);
    struct Probe {
        int x, y;
        float alpha;
    };
    // With radius 12 the arc's centre is near (12, 12), about 16 pixels from the corner pixel,
    // which is therefore clear. Pixels on the straight edges must be fully opaque, with no soft
    // border.
    const Probe probes[] = {
        {0, 0, 0.0f},   {119, 39, 0.0f}, {0, 39, 0.0f}, {119, 0, 0.0f},   // corners
        {60, 20, 1.0f}, {60, 0, 1.0f},   {0, 20, 1.0f}, {119, 20, 1.0f},  // middle and edges
        {12, 12, 1.0f},                                                   // inside a corner arc
    };
    for (const Probe& p : probes) {
        EXPECT_NEAR(texture->GetPixel(p.x, p.y).a, p.alpha, 0.01f) << p.x << "," << p.y;
    }
}

TEST(UiSprites, TheNamedIconsAreRegisteredAndDrawSomething) {
    UiSprites::Register();
    for (const char* icon : {"LoadingCircle", "Star", "Arrow", "NotificationBell", "Disc"}) {
        const TextureRef& texture = SpriteLibrary::Find(icon);
        ASSERT_NE(texture, nullptr) << icon;
        const int w = texture->width();
        const int h = texture->height();
        EXPECT_EQ(texture->GetPixel(0, 0).a, 0.0f) << icon << " has a clear corner";
        float covered = 0.0f;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                covered += texture->GetPixel(x, y).a;
            }
        }
        // The mean alpha must pass 0.1, so a 64 x 64 icon needs a sum above about 410.
        EXPECT_GT(covered / static_cast<float>(w * h), 0.1f) << icon << " is drawn";
    }
    // The ring is hollow, the disc is not.
    const TextureRef& ring = SpriteLibrary::Find("LoadingCircle");
    EXPECT_EQ(ring->GetPixel(ring->width() / 2, ring->height() / 2).a, 0.0f);
    const TextureRef& disc = SpriteLibrary::Find("Disc");
    EXPECT_EQ(disc->GetPixel(disc->width() / 2, disc->height() / 2).a, 1.0f);
}

}  // namespace
}  // namespace lurno
