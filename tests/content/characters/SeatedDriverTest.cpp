// The avatar seated at the wheel of every catalogue car: his hands end on the rim goals, his
// feet on the pedal goals, his eyes follow the look point as it slides with the steering, and
// off the seat the clips have him back. EditorIK poses a model from goals, or hands the goals
// the pose.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/ContentFixture.h"
#include "content/cars/CarCatalogue.h"
#include "content/cars/CarTemplates.h"
#include "content/characters/Avatar.h"
#include "content/characters/AvatarBones.h"
#include "content/characters/AvatarClips.h"
#include "engine/anim/Animator.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/character/ThirdPersonUserControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "game/avatar/EditorIK.h"
#include "game/avatar/GripPose.h"
#include "game/avatar/SeatedDriverIK.h"
#include "game/avatar/VehicleParts.h"
#include "game/car/CarController.h"
#include "game/car/VehicleSettings.h"

namespace lurno {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SeatedDriverTest : public test::ContentTest {
protected:
    void SetUp() override {
        test::ContentTest::SetUp();
        // The test steers the car itself.
        VehicleSettings::Shared()->controllerType = ControlScheme::Custom;
    }

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            if (seated_ && avatar_ != nullptr) {
                // Where the avatar's vehicle code keeps him while seated.
                const Transform& anchor = Part(VehicleParts::kIKPosition).transform();
                avatar_->transform().SetPosition(anchor.position());
                avatar_->transform().SetRotation(anchor.rotation());
            }
            runtime->Step(kFrame);
        }
    }

    // A parked car, turned and away from the origin so that nothing holds only at rest.
    GameObject& Park(const CarData& data) {
        GameObject& original = CarTemplates::Build(data);
        car_ = &GameObject::Instantiate(original);
        GameObject::Destroy(original);
        car_->transform().SetPosition({40.0f, 0.0f, -25.0f});
        car_->transform().SetRotation(glm::angleAxis(glm::radians(125.0f), glm::vec3(0, 1, 0)));
        car_->GetComponent<Rigidbody>()->isKinematic = true;
        car_->SetActive(true);
        return *car_;
    }

    // The real avatar, held still as the vehicle code holds him: no walking, no collider.
    GameObject& SeatAvatar() {
        avatar_ = &Avatar::Build(*SceneManager::ActiveScene(), "MainMale_Free", {0, 0, 0}, 0.0f);
        avatar_->GetComponent<CharacterController>()->SetEnabled(false);
        avatar_->GetComponent<ThirdPersonCharacter>()->SetEnabled(false);
        avatar_->GetComponent<ThirdPersonUserControl>()->SetEnabled(false);
        auto& animator = *avatar_->GetComponent<Animator>();
        animator.AddState("Seated", AvatarClips::Seated());
        animator.Play("Seated");
        driver_ = &avatar_->AddComponent<SeatedDriverIK>();
        EXPECT_TRUE(driver_->BindCar(*car_));
        driver_->seatedInCar = true;
        seated_ = true;
        return *avatar_;
    }

    GameObject& Part(std::string_view name) const { return *car_->FindDeepChild(name); }
    Transform& Bone(std::string_view path) const { return avatar_->FindPath(path)->transform(); }

    GameObject* car_ = nullptr;
    GameObject* avatar_ = nullptr;
    SeatedDriverIK* driver_ = nullptr;
    bool seated_ = false;
};

