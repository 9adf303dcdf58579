/*
 * Assembles the walking humanoid in code: a tree of bone objects under a root at the feet, a
 * Skeleton and an Animator that know those bones by path, the wardrobe, and then the components
 * that make it walk. BuildModel makes the figure alone, and Build puts the controls and the outfit
 * on top of it. The bone tree, the skeleton list, the IK map and the clips share the path strings
 * of AvatarBones, so a bone created under another name or parent no longer matches them. The touch
 * controls keep no reference to an avatar: the jump button searches the scene at each press.
 */
#include "content/characters/Avatar.h"

#include <string>

#include "content/UiBuilder.h"
#include "content/characters/AvatarBones.h"
#include "content/characters/AvatarControllers.h"
#include "content/characters/Wardrobe.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/character/FollowCamera.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/character/ThirdPersonUserControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/custom/ClothChange.h"

namespace lurno {
namespace {

// Names the joint by the last part of its path: "Hips/Spine/Chest" gives an object "Chest", while
// a path with no slash, such as "Hips" or "Fingers", is used whole. The earlier parts are not
// compared with the parent, so the caller must pass the object they lead to.
GameObject& Bone(GameObject& parent, std::string_view path, glm::vec3 rest,
                 glm::vec3 euler = glm::vec3(0.0f)) {
    const size_t slash = path.rfind('/');
    GameObject& bone = parent.CreateChild(
        std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    bone.transform().SetLocalPosition(rest);
    bone.transform().SetLocalEulerAngles(euler);
    return bone;
}

// Hangs the arm straight down, each joint placed relative to the one above it. With the rest
// offsets the shoulder is 0.95 + 0.1 + 0.23 + 0.17 = 1.45 m above the feet and the wrist 0.28 +
// 0.25 m lower, at 0.92 m. The sign mirrors x: -0.19 for the left shoulder, 0.19 for the right.
void BuildArm(GameObject& chest, const AvatarBones::Side& side) {
    const float x = side.sign * AvatarBones::kShoulderX;
    GameObject& upper = Bone(chest, side.upperArm, {x, AvatarBones::kShoulderY, 0.0f});
    GameObject& fore = Bone(upper, side.forearm, {0.0f, -AvatarBones::kUpperArm, 0.0f});
    GameObject& hand = Bone(fore, side.hand, {0.0f, -AvatarBones::kForearm, 0.0f});
    // The fingers and the thumb are one joint each, at the knuckles and the thumb's root.
    Bone(hand, AvatarBones::kFingers, {0.0f, -0.075f, 0.01f}, {-12.0f, 0.0f, 0.0f});
    // The sign is negated so that the thumb's root shifts towards the body's middle on both hands:
    // +0.012 on the left, where the sign is -1, and -0.012 on the right.
    Bone(hand, AvatarBones::kThumb, {-side.sign * 0.012f, -0.03f, 0.035f},
         {-30.0f, 0.0f, side.sign * 10.0f});
}

// The lengths must add up with the height of the hips: 0.95 - 0.04 - 0.44 - 0.41 leaves the ankle
// 0.06 m above the root. Longer legs without higher hips would push the feet into the ground.
void BuildLeg(GameObject& hips, const AvatarBones::Side& side) {
    GameObject& thigh =
        Bone(hips, side.thigh, {side.sign * AvatarBones::kHipX, AvatarBones::kHipY, 0.0f});
    GameObject& shin = Bone(thigh, side.shin, {0.0f, -AvatarBones::kThigh, 0.0f});
    Bone(shin, side.foot, {0.0f, -AvatarBones::kShin, 0.0f});
}

void MapHumanBones(HumanoidIK& ik) {
    ik.MapBone(HumanBone::Hips, AvatarBones::kHips);
    ik.MapBone(HumanBone::Spine, AvatarBones::kSpine);
    ik.MapBone(HumanBone::Chest, AvatarBones::kChest);
    ik.MapBone(HumanBone::Neck, AvatarBones::kNeck);
    ik.MapBone(HumanBone::Head, AvatarBones::kHead);
    struct Limbs {
        const AvatarBones::Side& side;
        HumanBone thigh, shin, foot, upperArm, forearm, hand, index, thumb;
    };
    // The rows are filled by position and the roles share one enum type, so two swapped entries
    // would still compile and bend the wrong joint. Keep them in the order of the fields.
    for (const Limbs& l :
         {Limbs{AvatarBones::kLeft, HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg,
                HumanBone::LeftFoot, HumanBone::LeftUpperArm, HumanBone::LeftLowerArm,
                HumanBone::LeftHand, HumanBone::LeftIndexProximal, HumanBone::LeftThumbProximal},
          Limbs{AvatarBones::kRight, HumanBone::RightUpperLeg, HumanBone::RightLowerLeg,
                HumanBone::RightFoot, HumanBone::RightUpperArm, HumanBone::RightLowerArm,
                HumanBone::RightHand, HumanBone::RightIndexProximal,
                HumanBone::RightThumbProximal}}) {
        ik.MapBone(l.thigh, l.side.thigh);
        ik.MapBone(l.shin, l.side.shin);
        ik.MapBone(l.foot, l.side.foot);
        ik.MapBone(l.upperArm, l.side.upperArm);
        ik.MapBone(l.forearm, l.side.forearm);
        ik.MapBone(l.hand, l.side.hand);
        // Fingers and Thumb are bare names, the same for both hands, so the hand's path goes in
        // front to make them unique.
        ik.MapBone(l.index, std::string(l.side.hand) + "/" + std::string(AvatarBones::kFingers));
        ik.MapBone(l.thumb, std::string(l.side.hand) + "/" + std::string(AvatarBones::kThumb));
    }
}

// Gives the root its Skeleton and Animator. The bones are listed by the same full paths that the
// clips key, so a joint added to the tree has to be added here too.
void BuildAnimator(GameObject& root) {
    // Only the bones: the clothes are skinned to them.
    auto& skeleton = root.AddComponent<Skeleton>();
    for (const std::string_view path :
         {AvatarBones::kHips, AvatarBones::kSpine, AvatarBones::kChest, AvatarBones::kNeck,
          AvatarBones::kHead}) {
        skeleton.AddBone(path);
    }
    for (const AvatarBones::Side* side : {&AvatarBones::kLeft, &AvatarBones::kRight}) {
        for (const std::string_view path :
             {side->thigh, side->shin, side->foot, side->upperArm, side->forearm, side->hand}) {
            skeleton.AddBone(path);
        }
    }
    // The fingers and thumb are one joint each: the hand's grip turns them.
    for (const AvatarBones::Side* side : {&AvatarBones::kLeft, &AvatarBones::kRight}) {
        for (const std::string_view part : {AvatarBones::kFingers, AvatarBones::kThumb}) {
            skeleton.AddBone(std::string(side->hand) + "/" + std::string(part));
        }
    }
    auto& animator = root.AddComponent<Animator>();
    MapHumanBones(animator.ik());
    // The static inside OnFoot keeps the controller alive, so the reference passed here stays
    // valid after the temporary pointer is gone.
    animator.SetController(*AvatarControllers::OnFoot());
}

}  // namespace

GameObject& Avatar::BuildModel(Scene& scene, std::string_view name, glm::vec3 position,
                               float yawDegrees) {
    GameObject& root = scene.CreateObject(std::string(name));
    root.transform().SetPosition(position);
    root.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});

