// Sliders driven by pointers: direction, whole numbers, the fill and handle that show the
// value, and templates whose clones show their own value.
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "engine/ui/UiFixture.h"

namespace lurno::test {
namespace {

// Presses and direct value changes are run against a slider of 0 to 10, and the results are read
// back from its value and from the anchors of two child rects. The builder adds the fill and
// handle as empty children and stores handles to their rects in the slider, so a test reads the
// display through the slider itself. Pointer tests go through the static router with canvas
// positions, which is why the box has a fixed place and size.
class SliderTest : public UiTest {
protected:
    // A 200 x 200 slider at (100, 100) with a fill and a handle child.
    Slider& MakeSlider(GameObject& parent) {
        GameObject& object = MakeBox(parent, "Slider", {100, 100}, {200, 200});
        auto& slider = object.AddComponent<Slider>();
        slider.maxValue = 10.0f;
        GameObject& fill = object.CreateChild("Fill");
        slider.fillRect = Handle<RectTransform>(&fill.AddComponent<RectTransform>());
        GameObject& handle = object.CreateChild("Handle");
        slider.handleRect = Handle<RectTransform>(&handle.AddComponent<RectTransform>());
        return slider;
    }
};

TEST_F(SliderTest, PressingMovesTheValueAlongTheDirection) {
    struct Row {
        Slider::Direction direction;
        bool wholeNumbers;
        glm::vec2 press;
        float value;
    };
    // The box spans 100 to 300 on both axes. A press at x 150 is (150 - 100) / 200 = 0.25 of the
    // way, so 2.5 of 10, or 7.5 when the direction is reversed.
    const std::vector<Row> rows = {
        {Slider::Direction::LeftToRight, false, {150, 120}, 2.5f},
        {Slider::Direction::RightToLeft, false, {150, 120}, 7.5f},
        {Slider::Direction::BottomToTop, false, {120, 250}, 7.5f},
        {Slider::Direction::TopToBottom, false, {120, 250}, 2.5f},
        {Slider::Direction::LeftToRight, true, {150, 120}, 3.0f},   // 2.5 rounds up
        {Slider::Direction::LeftToRight, false, {100, 120}, 0.0f},  // the very start
    };
    Slider& slider = MakeSlider(MakeCanvas("Canvas"));
    for (const Row& row : rows) {
        slider.direction = row.direction;
        slider.wholeNumbers = row.wholeNumbers;
        // No row expects 5, so a press that does nothing fails its row.
        slider.SetValue(5.0f);
        PointerRouter::PointerDown(0, row.press);
        PointerRouter::PointerUp(0, row.press);
        EXPECT_NEAR(slider.value(), row.value, 1e-4f) << static_cast<int>(row.direction);
    }
}

TEST_F(SliderTest, FillAndHandleShowTheValue) {
    Slider& slider = MakeSlider(MakeCanvas("Canvas"));
    // Lies outside the slider's range, so a listener that never ran cannot pass for a reported
    // value.
    float reported = -1.0f;
    slider.onValueChanged.AddListener([&reported](float value) { reported = value; });
    slider.SetValue(4.0f);
    EXPECT_FLOAT_EQ(reported, 4.0f);
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMin.x, 0.0f);
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0.4f);
    EXPECT_FLOAT_EQ(slider.handleRect->anchorMin.x, 0.4f);
    EXPECT_FLOAT_EQ(slider.handleRect->anchorMax.x, 0.4f);
    slider.direction = Slider::Direction::RightToLeft;
    // Value 1 fills a tenth, measured from the right edge after the change of direction: 1 - 0.1 =
    // 0.9 up to 1.
    slider.SetValueWithoutNotify(1.0f);
    EXPECT_FLOAT_EQ(reported, 4.0f);
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMin.x, 0.9f);
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 1.0f);
}

TEST_F(SliderTest, ACloneOfATemplateDrivesItsOwnFill) {
    GameObject& canvas = MakeCanvas("Canvas");
    Slider& original = MakeSlider(canvas);
    GameObject& copy = GameObject::Instantiate(original.gameObject(), &canvas);
    auto* cloned = copy.GetComponent<Slider>();
    ASSERT_NE(cloned, nullptr);
    cloned->SetValue(10.0f);
    // The clone's handle must point at the copy's own child; one still naming the template's rect
    // would move the wrong fill.
    EXPECT_EQ(&cloned->fillRect->gameObject(), copy.FindChild("Fill"));
    EXPECT_FLOAT_EQ(cloned->fillRect->anchorMax.x, 1.0f);
    EXPECT_NE(original.fillRect->anchorMax.x, 1.0f);
}

}  // namespace
}  // namespace lurno::test
