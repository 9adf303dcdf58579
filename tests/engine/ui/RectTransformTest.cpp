// Rectangles placed by anchors, pivot, size and scaler at different window sizes.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/UiFixture.h"

namespace lurno::test {
namespace {

// Checks the path from anchors, pivot, size and canvas scale to a rectangle on screen, and the way
// back from a screen point to local coordinates. The tests set the window through UiScreen and
// read ScreenRect directly without stepping a frame, so results must follow the current fields.
// Hit tests on scaled and rotated elements go through the same transforms. Expected values are
// worked out by hand and compared to within a thousandth of a pixel.
void ExpectRect(const UiRect& actual, glm::vec2 min, glm::vec2 size, const char* what) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(actual.size.x, size.x, 1e-3f) << what;
    EXPECT_NEAR(actual.size.y, size.y, 1e-3f) << what;
}

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, AnchorsPivotAndScalerPlaceTheRectangleForEachWindow) {
    struct Row {
        const char* what;
        glm::vec2 window;
        float match;
        // sizeDelta is added to the span between the anchors. With equal anchors it is the size
        // itself; with anchors (0, 0) to (1, 1) a value of -20 makes the element 20 units smaller
        // than the canvas.
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        glm::vec2 screenMin, screenSize;
    };
    // With match 0 the scale is the window width over 1280. For the 1440 x 720 window that is
    // 1.125, so the canvas is 720 / 1.125 = 640 high and the 100 unit box becomes 112.5 pixels.
    // Its lower-left corner is the upper-right anchor less 10 for the position and 100 for the
    // size, which is 110 units. With match 1 the scale is 720 / 720 = 1, and x is 1440 - 110 =
    // 1330.
    const std::vector<Row> rows = {
        {"lower-left corner, reference window",
         {1280, 720},
         0,
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 50},
         {10, 20},
         {10, 20},
         {100, 50}},
        {"lower-left corner, window twice as large",
         {2560, 1440},
         0,
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 50},
         {10, 20},
         {20, 40},
         {200, 100}},
        {"upper-right corner, pivot at its own corner",
         {1280, 720},
         0,
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 100},
         {-10, -10},
         {1170, 610},
         {100, 100}},
        {"upper-right corner, twice as large",
         {2560, 1440},
         0,
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 100},
         {-10, -10},
         {2340, 1220},
         {200, 200}},
        {"centred with the pivot at the centre",
         {1280, 720},
         0,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         {540, 310},
         {200, 100}},
        {"stretched with a 10 unit inset",
         {2560, 1440},
         0,
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -20},
         {0, 0},
         {20, 20},
         {2520, 1400}},
        {"wider window matching width: canvas is 1280 x 640",
         {1440, 720},
         0,
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 100},
         {-10, -10},
         {1440 - 110 * 1.125f, 720 - 110 * 1.125f},
         {112.5f, 112.5f}},
        {"wider window matching height: canvas is 1440 x 720",
         {1440, 720},
         1,
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 100},
         {-10, -10},
         {1330, 610},
         {100, 100}},
        {"bottom strip stretched across, 80 high",
         {1920, 1080},
         0,
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 80},
         {0, 0},
         {0, 0},
         {1920, 120}},
    };
    GameObject& canvasObject = MakeCanvas("Canvas");
    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    auto& rect = canvasObject.CreateChild("Element").AddComponent<RectTransform>();
    // One element serves all the rows, so each row must set every field it depends on; a value
    // left out would come from the row before.
    for (const Row& row : rows) {
        UiScreen::SetSize(row.window);
        scaler.matchWidthOrHeight = row.match;
        rect.anchorMin = row.anchorMin;
        rect.anchorMax = row.anchorMax;
        rect.pivot = row.pivot;
        rect.sizeDelta = row.sizeDelta;
        rect.anchoredPosition = row.position;
        ExpectRect(rect.ScreenRect(), row.screenMin, row.screenSize, row.what);
    }
}

