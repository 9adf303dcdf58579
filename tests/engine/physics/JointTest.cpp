#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "PhysicsFixture.h"

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

namespace lurno::test {
namespace {

using JointTest = PhysicsTest;

// Degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    const float w = std::min(1.0f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.0f * std::acos(w));
}

// A 1 m bar hanging below a fixed anchor at (0, 5, 0), hinged about x at its top.
HingeJoint& Pendulum(Rigidbody& bar) {
    auto& hinge = bar.gameObject().AddComponent<HingeJoint>();
    hinge.anchor = glm::vec3(0.0f, 0.5f, 0.0f);
    hinge.axis = glm::vec3(1.0f, 0.0f, 0.0f);
    return hinge;
}

TEST_F(JointTest, AHingeKeepsItsPivotAndItsLimits) {
    struct Case {
        bool limited;
        float maxSwing;  // degrees the bar may reach from hanging straight down
    };
    for (const Case c : {Case{false, 180.0f}, Case{true, 30.0f}}) {
        Start();
        Rigidbody& bar = Box("Bar", glm::vec3(0.0f, 4.5f, 0.0f), glm::vec3(0.1f, 1.0f, 0.1f), 2.0f);
        bar.maxAngularVelocity = 50.0f;
        HingeJoint& hinge = Pendulum(bar);
        hinge.useLimits = c.limited;
        hinge.minAngle = -30.0f;
        hinge.maxAngle = 30.0f;
        Steps(1);
        ASSERT_TRUE(hinge.isActive());
        // Kicked sideways about the hinge hard enough to swing up past level.
        bar.SetVelocity(glm::vec3(0.0f, 0.0f, 7.0f));
        float widest = 0.0f;
        for (int i = 0; i < 150; ++i) {
            Steps(1);
            widest = std::max(widest, std::abs(hinge.angle()));
            EXPECT_LT(glm::distance(hinge.OwnAnchorPosition(), glm::vec3(0, 5, 0)), 0.06f);
            // Only about the hinge axis: the bar stays in its plane.
            EXPECT_NEAR(bar.position().x, 0.0f, 0.01f);
        }
        if (c.limited) {
            // The limit gives a little as the bar strikes it at speed.
            EXPECT_LE(widest, c.maxSwing + 6.0f);
            EXPECT_GE(widest, c.maxSwing - 3.0f);
        } else {
            EXPECT_GT(widest, 80.0f);
        }
    }
}

TEST_F(JointTest, ACharacterJointHoldsItsConeAndTwist) {
    GameObject& torso = GameObject::Create("Torso");
    torso.transform().SetPosition(glm::vec3(0.0f, 5.0f, 0.0f));
    auto& torsoBox = torso.AddComponent<BoxCollider>();
    torsoBox.size = glm::vec3(0.4f, 0.6f, 0.3f);
    auto& torsoBody = torso.AddComponent<Rigidbody>();
    torsoBody.isKinematic = true;

    Rigidbody& arm = Box("Arm", glm::vec3(0.0f, 4.3f, 0.0f), glm::vec3(0.1f, 0.6f, 0.1f), 3.0f);
    arm.maxAngularVelocity = 50.0f;
    auto& joint = arm.gameObject().AddComponent<CharacterJoint>();
    joint.connectedBody = Handle<Rigidbody>(torsoBody);
    joint.anchor = glm::vec3(0.0f, 0.3f, 0.0f);
    joint.axis = glm::vec3(0.0f, -1.0f, 0.0f);  // twist along the arm
    joint.secondaryAxis = glm::vec3(1.0f, 0.0f, 0.0f);
    joint.swingLimit1 = 40.0f;
    joint.swingLimit2 = 40.0f;
    joint.twistLimit = 15.0f;
    Steps(1);
    ASSERT_TRUE(joint.isActive());

    // Flung sideways and spun about its length.
    arm.SetVelocity(glm::vec3(6.0f, 0.0f, 4.0f));
    arm.SetAngularVelocity(glm::vec3(0.0f, 6.0f, 0.0f));
    float widestSwing = 0.0f;
    float widestTwist = 0.0f;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        const glm::quat own = joint.OwnFrameRotation();
        const glm::quat rest = joint.ConnectedFrameRotation();
        const glm::vec3 along = own * glm::vec3(1, 0, 0);
        const glm::vec3 restAlong = rest * glm::vec3(1, 0, 0);
        const float swing =
            glm::degrees(std::acos(std::clamp(glm::dot(along, restAlong), -1.0f, 1.0f)));
        // The twist: what is left once the swing is taken out.
        const glm::quat swingTurn = glm::quat(restAlong, along);
        const float twist = AngleBetween(swingTurn * rest, own);
        widestSwing = std::max(widestSwing, swing);
        widestTwist = std::max(widestTwist, twist);
        EXPECT_LT(glm::distance(joint.OwnAnchorPosition(), joint.ConnectedAnchorPosition()), 0.04f);
    }
    EXPECT_GT(widestSwing, 25.0f);  // it did swing out
    EXPECT_LE(widestSwing, 40.0f * std::sqrt(2.0f) + 3.0f);
    EXPECT_LE(widestTwist, 15.0f + 4.0f);
}

