// Destruction at the end of the frame, with children, from hooks, twice (GameObject.h).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace lurno::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using DestroyTest = CoreTest;

TEST_F(DestroyTest, TheObjectStillAnswersDuringTheFrameAndItsHandlesAnswerGoneAfter) {
    Recorder* killer = nullptr;
    // Handles are used for what gets destroyed, since they can be asked afterwards whether their
    // target is gone. The killer survives the test, so a plain pointer is enough for it.
    Handle<GameObject> victim;
    Handle<Recorder> victimRecorder;
    LoadTestScene([&](Scene& scene) {
        killer = &AddRecorder(scene.CreateObject("Killer"));
        GameObject& v = scene.CreateObject("Victim");
        v.SetTag("Enemy");
        victimRecorder = AddRecorder(v);
        victim = v;
    });
    StepFrames(1);

    // A failing ASSERT_TRUE inside the lambda leaves the lambda but not the test, so this flag
    // tells the test body whether the checks ran to their end.
    bool checkedInFrame = false;
    killer->onUpdate = [&](Recorder& self) {
        // Clearing the action makes it run once. That is allowed from inside the action because
        // the Recorder runs a copy of it.
        self.onUpdate = nullptr;
        GameObject::Destroy(*victim);
        // Same frame: still there, still answering.
        ASSERT_TRUE(victim);
        EXPECT_TRUE(victim->isDestroyRequested());
        EXPECT_EQ(victim->name(), "Victim");
        EXPECT_TRUE(victim->CompareTag("Enemy"));
        EXPECT_TRUE(victimRecorder);
        EXPECT_EQ(victim->GetComponent<Recorder>(), victimRecorder.Get());
        checkedInFrame = true;
    };
    // LateUpdate comes after Update in the same frame, so this checks that the victim lasts beyond
    // the phase in which it was destroyed.
    killer->onLateUpdate = [&](Recorder& self) {
        if (checkedInFrame) {
            EXPECT_TRUE(victim) << "gone before the end of the frame";
            self.onLateUpdate = nullptr;
        }
    };
    StepFrames(1);
    EXPECT_TRUE(checkedInFrame);
    EXPECT_FALSE(victim);
    EXPECT_EQ(victim.Get(), nullptr);
    EXPECT_FALSE(victimRecorder);
    EXPECT_EQ(SceneManager::Find("Victim"), nullptr);
    EXPECT_EQ(SceneManager::FindWithTag("Enemy"), nullptr);
    // The killer is the one root left.
    EXPECT_EQ(SceneManager::ActiveScene()->roots().size(), 1u);
    EXPECT_THAT(Only(hooks, {".OnDisable", ".OnDestroy"}),
                ElementsAre("Victim.OnDisable", "Victim.OnDestroy"));
}

TEST_F(DestroyTest, DestroyingAParentTakesItsWholeSubtree) {
    Handle<GameObject> parent, child, grandchild, sibling;
    LoadTestScene([&](Scene& scene) {
        GameObject& p = scene.CreateObject("Parent");
        AddRecorder(p);
        GameObject& c = p.CreateChild("Child");
        AddRecorder(c);
        GameObject& g = c.CreateChild("Grandchild");
        AddRecorder(g);
        GameObject& asleep = c.CreateChild("Asleep");  // never woke: no hooks at all
        AddRecorder(asleep);
        // Switched off while the scene is still being built, so its Recorder has not had Awake
        // when the scene starts. That is why Asleep is missing from the hooks expected below.
        asleep.SetActive(false);
        GameObject& s = scene.CreateObject("Sibling");
        AddRecorder(s);
        parent = p;
        child = c;
        grandchild = g;
        sibling = s;
    });
    StepFrames(1);
    hooks.clear();

    GameObject::Destroy(*parent);
    // The request reaches the whole subtree at once: child and grandchild report it before any
    // frame has been stepped.
    EXPECT_TRUE(child->isDestroyRequested());
    EXPECT_TRUE(grandchild->isDestroyRequested());
    EXPECT_FALSE(sibling->isDestroyRequested());
    StepFrames(1);

    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(grandchild);
    EXPECT_TRUE(sibling);
    // The order between objects is left open here. The order within each object is checked by the
    // loop that follows.
    EXPECT_THAT(
        Only(hooks, {".OnDisable", ".OnDestroy"}),
        UnorderedElementsAre("Parent.OnDisable", "Parent.OnDestroy", "Child.OnDisable",
                             "Child.OnDestroy", "Grandchild.OnDisable", "Grandchild.OnDestroy"));
    // Each component is disabled before it is destroyed.
    for (const char* name : {"Parent", "Child", "Grandchild"}) {
        EXPECT_LT(IndexOf(hooks, std::string(name) + ".OnDisable"),
                  IndexOf(hooks, std::string(name) + ".OnDestroy"));
    }
    // Five Recorders were added and the sibling's is the one that remains, so the sleeping
    // object's component is gone too although it logged nothing.
    EXPECT_EQ(runtime->LiveComponentCount(), 1u);
}