// Every catalogue car: the hands within 2 cm of the rim goals and turned as they are, the feet
// within 3 cm of the pedal goals, the head turned to the look point.
TEST_F(SeatedDriverTest, HandsReachTheRimAndFeetThePedalsInEveryCar) {
    for (const CarData& data : CarCatalogue::All()) {
        SCOPED_TRACE(std::string(data.name));
        Park(data);
        SeatAvatar();
        Frame(3);
        const struct {
            std::string_view bone, goal;
            float tolerance;
        } limbs[] = {
            {AvatarBones::kLeft.hand, VehicleParts::kLeftHandGoal, 0.02f},
            {AvatarBones::kRight.hand, VehicleParts::kRightHandGoal, 0.02f},
            {AvatarBones::kLeft.foot, VehicleParts::kLeftFootGoal, 0.03f},
            {AvatarBones::kRight.foot, VehicleParts::kRightFootGoal, 0.03f},
        };
        for (const auto& limb : limbs) {
            const Transform& goal = Part(limb.goal).transform();
            EXPECT_LT(glm::distance(Bone(limb.bone).position(), goal.position()), limb.tolerance)
                << limb.goal;
        }
        for (const auto& limb : {limbs[0], limbs[1]}) {
            const float angle = glm::degrees(glm::angle(
                glm::inverse(Part(limb.goal).transform().rotation()) * Bone(limb.bone).rotation()));
            EXPECT_LT(angle, 1.0f) << limb.goal;
        }
        // The knees stay in front of the hips and above the seat: a real sitting pose.
        const Transform& anchor = Part(VehicleParts::kIKPosition).transform();
        const glm::vec3 knee =
            anchor.InverseTransformPoint(Bone(AvatarBones::kLeft.shin).position());
        EXPECT_GT(knee.z, 0.25f);
        EXPECT_GT(knee.y, AvatarBones::kSeatedHipsHeight);
        const Transform& head = Bone(AvatarBones::kHead);
        const glm::vec3 toLook =
            glm::normalize(Part(VehicleParts::kLookPos).transform().position() - head.position());
        EXPECT_GT(glm::dot(head.forward(), toLook), 0.99f) << "looking at the look point";
        GameObject::Destroy(*car_);
        GameObject::Destroy(*avatar_);
        seated_ = false;
        Frame();
    }
}

// Full left steering slides the look point to local x = -1 pass by pass, the head follows it,
// and letting go brings it back towards the middle.
TEST_F(SeatedDriverTest, LookPointSlidesWithTheSteering) {
    Park(*CarCatalogue::Find("Passat_withDoor"));
    SeatAvatar();
    auto& controller = *car_->GetComponent<CarController>();
    Transform& look = Part(VehicleParts::kLookPos).transform();
    const glm::vec3 rest = look.localPosition();
    EXPECT_FLOAT_EQ(rest.x, 0.0f);
    controller.steerInput = -1.0f;
    float previous = rest.x;
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_LT(look.localPosition().x, previous) << "frame " << i;
        previous = look.localPosition().x;
    }
    EXPECT_FLOAT_EQ(driver_->lastSteerInput(), -1.0f);
    Frame(60 * 5);
    EXPECT_NEAR(look.localPosition().x, -1.0f, 0.01f);
    EXPECT_FLOAT_EQ(look.localPosition().y, rest.y);
    EXPECT_FLOAT_EQ(look.localPosition().z, rest.z);
    const Transform& head = Bone(AvatarBones::kHead);
    const glm::vec3 headOnSeat =
        Part(VehicleParts::kIKPosition).transform().InverseTransformDirection(head.forward());
    EXPECT_LT(headOnSeat.x, -0.2f) << "the head turned left";

    controller.steerInput = 0.0f;
    Frame(60);
    EXPECT_GT(look.localPosition().x, -0.5f);
    EXPECT_LT(look.localPosition().x, 0.0f);
}