TEST_F(JointTest, AFixedJointWeldsTwoBodiesThatFallTogether) {
    Ground();
    Rigidbody& lower = Box("Lower", glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(1.0f), 5.0f);
    Rigidbody& upper = Box("Upper", glm::vec3(0.6f, 4.0f, 0.0f), glm::vec3(0.5f), 1.0f);
    auto& weld = upper.gameObject().AddComponent<FixedJoint>();
    weld.connectedBody = Handle<Rigidbody>(lower);
    Steps(1);
    const glm::vec3 offset = upper.transform().InverseTransformPoint(lower.transform().position());
    Seconds(3.0f);
    EXPECT_LT(glm::distance(upper.transform().InverseTransformPoint(lower.transform().position()),
                            offset),
              0.03f);
    // Landed, tipped over by the heavy offset top or not, but never through the ground.
    EXPECT_GT(lower.position().y, 0.2f);
}

TEST_F(JointTest, JointsActOnlyWhileOneOfTheirBodiesIsDynamic) {
    Rigidbody& anchor = Box("Anchor", glm::vec3(0.0f, 5.0f, 0.0f));
    anchor.isKinematic = true;
    Rigidbody& bob = Box("Bob", glm::vec3(0.0f, 3.5f, 0.0f), glm::vec3(0.5f));
    bob.isKinematic = true;
    auto& hinge = bob.gameObject().AddComponent<HingeJoint>();
    hinge.connectedBody = Handle<Rigidbody>(anchor);
    hinge.anchor = glm::vec3(0.0f, 1.0f, 0.0f);
    Steps(2);
    EXPECT_FALSE(hinge.isActive());

    // Made dynamic it hangs from its hinge instead of falling.
    bob.isKinematic = false;
    Seconds(2.0f);
    EXPECT_TRUE(hinge.isActive());
    EXPECT_NEAR(bob.position().y, 3.5f, 0.05f);

    // Its partner gone, it falls.
    GameObject::Destroy(anchor.gameObject());
    Seconds(1.0f);
    EXPECT_FALSE(hinge.isActive());
    EXPECT_LT(bob.position().y, 0.0f);
}

TEST_F(JointTest, AFrozenAxisOfTheBodysOwnFrameDoesNotTurnWhileTheOthersDo) {
    Rigidbody& body = Box("Body", glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(0.4f, 1.0f, 2.0f), 10.0f);
    body.useGravity = false;
    body.freezeRotationZ = true;
    // Yawed first, so that the object's z is no world axis.
    body.transform().SetEulerAngles(glm::vec3(0.0f, 35.0f, 0.0f));
    Steps(1);
    body.SetAngularVelocity(glm::vec3(0.0f, 1.0f, 0.0f) + body.transform().forward() * 3.0f);
    Seconds(1.0f);
    const glm::vec3 euler = body.transform().eulerAngles();
    // About its own z (the roll) nothing; about y it kept turning.
    EXPECT_NEAR(std::abs(glm::dot(body.transform().right(), glm::vec3(0, 1, 0))), 0.0f, 0.03f);
    EXPECT_GT(std::abs(std::fmod(euler.y - 35.0f + 360.0f, 360.0f)), 40.0f);
}

}  // namespace
}  // namespace lurno::test
