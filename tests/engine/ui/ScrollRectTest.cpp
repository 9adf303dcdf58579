// Scroll views: dragging moves the content, clamped to the viewport; inertia; scrollbars.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiFixture.h"

namespace lurno::test {
namespace {

// Viewport 300 x 300 at (100, 100); content 300 wide, hung from the viewport's top.
class ScrollRectTest : public UiTest {
protected:
    // Sets up one vertical scroll view, and tests call it once before anything else. Without a
    // scrollbar `bar` stays null and the view gets an empty handle.
    void Build(float contentHeight, bool withScrollbar = false) {
        GameObject& canvas = MakeCanvas("Canvas");
        if (withScrollbar) {
            // A track right of the view, as tall as it.
            bar = &MakeBox(canvas, "Track", {400, 100}, {20, 300}).AddComponent<Scrollbar>();
            bar->direction = Scrollbar::Direction::BottomToTop;
        }
        GameObject& view = MakeBox(canvas, "View", {100, 100}, {300, 300});
        view.AddComponent<RectMask2D>();
        scroll = &view.AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject& contentObject = view.CreateChild("Content");
        content = &contentObject.AddComponent<RectTransform>();
        // With anchor and pivot both at the top left, anchoredPosition.y is the distance scrolled:
        // 0 at the top and contentHeight - 300 at the bottom.
        content->SetAnchor({0, 1});
        content->pivot = {0, 1};
        content->sizeDelta = {300, contentHeight};
        scroll->content = Handle<RectTransform>(content);
        scroll->verticalScrollbar = Handle<Scrollbar>(bar);
        // The view gets one update before a test reads the scrollbar or starts to drag.
        StepFrames(1);
    }

    // One finger from `from` to `to` in `steps` moves, one frame apart, then lifted.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        PointerRouter::PointerDown(0, from);
        for (int i = 1; i <= steps; ++i) {
            // The last step lands exactly on `to`, so lifting the finger there adds no movement.
            PointerRouter::PointerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
            StepFrames(1);
        }
        PointerRouter::PointerUp(0, to);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Scrollbar* bar = nullptr;
};

TEST_F(ScrollRectTest, DraggingScrollsAndTheEndsClampTheContent) {
    Build(1000);
    // Without inertia the content rests where the finger left it, so the expected positions are
    // exact.
    scroll->inertia = false;
    struct Row {
        const char* what;
        glm::vec2 from, to;
        float contentY;  // anchoredPosition.y afterwards
        float normalizedY;
    };
    // Each row goes on from where the one before ended. The content can move 1000 - 300 = 700, and
    // the normalized position runs from 1 at the top to 0 at the bottom. Dragging down by 250 from
    // 200 stops at 0, and dragging up by 1880 stops at 700.
    const std::vector<Row> rows = {
        {"up by 200", {250, 200}, {260, 400}, 200, 1.0f - 200.0f / 700.0f},
        {"down past the top", {250, 350}, {250, 100}, 0, 1},
        {"far up stops at the bottom", {250, 120}, {250, 2000}, 700, 0},
        {"a little down again", {250, 300}, {250, 250}, 650, 50.0f / 700.0f},
    };
    for (const Row& row : rows) {
        Drag(row.from, row.to);
        EXPECT_NEAR(content->anchoredPosition.y, row.contentY, 1e-2f) << row.what;
        EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-4f) << row.what;  // horizontal is off
        EXPECT_NEAR(scroll->normalizedPosition().y, row.normalizedY, 1e-4f) << row.what;
    }
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewStaysAtTheTop) {
    Build(200);
    // Content 200 high in a view of 300 has no room to scroll, so neither direction may move it.
    Drag({250, 200}, {250, 350});
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-4f);
    Drag({250, 350}, {250, 150});
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-4f);
}

TEST_F(ScrollRectTest, AFlingGlidesOnSlowingDownAndStopsAtTheEnd) {
    Build(3000);
    Drag({250, 150}, {250, 250});
    // Drag lifts the finger after its last frame, so this is the position before any gliding.
    const float released = content->anchoredPosition.y;
    EXPECT_GT(scroll->velocity().y, 0.0f);
    StepFrames(1);
    const float firstGlide = content->anchoredPosition.y - released;
    StepFrames(1);
    const float secondGlide = content->anchoredPosition.y - released - firstGlide;
    EXPECT_GT(firstGlide, 0.0f);
    EXPECT_GT(secondGlide, 0.0f);
    EXPECT_LT(secondGlide, firstGlide);
    StepSeconds(10);
    // The comparison is exact: the velocity has to reach zero and not merely become small.
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
    EXPECT_LE(content->anchoredPosition.y, 2700.0f + 1e-3f);

    // A finger on the gliding list holds it.
    Drag({250, 150}, {250, 400}, 2);
    StepFrames(1);
    PointerRouter::PointerDown(1, {250, 200});
    // The finger only rests on the view without moving. Three more frames must leave the content
    // in place, although the fling just before was still gliding.
    const float held = content->anchoredPosition.y;
    StepFrames(3);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, held);
}

TEST_F(ScrollRectTest, RowsOutsideTheViewCannotBeTappedAndRowsInsideStillClick) {
    Build(1000);
    // The content spans y -600..400 on screen and the view 100..400.
    GameObject& shown = MakeBox(content->gameObject(), "Shown", {0, 900}, {300, 100});
    GameObject& below = MakeBox(content->gameObject(), "Below", {0, 600}, {300, 100});
    int shownClicks = 0;
    int belowClicks = 0;
    shown.AddComponent<Button>().onClick.AddListener([&shownClicks] { ++shownClicks; });
    below.AddComponent<Button>().onClick.AddListener([&belowClicks] { ++belowClicks; });
    EXPECT_TRUE(PointerRouter::Press(shown));
    PointerRouter::Release(&shown);
    EXPECT_FALSE(PointerRouter::Press(below));
    PointerRouter::PointerDown(0, {250, 50});
    PointerRouter::PointerUp(0, {250, 50});
    EXPECT_EQ(shownClicks, 1);
    EXPECT_EQ(belowClicks, 0);
}

TEST_F(ScrollRectTest, ALinkedScrollbarShowsAndSetsThePosition) {
    Build(1000, true);
    // The handle's size is the visible share of the content, 300 / 1000.
    EXPECT_NEAR(bar->size(), 0.3f, 1e-4f);
    EXPECT_NEAR(bar->value(), 1.0f, 1e-4f);
    Drag({250, 200}, {250, 550});
    // This is read straight after the lift, before another frame could let the content glide on.
    EXPECT_NEAR(bar->value(), 1.0f - 350.0f / 700.0f, 1e-3f);

    bar->SetValue(0.0f);
    EXPECT_NEAR(content->anchoredPosition.y, 700.0f, 1e-2f);
    // Pressing the track halfway up, beside the handle, centres the handle there.
    PointerRouter::PointerDown(0, {410, 250});
    PointerRouter::PointerUp(0, {410, 250});
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition.y, 350.0f, 1e-1f);
}

}  // namespace
}  // namespace lurno::test