TEST_F(RectTransformTest, ScalerBlendsWidthAndHeightRatios) {
    CanvasScaler scaler;
    scaler.referenceResolution = {1280, 720};
    struct Row {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // The width and height ratios are blended as powers. For 2560 x 720 at 0.5 they are 2 and 1,
    // which gives the square root of 2; for 2560 x 360 they are 2 and 0.5, whose product is 1.
    const std::vector<Row> rows = {
        {{1280, 720}, 0.5f, 1.0f},
        {{2560, 1440}, 0.5f, 2.0f},
        {{2560, 720}, 0.0f, 2.0f},
        {{2560, 720}, 1.0f, 1.0f},
        {{2560, 720}, 0.5f, 1.41421f},  // halfway between is the
                                        // geometric mean
        {{2560, 360}, 0.5f, 1.0f},      // twice as wide and half as high cancel out
        {{640, 720}, 0.0f, 0.5f},
        {{640, 720}, 7.0f, 1.0f},  // a match past 1 is taken as 1
    };
    for (const Row& row : rows) {
        scaler.matchWidthOrHeight = row.match;
        EXPECT_NEAR(scaler.ScaleFactorFor(row.screen), row.scale, 1e-4f)
            << row.screen.x << "x" << row.screen.y << " match " << row.match;
    }
}

TEST_F(RectTransformTest, ABadReferenceResolutionLogsAndFallsBackToOnePixelPerUnit) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    // A reference width of zero has no usable ratio, so the scale has to come out as exactly 1.
    scaler.referenceResolution = {0, 720};
    EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->scaleFactor(), 1.0f);
    EXPECT_TRUE(Log::Contains("CanvasScaler"));
    // One negative side is enough to bring back the whole default size.
    UiScreen::SetSize({-5, 100});
    EXPECT_EQ(UiScreen::Size(), UiScreen::kDefaultSize);
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInsideTheirParentAndFollowItsScale) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeBox(canvas, "Panel", {100, 100}, {400, 200});
    auto& child = panel.CreateChild("Child").AddComponent<RectTransform>();
    child.anchorMin = {0.5f, 0.0f};
    child.anchorMax = {1.0f, 1.0f};
    child.sizeDelta = {-20, -20};  // 10 units inset on each side
    // The right half of the panel is x 300 to 500 and y 100 to 300. Taking 10 off each side leaves
    // 310 to 490 and 110 to 290.
    ExpectRect(child.ScreenRect(), {310, 110}, {180, 180}, "inside the right half");

    panel.transform().SetLocalScale({2, 2, 1});  // about the panel's pivot, its lower-left
    // Distances from the panel's corner at (100, 100) double: x is 100 + 210 * 2 = 520 and y is
    // 100 + 10 * 2 = 120.
    ExpectRect(child.ScreenRect(), {520, 120}, {360, 360}, "the parent scaled twice");
    EXPECT_TRUE(child.ContainsScreenPoint({870, 470}));
    EXPECT_FALSE(child.ContainsScreenPoint({500, 200}));
}

TEST_F(RectTransformTest, RotationTurnsTheRectangleAboutItsPivotForHitTests) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& bar = canvas.CreateChild("Bar");
    auto& rect = bar.AddComponent<RectTransform>();
    rect.sizeDelta = {200, 20};  // centred on the screen centre (640, 360)
    // The bar covers x 540 to 740 and y 350 to 370. After the quarter turn it covers x 630 to 650
    // and y 260 to 460, so the two test points swap their results.
    EXPECT_TRUE(rect.ContainsScreenPoint({720, 360}));
    EXPECT_FALSE(rect.ContainsScreenPoint({640, 440}));
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(rect.ContainsScreenPoint({720, 360}));
    EXPECT_TRUE(rect.ContainsScreenPoint({640, 440}));
    ExpectRect(rect.ScreenRect(), {630, 260}, {20, 200}, "the bounds of the turned bar");
}

TEST_F(RectTransformTest, ScreenToLocalIsRelativeToThePivot) {
    GameObject& canvas = MakeCanvas("Canvas");
    canvas.AddComponent<CanvasScaler>();
    UiScreen::SetSize({2560, 1440});
    auto& rect = *MakeBox(canvas, "Box", {100, 100}, {200, 200}).GetComponent<RectTransform>();
    // The window is twice the reference, so the point is halved to (150, 200). Taking away the
    // pivot at the box's corner (100, 100) leaves (50, 100).
    const glm::vec2 local = rect.ScreenToLocal({300, 400});  // canvas (150, 200)
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 100.0f, 1e-3f);
}

}  // namespace
}  // namespace lurno::test
