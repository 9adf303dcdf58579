#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "BikeFixture.h"

#include "content/characters/AvatarBones.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"

namespace lurno::test {
namespace {

// The avatar of the maps, rag-doll built, standing `up` metres above the ground.
class RagdollTest : public BikeTest {
public:
    Ragdoll& Thrown(glm::vec3 velocity, float up = 1.2f) {
        GameObject& avatar = Avatar::Build(*SceneManager::ActiveScene(), "MainMale_Free",
                                           glm::vec3(0.0f, up, 0.0f), 0.0f);
        avatar.GetComponent<CharacterController>()->SetEnabled(false);
        auto& ragdoll = avatar.AddComponent<Ragdoll>();
        EXPECT_TRUE(ragdoll.Build());
        Steps(2);
        avatar.GetComponent<Animator>()->SetEnabled(false);
        ragdoll.SetRagdoll(true, velocity);
        return ragdoll;
    }
};

// The shin's turn about the knee's axis from the thigh, degrees, positive folding back.
float KneeBend(const Ragdoll& ragdoll, Ragdoll::Part thigh, Ragdoll::Part shin) {
    const Transform& upper = ragdoll.body(thigh)->transform();
    const Transform& lower = ragdoll.body(shin)->transform();
    const glm::vec3 down = upper.InverseTransformDirection(-lower.up());
    return glm::degrees(std::atan2(-down.z, -down.y));
}

TEST_F(RagdollTest, ItsPartsAreTheMajorBonesWhatEverElseTheSkeletonHolds) {
    GameObject& avatar =
        Avatar::Build(*SceneManager::ActiveScene(), "MainMale_Free", glm::vec3(0.0f), 0.0f);
    // A finger bone added later (the wardrobe adds such) takes no part.
    GameObject* hand = avatar.FindPath(AvatarBones::kRight.hand);
    ASSERT_NE(hand, nullptr);
    hand->CreateChild("Ring");
    auto& ragdoll = avatar.AddComponent<Ragdoll>();
    ASSERT_TRUE(ragdoll.Build());
    EXPECT_EQ(ragdoll.body(Ragdoll::Hips)->gameObject().name(), "Hips");
    EXPECT_EQ(ragdoll.body(Ragdoll::Head)->gameObject().name(), "Head");
    EXPECT_EQ(ragdoll.body(Ragdoll::RightLowerArm)->gameObject().name(), "LowerArm.R");
    EXPECT_EQ(hand->GetComponent<Rigidbody>(), nullptr);
    // Dormant: the bodies are not simulated until it is switched on.
    EXPECT_FALSE(ragdoll.body(Ragdoll::Hips)->enabled());
    float mass = 0.0f;
    for (int part = 0; part < Ragdoll::kPartCount; ++part) {
        mass += ragdoll.body(static_cast<Ragdoll::Part>(part))->mass;
    }
    EXPECT_NEAR(mass, ragdoll.totalMass, 0.5f);
}

TEST_F(RagdollTest, ThrownAtSpeedItKeepsItsLimitsNeverSinksAndComesToRestWithinFiveSeconds) {
    Ragdoll& ragdoll = Thrown(glm::vec3(0.0f, 4.0f, 16.0f), 1.5f);
    float restedAt = -1.0f;
    float lowest = 10.0f;
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        for (int part = 0; part < Ragdoll::kPartCount; ++part) {
            const Rigidbody& body = *ragdoll.body(static_cast<Ragdoll::Part>(part));
            lowest = std::min(lowest, body.worldCenterOfMass().y);
        }
        // Knees fold only backwards and not much past their 130 degrees, give for the blow of
        // landing at speed.
        for (const auto& [thigh, shin] :
             {std::pair{Ragdoll::LeftUpperLeg, Ragdoll::LeftLowerLeg},
              std::pair{Ragdoll::RightUpperLeg, Ragdoll::RightLowerLeg}}) {
            const float bend = KneeBend(ragdoll, thigh, shin);
            EXPECT_GT(bend, -25.0f) << "step " << i;
            EXPECT_LT(bend, 150.0f) << "step " << i;
        }
        // Every joint holds its two parts together (a few centimetres at the blow).
        for (int part = 1; part < Ragdoll::kPartCount; ++part) {
            const Joint& joint = *ragdoll.joint(static_cast<Ragdoll::Part>(part));
            EXPECT_LT(glm::distance(joint.OwnAnchorPosition(), joint.ConnectedAnchorPosition()),
                      0.15f)
                << joint.gameObject().name() << " step " << i;
        }
        if (restedAt < 0.0f && i > 20 && ragdoll.AtRest()) {
            restedAt = static_cast<float>(i) * kStep;
        }
    }
    // Nothing through the ground: every part's centre stays above it.
    EXPECT_GT(lowest, 0.0f);
    ASSERT_GE(restedAt, 0.0f) << "still moving after 6 s";
    EXPECT_LE(restedAt, 5.0f);
    // At rest it lies on the ground, a long way from where it was thrown.
    EXPECT_LT(ragdoll.body(Ragdoll::Hips)->position().y, 0.5f);
    EXPECT_GT(ragdoll.body(Ragdoll::Hips)->position().z, 5.0f);
}

TEST_F(RagdollTest, SwitchedOffItHandsTheBonesBackToTheAnimation) {
    Ragdoll& ragdoll = Thrown(glm::vec3(0.0f, 0.0f, 5.0f));
    Seconds(1.0f);
    ragdoll.SetRagdoll(false);
    auto* animator = ragdoll.gameObject().GetComponent<Animator>();
    animator->SetEnabled(true);
    Seconds(0.2f);
    EXPECT_FALSE(ragdoll.body(Ragdoll::Hips)->enabled());
    // The animation poses the hips above the avatar's feet again.
    const glm::vec3 hips = ragdoll.hips()->transform().localPosition();
    EXPECT_NEAR(hips.x, 0.0f, 0.05f);
    EXPECT_NEAR(hips.y, AvatarBones::kHipsRest.y, 0.15f);
}

}  // namespace
}  // namespace lurno::test
