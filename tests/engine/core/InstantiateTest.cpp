// Instantiate: deep copies of templates with their components, fields and handles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/ui/Button.h"

namespace lurno::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A component with plain fields and handles, some into its own template and one outside it.
class Spawner : public Component {
    LURNO_COMPONENT(Spawner)
    int count = 0;
    float speed = 0.0f;
    std::string label;
    std::vector<int> route;
    Handle<GameObject> wheel;   // inside the template
    Handle<GameObject> self;    // the template root itself
    Handle<Recorder> recorder;  // a component inside the template
    Handle<GameObject> world;   // outside the template: must stay as it is
    // Counts calls of RemapReferences. The count is copied with the other fields, so a template at
    // 0 gives a clone at 1 after one call.
    int remaps = 0;

protected:
    // Runs on the clone, whose fields still hold the template's handles after the copy. The map
    // exchanges a handle whose target was cloned and leaves others alone, which is why world can
    // go through it as well. A handle left out here would keep pointing into the template.
    void RemapReferences(const CloneMap& map) override {
        map.Remap(wheel);
        map.Remap(self);
        map.Remap(recorder);
        map.Remap(world);
        ++remaps;
    }
};

// Car            (template, Spawner + Recorder, tag Vehicle)
//   Body         (Recorder)
//     Wheel      (Recorder disabled)
//   Light        (inactive)
class InstantiateTest : public CoreTest {
protected:
    // Builds the scene that the tests clone from. It reads templateActive, so a test that wants a
    // live template must set that field first and run this again.
    void SetUp() override {
        CoreTest::SetUp();
        LoadTestScene([this](Scene& scene) {
            GameObject& world = scene.CreateObject("World");
            GameObject& car = scene.CreateObject("Car");
            car.SetTag("Vehicle");
            car.transform().SetLocalPosition({1, 2, 3});
            GameObject& body = car.CreateChild("Body");
            // Under a Car at (1, 2, 3) with no rotation or scale, this local offset puts Body at
            // world (1, 3, 3), which the pose test relies on.
            body.transform().SetLocalPosition({0, 1, 0});
            GameObject& wheel = body.CreateChild("Wheel");
            wheel.transform().SetLocalScale(glm::vec3(0.5f));
            car.CreateChild("Light").SetActive(false);
            Spawner& spawner = car.AddComponent<Spawner>();
            spawner.count = 7;
            spawner.speed = 2.5f;
            spawner.label = "fast";
            spawner.route = {1, 2, 3};
            spawner.wheel = wheel;
            spawner.self = car;
            spawner.world = world;
            // The recorder sits on Body while the handle sits on Car, so remapping has to find the
            // matching component on another object of the clone.
            spawner.recorder = AddRecorder(body, "BodyRecorder");
            AddRecorder(car, "CarRecorder");
            AddRecorder(wheel, "WheelRecorder").SetEnabled(false);
            // Set last, once the whole tree is built. Components do not wake inside the load
            // callback, so an inactive template is expected to keep awakes at 0.
            car.SetActive(templateActive);
            template_ = car;
            world_ = world;
        });
        // An active template logs hooks while the scene loads. Dropping them lets a test compare
        // the log with just what it caused itself.
        hooks.clear();
    }

    bool templateActive = false;
    Handle<GameObject> template_;
    Handle<GameObject> world_;
};

