// Hit tests in drawing order and pointer events: presses, clicks, drags with several fingers,
// canvas groups, masks and the runner's presses at the element's centre.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiQuery.h"

namespace lurno::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Canvas "Back" (sortingOrder 0):  Low (0..300 x 0..300)  High (200..500 x 0..300) over it,
//                                  High has a child Badge (250..300 x 250..300)
// Canvas "Front" (sortingOrder 5, made first): Popup (400..600 x 0..100)
class HitTest : public UiTest {
protected:
    // Box positions count from the parent's lower-left corner, so Badge at (50, 250) inside High
    // lands at (250, 250) on screen. Front is made before Back although it sorts above it, so a
    // hit test that went by creation order would give the wrong answer.
    void SetUp() override {
        UiTest::SetUp();
        front = &MakeCanvas("Front", 5);
        popup = &MakeBox(*front, "Popup", {400, 0}, {200, 100});
        back = &MakeCanvas("Back", 0);
        low = &MakeBox(*back, "Low", {0, 0}, {300, 300});
        high = &MakeBox(*back, "High", {200, 0}, {300, 300});
        badge = &MakeBox(*high, "Badge", {50, 250}, {50, 50});
    }

    // A fresh scene and fixture for the next row of a table.
    void Rebuild() {
        // Both calls are virtual: in a derived fixture they also run its own SetUp, so its
        // listeners are attached again. All object pointers change here, and any copy taken before
        // the call is stale.
        TearDown();
        SetUp();
    }

public:
    // These are public because the tests name them as &HitTest::low and reach them through a
    // HitTest& in lambdas. Protected access would not allow either from the classes that TEST_F
    // derives.
    GameObject* front = nullptr;
    GameObject* popup = nullptr;
    GameObject* back = nullptr;
    GameObject* low = nullptr;
    GameObject* high = nullptr;
    GameObject* badge = nullptr;
};

TEST_F(HitTest, TheTopmostElementInDrawingOrderIsHit) {
    struct Row {
        const char* what;
        glm::vec2 point;
        GameObject* HitTest::*expected;  // null member: nothing
    };
    // The points are chosen where elements overlap: (275, 275) lies in Low, High and Badge at
    // once, and (450, 50) in both High and Popup. (500, 300) is exactly High's upper-right corner,
    // so it checks that the bounds are inclusive on the far sides.
    const std::vector<Row> rows = {
        {"only the lower sibling", {100, 100}, &HitTest::low},
        {"the later sibling covers the earlier one", {250, 100}, &HitTest::high},
        {"a child covers its parent", {275, 275}, &HitTest::badge},
        {"a canvas sorted higher covers one made later", {450, 50}, &HitTest::popup},
        {"the edge belongs to the element", {500, 300}, &HitTest::high},
        {"outside everything", {700, 600}, nullptr},
    };
    for (const Row& row : rows) {
        // A null member pointer must not be applied to an object, so it is turned into a null
        // object first.
        GameObject* expected = row.expected != nullptr ? this->*row.expected : nullptr;
        EXPECT_EQ(PathOf(UiQuery::Raycast(row.point)), PathOf(expected)) << row.what;
    }
}

