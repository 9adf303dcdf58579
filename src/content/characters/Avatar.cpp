#include "content/characters/Avatar.h"

#include <string>

#include "content/UiBuilder.h"
#include "content/characters/AvatarBones.h"
#include "content/characters/AvatarControllers.h"
#include "content/characters/BodyMesh.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/character/FollowCamera.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/character/ThirdPersonUserControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

namespace lurno {
namespace {

struct Outfit {
    MaterialRef skin = MakeMaterial({0.86f, 0.66f, 0.52f, 1.0f}, 0.0f, 0.35f);
    MaterialRef hair = MakeMaterial({0.16f, 0.1f, 0.06f, 1.0f}, 0.0f, 0.3f);
    MaterialRef jacket = MakeMaterial({0.2f, 0.26f, 0.2f, 1.0f}, 0.0f, 0.25f);
    MaterialRef shirt = MakeMaterial({0.42f, 0.44f, 0.47f, 1.0f}, 0.0f, 0.2f);
    MaterialRef jeans = MakeMaterial({0.17f, 0.25f, 0.43f, 1.0f}, 0.0f, 0.2f);
    MaterialRef seams = MakeMaterial({0.12f, 0.18f, 0.32f, 1.0f}, 0.0f, 0.2f);
    MaterialRef trim = MakeMaterial({0.13f, 0.17f, 0.13f, 1.0f}, 0.0f, 0.3f);
    MaterialRef shoes = MakeMaterial({0.32f, 0.2f, 0.12f, 1.0f}, 0.0f, 0.55f);
    MaterialRef sole = MakeMaterial({0.9f, 0.88f, 0.84f, 1.0f}, 0.0f, 0.2f);
    MaterialRef eyes = MakeMaterial({0.08f, 0.07f, 0.07f, 1.0f}, 0.0f, 0.8f);
    MaterialRef lips = MakeMaterial({0.62f, 0.38f, 0.34f, 1.0f}, 0.0f, 0.4f);
    MaterialRef belt = MakeMaterial({0.12f, 0.08f, 0.05f, 1.0f}, 0.2f, 0.5f);
};

// A visible part: a child of `bone` holding the mesh, so the bone's motion carries it.
GameObject& Part(GameObject& bone, std::string name, MeshRef mesh, const MaterialRef& material,
                 glm::vec3 position = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject& part = bone.CreateChild(std::move(name));
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalEulerAngles(euler);
    part.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    part.AddComponent<MeshRenderer>().materials = {material};
    return part;
}

GameObject& Bone(GameObject& parent, std::string_view path, glm::vec3 rest) {
    const size_t slash = path.rfind('/');
    GameObject& bone = parent.CreateChild(
        std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    bone.transform().SetLocalPosition(rest);
    return bone;
}

void BuildHead(GameObject& head, const Outfit& outfit) {
    Part(head, "Face", BodyMesh::Ellipsoid("Face", {0.078f, 0.112f, 0.094f}, {0, 0.105f, 0.012f}),
         outfit.skin);
    Part(head, "Jaw", BodyMesh::Ellipsoid("Jaw", {0.06f, 0.048f, 0.068f}, {0, 0.045f, 0.018f}),
         outfit.skin);
    Part(head, "Hair", BodyMesh::Ellipsoid("Hair", {0.086f, 0.082f, 0.102f}, {0, 0.145f, -0.008f}),
         outfit.hair);
    // Down the back of the head to the nape, where the camera behind him looks.
    Part(head, "HairBack",
         BodyMesh::Ellipsoid("HairBack", {0.08f, 0.062f, 0.076f}, {0, 0.098f, -0.03f}),
         outfit.hair);
    Part(head, "Nose", BodyMesh::Ellipsoid("Nose", {0.013f, 0.024f, 0.018f}, {0, 0.095f, 0.1f}),
         outfit.skin);
    Part(head, "Mouth", BodyMesh::Ellipsoid("Mouth", {0.021f, 0.006f, 0.01f}, {0, 0.06f, 0.093f}),
         outfit.lips);
    for (const float side : {-1.0f, 1.0f}) {
        const std::string suffix = side < 0.0f ? ".L" : ".R";
        Part(head, "Eye" + suffix,
             BodyMesh::Ellipsoid("Eye", {0.011f, 0.008f, 0.006f}, {side * 0.031f, 0.122f, 0.098f}),
             outfit.eyes);
        Part(head, "Brow" + suffix,
             BodyMesh::Ellipsoid("Brow", {0.02f, 0.005f, 0.008f}, {side * 0.032f, 0.14f, 0.094f}),
             outfit.hair);
        Part(head, "Ear" + suffix,
             BodyMesh::Ellipsoid("Ear", {0.012f, 0.028f, 0.018f}, {side * 0.078f, 0.108f, 0.0f}),
             outfit.skin);
    }
}

void BuildTorso(GameObject& hips, GameObject& chest, GameObject& neck, const Outfit& outfit) {
    // The jacket runs from the hips to the shoulders, chest bone at 1.28 m.
    Part(chest, "Jacket",
         BodyMesh::Loft("Jacket", {{{0, -0.37f, 0.0f}, 0.16f, 0.105f},
                                   {{0, -0.33f, 0.0f}, 0.172f, 0.115f},
                                   {{0, -0.15f, 0.01f}, 0.166f, 0.11f},
                                   {{0, 0.0f, 0.015f}, 0.178f, 0.12f},
                                   {{0, 0.1f, 0.012f}, 0.19f, 0.118f},
                                   {{0, 0.17f, 0.0f}, 0.182f, 0.1f},
                                   {{0, 0.2f, 0.0f}, 0.14f, 0.085f},
                                   {{0, 0.225f, 0.0f}, 0.085f, 0.065f}}),
         outfit.jacket);
    // The shirt shows in the jacket's open front and at the collar.
    Part(chest, "Shirt",
         BodyMesh::Loft("Shirt", {{{0, 0.04f, 0.118f}, 0.01f, 0.02f},
                                  {{0, 0.12f, 0.108f}, 0.05f, 0.02f},
                                  {{0, 0.2f, 0.07f}, 0.075f, 0.02f}}),
         outfit.shirt);
    Part(chest, "Collar",
         BodyMesh::Loft("Collar", {{{0, 0.2f, -0.01f}, 0.09f, 0.075f},
                                   {{0, 0.25f, -0.018f}, 0.077f, 0.068f},
                                   {{0, 0.27f, -0.03f}, 0.074f, 0.062f}}),
         outfit.jacket);
    Part(neck, "NeckSkin",
         BodyMesh::Limb("NeckSkin", 0.12f, {0.06f, 0.056f}, {0.066f, 0.062f}, 1.0f), outfit.skin,
         {0, 0.13f, 0.005f});
    Part(hips, "Pelvis",
         BodyMesh::Loft("Pelvis", {{{0, -0.12f, 0.0f}, 0.15f, 0.1f},
                                   {{0, -0.02f, 0.0f}, 0.17f, 0.11f},
                                   {{0, 0.08f, 0.0f}, 0.155f, 0.1f}}),
         outfit.jeans);
    Part(hips, "Belt",
         BodyMesh::Loft("Belt",
                        {{{0, 0.065f, 0.0f}, 0.158f, 0.103f}, {{0, 0.1f, 0.0f}, 0.156f, 0.102f}}),
         outfit.belt);
    // A knitted band at the jacket's hem, and the jeans' back pockets.
    Part(chest, "Hem",
         BodyMesh::Loft("Hem",
                        {{{0, -0.375f, 0.0f}, 0.166f, 0.11f}, {{0, -0.34f, 0.0f}, 0.176f, 0.12f}}),
         outfit.trim);
    for (const float side : {-1.0f, 1.0f}) {
        Part(hips, side < 0.0f ? "Pocket.L" : "Pocket.R",
             BodyMesh::Loft("Pocket", {{{side * 0.078f, -0.148f, -0.098f}, 0.012f, 0.008f},
                                       {{side * 0.078f, -0.128f, -0.1f}, 0.044f, 0.01f},
                                       {{side * 0.078f, -0.065f, -0.102f}, 0.046f, 0.01f}}),
             outfit.seams);
    }
}

void BuildArm(GameObject& chest, const AvatarBones::Side& side, const Outfit& outfit) {
    const float x = side.sign * AvatarBones::kShoulderX;
    GameObject& upper = Bone(chest, side.upperArm, {x, AvatarBones::kShoulderY, 0.0f});
    Part(upper, "Shoulder", BodyMesh::Ellipsoid("Shoulder", {0.056f, 0.054f, 0.056f}),
         outfit.jacket, {-side.sign * 0.02f, -0.022f, 0.0f});
    Part(upper, "Sleeve",
         BodyMesh::Limb("Sleeve", AvatarBones::kUpperArm, {0.056f, 0.056f}, {0.046f, 0.046f}),
         outfit.jacket);
    GameObject& fore = Bone(upper, side.forearm, {0.0f, -AvatarBones::kUpperArm, 0.0f});
    Part(
        fore, "Forearm",
        BodyMesh::Limb("Forearm", AvatarBones::kForearm - 0.02f, {0.046f, 0.046f}, {0.04f, 0.038f}),
        outfit.jacket);
    Part(fore, "Cuff", BodyMesh::Limb("Cuff", 0.03f, {0.042f, 0.04f}, {0.042f, 0.04f}, 1.0f),
         outfit.trim, {0.0f, -AvatarBones::kForearm + 0.055f, 0.0f});
    Part(fore, "Wrist", BodyMesh::Limb("Wrist", 0.04f, {0.03f, 0.026f}, {0.028f, 0.024f}, 1.0f),
         outfit.skin, {0.0f, -AvatarBones::kForearm + 0.03f, 0.0f});
    GameObject& hand = Bone(fore, side.hand, {0.0f, -AvatarBones::kForearm, 0.0f});
    // A relaxed hand hangs palm inwards: thin across x, wide front to back.
    Part(hand, "Palm", BodyMesh::Ellipsoid("Palm", {0.022f, 0.05f, 0.042f}, {0, -0.045f, 0.004f}),
         outfit.skin);
    Part(hand, std::string(AvatarBones::kFingers),
         BodyMesh::Limb("Fingers", 0.06f, {0.019f, 0.038f}, {0.014f, 0.03f}, 1.0f), outfit.skin,
         {0.0f, -0.075f, 0.01f}, {-12.0f, 0.0f, 0.0f});
    Part(hand, std::string(AvatarBones::kThumb),
         BodyMesh::Limb("Thumb", 0.045f, {0.012f, 0.012f}, {0.009f, 0.009f}, 1.0f), outfit.skin,
         {-side.sign * 0.012f, -0.03f, 0.035f}, {-30.0f, 0.0f, side.sign * 10.0f});
}

void BuildLeg(GameObject& hips, const AvatarBones::Side& side, const Outfit& outfit) {
    GameObject& thigh =
        Bone(hips, side.thigh, {side.sign * AvatarBones::kHipX, AvatarBones::kHipY, 0.0f});
    Part(thigh, "Thigh",
         BodyMesh::Limb("Thigh", AvatarBones::kThigh, {0.082f, 0.088f}, {0.056f, 0.06f}),
         outfit.jeans);
    GameObject& shin = Bone(thigh, side.shin, {0.0f, -AvatarBones::kThigh, 0.0f});
    Part(shin, "Shin",
         BodyMesh::Limb("Shin", AvatarBones::kShin - 0.03f, {0.056f, 0.058f}, {0.047f, 0.05f}),
         outfit.jeans);
    GameObject& foot = Bone(shin, side.foot, {0.0f, -AvatarBones::kShin, 0.0f});
    // Lofted heel to toe along local y, turned to run along +z; ring z is the height (down).
    const auto ring = [](float along, float halfWidth, float halfHeight, float up) {
        return LoftRing{{0.0f, along, -up}, halfWidth, halfHeight};
    };
    Part(foot, "Shoe",
         BodyMesh::Loft(
             "Shoe", {ring(-0.08f, 0.028f, 0.028f, -0.025f), ring(-0.065f, 0.043f, 0.045f, -0.013f),
                      ring(-0.01f, 0.046f, 0.056f, -0.003f), ring(0.07f, 0.05f, 0.042f, -0.018f),
                      ring(0.14f, 0.049f, 0.032f, -0.028f), ring(0.18f, 0.038f, 0.024f, -0.032f),
                      ring(0.198f, 0.02f, 0.013f, -0.036f)}),
         outfit.shoes, {0.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
    Part(foot, "Sole",
         BodyMesh::Loft("Sole",
                        {ring(-0.075f, 0.034f, 0.008f, -0.05f), ring(0.0f, 0.046f, 0.01f, -0.05f),
                         ring(0.12f, 0.05f, 0.01f, -0.05f), ring(0.19f, 0.035f, 0.009f, -0.049f)}),
         outfit.sole, {0.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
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
        ik.MapBone(l.index, std::string(l.side.hand) + "/" + std::string(AvatarBones::kFingers));
        ik.MapBone(l.thumb, std::string(l.side.hand) + "/" + std::string(AvatarBones::kThumb));
    }
}

void BuildAnimator(GameObject& root) {
    // Only the bones: the mesh parts ride on them and never move by themselves.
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
    // The fingers and thumb are one piece each: the hand's grip turns them as its first joints.
    for (const AvatarBones::Side* side : {&AvatarBones::kLeft, &AvatarBones::kRight}) {
        for (const std::string_view part : {AvatarBones::kFingers, AvatarBones::kThumb}) {
            skeleton.AddBone(std::string(side->hand) + "/" + std::string(part));
        }
    }
    auto& animator = root.AddComponent<Animator>();
    MapHumanBones(animator.ik());
    animator.SetController(*AvatarControllers::OnFoot());
}

}  // namespace

GameObject& Avatar::Build(Scene& scene, std::string_view name, glm::vec3 position,
                          float yawDegrees) {
    const Outfit outfit;
    GameObject& root = scene.CreateObject(std::string(name));
    root.transform().SetPosition(position);
    root.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});

    GameObject& hips = Bone(root, AvatarBones::kHips, AvatarBones::kHipsRest);
    GameObject& spine = Bone(hips, AvatarBones::kSpine, AvatarBones::kSpineRest);
    GameObject& chest = Bone(spine, AvatarBones::kChest, AvatarBones::kChestRest);
    GameObject& neck = Bone(chest, AvatarBones::kNeck, AvatarBones::kNeckRest);
    GameObject& head = Bone(neck, AvatarBones::kHead, AvatarBones::kHeadRest);
    BuildHead(head, outfit);
    BuildTorso(hips, chest, neck, outfit);
    for (const AvatarBones::Side* side : {&AvatarBones::kLeft, &AvatarBones::kRight}) {
        BuildArm(chest, *side, outfit);
        BuildLeg(hips, *side, outfit);
    }

    auto& controller = root.AddComponent<CharacterController>();
    controller.height = 1.8f;
    controller.radius = 0.28f;
    controller.center = {0.0f, 0.9f, 0.0f};
    BuildAnimator(root);
    root.AddComponent<ThirdPersonCharacter>();
    root.AddComponent<ThirdPersonUserControl>();
    return root;
}

GameObject& Avatar::AddWalkControls(GameObject& canvas) {
    GameObject& holder = canvas.CreateChild("HumanControllers");
    UiBuilder::Fill(holder);

    GameObject& base = holder.CreateChild(std::string(kJoystickName));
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
    follow.target = Handle<GameObject>(avatar);
    follow.SnapBehind();
    return follow;
}

}  // namespace lurno