TEST_F(DestroyTest, DestroyingAChildLeavesItsParentAndSiblings) {
    Handle<GameObject> parent, doomed, kept;
    LoadTestScene([&](Scene& scene) {
        GameObject& p = scene.CreateObject("Parent");
        doomed = p.CreateChild("Doomed");
        kept = p.CreateChild("Kept");
        parent = p;
    });
    GameObject::Destroy(*doomed);
    StepFrames(1);
    ASSERT_TRUE(parent);
    EXPECT_FALSE(doomed);
    EXPECT_EQ(parent->childCount(), 1u);
    // The kept child was created second, at index 1, and moves down to index 0 once the doomed one
    // is removed.
    EXPECT_EQ(parent->GetChild(0), kept.Get());
    EXPECT_EQ(parent->FindChild("Doomed"), nullptr);
}

TEST_F(DestroyTest, DestroyingInsideOnDestroyIsDoneInTheSameFrame) {
    Handle<GameObject> first, second, third;
    LoadTestScene([&](Scene& scene) {
        GameObject& a = scene.CreateObject("First");
        GameObject& b = scene.CreateObject("Second");
        GameObject& c = scene.CreateObject("Third");
        first = a;
        second = b;
        third = c;
        // The three objects form a chain: destroying First destroys Second from a hook, and that
        // destroys Third from a hook. The hooks refer to the test's local handles, which are
        // looked up when the hook runs, after all three have been set.
        AddRecorder(a, {}, [&](Recorder& r) {
            r.onDestroy = [&](Recorder& self) {
                GameObject::Destroy(self.gameObject());  // again, from its own OnDestroy
                GameObject::Destroy(*second);
            };
        });
        AddRecorder(b, {}, [&](Recorder& r) {
            r.onDestroy = [&](Recorder&) { GameObject::Destroy(*third); };
        });
        AddRecorder(c);
    });
    StepFrames(1);
    hooks.clear();
    GameObject::Destroy(*first);
    // A single frame has to finish the whole chain, so requests made during the teardown are not
    // put off to the next frame.
    StepFrames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(third);
    // First appears once although it was destroyed again from its own OnDestroy, and the order
    // follows the order of the requests.
    EXPECT_THAT(Only(hooks, {".OnDestroy"}),
                ElementsAre("First.OnDestroy", "Second.OnDestroy", "Third.OnDestroy"));
    EXPECT_TRUE(SceneManager::ActiveScene()->roots().empty());
}

TEST_F(DestroyTest, DestroyingTwiceRunsTheHooksOnce) {
    Handle<GameObject> target;
    Recorder* other = nullptr;
    LoadTestScene([&](Scene& scene) {
        target = scene.CreateObject("Target");
        AddRecorder(*target);
        other = &AddRecorder(scene.CreateObject("Other"));
    });
    StepFrames(1);
    hooks.clear();
    GameObject::Destroy(*target);
    GameObject::Destroy(*target);
    other->onLateUpdate = [&](Recorder& self) {
        // Without this the action would run again in the second frame and dereference a handle
        // whose target is gone by then.
        self.onLateUpdate = nullptr;
        GameObject::Destroy(*target);  // a third time, later in the frame
    };
    // The second frame gives a repeated request the chance to show up as a second pair of hooks.
    StepFrames(2);
    EXPECT_FALSE(target);
    EXPECT_THAT(Only(Of(hooks, "Target"), {".OnDisable", ".OnDestroy"}),
                ElementsAre("Target.OnDisable", "Target.OnDestroy"));
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObjectAndSiblings) {
    Handle<GameObject> object;
    Handle<Recorder> doomed, kept;
    LoadTestScene([&](Scene& scene) {
        object = scene.CreateObject("O");
        doomed = AddRecorder(*object, "Doomed");
        kept = AddRecorder(*object, "Kept");
    });
    StepFrames(1);
    hooks.clear();
    // Destroy is given a component here, so the object itself stays. The second call checks that a
    // repeated request is harmless for components too.
    GameObject::Destroy(*doomed);
    GameObject::Destroy(*doomed);
    StepFrames(1);
    EXPECT_TRUE(object);
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(kept);
    EXPECT_EQ(object->components().size(), 1u);
    // Both components are Recorders, so the lookup has to pass over the destroyed one, which was
    // added first, and reach the other.
    EXPECT_EQ(object->GetComponent<Recorder>(), kept.Get());
    EXPECT_THAT(Only(hooks, {".OnDisable", ".OnDestroy"}),
                ElementsAre("Doomed.OnDisable", "Doomed.OnDestroy"));
}