TEST_F(HitTest, GroupsTargetsAndActivityDecideWhatAPointerLandsOn) {
    struct Row {
        const char* what;
        std::function<void(HitTest&)> change;
        // A member pointer rather than an object, because Rebuild replaces the objects after the
        // table is made. It is looked up only once the new scene exists.
        GameObject* HitTest::*expected;  // at (250, 100), where High covers Low
    };
    const std::vector<Row> rows = {
        {"a group that lets pointers through",
         [](HitTest& t) { t.high->AddComponent<CanvasGroup>().blocksRaycasts = false; },
         &HitTest::low},
        {"a faded-out group", [](HitTest& t) { t.high->AddComponent<CanvasGroup>().alpha = 0.0f; },
         &HitTest::low},
        {"a group that is not interactable still catches the pointer",
         [](HitTest& t) { t.high->AddComponent<CanvasGroup>().interactable = false; },
         &HitTest::high},
        {"a disabled group counts for nothing",
         [](HitTest& t) {
             // The group is set to let pointers through and then switched off. High is hit only if
             // the disabled group's setting is ignored.
             auto& group = t.high->AddComponent<CanvasGroup>();
             group.blocksRaycasts = false;
             group.SetEnabled(false);
         },
         &HitTest::high},
        {"not a raycast target",
         [](HitTest& t) { t.high->GetComponent<Image>()->raycastTarget = false; }, &HitTest::low},
        {"a transparent image is still a touch area",
         [](HitTest& t) { t.high->GetComponent<Image>()->color.a = 0.0f; }, &HitTest::high},
        {"an inactive element", [](HitTest& t) { t.high->SetActive(false); }, &HitTest::low},
        {"a disabled canvas", [](HitTest& t) { t.back->GetComponent<Canvas>()->SetEnabled(false); },
         nullptr},
    };
    for (const Row& row : rows) {
        // Every change alters the scene for good, so each row starts from a new one; otherwise a
        // deactivated High would decide all the later rows.
        Rebuild();
        row.change(*this);
        GameObject* expected = row.expected != nullptr ? this->*row.expected : nullptr;
        EXPECT_EQ(PathOf(UiQuery::Raycast({250, 100})), PathOf(expected)) << row.what;
    }
}

TEST_F(HitTest, AMaskHidesChildrenOutsideItFromPointers) {
    // Row spans y 250 to 350 and Low ends at 300. The point at 275 is inside both, while the one
    // at 325 is inside Row alone and must find nothing. At x = 100 High is out of the way.
    low->AddComponent<RectMask2D>();
    GameObject& row = MakeBox(*low, "Row", {0, 250}, {300, 100});  // its top 50 stick out
    EXPECT_EQ(UiQuery::Raycast({100, 275}), &row);
    EXPECT_EQ(UiQuery::Raycast({100, 325}), nullptr);
}

TEST_F(HitTest, OnlyTheFilledPartOfAFilledImageIsHit) {
    struct Row {
        Image::FillMethod method;
        float amount;
        glm::vec2 point;  // inside Low (0..300 square)
        bool hit;
    };
    // Half of 300 filled horizontally reaches x = 150, so 100 is a hit and 200 is not. A quarter
    // filled vertically reaches y = 75, between the points at 50 and 100. Three quarters of the
    // radial fill leave out only the upper-left quadrant, so (50, 50) at the lower left is
    // covered.
    const std::vector<Row> rows = {
        {Image::FillMethod::Horizontal, 0.5f, {100, 150}, true},
        {Image::FillMethod::Horizontal, 0.5f, {200, 150}, false},
        {Image::FillMethod::Vertical, 0.25f, {150, 50}, true},
        {Image::FillMethod::Vertical, 0.25f, {150, 100}, false},
        // Radial fills run clockwise from the top: a quarter covers the upper-right quadrant.
        {Image::FillMethod::Radial360, 0.25f, {250, 250}, true},
        {Image::FillMethod::Radial360, 0.25f, {50, 250}, false},
        {Image::FillMethod::Radial360, 0.25f, {250, 50}, false},
        {Image::FillMethod::Radial360, 0.75f, {50, 50}, true},
    };
    // High covers Low from x = 200, so the points at x = 200 and 250 would hit it whatever Low's
    // fill is.
    high->SetActive(false);
    auto* image = low->GetComponent<Image>();
    image->type = Image::Type::Filled;
    for (const Row& row : rows) {
        image->fillMethod = row.method;
        image->fillAmount = row.amount;
        EXPECT_EQ(UiQuery::Raycast(row.point) == low, row.hit)
            << static_cast<int>(row.method) << " " << row.amount << " at " << row.point.x << ","
            << row.point.y;
    }
}

class PointerEventsTest : public HitTest {
protected:
    // Low gets a listener that logs its events as name, event and pointer number, while High has
    // only a button and logs nothing but the click. Clearing the log matters because Rebuild runs
    // this again within a single test.
    void SetUp() override {
        HitTest::SetUp();
        events.clear();
        Listen(*low);
        button = &high->AddComponent<Button>();
        button->onClick.AddListener([this] { events.push_back("High.onClick"); });
    }

public:
    Button* button = nullptr;
};