    GameObject& hips = Bone(root, AvatarBones::kHips, AvatarBones::kHipsRest);
    GameObject& spine = Bone(hips, AvatarBones::kSpine, AvatarBones::kSpineRest);
    GameObject& chest = Bone(spine, AvatarBones::kChest, AvatarBones::kChestRest);
    GameObject& neck = Bone(chest, AvatarBones::kNeck, AvatarBones::kNeckRest);
    Bone(neck, AvatarBones::kHead, AvatarBones::kHeadRest);
    // Arms hang from the chest and legs from the hips, so a twist of the chest carries the arms
    // along and leaves the stride alone.
    for (const AvatarBones::Side* side : {&AvatarBones::kLeft, &AvatarBones::kRight}) {
        BuildArm(chest, *side);
        BuildLeg(hips, *side);
    }
    BuildAnimator(root);
    Wardrobe::Build(root);
    Wardrobe::RegisterMaterial();
    return root;
}

GameObject& Avatar::Build(Scene& scene, std::string_view name, glm::vec3 position,
                          float yawDegrees) {
    GameObject& root = BuildModel(scene, name, position, yawDegrees);
    auto& controller = root.AddComponent<CharacterController>();
    // The pivot is at the feet, so the centre is half the height: 0.9 m up, the shape reaches from
    // 0 to 1.8 m. Change both together, or it sinks below the feet or floats above them.
    controller.height = 1.8f;
    controller.radius = 0.28f;
    controller.center = {0.0f, 0.9f, 0.0f};
    root.AddComponent<ThirdPersonCharacter>();
    root.AddComponent<ThirdPersonUserControl>();
    // Last: it dresses the model from the profile and merges it.
    root.AddComponent<ClothChange>();
    return root;
}