TEST_F(InstantiateTest, TheCloneIsADeepCopyWithItsOwnComponentsAndFields) {
    const GameObject& original = *template_;
    GameObject& clone = GameObject::Instantiate(original);

    EXPECT_EQ(clone.name(), "Car(Clone)");
    EXPECT_EQ(clone.tag(), "Vehicle");
    EXPECT_EQ(clone.parent(), nullptr);
    EXPECT_EQ(clone.scene(), SceneManager::ActiveScene());
    // A clone made without a parent becomes the last root: World, Car, then Car(Clone).
    EXPECT_EQ(SceneManager::ActiveScene()->roots().back().get(), &clone);
    ASSERT_EQ(clone.childCount(), 2u);
    EXPECT_EQ(clone.GetChild(0)->name(), "Body");  // only the root is renamed
    EXPECT_EQ(clone.GetChild(1)->name(), "Light");
    EXPECT_FALSE(clone.GetChild(1)->activeSelf());
    ASSERT_NE(clone.FindPath("Body/Wheel"), nullptr);
    // Both lookups succeed, so different addresses show that the nested objects were copied too,
    // not shared with the template.
    EXPECT_NE(clone.FindPath("Body/Wheel"), original.FindPath("Body/Wheel"));
    EXPECT_EQ(clone.GetChild(0)->parent(), &clone);
    EXPECT_EQ(clone.FindPath("Body/Wheel")->scene(), clone.scene());

    auto* spawner = clone.GetComponent<Spawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_NE(spawner, original.GetComponent<Spawner>());
    EXPECT_EQ(&spawner->gameObject(), &clone);
    EXPECT_EQ(spawner->count, 7);
    EXPECT_EQ(spawner->speed, 2.5f);
    EXPECT_EQ(spawner->label, "fast");
    EXPECT_THAT(spawner->route, ElementsAre(1, 2, 3));
    EXPECT_EQ(clone.components().size(), original.components().size());
    // Compares by index, because the copy must keep the component order as well as the set of
    // types. The size check above keeps the second index in range.
    for (size_t i = 0; i < clone.components().size(); ++i) {
        EXPECT_EQ(clone.components()[i]->TypeName(), original.components()[i]->TypeName());
    }
    // Enabled flags come along.
    EXPECT_FALSE(clone.FindPath("Body/Wheel")->GetComponent<Recorder>()->enabled());
    EXPECT_TRUE(clone.GetComponent<Recorder>()->enabled());
    // Local poses come along.
    EXPECT_EQ(clone.FindPath("Body")->transform().localPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(clone.FindPath("Body/Wheel")->transform().localScale(), glm::vec3(0.5f));
}

TEST_F(InstantiateTest, HandlesIntoTheTemplateAreRemappedToTheClone) {
    GameObject& clone = GameObject::Instantiate(*template_);
    const auto& spawner = *clone.GetComponent<Spawner>();
    // One call per cloned component, however many handles it remaps: four handles here, one call.
    EXPECT_EQ(spawner.remaps, 1);
    EXPECT_EQ(spawner.wheel.Get(), clone.FindPath("Body/Wheel"));
    EXPECT_EQ(spawner.self.Get(), &clone);
    EXPECT_EQ(spawner.recorder.Get(), clone.FindPath("Body")->GetComponent<Recorder>());
    EXPECT_EQ(spawner.world.Get(), world_.Get());  // outside the template: unchanged

    // The template's own handles are untouched.
    const auto& original = *template_->GetComponent<Spawner>();
    // Remapping runs on the copy, so the template's counter never moves.
    EXPECT_EQ(original.remaps, 0);
    EXPECT_EQ(original.wheel.Get(), template_->FindPath("Body/Wheel"));
    EXPECT_EQ(original.self.Get(), template_.Get());
    EXPECT_EQ(original.recorder.Get(), template_->FindPath("Body")->GetComponent<Recorder>());
}

TEST_F(InstantiateTest, TheCloneOfAnInactiveTemplateStaysInactiveAndAsleep) {
    GameObject& clone = GameObject::Instantiate(*template_);
    EXPECT_FALSE(clone.activeSelf());
    EXPECT_FALSE(clone.activeInHierarchy());
    // Three frames pass to show that an inactive clone gets neither wake hooks nor a delayed Start
    // or Update.
    StepFrames(3);
    EXPECT_THAT(hooks, IsEmpty());

    // Activation wakes the tree at once, parent before child, with OnEnable straight after Awake
    // on the same component. WheelRecorder is disabled, so it gets Awake but no OnEnable.
    clone.SetActive(true);
    EXPECT_THAT(hooks,
                ElementsAre("CarRecorder.Awake", "CarRecorder.OnEnable", "BodyRecorder.Awake",
                            "BodyRecorder.OnEnable", "WheelRecorder.Awake"));
    // Start waits for the next frame and skips the disabled WheelRecorder.
    StepFrames(1);
    EXPECT_THAT(Only(hooks, {".Start"}), ElementsAre("CarRecorder.Start", "BodyRecorder.Start"));
    // The template never woke.
    EXPECT_EQ(template_->GetComponent<Recorder>()->awakes, 0);
    EXPECT_FALSE(template_->activeSelf());
}

TEST_F(InstantiateTest, TheCloneOfALiveObjectGetsItsOwnHooksAndTheOriginalNone) {
    // The fixture has already run SetUp with an inactive template. It is torn down and set up
    // again so the flag takes effect, and the fixture's own final TearDown then matches this
    // second SetUp.
    TearDown();
    templateActive = true;
    SetUp();  // the same scene, with the template active
    StepFrames(2);
    Recorder& originalRecorder = *template_->GetComponent<Recorder>();
    const int originalAwakes = originalRecorder.awakes;
    const int originalStarts = originalRecorder.starts;
    ASSERT_EQ(originalAwakes, 1);
    // The clone logs under the same labels as the original. Clearing here means the counts of 1
    // further down belong to the clone, and a repeated hook on the original would make them 2.
    hooks.clear();

    GameObject& clone = GameObject::Instantiate(*template_);
    Recorder& cloneRecorder = *clone.GetComponent<Recorder>();
    // The clone of an active object wakes inside Instantiate itself, while Start and Update are
    // left for the next frame.
    EXPECT_EQ(cloneRecorder.awakes, 1);
    EXPECT_EQ(cloneRecorder.enables, 1);
    EXPECT_EQ(cloneRecorder.starts, 0);
    EXPECT_EQ(cloneRecorder.updates, 0);
    StepFrames(1);
    EXPECT_EQ(cloneRecorder.starts, 1);
    EXPECT_EQ(originalRecorder.awakes, originalAwakes);
    EXPECT_EQ(originalRecorder.starts, originalStarts);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "CarRecorder.Awake"), 1);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "CarRecorder.Start"), 1);
    // Destroying the clone leaves the original live.
    GameObject::Destroy(clone);
    StepFrames(1);
    EXPECT_TRUE(originalRecorder.isActiveAndEnabled());
    EXPECT_EQ(originalRecorder.destroys, 0);
}

