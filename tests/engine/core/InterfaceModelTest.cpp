// The interface element model: visibility and interactability (UiQuery), pointer routing
// (PointerRouter, Button), Slider values, EventSystem.current.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "CoreFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"

namespace lurno::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A pointer handler that logs what it receives as "<object>.down/up/click".
class PointerProbe : public Component, public PointerHandler {
    LURNO_COMPONENT(PointerProbe)
    std::vector<std::string>* log = nullptr;

    void OnPointerDown(const PointerEventData& event) override { Note("down", event); }
    void OnPointerUp(const PointerEventData& event) override { Note("up", event); }
    void OnPointerClick(const PointerEventData& event) override { Note("click", event); }

private:
    // Pointer 0 is logged without a suffix, others with their id: pointer 1 pressing A gives
    // "A.down#1". With no log set the probe still acts as a handler but records nothing, as in the
    // FindHandler test.
    void Note(const char* what, const PointerEventData& event) {
        if (log != nullptr) {
            log->push_back(gameObject().name() + "." + what +
                           (event.pointerId != 0 ? "#" + std::to_string(event.pointerId) : ""));
        }
    }
};

// Canvas            Canvas, CanvasGroup
//   Panel           CanvasGroup
//     Play          Image, Button
//       Label       Text
//     Volume        Image, Slider
//     Plain         Image (no handler)
struct Menu {
    // Plain pointers that own nothing. They are valid until the canvas is destroyed, which takes
    // the whole tree with it, so a Menu must not be used after that.
    GameObject* canvas;
    GameObject* panel;
    GameObject* play;
    GameObject* label;
    GameObject* volume;
    GameObject* plain;
    CanvasGroup* rootGroup;
    CanvasGroup* panelGroup;
    Image* playImage;
    Button* button;
    Text* text;
    Slider* slider;
};

// Builds the tree in the current scene with every element visible and unlocked; tests then change
// one thing at a time. The name lets two menus stand side by side while their inner objects keep
// equal names.
Menu BuildMenu(const std::string& name = "Canvas") {
    Menu m{};
    m.canvas = &GameObject::Create(name);
    m.canvas->AddComponent<Canvas>();
    m.rootGroup = &m.canvas->AddComponent<CanvasGroup>();
    m.panel = &m.canvas->CreateChild("Panel");
    m.panelGroup = &m.panel->AddComponent<CanvasGroup>();
    m.play = &m.panel->CreateChild("Play");
    m.playImage = &m.play->AddComponent<Image>();
    m.button = &m.play->AddComponent<Button>();
    m.label = &m.play->CreateChild("Label");
    m.text = &m.label->AddComponent<Text>();
    m.text->text = "Play";
    m.volume = &m.panel->CreateChild("Volume");
    m.volume->AddComponent<Image>();
    m.slider = &m.volume->AddComponent<Slider>();
    m.plain = &m.panel->CreateChild("Plain");
    m.plain->AddComponent<Image>();
    return m;
}

class InterfaceModelTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Starts from an empty scene, so name searches and handler lookups meet the objects a test
        // makes itself.
        LoadTestScene([](Scene&) {});
    }
};

