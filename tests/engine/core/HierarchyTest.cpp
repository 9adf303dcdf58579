// Finding objects: by name and tag over scenes, and FindChild / FindPath / FindDeepChild.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace lurno::test {
namespace {

using ::testing::ElementsAre;

// Root                       tag Player
//   A
//     Target     (deeper, earlier in depth-first order)
//     Twin
//   Target     (direct child, later)            tag Marker
//   B
//     C
//       Deep     (depth 3, found first depth-first)
//   D
//     Deep     (depth 2, but D comes after B)
//   Hidden     (inactive)
//     Secret                                    tag Marker
//   Panel
//     Buttons
//       Start
//       Quit                                    tag Marker
// Second                     (another root)
//   Twin
class HierarchyTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        LoadTestScene([this](Scene& scene) {
            GameObject& root = scene.CreateObject("Root");
            root.SetTag("Player");
            GameObject& a = root.CreateChild("A");
            a.CreateChild("Target");
            a.CreateChild("Twin");
            root.CreateChild("Target").SetTag("Marker");
            root.CreateChild("B").CreateChild("C").CreateChild("Deep");
            root.CreateChild("D").CreateChild("Deep");
            GameObject& hidden = root.CreateChild("Hidden");
            hidden.CreateChild("Secret").SetTag("Marker");
            hidden.SetActive(false);
            GameObject& panel = root.CreateChild("Panel");
            GameObject& buttons = panel.CreateChild("Buttons");
            buttons.CreateChild("Start");
            buttons.CreateChild("Quit").SetTag("Marker");
            scene.CreateObject("Second").CreateChild("Twin");
        });
        root_ = SceneManager::ActiveScene()->roots().front().get();
    }

    GameObject* root_ = nullptr;
};

TEST_F(HierarchyTest, FindChildSeesDirectChildrenOnly) {
    EXPECT_EQ(PathOf(root_->FindChild("A")), "Root/A");
    EXPECT_EQ(PathOf(root_->FindChild("Target")), "Root/Target");
    EXPECT_EQ(PathOf(root_->FindChild("Hidden")), "Root/Hidden");  // inactive ones count
    EXPECT_EQ(root_->FindChild("Deep"), nullptr);
    EXPECT_EQ(root_->FindChild("Root"), nullptr);
    EXPECT_EQ(root_->FindChild(""), nullptr);
}

TEST_F(HierarchyTest, FindPathFollowsNamesDownTheTree) {
    struct Row {
        const char* path;
        const char* expected;
    };
    for (const Row& row : {
             Row{"Panel/Buttons/Start", "Root/Panel/Buttons/Start"},
             Row{"Panel/Buttons", "Root/Panel/Buttons"},
             Row{"A/Target", "Root/A/Target"},
             Row{"B/C/Deep", "Root/B/C/Deep"},
             Row{"Hidden/Secret", "Root/Hidden/Secret"},
             Row{"Panel/Start", "(null)"},
             Row{"Panel/Buttons/Missing", "(null)"},
             Row{"Missing/Buttons/Start", "(null)"},
             Row{"Buttons/Start", "(null)"},
         }) {
        EXPECT_EQ(PathOf(root_->FindPath(row.path)), row.expected) << row.path;
    }
}

TEST_F(HierarchyTest, FindDeepChildPrefersADirectChildThenSearchesDepthFirstInChildOrder) {
    struct Row {
        const char* name;
        const char* expected;
    };
    for (const Row& row : {
             // A direct child wins over Root/A/Target, which comes earlier depth first.
             Row{"Target", "Root/Target"},
             // No direct child: depth first in child order, so B's depth-3 match beats D's.
             Row{"Deep", "Root/B/C/Deep"}, Row{"Start", "Root/Panel/Buttons/Start"},
             Row{"Twin", "Root/A/Twin"},
             Row{"Secret", "Root/Hidden/Secret"},              // inactive branches are searched
             Row{"Nothing", "(null)"}, Row{"Root", "(null)"},  // never the object itself
         }) {
        EXPECT_EQ(PathOf(root_->FindDeepChild(row.name)), row.expected) << row.name;
    }
    // The same rule applies at every level: inside Panel, "Buttons" is direct.
    EXPECT_EQ(PathOf(root_->FindChild("Panel")->FindDeepChild("Quit")), "Root/Panel/Buttons/Quit");
}

