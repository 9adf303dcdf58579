/*
 * Puts the on-foot player into a map and wires him to the driving side. The avatar is built first,
 * then his components, then the buttons and the camera rig, and the character control collects
 * handles to them as they appear. It also looks up parts of the canvases and the car camera once,
 * so those must be complete before the call. Parts that are needed only later, such as the
 * navigation agent and the bike animation, start disabled.
 */
#include "content/maps/MapAvatar.h"

#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "content/UiBuilder.h"
#include "content/characters/Avatar.h"
#include "content/characters/AvatarBones.h"
#include "engine/audio/AudioListener.h"
#include "engine/character/FollowCamera.h"
#include "engine/character/Ragdoll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/avatar/AICharacterControl.h"
#include "game/avatar/SeatedDriverIK.h"
#include "game/bike/BikeAnimation.h"
#include "game/camera/CarCamera.h"
#include "game/controls/Dashboard.h"
#include "game/controls/DrivingControls.h"
#include "game/flow/Options.h"

namespace lurno {
namespace {

constexpr glm::vec2 kButtonSize{128.0f, 128.0f};

Button& EnterExitButton(GameObject& parent, std::string_view name, AICharacterControl& control,
                        glm::vec2 anchor, glm::vec2 position) {
    // The press handler holds a handle rather than a reference and tests it on every press,
    // because the button sits on a canvas and not under the avatar, so either may go first.
    Handle<AICharacterControl> held(control);
    Button& button = UiBuilder::MakeButton(
        parent, std::string(name), "Car",
        [held] {
            if (held) {
                held->EnterExitButton();
            }
        },
        kButtonSize);
    UiBuilder::Place(button.gameObject(), anchor, position, kButtonSize, glm::vec2(0.5f));
    // A corner radius of half the width, 64 of 128, turns the square button into a circle.
    if (auto* image = button.gameObject().GetComponent<Image>()) {
        UiBuilder::Round(*image, kButtonSize.x * 0.5f);
    }
    UiBuilder::Accent(button);
    button.gameObject().SetActive(false);  // shown by the avatar while he stands by a vehicle
    return button;
}

}  // namespace

GameObject& MapAvatar::Add(Scene& scene, GameObject& canvas, GameObject& drivingCanvas,
                           GameObject& carCamera, glm::vec3 carPosition, float carYawDegrees) {
    const float yaw = glm::radians(carYawDegrees);
    // The car's left on the ground plane: a yaw of 0 gives -x and a yaw of 90 gives +z. With the
    // car at the origin and yaw 0, the avatar starts at (-5, 0.6, 0) and his heading of 90 faces
    // +x, back towards the car.
    const glm::vec3 carLeft{-std::cos(yaw), 0.0f, std::sin(yaw)};
    const glm::vec3 position = carPosition + carLeft * kBesideCar + glm::vec3(0, kDropIn, 0);
    // Facing the car: a quarter turn right of the way it points.
    GameObject& avatar =
        Avatar::Build(scene, AICharacterControl::kName, position, carYawDegrees + 90.0f);
    avatar.SetTag("Player");
    NavMeshAgent& agent = avatar.AddComponent<NavMeshAgent>();
    agent.speed = 2.4f;
    agent.stoppingDistance = 0.2f;
    // Starts off, so the agent does not steer him while the player walks him by hand.
    agent.SetEnabled(false);

    avatar.AddComponent<SeatedDriverIK>();
    // Built now, in his rest pose; it wakes only when he is thrown off a bike.
    avatar.AddComponent<Ragdoll>().Build();
    BikeAnimation& rider = avatar.AddComponent<BikeAnimation>();
    rider.SetEnabled(false);
    AICharacterControl& control = avatar.AddComponent<AICharacterControl>();
    control.hand = Handle<GameObject>(avatar.FindPath(AvatarBones::kRight.hand));
    // Created before the on-foot button, which is placed inside it and so is hidden along with the
    // walking controls.
    GameObject& walking = Avatar::AddWalkControls(canvas);
    control.humanControllers = Handle<GameObject>(walking);
    control.EnterExitFree =
        Handle<GameObject>(EnterExitButton(walking, AICharacterControl::kEnterExitFree, control,
                                           {1.0f, 0.0f}, {-170.0f, 380.0f})
                               .gameObject());
    // In the car it sits on the left, under the quests button and over the gauges.
    control.EnterExitCar =
        Handle<GameObject>(EnterExitButton(drivingCanvas, AICharacterControl::kEnterExitCar,
                                           control, {0.0f, 1.0f}, {274.0f, -206.0f})
                               .gameObject());
    control.VexoCanvas = Handle<GameObject>(drivingCanvas);
    control.VexoCamera = Handle<GameObject>(carCamera);
    // These look-ups run once, here. Controls added to the driving canvas or the car camera after
    // this call are not picked up.
    control.vehicleCamera = Handle<CarCamera>(carCamera.GetComponent<CarCamera>());
    control.mobileButtons =
        Handle<DrivingControls>(drivingCanvas.GetComponentInChildren<DrivingControls>(true));
    control.dashboardInputs =
        Handle<Dashboard>(drivingCanvas.GetComponentInChildren<Dashboard>(true));
    control.ForcePanel = Handle<GameObject>(drivingCanvas.FindDeepChild("ForceButton"));
    control.options = Handle<Options>(canvas.GetComponent<Options>());

    FollowCamera& follow = Avatar::AddFollowCamera(scene, avatar);
    // The rig takes the name the character control defines for it, so the two stay in step if that
    // constant changes.
    follow.gameObject().SetName(std::string(AICharacterControl::kCameraRigName));
    follow.gameObject().AddComponent<AudioListener>();
    control.MultipurposeCameraRig = Handle<GameObject>(follow.gameObject());
    // The bike animation gets the same rig twice, as the camera component and as its object, and
    // shares that object with the character control.
    rider.autocam = Handle<FollowCamera>(follow);
    rider.cameraRig = Handle<GameObject>(follow.gameObject());
    rider.vexo_Camera = Handle<GameObject>(carCamera);
    return avatar;
}

}  // namespace lurno
