// The on-screen stick through the pointer path: a finger down inside the round base takes it,
// dragging moves the knob up to the radius and sets the value, release puts both back; presses
// outside the circle and second fingers do nothing.
#include <glm/geometric.hpp>

#include "engine/ui/Joystick.h"
#include "engine/ui/UiFixture.h"

namespace lurno::test {
namespace {

class JoystickTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject& canvas = MakeCanvas("Canvas");
        // A 200 px base whose centre is at (300, 200).
        GameObject& base = MakeBox(canvas, "Joystick", {200.0f, 100.0f}, {200.0f, 200.0f});
        GameObject& knobObject = base.CreateChild("Knob");
        knob = &knobObject.AddComponent<RectTransform>();
        knob->sizeDelta = {80.0f, 80.0f};
        knobObject.AddComponent<Image>();
        stick = &base.AddComponent<Joystick>();
        stick->knob = Handle<RectTransform>(knob);
    }

    static constexpr glm::vec2 kCentre{300.0f, 200.0f};
    Joystick* stick = nullptr;
    RectTransform* knob = nullptr;
};

TEST_F(JoystickTest, DraggingMovesTheKnobAndTheValueUpToTheRadius) {
    EXPECT_FLOAT_EQ(stick->ScreenRadius(), 100.0f);
    EXPECT_EQ(stick->ScreenCenter(), kCentre);
    ASSERT_TRUE(PointerRouter::PointerDown(3, kCentre + glm::vec2(0.0f, 3.0f)));
    EXPECT_TRUE(stick->isHeld());
    EXPECT_EQ(stick->value(), glm::vec2(0.0f)) << "within the dead zone";

    struct Case {
        glm::vec2 offset;
        glm::vec2 value;
    };
    const Case cases[] = {{{50.0f, 0.0f}, {0.5f, 0.0f}},
                          {{0.0f, -80.0f}, {0.0f, -0.8f}},
                          {{-30.0f, 40.0f}, {-0.3f, 0.4f}},
                          // Past the rim the knob stops at the radius, in the finger's direction.
                          {{300.0f, 400.0f}, {0.6f, 0.8f}}};
    for (const Case& c : cases) {
        PointerRouter::PointerMove(3, kCentre + c.offset);
        EXPECT_NEAR(stick->value().x, c.value.x, 1e-4f) << c.offset.x << ", " << c.offset.y;
        EXPECT_NEAR(stick->value().y, c.value.y, 1e-4f) << c.offset.x << ", " << c.offset.y;
        EXPECT_NEAR(glm::length(knob->anchoredPosition - c.value * 100.0f), 0.0f, 0.01f);
    }

    PointerRouter::PointerUp(3, kCentre + glm::vec2(300.0f, 400.0f));
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->value(), glm::vec2(0.0f));
    EXPECT_EQ(knob->anchoredPosition, glm::vec2(0.0f));
}

TEST_F(JoystickTest, OnlyAFingerDownInsideTheCircleTakesTheStick) {
    // The base's corner is inside its square but outside its circle.
    ASSERT_TRUE(PointerRouter::PointerDown(1, kCentre + glm::vec2(90.0f, 90.0f)));
    PointerRouter::PointerMove(1, kCentre + glm::vec2(40.0f, 0.0f));
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->value(), glm::vec2(0.0f));
    PointerRouter::PointerUp(1, kCentre);

    ASSERT_TRUE(PointerRouter::PointerDown(1, kCentre));
    PointerRouter::PointerMove(1, kCentre + glm::vec2(0.0f, 60.0f));
    // A second finger on the base neither takes the stick nor releases it.
    PointerRouter::PointerDown(2, kCentre + glm::vec2(-50.0f, 0.0f));
    PointerRouter::PointerMove(2, kCentre + glm::vec2(-90.0f, 0.0f));
    PointerRouter::PointerUp(2, kCentre);
    EXPECT_NEAR(stick->value().y, 0.6f, 1e-4f);
    EXPECT_TRUE(stick->isHeld());

    // A cancelled touch lets go too.
    PointerRouter::PointerCancel(1);
    EXPECT_EQ(stick->value(), glm::vec2(0.0f));
}

TEST_F(JoystickTest, ASwitchedOffStickIgnoresFingersAndIsNotCurrent) {
    EXPECT_EQ(Joystick::Current(), stick);
    stick->interactable = false;
    PointerRouter::PointerDown(1, kCentre);
    PointerRouter::PointerMove(1, kCentre + glm::vec2(60.0f, 0.0f));
    EXPECT_EQ(stick->value(), glm::vec2(0.0f));
    PointerRouter::PointerUp(1, kCentre);

    stick->interactable = true;
    PointerRouter::PointerDown(1, kCentre);
    PointerRouter::PointerMove(1, kCentre + glm::vec2(60.0f, 0.0f));
    stick->gameObject().SetActive(false);
    EXPECT_EQ(stick->value(), glm::vec2(0.0f)) << "hiding the stick lets go";
    EXPECT_EQ(Joystick::Current(), nullptr);
}

}  // namespace
}  // namespace lurno::test
