// Event / Subscription / HandlerList (Event.h).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/Event.h"

namespace lurno::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(EventTest, ListenersAreCalledInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    // The returned Subscription has to be kept in a variable, because dropping it unsubscribes the
    // listener at once.
    Subscription first = event.Subscribe(
        [&](int n, const std::string& s) { calls.push_back("first " + s + std::to_string(n)); });
    Subscription second = event.Subscribe(
        [&](int n, const std::string& s) { calls.push_back("second " + s + std::to_string(n)); });
    EXPECT_EQ(event.ListenerCount(), 2u);
    event.Invoke(7, "x");
    EXPECT_THAT(calls, ElementsAre("first x7", "second x7"));
    EXPECT_TRUE(first.isActive());
}

TEST(EventTest, DroppingOrCancellingTheSubscriptionUnsubscribes) {
    Event<> event;
    int calls = 0;
    {
        Subscription scoped = event.Subscribe([&] { ++calls; });
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.ListenerCount(), 0u);

    Subscription cancelled = event.Subscribe([&] { ++calls; });
    cancelled.Cancel();
    EXPECT_FALSE(cancelled.isActive());
    cancelled.Cancel();  // twice is fine
    event.Invoke();
    EXPECT_EQ(calls, 1);

    // Moving keeps it alive; the moved-from one cancels nothing.
    Subscription moved = event.Subscribe([&] { ++calls; });
    Subscription target = std::move(moved);
    EXPECT_FALSE(moved.isActive());  // NOLINT(bugprone-use-after-move): checked on purpose
    moved.Cancel();
    event.Invoke();
    // The count goes from 1 to 2, so the listener survived both the move and the Cancel on the
    // moved-from object.
    EXPECT_EQ(calls, 2);
    // Assigning over an active subscription cancels the old one.
    target = event.Subscribe([&] { calls += 10; });
    event.Invoke();
    // 2 plus 10 from the new listener. Had the old one still been subscribed, the count would be
    // 13.
    EXPECT_EQ(calls, 12);
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(EventTest, ACopiedSubscriptionStartsEmpty) {
    Event<> event;
    int calls = 0;
    Subscription original = event.Subscribe([&] { ++calls; });
    Subscription copy(original);
    EXPECT_FALSE(copy.isActive());
    copy.Cancel();
    {
        // If assignment shared the original's listener, leaving this block would cancel it and the
        // raise below would count nothing.
        Subscription assigned;
        assigned = original;
        EXPECT_FALSE(assigned.isActive());
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);  // the original still listens
}

TEST(EventTest, AListenerRemovedDuringARaiseIsNotCalledAfterwards) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared before the first listener so that its lambda can refer to it. It is filled in
    // afterwards, before the raise.
    Subscription second;
    Subscription first = event.Subscribe([&] {
        calls.push_back("first");
        second.Cancel();
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    Subscription third = event.Subscribe([&] { calls.push_back("third"); });
    event.Invoke();
    // The third listener is still called, so removing an entry in the middle of a raise does not
    // make the loop skip its neighbour.
    EXPECT_THAT(calls, ElementsAre("first", "third"));
    EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST(EventTest, AListenerCanUnsubscribeItselfDuringTheRaise) {
    Event<> event;
    int calls = 0, others = 0;
    // Declared empty and assigned on the next line, since the lambda needs a variable to refer to
    // before Subscribe has returned.
    Subscription self;
    self = event.Subscribe([&] {
        ++calls;
        self.Cancel();  // destroys nothing it still runs on: the listener was copied
    });
    Subscription other = event.Subscribe([&] { ++others; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(others, 2);
}

TEST(EventTest, AListenerAddedDuringARaiseIsCalledFromTheNextRaise) {
    Event<> event;
    std::vector<std::string> calls;
    // Keeps the new subscriptions alive. A Subscription local to the callback would unsubscribe as
    // soon as the callback returned.
    std::vector<Subscription> added;
    Subscription adder = event.Subscribe([&] {
        calls.push_back("adder");
        added.push_back(event.Subscribe([&] { calls.push_back("added"); }));
    });
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("adder"));
    calls.clear();
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("adder", "added"));
    // The adder plus one listener from each of the two raises. The one added by the second raise
    // is counted but has not been called yet.
    EXPECT_EQ(event.ListenerCount(), 3u);
}

TEST(EventTest, ARaiseFromInsideARaiseSeesTheSameRules) {
    Event<int> event;
    std::vector<int> calls;
    Subscription removed;
    Subscription outer = event.Subscribe([&](int depth) {
        calls.push_back(depth);
        if (depth == 0) {
            removed.Cancel();
            event.Invoke(1);
        }
    });
    removed = event.Subscribe([&](int depth) { calls.push_back(100 + depth); });
    event.Invoke(0);
    // The outer raise logs 0, cancels the other listener and raises again, which logs 1 and goes
    // no deeper because depth is no longer 0. Neither 101 from the inner raise nor 100 from the
    // rest of the outer one may appear.
    EXPECT_THAT(calls, ElementsAre(0, 1));
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(EventTest, AListenerMayDestroyTheEventsOwner) {
    struct Owner {
        Event<int> changed;
    };
    auto owner = std::make_unique<Owner>();
    int seen = 0;
    Subscription killer = owner->changed.Subscribe([&](int value) {
        seen += value;
        // This destroys the event while its Invoke is still running, so Invoke must not touch the
        // event's own members once the listener returns.
        owner.reset();
    });
    Subscription after = owner->changed.Subscribe([&](int value) { seen += 10 * value; });
    owner->changed.Invoke(1);  // no use after free (run under ASan)
    EXPECT_EQ(owner, nullptr);
    // Whether the second listener still runs after the owner is gone is left open: seen is 1 if it
    // does not and 11 if it does.
    EXPECT_GE(seen, 1);
    // Subscriptions outliving their event cancel nothing harmful.
    killer.Cancel();
    after = Subscription();
}

TEST(EventTest, HandlerListsCallTheirHandlersAndTolerateRebinding) {
    HandlerList<float> list;
    std::vector<float> calls;
    list.AddListener([&](float v) { calls.push_back(v); });
    list.AddListener([&](float v) {
        calls.push_back(-v);
        list.RemoveAllListeners();  // a handler may rebind the list
        list.AddListener([&](float w) { calls.push_back(100 + w); });
    });
    EXPECT_EQ(list.Count(), 2u);
    list.Invoke(1.0f);
    // The handler added during the raise is not called in it, or 101 would follow. The next raise
    // calls it alone and gives 100 + 2 = 102.
    EXPECT_THAT(calls, ElementsAre(1.0f, -1.0f));
    calls.clear();
    list.Invoke(2.0f);
    EXPECT_THAT(calls, ElementsAre(102.0f));
    list.RemoveAllListeners();
    list.Invoke(3.0f);
    EXPECT_EQ(list.Count(), 0u);
}

TEST(EventTest, HandlerListsAreCopiedWithTheirOwner) {
    struct Panel {
        HandlerList<> onOpen;
    };
    Panel panel;
    int opens = 0;
    panel.onOpen.AddListener([&] { ++opens; });
    // Unlike a Subscription, a HandlerList takes its handlers along when copied. Both copies refer
    // to the same counter, so one raise on each gives 2.
    Panel copy = panel;
    copy.onOpen.Invoke();
    panel.onOpen.Invoke();
    EXPECT_EQ(opens, 2);
    copy.onOpen.AddListener([&] { opens += 10; });
    // The lists are separate after the copy, so a handler added to one does not show up in the
    // other.
    EXPECT_EQ(panel.onOpen.Count(), 1u);
}

// A component that listens to sceneLoaded while it is alive.
class SceneListener : public Component {
    LURNO_COMPONENT(SceneListener)
    std::vector<std::string>* heard = nullptr;

protected:
    void Awake() override {
        // The lambda holds `this`, which is sound because the subscription is a member and ends
        // when the component is destroyed.
        subscription = SceneManager::sceneLoaded.Subscribe([this](Scene& scene) {
            if (heard != nullptr) {
                heard->push_back(gameObject().name() + ":" + scene.name());
            }
        });
    }

private:
    // A copied Subscription starts empty, so a clone does not share this one and subscribes with
    // its own `this` in its own Awake.
    Subscription subscription;
};

using EventComponentTest = CoreTest;

TEST_F(EventComponentTest, AComponentsSubscriptionEndsWithItAndItsCloneSubscribesAfresh) {
    // Counts are compared with this one, not with zero, because sceneLoaded is class-wide and may
    // already have other listeners.
    const size_t before = SceneManager::sceneLoaded.ListenerCount();
    std::vector<std::string> heard;
    Handle<GameObject> listener;
    LoadTestScene([&](Scene& scene) {
        listener = scene.CreateObject("Listener");
        listener->AddComponent<SceneListener>().heard = &heard;
    });
    EXPECT_THAT(heard, ElementsAre("Listener:CoreTestScene"));  // woke before the raise
    heard.clear();
    // Without this the listener would go away with its scene and could not hear the next load.
    GameObject::KeepAcrossLoads(*listener);
    EXPECT_EQ(SceneManager::sceneLoaded.ListenerCount(), before + 1);
    // The clone reports into the same vector, as its second entry below shows, because the copied
    // `heard` pointer still points there.
    GameObject& clone = GameObject::Instantiate(*listener);
    GameObject::KeepAcrossLoads(clone);
    EXPECT_EQ(SceneManager::sceneLoaded.ListenerCount(), before + 2);

    SceneManager::Register("Elsewhere", [](SceneBuilder&) {});
    ASSERT_TRUE(SceneManager::LoadScene("Elsewhere"));
    StepFrames(1);
    // The original subscribed first and is therefore called first.
    EXPECT_THAT(heard, ElementsAre("Listener:Elsewhere", "Listener(Clone):Elsewhere"));

    GameObject::Destroy(*listener);
    GameObject::Destroy(clone);
    StepFrames(1);
    EXPECT_EQ(SceneManager::sceneLoaded.ListenerCount(), before);
    heard.clear();
    // Loading once more shows that nothing is called any longer, which the listener count alone
    // does not prove.
    ASSERT_TRUE(SceneManager::LoadScene("Elsewhere"));
    StepFrames(1);
    EXPECT_THAT(heard, IsEmpty());
}

}  // namespace
}  // namespace lurno::test