TEST_F(InstantiateTest, ARootCloneTakesTheWorldPoseAndAChildCloneKeepsTheLocalPose) {
    GameObject& holder = GameObject::Create("Holder");
    holder.transform().SetLocalPosition({100, 0, 0});
    // The quarter turn about y makes a kept local pose differ from a kept world pose in rotation,
    // not just in position.
    holder.transform().SetLocalEulerAngles({0, 90, 0});
    GameObject& body = *template_->FindChild("Body");  // world (1, 3, 3)

    GameObject& root = GameObject::Instantiate(body);
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(root.name(), "Body(Clone)");
    // Without a parent, the clone's local pose has to take over the world pose: Car (1, 2, 3) plus
    // Body (0, 1, 0) gives (1, 3, 3). The tolerance allows for rounding in the matrix work.
    EXPECT_LT(glm::length(root.transform().position() - glm::vec3(1, 3, 3)), 1e-4f);
    EXPECT_EQ(root.childCount(), 1u);

    GameObject& child = GameObject::Instantiate(body, &holder);
    EXPECT_EQ(child.parent(), &holder);
    EXPECT_EQ(holder.GetChild(0), &child);
    EXPECT_EQ(child.transform().localPosition(), glm::vec3(0, 1, 0));
    // The local offset (0, 1, 0) lies on the axis of the holder's turn, so the rotation leaves it
    // alone and the world position is (100, 0, 0) + (0, 1, 0).
    EXPECT_LT(glm::length(child.transform().position() - glm::vec3(100, 1, 0)), 1e-4f);
}

TEST_F(InstantiateTest, TheOriginalIsUntouched) {
    GameObject& clone = GameObject::Instantiate(*template_);
    // Changes a plain field, a container, the name, the hierarchy and the transform, so state
    // shared with the template in one of these would show up below.
    clone.GetComponent<Spawner>()->count = 99;
    clone.GetComponent<Spawner>()->route.push_back(4);
    clone.SetName("Renamed");
    clone.FindChild("Body")->CreateChild("Extra");
    clone.transform().SetLocalPosition({9, 9, 9});

    EXPECT_EQ(template_->name(), "Car");
    EXPECT_EQ(template_->GetComponent<Spawner>()->count, 7);
    EXPECT_THAT(template_->GetComponent<Spawner>()->route, ElementsAre(1, 2, 3));
    EXPECT_EQ(template_->FindChild("Body")->childCount(), 1u);
    EXPECT_EQ(template_->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(template_->activeSelf());
    EXPECT_EQ(template_->GetComponent<Recorder>()->awakes, 0);
}

TEST_F(InstantiateTest, ClonesMadeFromAnUpdateWakeAtOnce) {
    Recorder& spawnerHost = AddRecorder(GameObject::Create("Host"), "Host");
    std::vector<Handle<GameObject>> made;
    // Creates objects while the frame's updates are running, so the engine must cope with new
    // components appearing during that pass.
    spawnerHost.onUpdate = [&](Recorder&) {
        GameObject& clone = GameObject::Instantiate(*template_);
        // The clone comes from an inactive template and is inactive too. This call is what wakes
        // it, in the middle of the update.
        clone.SetActive(true);
        made.emplace_back(clone);
    };
    StepFrames(3);
    // The lambda refers to the local list made, so it is removed before another frame could call
    // it and add more clones.
    spawnerHost.onUpdate = nullptr;
    ASSERT_EQ(made.size(), 3u);
    for (const auto& clone : made) {
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->GetComponent<Recorder>()->awakes, 1);
    }
    EXPECT_EQ(made[0]->GetComponent<Recorder>()->starts, 1);
    // The first clone is made during frame 1 and misses that frame's update, so over three frames
    // it gets the updates of frames 2 and 3.
    EXPECT_EQ(made[0]->GetComponent<Recorder>()->updates, 2);
}

TEST_F(InstantiateTest, AButtonsClickHandlersAreCopiedWithIt) {
    GameObject& original = GameObject::Create("PlayButton");
    Button& button = original.AddComponent<Button>();
    int clicks = 0;
    // The listener holds a reference to clicks. Its copy in the clone therefore raises the same
    // counter, which is how the test sees that the copied handler works.
    button.onClick.AddListener([&clicks] { ++clicks; });
    button.interactable = false;

    GameObject& clone = GameObject::Instantiate(original);
    Button& copy = *clone.GetComponent<Button>();
    EXPECT_NE(&copy, &button);
    EXPECT_EQ(copy.onClick.Count(), 1u);
    EXPECT_FALSE(copy.interactable);
    copy.onClick.Invoke();
    EXPECT_EQ(clicks, 1);
    // The lists are separate afterwards.
    copy.onClick.RemoveAllListeners();
    // Clearing the clone's list must leave the original's one listener in place, so the copy
    // cannot share storage with it.
    EXPECT_EQ(button.onClick.Count(), 1u);
}

}  // namespace
}  // namespace lurno::test
