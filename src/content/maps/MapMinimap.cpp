/*
 * Builds the minimap's interface objects under a canvas and hands them to the Minimap component,
 * which works with them from then on. Add first makes sure the arrow sprite is registered, because
 * the car's icon asks for it by name. It then creates the masked frame, the roads picture, a fixed
 * set of hidden marker icons and the car's arrow, storing each in the Minimap as it goes. A button
 * on the frame switches the heading mode.
 */
#include "content/maps/MapMinimap.h"

#include <fmt/format.h>

#include "content/UiBuilder.h"
#include "content/UiSprites.h"
#include "content/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/Minimap.h"
#include "game/controls/MinimapMarker.h"

namespace lurno {
namespace {

constexpr const char* kArrowSprite = "Minimap/Arrow";

// A white arrowhead pointing up, 4 x 4 samples per texel.
void RegisterArrow() {
    // The sprite library outlasts a single call, so a later minimap finds the arrow here and skips
    // the drawing.
    if (SpriteLibrary::Find(kArrowSprite)) {
        return;
    }
    constexpr int kSize = 48;
    constexpr int kSamples = 4;
    auto texture = std::make_shared<Texture2D>(kSize, kSize, false);
    texture->wrap = Texture2D::Wrap::Clamp;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Maps the sample's place in the image to -1..1 with 0 in the middle, so the
                    // shape can be tested by |u| alone and comes out symmetrical.
                    const float u = (x + (sx + 0.5f) / kSamples) / kSize * 2.0f - 1.0f;
                    const float v = (y + (sy + 0.5f) / kSamples) / kSize * 2.0f - 1.0f;
                    // Tip at the top, a notch in the tail.
                    const bool inside =
                        v < 0.9f - 1.9f * std::abs(u) && v > -0.85f + 0.9f * std::abs(u);
                    hits += inside ? 1 : 0;
                }
            }
            // Coverage goes into alpha only: 8 hits of 16 give 0.5. The colour stays white even
            // where nothing is covered, so the icon's tint sets the arrow's colour and its soft
            // edges do not darken.
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, hits / float(kSamples * kSamples)});
        }
    }
    texture->Apply();
    SpriteLibrary::Register(kArrowSprite, texture);
}

}  // namespace

GameObject& MapMinimap::Add(GameObject& canvas) {
    RegisterArrow();
    const glm::vec2 size(UiTheme::kMinimapSize);
    GameObject& frame = canvas.CreateChild("Minimap");
    // Anchor and pivot are both the upper left corner, so the offset is the gap to the canvas
    // edges; y is negative because it counts upwards.
    UiBuilder::Place(frame, {0.0f, 1.0f}, {UiTheme::kMargin, -UiTheme::kMargin}, size,
                     glm::vec2(0.0f, 1.0f));
    Image& back = frame.AddComponent<Image>();
    back.sprite = UiSprites::Rounded(size, 18.0f);
    back.color = {0.08f, 0.12f, 0.2f, 0.85f};
    frame.AddComponent<RectMask2D>();
    Minimap& minimap = frame.AddComponent<Minimap>();

    GameObject& roads = frame.CreateChild("MinimapRoads");
    UiBuilder::Place(roads, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Image& picture = roads.AddComponent<Image>();
    picture.color = {1.0f, 1.0f, 1.0f, 0.92f};
    picture.raycastTarget = false;
    minimap.roads = picture;

    // Stars as stars, every zone as a disc in its kind's colour.
    minimap.kindSprites.fill("Disc");
    minimap.kindSprites[static_cast<size_t>(MinimapMarker::Kind::Star)] = "Star";
    for (int i = 0; i < kMarkerIcons; ++i) {
        Image& icon = UiBuilder::Icon(frame, fmt::format("MinimapMarker{}", i), "Disc",
                                      UiTheme::kGold, {14.0f, 14.0f});
        icon.raycastTarget = false;
        minimap.markerIcons.emplace_back(icon);
        // Icons start hidden, so one without a place to mark does not show.
        icon.gameObject().SetActive(false);
    }
    Image& arrow =
        UiBuilder::Icon(frame, "MinimapCar", kArrowSprite, UiTheme::kAccent, {22.0f, 22.0f});
    minimap.car = *arrow.gameObject().GetComponent<RectTransform>();

    // The callback keeps a handle instead of a reference and looks the minimap up at each press;
    // if it is gone, the press does nothing.
    Handle<Minimap> handle(minimap);
    frame.AddComponent<Button>().onClick.AddListener([handle] {
        if (Minimap* shown = handle.Get()) {
            shown->ToggleHeadingUp();
        }
    });
    return frame;
}

}  // namespace lurno