TEST_F(HierarchyTest, SceneFindIsHierarchyOrderAndSkipsInactiveUnlessAsked) {
    const Scene& scene = *SceneManager::ActiveScene();
    struct Row {
        const char* name;
        bool includeInactive;
        const char* expected;
    };
    for (const Row& row : {
             Row{"Target", false, "Root/A/Target"},  // first in hierarchy order
             Row{"Deep", false, "Root/B/C/Deep"},
             Row{"Twin", false, "Root/A/Twin"},  // Root's tree before Second's
             Row{"Second", false, "Second"},
             Row{"Hidden", false, "(null)"},
             Row{"Secret", false, "(null)"},  // active itself, but under an inactive parent
             Row{"Hidden", true, "Root/Hidden"},
             Row{"Secret", true, "Root/Hidden/Secret"},
             Row{"Nothing", true, "(null)"},
         }) {
        EXPECT_EQ(PathOf(scene.Find(row.name, row.includeInactive)), row.expected)
            << row.name << " includeInactive=" << row.includeInactive;
    }
}

TEST_F(HierarchyTest, SceneManagerFindSeesActiveObjectsOfTheActiveSceneThenThePersistentOne) {
    EXPECT_EQ(PathOf(SceneManager::Find("Start")), "Root/Panel/Buttons/Start");
    EXPECT_EQ(SceneManager::Find("Secret"), nullptr);
    EXPECT_EQ(SceneManager::Find("Hidden"), nullptr);

    GameObject& keeper = GameObject::Create("Keeper");
    keeper.CreateChild("Start");  // same name as one in the active scene
    GameObject::KeepAcrossLoads(keeper);
    EXPECT_EQ(PathOf(SceneManager::Find("Start")), "Root/Panel/Buttons/Start");
    EXPECT_EQ(PathOf(SceneManager::Find("Keeper")), "Keeper");
    EXPECT_EQ(SceneManager::Find("Keeper")->scene(), &SceneManager::PersistentScene());
    keeper.SetActive(false);
    EXPECT_EQ(SceneManager::Find("Keeper"), nullptr);
}

TEST_F(HierarchyTest, FindWithTagAndFindAllWithTagSkipInactiveObjects) {
    EXPECT_EQ(PathOf(SceneManager::FindWithTag("Player")), "Root");
    EXPECT_EQ(PathOf(SceneManager::FindWithTag("Marker")), "Root/Target");
    EXPECT_EQ(SceneManager::FindWithTag("Nobody"), nullptr);
    std::vector<std::string> paths;
    for (GameObject* found : SceneManager::FindAllWithTag("Marker")) {
        paths.push_back(PathOf(found));
    }
    EXPECT_THAT(paths, ElementsAre("Root/Target", "Root/Panel/Buttons/Quit"));

    root_->FindChild("Target")->SetActive(false);
    EXPECT_EQ(PathOf(SceneManager::FindWithTag("Marker")), "Root/Panel/Buttons/Quit");
    EXPECT_TRUE(root_->CompareTag("Player"));
    EXPECT_EQ(GameObject::Create("Fresh").tag(), "Untagged");
}

TEST_F(HierarchyTest, ChildrenKeepTheirOrderAndSiblingIndex) {
    EXPECT_EQ(root_->childCount(), 6u);
    EXPECT_EQ(root_->GetChild(0)->name(), "A");
    EXPECT_EQ(root_->GetChild(5)->name(), "Panel");
    EXPECT_EQ(root_->GetChild(6), nullptr);
    EXPECT_EQ(root_->FindChild("D")->siblingIndex(), 3u);
    EXPECT_EQ(root_->siblingIndex(), 0u);
    EXPECT_EQ(SceneManager::ActiveScene()->Find("Second")->siblingIndex(), 1u);
    std::vector<std::string> visited;
    root_->FindChild("Panel")->ForEachDescendant(
        [&](GameObject& object) { visited.push_back(object.name()); });
    EXPECT_THAT(visited, ElementsAre("Panel", "Buttons", "Start", "Quit"));
}

}  // namespace
}  // namespace lurno::test