GameObject& Avatar::AddWalkControls(GameObject& canvas) {
    GameObject& holder = canvas.CreateChild("HumanControllers");
    UiBuilder::Fill(holder);

    GameObject& base = holder.CreateChild(std::string(kJoystickName));
    // Centred 190 units in from the lower left corner and 240 wide, the stick covers 70 to 310 on
    // both axes. The rounding radius below is half the width, which makes a circle; the knob (104
    // and 52) and the jump button (150 and 75) follow the same rule.
    UiBuilder::Place(base, {0.0f, 0.0f}, {190.0f, 190.0f}, {240.0f, 240.0f}, glm::vec2(0.5f));
    auto& baseImage = base.AddComponent<Image>();
    baseImage.color = {1.0f, 1.0f, 1.0f, 0.16f};
    UiBuilder::Round(baseImage, 120.0f);
    GameObject& knob = base.CreateChild("Knob");
    RectTransform& knobRect = UiBuilder::Place(knob, {0.5f, 0.5f}, {0.0f, 0.0f}, {104.0f, 104.0f});
    auto& knobImage = knob.AddComponent<Image>();
    knobImage.color = {1.0f, 1.0f, 1.0f, 0.55f};
    UiBuilder::Round(knobImage, 52.0f);
    base.AddComponent<Joystick>().knob = Handle<RectTransform>(knobRect);

    Scene* scene = canvas.scene();
    // The callback captures the scene pointer, not an avatar, so an avatar built after these
    // controls still jumps. The pointer is read at each press, so the button must not be pressed
    // after the scene is destroyed; for a canvas without a scene it is null and the press does
    // nothing.
    Button& jump = UiBuilder::MakeButton(
        holder, "Jump", "Jump",
        [scene] {
            if (scene == nullptr) {
                return;
            }
            scene->ForEachObject([](GameObject& object) {
                if (auto* control = object.GetComponent<ThirdPersonUserControl>()) {
                    control->Jump();
                }
            });
        },
        {150.0f, 150.0f});
    UiBuilder::Place(jump.gameObject(), {1.0f, 0.0f}, {-170.0f, 190.0f}, {150.0f, 150.0f},
                     glm::vec2(0.5f));
    if (auto* image = jump.gameObject().GetComponent<Image>()) {
        UiBuilder::Round(*image, 75.0f);
    }
    return holder;
}

FollowCamera& Avatar::AddFollowCamera(Scene& scene, GameObject& avatar) {
    GameObject& object = scene.CreateObject("AvatarCamera");
    object.SetTag(Camera::kMainTag);
    auto& camera = object.AddComponent<Camera>();
    camera.fieldOfView = 55.0f;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 500.0f;
    auto& follow = object.AddComponent<FollowCamera>();
    // The target is set before SnapBehind, which needs it to place the camera behind the avatar at
    // once.
    follow.target = Handle<GameObject>(avatar);
    follow.SnapBehind();
    return follow;
}

}  // namespace lurno