TEST_F(PointerEventsTest, ATapOnTheTopElementClicksItAndNothingBelow) {
    // The release is a pixel or two away from the press and still counts as a click. PointerDown
    // returns true when an element takes the press.
    EXPECT_TRUE(PointerRouter::PointerDown(0, {250, 100}));
    PointerRouter::PointerUp(0, {252, 101});
    EXPECT_THAT(events, ElementsAre("High.onClick"));

    events.clear();
    EXPECT_TRUE(PointerRouter::PointerDown(0, {100, 100}));
    PointerRouter::PointerUp(0, {100, 100});
    EXPECT_THAT(events, ElementsAre("Low.down#0", "Low.up#0", "Low.click#0"));
}

TEST_F(PointerEventsTest, SwitchedOffControlsSwallowThePointerWithoutAnEffect) {
    struct Row {
        const char* what;
        std::function<void(PointerEventsTest&)> change;
    };
    // In the second row the group sits on the canvas object, above the button, so the setting has
    // to reach it from an ancestor. In both rows the hit still stops at High, but PointerDown
    // reports false because nothing took the press.
    const std::vector<Row> rows = {
        {"button not interactable", [](PointerEventsTest& t) { t.button->interactable = false; }},
        {"group not interactable",
         [](PointerEventsTest& t) { t.back->AddComponent<CanvasGroup>().interactable = false; }},
    };
    for (const Row& row : rows) {
        Rebuild();
        row.change(*this);
        EXPECT_FALSE(PointerRouter::PointerDown(0, {250, 100})) << row.what;
        PointerRouter::PointerUp(0, {250, 100});
        EXPECT_THAT(events, IsEmpty()) << row.what;  // and Low below heard nothing
    }
}

TEST_F(PointerEventsTest, AReleaseAwayFromThePressedElementDoesNotClick) {
    // The pressed element gets the release wherever the finger ends up, so its down and up stay
    // paired. The click needs the release over the same element, and High does not click either
    // since the press did not begin there.
    PointerRouter::PointerDown(3, {100, 100});
    PointerRouter::PointerUp(3, {250, 100});  // over High
    EXPECT_THAT(events, ElementsAre("Low.down#3", "Low.up#3"));
}

TEST_F(PointerEventsTest, TwoFingersDragTwoSlidersAtOnce) {
    // Two sliders side by side on the front canvas, 200 wide each.
    auto makeSlider = [this](const char* name, float x) -> Slider& {
        GameObject& object = MakeBox(*front, name, {x, 400}, {200, 40});
        auto& slider = object.AddComponent<Slider>();
        slider.maxValue = 100.0f;
        return slider;
    };
    // A width of 200 for a range of 100 makes every pixel worth half a unit. Pressing at 20 sets
    // Left to 10 at once, and pressing at 780, which is 180 into Right, sets it to 90.
    Slider& left = makeSlider("Left", 0);
    Slider& right = makeSlider("Right", 600);

    EXPECT_TRUE(PointerRouter::PointerDown(0, {20, 420}));
    EXPECT_TRUE(PointerRouter::PointerDown(1, {780, 420}));
    EXPECT_NEAR(left.value(), 10.0f, 1e-3f);
    EXPECT_NEAR(right.value(), 90.0f, 1e-3f);
    PointerRouter::PointerMove(1, {700, 430});
    PointerRouter::PointerMove(0, {100, 410});
    PointerRouter::PointerMove(0, {150, 500});  // off the slider: still this finger's drag
    EXPECT_NEAR(left.value(), 75.0f, 1e-3f);
    EXPECT_NEAR(right.value(), 50.0f, 1e-3f);
    PointerRouter::PointerUp(0, {150, 500});
    PointerRouter::PointerMove(1, {650, 430});
    PointerRouter::PointerUp(1, {650, 430});
    EXPECT_NEAR(left.value(), 75.0f, 1e-3f);
    EXPECT_NEAR(right.value(), 25.0f, 1e-3f);
    EXPECT_FALSE(PointerRouter::IsPressed(0));
    EXPECT_FALSE(PointerRouter::IsPressed(1));
}