// GetComponent stops returning a component as soon as it is destroyed; the other lookups
// should agree with it for the rest of the frame.
TEST_F(DestroyTest, ADestroyedComponentIsHiddenFromEveryLookupAlike) {
    Handle<GameObject> object;
    Handle<Recorder> doomed;
    LoadTestScene([&](Scene& scene) {
        object = scene.CreateObject("O");
        doomed = AddRecorder(*object, "Doomed");
    });
    // No frame is stepped after this, so the lookups below are all made in the same frame as the
    // request.
    GameObject::Destroy(*doomed);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(object->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(object->GetComponentInParent<Recorder>(), nullptr);
    std::vector<Recorder*> found;
    object->GetComponentsInChildren(found);
    EXPECT_THAT(found, IsEmpty()) << "GetComponentsInChildren still lists a destroyed component";
}

TEST_F(DestroyTest, AnObjectThatNeverWokeIsDestroyedWithoutHooks) {
    Handle<GameObject> asleep;
    LoadTestScene([&](Scene& scene) {
        asleep = scene.CreateObject("Asleep");
        AddRecorder(*asleep);
        // Deactivating inside the build step comes before the scene wakes, so the component never
        // gets Awake and has nothing to undo.
        asleep->SetActive(false);
    });
    GameObject::Destroy(*asleep);
    StepFrames(1);
    EXPECT_FALSE(asleep);
    // The whole log is compared, not just the teardown hooks, so an Awake or OnEnable would fail
    // the test too.
    EXPECT_THAT(hooks, IsEmpty());
}

TEST_F(DestroyTest, AnInactiveObjectThatWokeOnceGetsOnDestroyButNoOnDisable) {
    Handle<GameObject> object;
    LoadTestScene([&](Scene& scene) {
        object = scene.CreateObject("O");
        AddRecorder(*object);
    });
    object->SetActive(false);
    // Drops what waking and deactivating have logged, so what is left comes from the destruction
    // alone. Compare the test above, where the object was switched off before it ever woke.
    hooks.clear();
    GameObject::Destroy(*object);
    StepFrames(1);
    EXPECT_THAT(hooks, ElementsAre("O.OnDestroy"));
}

TEST_F(DestroyTest, ObjectsMadeDuringTheirParentsTeardownGoWithIt) {
    Handle<GameObject> parent;
    Handle<GameObject> late;
    LoadTestScene([&](Scene& scene) {
        parent = scene.CreateObject("Parent");
        AddRecorder(*parent, {}, [&](Recorder& r) {
            r.onDestroy = [&](Recorder& self) {
                // The child is made while its parent is already being torn down, after the request
                // had marked the subtree, so the teardown has to pick it up separately.
                late = self.gameObject().CreateChild("Late");
                AddRecorder(*late);
            };
        });
    });
    StepFrames(1);
    GameObject::Destroy(*parent);
    StepFrames(1);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(late);
    // Zero means that neither the parent's Recorder nor the one added during the teardown was left
    // behind.
    EXPECT_EQ(runtime->LiveComponentCount(), 0u);
    // Whatever hooks the late child got, it got them in pairs.
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Late.OnEnable"),
              std::count(hooks.begin(), hooks.end(), "Late.OnDisable"));
}

TEST_F(DestroyTest, DestroyingAPersistentObjectRemovesItFromThePersistentScene) {
    Handle<GameObject> keeper;
    LoadTestScene([&](Scene& scene) { keeper = scene.CreateObject("Keeper"); });
    GameObject::KeepAcrossLoads(*keeper);
    // Makes sure the object really moved to the persistent scene. Otherwise the check for empty
    // roots at the end would pass without proving anything.
    ASSERT_EQ(keeper->scene(), &SceneManager::PersistentScene());
    GameObject::Destroy(*keeper);
    StepFrames(1);
    EXPECT_FALSE(keeper);
    EXPECT_TRUE(SceneManager::PersistentScene().roots().empty());
}

}  // namespace
}  // namespace lurno::test