// Off the seat the weights drop to 0: the clips pose the limbs, the goals hold nothing.
TEST_F(SeatedDriverTest, OffTheSeatTheLimbsAreTheClipsAgain) {
    Park(*CarCatalogue::Find("Camaro_withDoor"));
    SeatAvatar();
    Frame(2);
    auto& animator = *avatar_->GetComponent<Animator>();
    EXPECT_FLOAT_EQ(animator.ik().positionWeight(AvatarIKGoal::LeftHand), 1.0f);
    driver_->seatedInCar = false;
    Frame(2);
    for (const AvatarIKGoal limb : {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot,
                                    AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
        EXPECT_EQ(animator.ik().positionWeight(limb), 0.0f);
    }
    EXPECT_EQ(animator.ik().rotationWeight(AvatarIKGoal::LeftHand), 0.0f);
    EXPECT_EQ(animator.ik().rotationWeight(AvatarIKGoal::RightHand), 0.0f);
    // The seated clip's own arm: the hand hangs where the clip's angles put it.
    const float clipReach = glm::distance(Bone(AvatarBones::kLeft.upperArm).position(),
                                          Bone(AvatarBones::kLeft.hand).position());
    EXPECT_GT(glm::distance(Bone(AvatarBones::kLeft.hand).position(),
                            Part(VehicleParts::kLeftHandGoal).transform().position()),
              0.05f);
    EXPECT_NEAR(clipReach, 0.49f, 0.03f) << "the clip's bent elbow";
}

// The grip pose leans the spine back and curls the fingers, on every seated pass.
TEST_F(SeatedDriverTest, GripPoseCurlsTheFingersAndLeansTheSpine) {
    Park(*CarCatalogue::Find("Aventador_withDoor"));
    SeatAvatar();
    Frame(2);
    const auto turnedFrom = [&](std::string_view path, glm::vec3 degrees) {
        return glm::degrees(
            glm::angle(glm::inverse(Transform::Euler(degrees)) * Bone(path).localRotation()));
    };
    EXPECT_LT(turnedFrom(AvatarBones::kSpine, {-24.09f, 0.04f, -0.095f}), 0.05f);
    const std::string fingers =
        std::string(AvatarBones::kLeft.hand) + "/" + std::string(AvatarBones::kFingers);
    EXPECT_LT(turnedFrom(fingers, {95.79f, -1.17f, -3.71f}), 0.05f);
    const std::string thumb =
        std::string(AvatarBones::kRight.hand) + "/" + std::string(AvatarBones::kThumb);
    EXPECT_LT(turnedFrom(thumb, {30.46f, 18.35f, 52.14f}), 0.05f);
}

// EditorIK with IK off: the goals follow the pose, and moving them changes nothing (the next
// pass puts them back). With IK on, the limbs reach the goals by their weights.
TEST_F(SeatedDriverTest, EditorIKPosesFromGoalsOrHandsTheGoalsThePose) {
    GameObject& model = Avatar::Build(*SceneManager::ActiveScene(), "Model", {5, 0, 5}, 0.0f);
    model.GetComponent<CharacterController>()->SetEnabled(false);
    model.GetComponent<ThirdPersonCharacter>()->SetEnabled(false);
    model.GetComponent<ThirdPersonUserControl>()->SetEnabled(false);
    auto& animator = *model.GetComponent<Animator>();
    animator.speed = 0.0f;
    GameObject& goal = GameObject::Create("LeftHandGoal");
    auto& editor = model.AddComponent<EditorIK>();
    editor.leftHandIKGoal = goal;
    editor.leftHandPositionWeight = 1.0f;
    avatar_ = &model;
    Frame(2);
    const glm::vec3 hand = Bone(AvatarBones::kLeft.hand).position();
    const glm::vec3 posed = animator.GetIKPosition(AvatarIKGoal::LeftHand);
    EXPECT_LT(glm::distance(goal.transform().position(), posed), 1e-4f);
    goal.transform().SetPosition(posed + glm::vec3(0.0f, 0.3f, 0.3f));
    Frame();
    EXPECT_LT(glm::distance(Bone(AvatarBones::kLeft.hand).position(), hand), 1e-4f)
        << "a goal moved by hand does not move the pose";
    EXPECT_LT(glm::distance(goal.transform().position(), posed), 1e-4f) << "it is put back";

    editor.enabledIK = true;
    const glm::vec3 reach =
        Bone(AvatarBones::kLeft.upperArm).position() + glm::vec3(-0.1f, -0.15f, 0.3f);
    goal.transform().SetPosition(reach);
    Frame();
    EXPECT_LT(glm::distance(Bone(AvatarBones::kLeft.hand).position(), reach), 0.005f);
    editor.leftHandPositionWeight = 0.0f;
    Frame();
    const glm::vec3 free = Bone(AvatarBones::kLeft.hand).position();
    EXPECT_GT(glm::distance(free, reach), 0.1f);
    editor.leftHandPositionWeight = 0.5f;
    Frame();
    EXPECT_LT(glm::distance(Bone(AvatarBones::kLeft.hand).position(), glm::mix(free, reach, 0.5f)),
              0.01f);
}

}  // namespace
}  // namespace lurno