TEST_F(PointerEventsTest, DragEventsFollowEachPointerAndPassTheThreshold) {
    // Passing true makes the listener take drags as well.
    PointerLog& dragger = Listen(*popup, true);
    PointerRouter::PointerDown(0, {450, 50});
    PointerRouter::PointerDown(1, {550, 50});
    // Finger 0 has moved 5 pixels and logs nothing, while finger 1 has moved 20 and begins its
    // drag. Each pointer measures the distance from its own press, so finger 0 begins only on
    // reaching 470.
    PointerRouter::PointerMove(0, {455, 50});  // under the drag threshold
    PointerRouter::PointerMove(1, {550, 70});
    PointerRouter::PointerMove(0, {470, 50});
    // The release is at a new position, so a last drag comes before the up. Popup is both the
    // pressed element and the one being dragged, so it still gets its click, followed by the end
    // of the drag.
    PointerRouter::PointerUp(1, {550, 90});
    PointerRouter::PointerUp(0, {480, 50});
    EXPECT_THAT(events, ElementsAre("Popup.down#0", "Popup.down#1", "Popup.begin#1", "Popup.drag#1",
                                    "Popup.begin#0", "Popup.drag#0", "Popup.drag#1", "Popup.up#1",
                                    "Popup.click#1", "Popup.end#1", "Popup.drag#0", "Popup.up#0",
                                    "Popup.click#0", "Popup.end#0"));
    EXPECT_EQ(dragger.lastPosition, glm::vec2(480, 50));
}

TEST_F(PointerEventsTest, ADragTakenByAListAboveTheButtonCancelsTheClick) {
    // High's parent takes drags: moving off a press on High's button scrolls, not clicks.
    GameObject& list = MakeBox(*front, "List", {700, 0}, {300, 300});
    Listen(list, true);
    GameObject& row = MakeBox(list, "Row", {0, 0}, {300, 50});
    auto& rowButton = row.AddComponent<Button>();
    rowButton.onClick.AddListener([this] { events.push_back("Row.onClick"); });

    // The press belongs to Row, so List logs no down. Row takes no drags, which passes the drag up
    // to List, and once another element has the drag the button's click is lost for good.
    PointerRouter::PointerDown(0, {800, 25});
    PointerRouter::PointerMove(0, {800, 60});
    PointerRouter::PointerUp(0, {800, 25});  // back over the row: still no click
    EXPECT_THAT(events, ElementsAre("List.begin#0", "List.drag#0", "List.drag#0", "List.end#0"));

    events.clear();
    PointerRouter::PointerDown(0, {800, 25});
    PointerRouter::PointerMove(0, {803, 27});  // a shaky tap stays a tap
    PointerRouter::PointerUp(0, {803, 27});
    EXPECT_THAT(events, ElementsAre("Row.onClick"));
}

TEST_F(PointerEventsTest, ACancelledTouchLiftsWithoutAClick) {
    PointerRouter::PointerDown(0, {100, 100});
    // Cancelling sends the up, so the element does not stay pressed, but no click. The pointer is
    // forgotten with it, and the PointerUp that follows adds nothing to the log.
    PointerRouter::PointerCancel(0);
    PointerRouter::PointerUp(0, {100, 100});  // the pointer is gone already
    EXPECT_THAT(events, ElementsAre("Low.down#0", "Low.up#0"));
}

TEST_F(PointerEventsTest, ThePressedElementDestroyedMidPressIsForgotten) {
    PointerRouter::PointerDown(0, {100, 100});
    GameObject::Destroy(*low);
    // The destroyed object must be gone before the release. The router may then neither send it an
    // up nor give the click to anything else.
    StepFrames(1);
    PointerRouter::PointerUp(0, {100, 100});
    EXPECT_THAT(events, ElementsAre("Low.down#0"));
}

