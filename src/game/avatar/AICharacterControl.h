// The map's avatar ("MainMale_Free") on foot and in and out of vehicles.
//
// Standing in a vehicle's body volume (a trigger carrying DetectBody) shows the enter/exit
// buttons ("EnterExitFree" on foot, "EnterExitCar" in the driving interface; always shown and
// hidden together). EnterExitButton picks the nearest door target of the volumes the avatar is
// in, walks there by path-finding, and plays the entry ("Entering Car"), whose clip events
// (EnterAnimOptions) open the door, slide the avatar onto the seat, close the door and seat it:
// then the driving interface, the vehicle camera and the engine come on. Pressed again while
// seated, with the car nearly still and the door side free, it plays the exit ("Exit Car") the
// same way round. A door target the path cannot reach seats the avatar at once; an exit with
// no ground under the door target puts him on the ground found within 5 m below at once.
//
// The game modes seat the player without animation (StopTheSystem) and read isUseableButton
// to refuse a start while an exit plays. Motorbikes use the same steps through the typed seam
// of MotorbikeController and RiderAnimation; no bike is ridden until those exist.
//
// Missing interface parts are skipped; a vehicle without a part the step needs (no door
// target, no seat) logs one line naming it and the step does nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class CarCamera;
class CarController;
class CharacterController;
class Collider;
class Dashboard;
class DetectBody;
class DrivingControls;
class MotorbikeController;
class NavMeshAgent;
class NavMeshObstacle;
class Options;
class RiderAnimation;
class SeatedDriverIK;
class ThirdPersonCharacter;
class ThirdPersonUserControl;
class Transform;

