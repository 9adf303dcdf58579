/*
 * Builds small canvases, renders a frame with the null renderer and inspects the interface
 * vertices and batches left in the frame data. A plain box is two triangles of three vertices, so
 * the tests find elements by their place in steps of six and tell them apart by colour. They cover
 * drawing order, group alpha, hidden elements, partly filled images, clipping by masks and text.
 */
#include "engine/render/UiDrawer.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lurno {
namespace {

class UiDrawerTest : public test::RenderTest {
protected:
    // This name hides the component class inside the fixture, which is why the component is
    // written lurno::Canvas.
    static GameObject& Canvas(Scene& scene, const std::string& name, int order = 0) {
        GameObject& canvas = scene.CreateObject(name);
        canvas.AddComponent<lurno::Canvas>().sortingOrder = order;
        canvas.AddComponent<RectTransform>();
        return canvas;
    }
    // A fixed-size element with its lower-left corner at `min` window pixels.
    static Image& Box(GameObject& parent, const std::string& name, glm::vec2 min, glm::vec2 size,
                      glm::vec4 color) {
        GameObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<RectTransform>();
        // With anchor and pivot both in the lower-left corner, the position is the offset from the
        // parent's corner, and the size is taken as it stands because the anchor has no extent.
        rect.SetAnchor({0, 0});
        rect.pivot = {0, 0};
        rect.anchoredPosition = min;
        rect.sizeDelta = size;
        Image& image = object.AddComponent<Image>();
        image.color = color;
        return image;
    }
    // The result refers to the renderer's last frame, so a test has to finish with it before
    // rendering again.
    const FrameData& Frame() {
        renderer.RenderFrame(1280, 720);
        return renderer.lastFrame();
    }
    // Area of the triangles of the frame whose colour is `color`.
    static float Area(const FrameData& frame, glm::vec4 color) {
        float area = 0.0f;
        for (size_t i = 0; i + 2 < frame.ui.size(); i += 3) {
            // The first vertex's colour stands for the whole triangle, so an element is measured
            // reliably only if no other shares its colour.
            if (glm::all(glm::lessThan(glm::abs(frame.ui[i].color - color), glm::vec4(1e-4f)))) {
                const glm::vec2 a = frame.ui[i].position, b = frame.ui[i + 1].position,
                                c = frame.ui[i + 2].position;
                // Half the absolute cross product of two edges, so the winding of the triangle
                // does not matter.
                area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
            }
        }
        return area;
    }
    NullRenderer renderer;
};

TEST_F(UiDrawerTest, ElementsDrawInHierarchyOrderAndCanvasesBySortingOrder) {
    const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    Load([&](Scene& scene) {
        GameObject& top = Canvas(scene, "Top", 5);
        Box(top, "Blue", {0, 0}, {10, 10}, blue);
        GameObject& bottom = Canvas(scene, "Bottom", 1);
        Image& parent = Box(bottom, "Red", {100, 200}, {50, 40}, red);
        Box(parent.gameObject(), "Green", {0, 0}, {5, 5}, green);
    });
    const FrameData& frame = Frame();
    // Three boxes of six vertices. Red starts at 0, its child green at 6, and blue at 12: its
    // canvas was created first but has the higher sorting order.
    ASSERT_EQ(frame.ui.size(), 18u);
    EXPECT_EQ(frame.ui[0].color, red);
    EXPECT_EQ(frame.ui[6].color, green);
    EXPECT_EQ(frame.ui[12].color, blue);
    // The bounds start inside out, so the first vertex sets both corners.
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (int i = 0; i < 6; ++i) {
        lo = glm::min(lo, frame.ui[i].position);
        hi = glm::max(hi, frame.ui[i].position);
    }
    EXPECT_EQ(lo, glm::vec2(100, 200));
    EXPECT_EQ(hi, glm::vec2(150, 240));
}

TEST_F(UiDrawerTest, GroupAlphasMultiplyAndHiddenBranchesDrawNothing) {
    const glm::vec4 white{1, 1, 1, 1};
    Load([&](Scene& scene) {
        GameObject& canvas = Canvas(scene, "Canvas");
        Image& outer = Box(canvas, "Outer", {0, 0}, {100, 100}, {1, 1, 1, 0.5f});
        outer.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
        Image& inner = Box(outer.gameObject(), "Inner", {0, 0}, {10, 10}, white);
        inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.4f;
        Box(canvas, "Off", {0, 0}, {10, 10}, white).gameObject().SetActive(false);
        Box(canvas, "Faded", {0, 0}, {10, 10}, white)
            .gameObject()
            .AddComponent<CanvasGroup>()
            .alpha = 0.0f;
        Box(canvas, "Disabled", {0, 0}, {10, 10}, white).SetEnabled(false);
    });
    const FrameData& frame = Frame();
    // Only Outer and Inner are left, with six vertices each. An inactive object, a group alpha of
    // zero and a disabled image each add no vertices at all.
    ASSERT_EQ(frame.ui.size(), 12u);
    // Outer's own alpha times its group's is 0.5 x 0.5 = 0.25. Inner multiplies both groups, 1 x
    // 0.5 x 0.4 = 0.2, and does not take over the alpha of Outer's image colour.
    EXPECT_FLOAT_EQ(frame.ui[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(frame.ui[6].color.a, 0.2f);
}

TEST_F(UiDrawerTest, FilledImagesCoverTheirFillAmount) {
    struct Case {
        Image::FillMethod method;
        float amount;
    };
    // Radial fills sweep an angle: in a square, 1/8 turns end at corners and edge middles, where
    // the angle's share and the area's share agree.
    for (const Case c :
         {Case{Image::FillMethod::Horizontal, 0.3f}, Case{Image::FillMethod::Vertical, 0.75f},
          Case{Image::FillMethod::Radial360, 0.125f}, Case{Image::FillMethod::Radial360, 0.625f},
          Case{Image::FillMethod::Radial360, 1.0f}}) {
        SCOPED_TRACE(c.amount);
        const glm::vec4 color{0.5f, 0.25f, 1, 1};
        // Each case loads a new scene in place of the last, so the measured area belongs to one
        // image.
        Load([&](Scene& scene) {
            Image& image = Box(Canvas(scene, "Canvas"), "Fill", {10, 10}, {150, 150}, color);
            image.type = Image::Type::Filled;
            image.fillMethod = c.method;
            image.fillAmount = c.amount;
        });
        // The slack is 0.2 percent of the square, 45 of its 22500 square pixels; an eighth of a
        // turn should cover 2812.5.
        EXPECT_NEAR(Area(Frame(), color), 150.0f * 150.0f * c.amount, 150.0f * 150.0f * 0.002f);
    }
}

TEST_F(UiDrawerTest, MasksClipTheirChildrenAndTextUsesTheGlyphAtlas) {
    Load([&](Scene& scene) {
        GameObject& canvas = Canvas(scene, "Canvas");
        Image& viewport = Box(canvas, "Viewport", {100, 100}, {300, 200}, {0, 0, 0, 1});
        viewport.gameObject().AddComponent<RectMask2D>();
        Image& label = Box(viewport.gameObject(), "Label", {0, 0}, {300, 50}, {1, 1, 1, 1});
        // With its image off the label adds no box of its own, while the text on the same object
        // is still drawn.
        label.SetEnabled(false);
        Text& text = label.gameObject().AddComponent<Text>();
        text.text = "Hi";
        text.color = {1, 1, 0, 1};
    });
    const FrameData& frame = Frame();
    // One batch is the viewport's own image, which its mask does not clip. The text needs another,
    // as it differs in both clip and texture.
    ASSERT_EQ(frame.uiBatches.size(), 2u);
    EXPECT_FALSE(frame.uiBatches[0].clipped);
    const UiBatch& glyphs = frame.uiBatches[1];
    EXPECT_TRUE(glyphs.clipped);
    // The clip is the lower-left corner followed by the size, not two corners.
    EXPECT_EQ(glyphs.clip, glm::ivec4(100, 100, 300, 200));
    EXPECT_TRUE(glyphs.alphaOnly);
    ASSERT_NE(glyphs.texture, nullptr);
    EXPECT_EQ(glyphs.count, 12u);  // two letters, two triangles each
}

}  // namespace
}  // namespace lurno