TEST_F(PointerEventsTest, TheRunnersPressLandsAtTheCentreThroughTheHitTest) {
    // The listener is a component on Low, and it remembers where the last event took place.
    PointerLog& lowLog = *low->GetComponent<PointerLog>();
    // Low's centre (150, 150) is clear of High.
    EXPECT_TRUE(PointerRouter::Press(*low, 7));
    EXPECT_EQ(lowLog.lastPosition, glm::vec2(150, 150));
    PointerRouter::Release(low, 7);
    EXPECT_THAT(events, ElementsAre("Low.down#7", "Low.up#7", "Low.click#7"));

    // Moved under High, its centre is covered: a finger could not press it either.
    events.clear();
    // Low now spans x 250 to 550, so its centre is (400, 150), inside High. The press is refused
    // rather than passed on, so High's button stays silent too.
    low->GetComponent<RectTransform>()->anchoredPosition = {250, 0};
    EXPECT_FALSE(PointerRouter::Press(*low, 7));
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(PointerEventsTest, TouchesFromInputReachTheElementsThroughTheEventSystem) {
    GameObject::Create("EventSystem").AddComponent<EventSystem>();
    StepFrames(1);
    // The numbers 42 and 43 are the input's own. Elements see pointers numbered from 0 in order of
    // touching, so finger 43 appears as #1 and keeps that number after the first finger has
    // lifted.
    Input::TouchDown(42, {250, 100});
    Input::TouchDown(43, {100, 100});
    StepFrames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    Input::TouchUp(42, {250, 100});
    // Low takes no drags, so this move logs nothing. The later release in empty space brings Low
    // its up but no click.
    Input::TouchMove(43, {700, 600});
    StepFrames(1);
    Input::TouchUp(43, {700, 600});
    StepFrames(1);
    EXPECT_THAT(events, ElementsAre("Low.down#1", "High.onClick", "Low.up#1"));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
}

TEST_F(PointerEventsTest, ATouchThatBeganOnTheInterfaceIsKnownBeforeItIsDispatched) {
    // No event system yet: the 3D view asks about a touch the interface has not seen.
    Input::TouchDown(1, {100, 100});
    Input::TouchDown(2, {700, 600});
    StepFrames(1);
    // The argument is the place in the order of touches, not the input's number: 0 is touch 1,
    // over Low, and 1 is touch 2, over nothing. There is no sixth touch, and asking for it gives
    // false.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(5));
}

TEST_F(PointerEventsTest, AnEventTriggerTakesDragsOnlyWithADragHandlerBound) {
    GameObject& list = MakeBox(*front, "List", {700, 0}, {300, 300});
    Listen(list, true);
    GameObject& wheel = MakeBox(list, "Wheel", {0, 0}, {200, 200});
    auto& trigger = wheel.AddComponent<EventTrigger>();
    trigger.onPointerDown.AddListener([this](const PointerEventData& e) {
        events.push_back("wheel down #" + std::to_string(e.pointerId));
    });
    // With only a press handler bound, the trigger takes the press and leaves the drag to List.
    // The release is where the last move ended, so there is no second drag event.
    PointerRouter::PointerDown(4, {750, 50});
    PointerRouter::PointerMove(4, {750, 90});
    PointerRouter::PointerUp(4, {750, 90});
    EXPECT_THAT(events, ElementsAre("wheel down #4", "List.begin#4", "List.drag#4", "List.end#4"));

    events.clear();
    // From here on the trigger takes the drag itself and List hears nothing. The press handler is
    // still bound and logs again, and the single move from y = 50 to 90 gives a delta of 40.
    trigger.onDrag.AddListener([this](const PointerEventData& e) {
        events.push_back("wheel drag " + std::to_string(static_cast<int>(e.delta.y)));
    });
    PointerRouter::PointerDown(4, {750, 50});
    PointerRouter::PointerMove(4, {750, 90});
    PointerRouter::PointerUp(4, {750, 90});
    EXPECT_THAT(events, ElementsAre("wheel down #4", "wheel drag 40"));
}

}  // namespace
}  // namespace lurno::test
