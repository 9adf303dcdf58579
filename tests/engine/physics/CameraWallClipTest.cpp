/*
 * Checks how far a camera is pulled in from its wanted place towards a pivot when something solid
 * stands between them. The tests build box colliders across that line, run a physics step and ask
 * CameraWallClip::Resolve where the camera may be. The pivot and the wanted place differ only in
 * z, so a hit shows up as a change in z alone.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CameraWallClip.h"

namespace lurno::test {
namespace {

using CameraWallClipTest = PhysicsTest;

constexpr glm::vec3 kPivot(0.0f, 1.0f, 0.0f);
constexpr glm::vec3 kWanted(0.0f, 1.0f, -6.0f);

// A 0.2 m thick panel across the line from the pivot to the camera, its near face at z = -3.
GameObject& Panel(const std::string& name) {
    // The centre at z = -3.1 plus half the thickness, 0.1, puts the near face at -3.
    GameObject& object = GameObject::Create(name);
    object.transform().SetPosition(glm::vec3(0.0f, 1.0f, -3.1f));
    object.AddComponent<BoxCollider>().size = glm::vec3(4.0f, 4.0f, 0.2f);
    return object;
}

// The panel stands in the same place in all rows; only its flag, tag, parent or body decides
// whether it counts.
TEST_F(CameraWallClipTest, OnlySolidCollidersThatAreNotLookedThroughPullTheCameraIn) {
    struct Row {
        const char* what;
        std::function<const Rigidbody*(GameObject& panel)> setUp;  // returns the followed body
        bool pulled;
    };
    const std::vector<Row> rows = {
        {"a wall", [](GameObject&) { return nullptr; }, true},
        {"a trigger volume",
         [](GameObject& panel) {
             panel.GetComponent<BoxCollider>()->isTrigger = true;
             return nullptr;
         },
         false},
        {"the avatar",
         [](GameObject& panel) {
             panel.SetTag("Player");
             return nullptr;
         },
         false},
        {"a limb of the avatar",
         [](GameObject& panel) {
             // The tag sits on the parent and the panel itself has none, so the check has to look
             // up the hierarchy.
             GameObject& avatar = GameObject::Create("Avatar");
             avatar.SetTag("Player");
             panel.SetParent(&avatar);
             return nullptr;
         },
         false},
        {"the followed car",
         [](GameObject& panel) {
             // Kinematic, so that gravity does not move the panel during the step.
             auto& body = panel.AddComponent<Rigidbody>();
             body.isKinematic = true;
             return &body;
         },
         false},
        {"another car",
         [](GameObject& panel) {
             // Differs from the row before only in returning null: a body is looked through
             // because it is the followed one, not because it is a body.
             panel.AddComponent<Rigidbody>().isKinematic = true;
             return nullptr;
         },
         true},
    };
    for (const Row& row : rows) {
        // Rows must not share a world, or the wall of the first row would still block the later
        // ones.
        Start();
        GameObject& panel = Panel("Panel");
        const Rigidbody* followed = row.setUp(panel);
        // Runs after setUp, so the step already sees the row's flags and parent.
        Steps(1);
        const glm::vec3 at = CameraWallClip::Resolve(kPivot, kWanted, followed);
        if (row.pulled) {
            // The sphere's centre stops one radius before the near face.
            EXPECT_NEAR(at.z, -3.0f + CameraWallClip::kRadius, 0.02f) << row.what;
            EXPECT_NEAR(at.x, 0.0f, 1e-4f) << row.what;
        } else {
            // Exact equality: an unblocked camera gets back the very position it asked for.
            EXPECT_EQ(at, kWanted) << row.what;
        }
    }
}

// The avatar's box spans z from -2.3 to -1.7 and is met first; the wall's near face is at -4.5 +
// 0.5 = -4. Taking just the first hit and then ignoring it would miss the wall.
TEST_F(CameraWallClipTest, AWallBehindTheAvatarStillStopsTheCamera) {
    GameObject& avatar = GameObject::Create("Avatar");
    avatar.SetTag("Player");
    avatar.transform().SetPosition(glm::vec3(0.0f, 1.0f, -2.0f));
    avatar.AddComponent<BoxCollider>().size = glm::vec3(0.6f, 1.8f, 0.6f);
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().SetPosition(glm::vec3(0.0f, 1.0f, -4.5f));
    wall.AddComponent<BoxCollider>().size = glm::vec3(4.0f, 4.0f, 1.0f);
    Steps(1);
    const glm::vec3 at = CameraWallClip::Resolve(kPivot, kWanted, nullptr);
    EXPECT_NEAR(at.z, -4.0f + CameraWallClip::kRadius, 0.02f);
}

TEST_F(CameraWallClipTest, ACameraOnThePivotOrWithNothingAroundStaysWhereItWants) {
    EXPECT_EQ(CameraWallClip::Resolve(kPivot, kWanted, nullptr), kWanted);
    Panel("Panel");
    Steps(1);
    // Pivot and wanted place coincide, so there is no direction to sweep along; normalising the
    // zero vector would give NaN.
    EXPECT_EQ(CameraWallClip::Resolve(kPivot, kPivot, nullptr), kPivot);
}

}  // namespace
}  // namespace lurno::test