class AICharacterControl : public Component,
                           public AnimationEventReceiver,
                           public AnimatorIKListener {
    LURNO_COMPONENT(AICharacterControl)
public:
    static constexpr std::string_view kName = "MainMale_Free";
    static constexpr std::string_view kEnterExitCar = "EnterExitCar";
    static constexpr std::string_view kEnterExitFree = "EnterExitFree";
    static constexpr std::string_view kCameraRigName = "MultipurposeCameraRig";
    // Animator controllers, loaded by name from the resources.
    static constexpr std::string_view kDriverController = "MainMaleDriver";
    static constexpr std::string_view kOnFootController = "ThirdPersonAnimatorController";
    static constexpr std::string_view kBikeController = "MotorbikeController";
    static constexpr std::string_view kBikeController2 = "MotorbikeController2";
    // Animator booleans and states.
    static constexpr std::string_view kCarEnter = "CarEnter";
    static constexpr std::string_view kCarExit = "CarExit";
    static constexpr std::string_view kBikeEnter = "BikeEnter";
    static constexpr std::string_view kBikeExit = "BikeExit";
    static constexpr std::string_view kEnteringCar = "Entering Car";
    static constexpr std::string_view kExitCarState = "Exit Car";
    static constexpr std::string_view kEnterBike = "Enter Bike";
    static constexpr std::string_view kExitBikeState = "Exit Bike";
    // Clip event functions.
    static constexpr std::string_view kEnterAnimOptions = "EnterAnimOptions";
    static constexpr std::string_view kEnterAnimOptionsBike = "EnterAnimOptionsBike";
    // currentVehicle values.
    static constexpr std::string_view kCar = "Car";
    static constexpr std::string_view kBike = "Bike";

    static constexpr float kButtonCheckPeriod = 0.25f;  // s
    static constexpr float kButtonSpeedLimit = 2.0f;    // km/h: faster hides the buttons
    static constexpr float kCarExitSpeed = 0.5f;        // km/h
    static constexpr float kBikeExitSpeed = 0.2f;       // km/h
    static constexpr float kGlideSpeed = 1.0f;          // m/s onto and off the seat
    static constexpr float kGlideTurnRate = 200.0f;     // 1/s
    static constexpr float kExitGroundReach = 0.5f;     // m under the door target
    static constexpr float kDropReach = 5.0f;           // m: the instant exit's search
    static constexpr float kSeatedDoorYaw = 40.0f;      // degrees the door opens past the hand
    // The side clear test's capsule, metres from the door target.
    static constexpr float kSideRadius = 0.2f;
    static constexpr float kSideLow = 0.2f;
    static constexpr float kSideHigh = 0.85f;
    static constexpr float kSideBack = 0.15f;
    static constexpr float kSideGroundClearance = 0.05f;
    // Layers 0 and 1 block a door side.
    static constexpr unsigned kSideLayers = 0b11u;

    // "Car" or "Bike": the kind of vehicle being entered or driven.
    static inline std::string currentVehicle;

    // Scene fields.
    // A path that ends farther than this from the door target (m) seats the avatar at once.
    float distanceForTeleport = 1.0f;
    Handle<GameObject> hand;  // the door follows it while it is opened and closed
    Handle<GameObject> humanControllers;
    Handle<GameObject> VexoCanvas;
    Handle<GameObject> VexoCamera;
    Handle<GameObject> MultipurposeCameraRig;
    Handle<GameObject> EnterExitCar;
    Handle<GameObject> EnterExitFree;
    Handle<GameObject> ForcePanel;
    Handle<CarCamera> vehicleCamera;
    Handle<DrivingControls> mobileButtons;
    Handle<Dashboard> dashboardInputs;
    Handle<Options> options;

    // Run-time state.
    Handle<NavMeshAgent> agent;
    Handle<ThirdPersonCharacter> character;
    Handle<Animator> animator;
    Handle<RiderAnimation> riderAnimation;
    Handle<CharacterController> walker;  // the avatar's collider and body
    Handle<ThirdPersonUserControl> manualControl;
    Handle<SeatedDriverIK> posture;  // holds his hands and feet on the car's controls

    Handle<CarController> car;
    Handle<MotorbikeController> bike;
    // Bound vehicle parts.
    Handle<GameObject> target, sittingPlace, ikPosition, door, lookPos;
    Handle<GameObject> leftFootGoal, rightFootGoal, leftHandGoal, rightHandGoal;
    Handle<NavMeshObstacle> bodyObstacle, bikeBodyObstacle;
    Handle<GameObject> bikeTarget, bikeSittingPlace, bikeIkPosition;

    // Door targets and body volumes of the vehicles whose volume the avatar is in, index for
    // index.
    std::vector<Handle<GameObject>> nearTargets;
    std::vector<Handle<GameObject>> nearBodies;
    int bodyVolumeCount = 0;
    bool nearVehicle = false;
    Handle<GameObject> chosenTarget;
    glm::vec3 exitPoint{0.0f};

    bool hasPath = false;
    bool inVehicle = false;
    bool seatedInCar = false;
    bool slideInActive = false;
    bool slideInMoving = true;
    bool glideOutActive = false;
    bool glideOutMoving = true;
    bool doorOpening = false;
    bool doorFollowHand = false;
    bool isCanUseEnterExit = true;
    bool isUseableButton = true;
    float doorExtraYaw = 0.0f;  // degrees

    // Both enter/exit buttons.
    void EnterExitButton();
    // Called by the events of the entry and exit clips (tables in the cpp).
    void EnterAnimOptions(int option);
    void EnterAnimOptionsBike(int option);
    // Seats the avatar in the car tagged "PlayerCar" at once, from any state.
    void StopTheSystem();
    // Records the vehicle parts listed by a body volume.
    void BindVehicleParts(const DetectBody& body);
    // The exit is allowed only when nothing solid stands in the door side at `doorTarget`.
    static bool SideClear(const Transform& doorTarget);

    void OnAnimationEvent(const AnimationEvent& event) override;
    // Seated in a car, he sits on its seat anchor before the limbs are solved: the car moved
    // in the physics steps since his Update.
    void OnAnimatorIK(Animator& animator) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void RemapReferences(const CloneMap& map) override;

private:
    void ButtonCheck();
    void ShowButtons(bool shown);
    // The vehicle camera follows `vehicle`, set up for it.
    void FollowWithCamera(GameObject& vehicle);
    void StartEntry();
    void ArriveAtCar();
    void ArriveAtBike();
    void Freeze();
    void Unfreeze();
    void SeatInCar();
    void SeatOnBike();
    void VehicleModeOn();
    void VehicleModeOff();
    void CameraEvent(std::string_view name);
    void ExitCar();
    void ExitBike();
    void PlayCarExit();
    void PlayBikeExit();
    void ClearVehicleState();
    void ExitComplete(NavMeshObstacle* obstacle, bool cameraEvent);
    // The instant exit: on the ground found under the door target, back on foot.
    void DropOut(const Transform& doorTarget, NavMeshObstacle* obstacle);
    void DoorFollow();
    void Glide(const glm::vec3& to, const glm::quat* rotation, bool& moving);
    void LoadController(std::string_view name);
    void PlaceAt(const glm::vec3& position);
    void SetObstacle(NavMeshObstacle* obstacle, bool enabled);
    float CarSpeed() const;
    float BikeSpeed() const;
    bool IsBike() const;

    bool pathReady_ = false;  // the path watcher's news, taken at the end of the frame
};

}  // namespace lurno