TEST_F(InterfaceModelTest, VisibilityAndInteractabilityFollowGroupsActivityAndGraphics) {
    struct Row {
        const char* what;
        // A member pointer, because the rows are written before a menu exists. The loop applies it
        // to the menu built for that row.
        GameObject* Menu::*target;
        std::function<void(Menu&)> change;
        bool visible;
        bool interactable;
    };
    // Wherever visible is false, interactable is false too, but not the other way round: locks
    // leave an element visible. Visibility needs an alpha above zero, not a high one, so 0.5 * 0.5
    // = 0.25 and even 0.01 still count as visible.
    const std::vector<Row> rows = {
        {"as built", &Menu::play, [](Menu&) {}, true, true},
        {"root group alpha 0", &Menu::play, [](Menu& m) { m.rootGroup->alpha = 0.0f; }, false,
         false},
        {"groups at half alpha multiply to a quarter", &Menu::play,
         [](Menu& m) { m.rootGroup->alpha = m.panelGroup->alpha = 0.5f; }, true, true},
        {"panel group not interactable", &Menu::play,
         [](Menu& m) { m.panelGroup->interactable = false; }, true, false},
        {"panel group does not block raycasts", &Menu::play,
         [](Menu& m) { m.panelGroup->blocksRaycasts = false; }, true, false},
        {"inactive parent", &Menu::play, [](Menu& m) { m.panel->SetActive(false); }, false, false},
        {"inactive canvas", &Menu::play, [](Menu& m) { m.canvas->SetActive(false); }, false, false},
        {"inactive itself", &Menu::play, [](Menu& m) { m.play->SetActive(false); }, false, false},
        {"transparent image", &Menu::play, [](Menu& m) { m.playImage->color.a = 0.0f; }, false,
         false},
        {"image disabled", &Menu::play, [](Menu& m) { m.playImage->SetEnabled(false); }, false,
         false},
        {"button not interactable", &Menu::play, [](Menu& m) { m.button->interactable = false; },
         true, false},
        {"button disabled", &Menu::play, [](Menu& m) { m.button->SetEnabled(false); }, true, false},
        {"a disabled group counts for nothing", &Menu::play,
         [](Menu& m) {
             // Either of these two settings would make the button fail if the group counted.
             // Disabling the group must cancel both.
             m.panelGroup->alpha = 0.0f;
             m.panelGroup->interactable = false;
             m.panelGroup->SetEnabled(false);
         },
         true, true},
        {"a label under the button", &Menu::label, [](Menu&) {}, true, true},
        {"a transparent label", &Menu::label, [](Menu& m) { m.text->color.a = 0.0f; }, false,
         false},
        {"a label under a locked button", &Menu::label,
         [](Menu& m) { m.button->interactable = false; }, true, false},
        {"a label whose button's own image is transparent", &Menu::label,
         [](Menu& m) { m.playImage->color.a = 0.0f; }, true, true},
        {"an image without a handler", &Menu::plain, [](Menu&) {}, true, false},
        {"an image at alpha 0.01", &Menu::plain,
         [](Menu& m) { m.plain->GetComponent<Image>()->color.a = 0.01f; }, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new menu for each row keeps one row's change from leaking into the next.
        Menu menu = BuildMenu();
        row.change(menu);
        const GameObject& target = *(menu.*row.target);
        EXPECT_EQ(UiQuery::IsVisible(target), row.visible);
        EXPECT_EQ(UiQuery::IsTappable(target), row.interactable);
        GameObject::Destroy(*menu.canvas);
        // Lets the destruction finish before the next row builds a menu with the same names.
        StepFrames(1);
    }
}

TEST_F(InterfaceModelTest, GroupAlphaIsTheProductOfTheGroupsAbove) {
    Menu menu = BuildMenu();
    menu.rootGroup->alpha = 0.5f;
    menu.panelGroup->alpha = 0.4f;
    // 0.5 * 0.4 = 0.2. Play has no group of its own and takes both from above.
    EXPECT_FLOAT_EQ(UiQuery::GroupAlpha(*menu.play), 0.2f);
    // An object's own group is part of the product, so Panel gets the same 0.2 as its child, while
    // the canvas has just its own 0.5.
    EXPECT_FLOAT_EQ(UiQuery::GroupAlpha(*menu.panel), 0.2f);
    EXPECT_FLOAT_EQ(UiQuery::GroupAlpha(*menu.canvas), 0.5f);
    GameObject& loose = GameObject::Create("Loose");
    // With no group on the object or above it, the product is empty and stays at 1, which means
    // fully opaque.
    EXPECT_FLOAT_EQ(UiQuery::GroupAlpha(loose), 1.0f);
}

// A slider takes pointers like a button does, and its own `interactable` locks it.
TEST_F(InterfaceModelTest, ASliderIsInteractableUnlessItIsLocked) {
    Menu menu = BuildMenu();
    EXPECT_TRUE(UiQuery::IsVisible(*menu.volume));
    EXPECT_TRUE(UiQuery::IsTappable(*menu.volume));
    menu.slider->interactable = false;
    EXPECT_FALSE(UiQuery::IsTappable(*menu.volume));
}

TEST_F(InterfaceModelTest, FindHandlerTakesTheNearestEnabledHandlerOnTheObjectOrAbove) {
    Menu menu = BuildMenu();
    GameObject* owner = nullptr;
    // Label has no handler, so the search climbs to Play. The second argument receives the object
    // that carries the handler, and it may be left out, as two lines below.
    EXPECT_EQ(UiQuery::FindHandler(*menu.label, &owner), menu.button);
    EXPECT_EQ(owner, menu.play);
    EXPECT_EQ(UiQuery::FindHandler(*menu.plain), nullptr);
    menu.panel->AddComponent<PointerProbe>();
    // Owner still holds Play from the first search. Resetting it proves that the next call writes
    // it.
    owner = nullptr;
    EXPECT_NE(UiQuery::FindHandler(*menu.plain, &owner), nullptr);
    EXPECT_EQ(owner, menu.panel);
    menu.button->SetEnabled(false);
    // A disabled handler does not end the climb: the search passes Play and goes on to the probe
    // on Panel.
    EXPECT_EQ(UiQuery::FindHandler(*menu.label, &owner), menu.panel->GetComponent<PointerProbe>());
}

TEST_F(InterfaceModelTest, FindTappableAndFindAny) {
    // Built first and faded out, so the two searches must differ: FindAny takes this earlier Play,
    // while FindTappable has to pass over it to the second menu.
    Menu hidden = BuildMenu("HiddenMenu");
    hidden.rootGroup->alpha = 0.0f;
    Menu shown = BuildMenu("ShownMenu");
    EXPECT_EQ(UiQuery::FindTappable("Play"), shown.play);
    EXPECT_EQ(UiQuery::FindAny("Play"), hidden.play);
    // Plain is visible but has no handler on itself or above, so it is not tappable.
    EXPECT_EQ(UiQuery::FindTappable("Plain"), nullptr);
    EXPECT_EQ(UiQuery::FindTappable("Nothing"), nullptr);
    shown.canvas->SetActive(false);
    // One Play is now faded out and the other inactive, so there is a match by name but none that
    // can be tapped.
    EXPECT_EQ(UiQuery::FindTappable("Play"), nullptr);
    EXPECT_EQ(UiQuery::FindAny("Label"), hidden.label);
    hidden.canvas->SetActive(false);
    EXPECT_EQ(UiQuery::FindAny("Label"), hidden.label);  // inactive ones count
}

// Sets up two handlers, a child that relies on its parent's handler, and an object with none, for
// tests that drive PointerRouter directly.
class PointerRouterTest : public InterfaceModelTest {
protected:
    void SetUp() override {
        InterfaceModelTest::SetUp();
        a = &GameObject::Create("A");
        // Both probes write to the same list, so it also shows the order of events across
        // handlers.
        a->AddComponent<PointerProbe>().log = &events;
        // Has no probe of its own; a pointer on it must reach the one on A.
        aChild = &a->CreateChild("AChild");
        b = &GameObject::Create("B");
        b->AddComponent<PointerProbe>().log = &events;
        nothing = &GameObject::Create("Nothing");
    }

public:  // the rows below name these members
    std::vector<std::string> events;
    GameObject* a = nullptr;
    GameObject* aChild = nullptr;
    GameObject* b = nullptr;
    GameObject* nothing = nullptr;
};

TEST_F(PointerRouterTest, AClickNeedsTheReleaseOverTheSameHandler) {
    struct Row {
        const char* what;
        GameObject* PointerRouterTest::*press;
        GameObject* PointerRouterTest::*release;  // null member: released over nothing
        std::vector<std::string> expected;
    };
    // The up event goes to the handler that was pressed, wherever the release happens. A click is
    // added when the release finds that same handler. Handlers are compared, not objects, so A and
    // its child count as the same place in both directions.
    const std::vector<Row> rows = {
        {"press and release on A",
         &PointerRouterTest::a,
         &PointerRouterTest::a,
         {"A.down", "A.up", "A.click"}},
        {"press on A, release on B",
         &PointerRouterTest::a,
         &PointerRouterTest::b,
         {"A.down", "A.up"}},
        {"press on A, release over nothing", &PointerRouterTest::a, nullptr, {"A.down", "A.up"}},
        {"press on A, release over an object without handler",
         &PointerRouterTest::a,
         &PointerRouterTest::nothing,
         {"A.down", "A.up"}},
        {"press on A's child, release on A",
         &PointerRouterTest::aChild,
         &PointerRouterTest::a,
         {"A.down", "A.up", "A.click"}},
        {"press on A, release on A's child",
         &PointerRouterTest::a,
         &PointerRouterTest::aChild,
         {"A.down", "A.up", "A.click"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        events.clear();
        EXPECT_TRUE(PointerRouter::Press(*(this->*row.press)));
        EXPECT_TRUE(PointerRouter::IsPressed());
        // Applying a null member pointer is undefined behaviour, so it is tested first and turned
        // into a null object, meaning that the pointer is over nothing.
        PointerRouter::Release(row.release != nullptr ? this->*row.release : nullptr);
        EXPECT_FALSE(PointerRouter::IsPressed());
        EXPECT_EQ(events, row.expected);
    }
}

TEST_F(PointerRouterTest, PressOnNothingTappableDoesNothing) {
    EXPECT_FALSE(PointerRouter::Press(*nothing));
    EXPECT_FALSE(PointerRouter::IsPressed());
    // The refused press must leave nothing behind, so neither this release nor the one over A may
    // send an event.
    PointerRouter::Release(nothing);
    PointerRouter::Release(a);  // a release without a press
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(PointerRouterTest, PointersAreTrackedSeparately) {
    EXPECT_TRUE(PointerRouter::Press(*a, 1));
    EXPECT_TRUE(PointerRouter::Press(*b, 2));
    // Pointer 1 went down on A, so its release over B sends up to A and no click, even though B is
    // held by pointer 2 at that moment.
    PointerRouter::Release(b, 1);  // pointer 1 was on A
    PointerRouter::Release(b, 2);
    // An id without a press is ignored: no event reaches B although the pointer is over it.
    PointerRouter::Release(b, 3);  // never pressed
    EXPECT_THAT(events, ElementsAre("A.down#1", "B.down#2", "A.up#1", "B.up#2", "B.click#2"));
}

TEST_F(PointerRouterTest, AReleaseAfterThePressedElementIsGoneIsIgnored) {
    EXPECT_TRUE(PointerRouter::Press(*a));
    GameObject::Destroy(*a);
    StepFrames(1);
    // The pressed handler no longer exists, so there is nobody to send up to, and B must not get
    // an event for a press it never had. The release still ends the press.
    PointerRouter::Release(b);
    EXPECT_THAT(events, ElementsAre("A.down"));
    EXPECT_FALSE(PointerRouter::IsPressed());
    EXPECT_TRUE(PointerRouter::Press(*b));
    // Clear forgets the press without telling the handler, so B gets no up here and the release
    // after it finds nothing to finish.
    PointerRouter::Clear();
    EXPECT_FALSE(PointerRouter::IsPressed());
    PointerRouter::Release(b);
    EXPECT_THAT(events, ElementsAre("A.down", "B.down"));
}

TEST_F(InterfaceModelTest, AButtonClicksOnlyWhenInteractableOnRelease) {
    Menu menu = BuildMenu();
    int clicks = 0;
    menu.button->onClick.AddListener([&clicks] { ++clicks; });

    EXPECT_TRUE(PointerRouter::Press(*menu.play));
    PointerRouter::Release(menu.play);
    EXPECT_EQ(clicks, 1);

    // Label has no handler, so press and release both resolve to the button above it and count as
    // a normal click.
    EXPECT_TRUE(PointerRouter::Press(*menu.label));  // the text over the button
    PointerRouter::Release(menu.label);
    EXPECT_EQ(clicks, 2);

    EXPECT_TRUE(PointerRouter::Press(*menu.play));
    PointerRouter::Release(menu.plain);  // dragged off
    EXPECT_EQ(clicks, 2);

    menu.button->interactable = false;
    // A locked button refuses the press itself. The release that follows then has no press to
    // complete.
    EXPECT_FALSE(PointerRouter::Press(*menu.play));
    PointerRouter::Release(menu.play);
    EXPECT_EQ(clicks, 2);

    // Locked between press and release: no click either.
    menu.button->interactable = true;
    EXPECT_TRUE(PointerRouter::Press(*menu.play));
    // The press was accepted while the button was unlocked. Locking it now must still stop the
    // click, so the flag matters at release time as well.
    menu.button->interactable = false;
    PointerRouter::Release(menu.play);
    EXPECT_EQ(clicks, 2);

    // A group that locks the branch refuses the press.
    menu.button->interactable = true;
    menu.panelGroup->interactable = false;
    EXPECT_FALSE(PointerRouter::Press(*menu.play));
    menu.panelGroup->interactable = true;
    // The group is unlocked again first, so the faded root group is the one reason left for the
    // refusal.
    menu.rootGroup->alpha = 0.0f;
    EXPECT_FALSE(PointerRouter::Press(*menu.play));
    EXPECT_EQ(clicks, 2);
}

// A press, then the branch locks (a menu starts to fade out, a modal opens) before the release:
// the press no longer passes UiQuery::IsTappable, so it must not click. Button checks only
// its own flag, and PointerRouter::Release checks nothing.
TEST_F(InterfaceModelTest, AButtonWhoseBranchLocksBeforeTheReleaseDoesNotClick) {
    struct Row {
        const char* what;
        std::function<void(Menu&)> lock;
    };
    // Each row makes Play untappable by another route, and none of them touches the button's own
    // interactable flag, which the test above covers.
    const std::vector<Row> rows = {
        {"group not interactable", [](Menu& m) { m.panelGroup->interactable = false; }},
        {"group stops blocking raycasts", [](Menu& m) { m.panelGroup->blocksRaycasts = false; }},
        {"group faded out", [](Menu& m) { m.rootGroup->alpha = 0.0f; }},
        {"panel deactivated", [](Menu& m) { m.panel->SetActive(false); }},
        {"button disabled", [](Menu& m) { m.button->SetEnabled(false); }},
        {"button image made transparent", [](Menu& m) { m.playImage->color.a = 0.0f; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Menu menu = BuildMenu();
        int clicks = 0;
        menu.button->onClick.AddListener([&clicks] { ++clicks; });
        // Must succeed, since a refused press would also give zero clicks and the row would prove
        // nothing.
        ASSERT_TRUE(PointerRouter::Press(*menu.play));
        row.lock(menu);
        PointerRouter::Release(menu.play);
        EXPECT_EQ(clicks, 0);
        // The button's listener refers to this row's clicks, so the menu is removed before that
        // variable goes out of scope.
        GameObject::Destroy(*menu.canvas);
        StepFrames(1);
    }
}

TEST_F(InterfaceModelTest, SliderClampsRoundsAndReportsChanges) {
    struct Row {
        float min;
        float max;
        bool whole;
        float input;
        float expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Values are limited to the range after or before rounding with the same outcome here: 9.6 and
    // 12.4 both end at 10. The ends may be given in reverse, so 10 to 0 accepts the same values as
    // 0 to 10, and an infinite input lands on the nearer end.
    for (const Row& row : {
             Row{0, 10, false, -5, 0},
             Row{0, 10, false, 15, 10},
             Row{0, 10, false, 3.7f, 3.7f},
             Row{0, 10, true, 3.7f, 4},
             Row{0, 10, true, 3.2f, 3},
             Row{0, 10, true, 9.6f, 10},
             Row{0, 10, true, 12.4f, 10},
             Row{10, 0, false, 15, 10},
             Row{10, 0, false, -1, 0},
             Row{10, 0, false, 4, 4},
             Row{-1, 1, false, 0.5f, 0.5f},
             Row{0, 1, false, inf, 1},
             Row{0, 1, false, -inf, 0},
             Row{-5, -2, true, 0, -2},
         }) {
        SCOPED_TRACE(::testing::Message() << "[" << row.min << ", " << row.max << "] whole "
                                          << row.whole << " set " << row.input);
        GameObject& object = GameObject::Create("Slider");
        Slider& slider = object.AddComponent<Slider>();
        slider.minValue = row.min;
        slider.maxValue = row.max;
        slider.wholeNumbers = row.whole;
        std::vector<float> reported;
        // Added after the range is set, so the list holds what SetValue reports and nothing from
        // the setup.
        slider.onValueChanged.AddListener([&](float v) { reported.push_back(v); });
        slider.SetValue(row.input);
        EXPECT_FLOAT_EQ(slider.value(), row.expected);
        // A new slider holds 0. An expected 0 is therefore no change and must stay silent, while
        // for the range -5 to -2 the step from 0 to -2 is reported.
        if (row.expected != 0.0f) {
            EXPECT_THAT(reported, ElementsAre(row.expected));
        } else {
            EXPECT_THAT(reported, IsEmpty());  // it started at 0: no change
        }
        // The listener refers to reported, which ends with this pass of the loop, while the slider
        // object stays in the scene.
        slider.onValueChanged.RemoveAllListeners();
    }
}

TEST_F(InterfaceModelTest, SliderReportsOnlyRealChanges) {
    Slider& slider = GameObject::Create("Slider").AddComponent<Slider>();
    slider.maxValue = 10.0f;
    std::vector<float> reported;
    slider.onValueChanged.AddListener([&](float v) { reported.push_back(v); });
    // Change is judged on the stored result, not on the input. 5 is reported once, 12 becomes 10
    // and is reported, and then 10, 11, 9.8 and 10.2 all end at 10 and stay silent.
    slider.SetValue(5.0f);
    slider.SetValue(5.0f);
    slider.SetValue(12.0f);
    slider.SetValue(10.0f);
    slider.SetValue(11.0f);
    slider.wholeNumbers = true;
    slider.SetValue(9.8f);
    slider.SetValue(10.2f);
    EXPECT_THAT(reported, ElementsAre(5.0f, 10.0f));
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.0f);
    slider.minValue = 2.0f;
    slider.maxValue = 6.0f;
    slider.SetValue(3.0f);
    // (3 - 2) / (6 - 2) = 0.25.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
    slider.minValue = slider.maxValue = 3.0f;
    // A range of zero width would mean dividing by zero; the result is defined as 0 instead.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.0f);
}

// std::clamp passes NaN through: the slider must refuse it, or it would hold a value outside
// every range and report a change on every call.
TEST_F(InterfaceModelTest, SliderIgnoresANotANumberValue) {
    Slider& slider = GameObject::Create("Slider").AddComponent<Slider>();
    slider.maxValue = 10.0f;
    slider.SetValue(4.0f);
    int reports = 0;
    // Added after the value was set to 4, so a count of 0 means that neither refused call reported
    // anything.
    slider.onValueChanged.AddListener([&](float) { ++reports; });
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(std::isnan(slider.value()));
    EXPECT_GE(slider.value(), 0.0f);
    EXPECT_LE(slider.value(), 10.0f);
    EXPECT_EQ(reports, 0);
}

TEST_F(InterfaceModelTest, EventSystemCurrentIsTheEnabledOne) {
    EXPECT_EQ(EventSystem::current(), nullptr);
    GameObject& object = GameObject::Create("EventSystem");
    EventSystem& system = object.AddComponent<EventSystem>();
    object.AddComponent<PointerInputModule>();
    EXPECT_EQ(EventSystem::current(), &system);
    system.SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    system.SetEnabled(true);
    EXPECT_EQ(EventSystem::current(), &system);
    // Deactivating the object counts like disabling the component: the system stops being current.
    object.SetActive(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    // Made active again so that the destruction below removes a system in use, not one that had
    // already stepped down.
    object.SetActive(true);
    GameObject::Destroy(object);
    StepFrames(1);
    EXPECT_EQ(EventSystem::current(), nullptr);
}

// Two event systems (one kept across loads, one that came with a scene): when the newer one
// goes, the other is still enabled, and it is the current one again.
TEST_F(InterfaceModelTest, EventSystemCurrentFallsBackToAnotherEnabledOne) {
    GameObject& keptObject = GameObject::Create("KeptEventSystem");
    EventSystem& kept = keptObject.AddComponent<EventSystem>();
    // Moves the first system out of the active scene, so the load below removes just the second
    // one.
    GameObject::KeepAcrossLoads(keptObject);
    GameObject& sceneObject = GameObject::Create("SceneEventSystem");
    EventSystem& fromScene = sceneObject.AddComponent<EventSystem>();
    // With two enabled systems, the one enabled last is current.
    EXPECT_EQ(EventSystem::current(), &fromScene);
    SceneManager::Register("Elsewhere", [](SceneBuilder&) {});
    ASSERT_TRUE(SceneManager::LoadScene("Elsewhere"));
    // The load is carried out during the frame, and it destroys the old scene together with its
    // event system.
    StepFrames(1);
    EXPECT_EQ(EventSystem::current(), &kept);
    kept.SetEnabled(false);
    // With the kept one disabled there is nothing to fall back to, so the destroyed system must
    // not come up again.
    EXPECT_EQ(EventSystem::current(), nullptr);
}

}  // namespace
}  // namespace lurno::test
