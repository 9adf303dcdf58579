/*
 * Takes the player's avatar into a car or onto a bike and out again. Trigger volumes on vehicles
 * fill two lists of nearby bodies and doors; the enter/exit button picks the nearest door, binds
 * that vehicle's parts and starts a walk to it. Arrival plays an animation, whose events slide him
 * to the seat and then seat him; an animated exit is driven by events too and ends in
 * ExitComplete. If no route reaches the door, or no ground lies below it on leaving, the animation
 * is skipped. Shared steps branch on currentVehicle, so it must be set before them.
 */
#include "game/avatar/AICharacterControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/character/ThirdPersonUserControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtils.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/avatar/DetectBody.h"
#include "game/avatar/SeatedDriverIK.h"
#include "game/avatar/VehicleParts.h"
#include "game/bike/BikeControl.h"
#include "game/bike/MotorbikeController.h"
#include "game/bike/RiderAnimation.h"
#include "game/camera/CarCamera.h"
#include "game/camera/CarCameraConfig.h"
#include "game/car/CarController.h"
#include "game/car/CarForce.h"
#include "game/controls/Dashboard.h"
#include "game/controls/DrivingControls.h"
#include "game/flow/CarSpawn.h"
#include "game/flow/Options.h"
#include "game/flow/SoundEffects.h"
#include "game/modes/ParkingFlags.h"
#include "game/modes/RacingSystem.h"

namespace lurno {
namespace {

constexpr std::string_view kTargetName = VehicleParts::kTarget;
constexpr std::string_view kBikeTargetName = VehicleParts::kTargetBike;
constexpr const char* kDoorOpenSound = "DoorOpen";
constexpr const char* kDoorCloseSound = "DoorClose";
// The exit's ground probe starts this far above the door target, which stands on the ground:
// a ray that starts on a surface may miss it.
constexpr float kProbeLift = 0.25f;

GameObject& RootOf(GameObject& object) {
    GameObject* root = &object;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    return *root;
}

bool IsPlayerCar(const GameObject& root) {
    return root.CompareTag(CarSpawn::kPlayerCarTag);
}

bool IsPlayerBike(const GameObject& root) {
    return root.CompareTag(DetectBody::kPlayerBikeTag);
}

void SetShown(const Handle<GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// Yaw about +y of a direction, degrees, 0 along +z, 90 along +x.
float YawOf(const glm::vec3& direction) {
    // x goes first because yaw is measured from +z: (1, 0, 1) gives 45 degrees and (-1, 0, 0)
    // gives -90.
    return glm::degrees(std::atan2(direction.x, direction.z));
}

}  // namespace

void AICharacterControl::Awake() {
    GameObject& self = gameObject();
    agent = Handle<NavMeshAgent>(self.GetComponent<NavMeshAgent>());
    character = Handle<ThirdPersonCharacter>(self.GetComponent<ThirdPersonCharacter>());
    animator = Handle<Animator>(self.GetComponent<Animator>());
    riderAnimation = Handle<RiderAnimation>(self.GetComponent<RiderAnimation>());
    walker = Handle<CharacterController>(self.GetComponent<CharacterController>());
    manualControl = Handle<ThirdPersonUserControl>(self.GetComponent<ThirdPersonUserControl>());
    posture = Handle<SeatedDriverIK>(self.GetComponent<SeatedDriverIK>());
    SetShown(VexoCanvas, false);
    if (agent) {
        // The agent finds the way and says how to move; the character walks it, on its own
        // capsule over the ground, and turns itself.
        agent->updatePosition = false;
        agent->SetEnabled(false);
    }
}

// Each time he is enabled: a game mode that hides him for a while (the parking course's build)
// stops his timers with him.
void AICharacterControl::OnEnable() {
    InvokeRepeating([this] { ButtonCheck(); }, 0.0f, kButtonCheckPeriod);
}

// Reads the car bound to the dashboard, not the car handle, and drops the sign, so reversing at 5
// counts as 5; with no car it is 0.
float AICharacterControl::CarSpeed() const {
    const CarController* driven = dashboardInputs ? dashboardInputs->carController.Get() : nullptr;
    return driven != nullptr ? std::abs(driven->speed) : 0.0f;
}

float AICharacterControl::BikeSpeed() const {
    return bike ? std::abs(bike->speed) : 0.0f;
}

bool AICharacterControl::IsBike() const {
    return currentVehicle == kBike;
}

// Runs on the timer from OnEnable. Parking and racing keep the buttons hidden; otherwise a volume
// must be near and both speeds under the limit, so a car that picks up speed loses its button
// until it slows.
void AICharacterControl::ButtonCheck() {
    if (ParkingFlags::isInParking || RacingSystem::isInRacing) {
        ShowButtons(false);
        return;
    }
    ShowButtons(nearVehicle && CarSpeed() < kButtonSpeedLimit && BikeSpeed() < kButtonSpeedLimit);
}

void AICharacterControl::ShowButtons(bool shown) {
    SetShown(EnterExitCar, shown);
    SetShown(EnterExitFree, shown);
}

void AICharacterControl::OnTriggerEnter(Collider& other) {
    GameObject& volume = other.gameObject();
    if (!DetectBody::IsBodyVolume(volume.name())) {
        return;
    }
    ++bodyVolumeCount;
    nearVehicle = true;
    ShowButtons(true);
    // A volume met again without leaving it (the avatar was frozen in it) is listed once.
    if (std::any_of(nearBodies.begin(), nearBodies.end(),
                    [&](const Handle<GameObject>& body) { return body.Get() == &volume; })) {
        return;
    }
    const auto* detect = volume.GetComponent<DetectBody>();
    if (detect == nullptr) {
        Log::Warning("AICharacterControl: body volume '{}' of '{}' has no DetectBody",
                     volume.name(), RootOf(volume).name());
        return;
    }
    // Both lists grow together, so index i in one belongs to index i in the other. A body with two
    // targets is entered twice, once for each.
    for (const Handle<GameObject>& part : detect->childs) {
        if (part && (part->name() == kTargetName || part->name() == kBikeTargetName)) {
            nearTargets.push_back(part);
            nearBodies.emplace_back(volume);
        }
    }
}

void AICharacterControl::OnTriggerExit(Collider& other) {
    GameObject& volume = other.gameObject();
    if (!DetectBody::IsBodyVolume(volume.name())) {
        return;
    }
    --bodyVolumeCount;
    // Freeze sets the count to zero while the avatar may still stand in a volume, so a later exit
    // can take it below zero; hence <= rather than ==.
    if (bodyVolumeCount <= 0) {
        nearVehicle = false;
        ShowButtons(false);
    }
    // Walks backwards because erasing shifts only the entries after i, which have been checked
    // already. Entries whose volume no longer exists go as well, and both lists lose the same
    // index.
    for (size_t i = nearBodies.size(); i-- > 0;) {
        if (!nearBodies[i] || nearBodies[i].Get() == &volume) {
            nearBodies.erase(nearBodies.begin() + static_cast<std::ptrdiff_t>(i));
            nearTargets.erase(nearTargets.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Sorts a vehicle's part list into handles by object name. Nothing is cleared first: a part the
// new vehicle lacks keeps the handle of the one bound before.
void AICharacterControl::BindVehicleParts(const DetectBody& body) {
    for (const Handle<GameObject>& part : body.childs) {
        if (!part) {
            continue;
        }
        GameObject& object = *part;
        const std::string& name = object.name();
        // The root is known by its tag and the lack of a parent. This test stands apart from the
        // name chain below, so a root may also match a name there.
        if (object.parent() == nullptr && IsPlayerCar(object)) {
            car = Handle<CarController>(object.GetComponent<CarController>());
        } else if (object.parent() == nullptr && IsPlayerBike(object)) {
            bike = Handle<MotorbikeController>(object.GetComponent<MotorbikeController>());
            if (riderAnimation) {
                riderAnimation->myBike = part;
                riderAnimation->player = Handle<GameObject>(gameObject());
            }
        }
        if (name == kTargetName) {
            target = part;
        } else if (name == VehicleParts::kSittingPlace) {
            sittingPlace = part;
        } else if (name == VehicleParts::kIKPosition) {
            ikPosition = part;
        } else if (name == VehicleParts::kDoor) {
            door = part;
        } else if (name == VehicleParts::kLookPos) {
            lookPos = part;
        } else if (name == VehicleParts::kLeftFootGoal) {
            leftFootGoal = part;
        } else if (name == VehicleParts::kRightFootGoal) {
            rightFootGoal = part;
        } else if (name == VehicleParts::kLeftHandGoal) {
            leftHandGoal = part;
        } else if (name == VehicleParts::kRightHandGoal) {
            rightHandGoal = part;
        } else if (name == DetectBody::kCarBody) {
            bodyObstacle = Handle<NavMeshObstacle>(object.GetComponent<NavMeshObstacle>());
        } else if (name == DetectBody::kBikeBody) {
            bikeBodyObstacle = Handle<NavMeshObstacle>(object.GetComponent<NavMeshObstacle>());
        } else if (name == kBikeTargetName) {
            bikeTarget = part;
        } else if (name == VehicleParts::kSittingPlaceBike) {
            bikeSittingPlace = part;
        } else if (name == VehicleParts::kIKPositionBike) {
            bikeIkPosition = part;
        } else if (riderAnimation) {
            if (name == VehicleParts::kRightHandle) {
                riderAnimation->rightHand = part;
            } else if (name == VehicleParts::kLeftHandle) {
                riderAnimation->leftHand = part;
            } else if (name == VehicleParts::kRightFoot) {
                riderAnimation->rightFoot = part;
            } else if (name == VehicleParts::kLeftFoot) {
                riderAnimation->leftFoot = part;
            } else if (name == VehicleParts::kHiter) {
                riderAnimation->eventPoint = part;
            } else if (name == VehicleParts::kCrashSound) {
                riderAnimation->crashSound =
                    Handle<AudioSource>(object.GetComponent<AudioSource>());
            }
        }
    }
}

// One button serves both ways: on foot it boards the nearest vehicle, seated it leaves. The press
// is ignored during a ragdoll, while a door follows the hand, while isUseableButton is off and
// with no door nearby, but the time scale returns to 1 even then.
void AICharacterControl::EnterExitButton() {
    Time::SetTimeScale(1.0f);
    if (RiderAnimation::isRagdoll || !isUseableButton || doorFollowHand || nearTargets.empty()) {
        return;
    }
    // The walking capsule stays on while the avatar walks to the door: it carries him over the
    // ground. Freeze takes it away once he is there.
    const glm::vec3 here = transform().position();
    size_t nearest = 0;
    // Entry 0 starts as the best so far; an empty handle there counts as infinitely far, so a
    // valid later one replaces it. Distances 4, 2.5 and 3 give index 1. If all are empty, index 0
    // remains and the check after the loop returns.
    float best = nearTargets[0] ? glm::distance(here, nearTargets[0]->transform().position())
                                : std::numeric_limits<float>::infinity();
    for (size_t i = 1; i < nearTargets.size(); ++i) {
        if (!nearTargets[i]) {
            continue;
        }
        const float distance = glm::distance(here, nearTargets[i]->transform().position());
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    if (!nearTargets[nearest] || !nearBodies[nearest]) {
        return;
    }
    GameObject& chosen = *nearTargets[nearest];
    GameObject& root = RootOf(chosen);
    auto* rootCar = root.GetComponent<CarController>();
    if (options && IsPlayerCar(root)) {
        options->SetPlayer(rootCar);
    }
    if (IsPlayerCar(root) && dashboardInputs) {
        dashboardInputs->currentVehicle = std::string(kCar);
        if (rootCar != nullptr) {
            dashboardInputs->GetVehicle(*rootCar);
        }
    } else if (IsPlayerBike(root)) {
        auto* rootBike = root.GetComponent<BikeControl>();
        if (dashboardInputs) {
            dashboardInputs->currentVehicle = std::string(kBike);
            dashboardInputs->playerBike = Handle<BikeControl>(rootBike);
        }
        if (mobileButtons) {
            mobileButtons->bikeControl = Handle<BikeControl>(rootBike);
        }
    }
    chosenTarget = nearTargets[nearest];
    // Parts are bound before the exit branch as well, because ExitCar and ExitBike step out at the
    // bound target.
    if (const auto* body = nearBodies[nearest]->GetComponent<DetectBody>()) {
        BindVehicleParts(*body);
    }

    if (inVehicle) {
        if (currentVehicle == kCar) {
            ExitCar();
        } else if (currentVehicle == kBike) {
            ExitBike();
        }
        return;
    }
    if (IsPlayerCar(root)) {
        currentVehicle = std::string(kCar);
        FollowWithCamera(root);
        CarForce::playerCar = rootCar;
    } else if (IsPlayerBike(root)) {
        currentVehicle = std::string(kBike);
        if (vehicleCamera) {
            vehicleCamera->SetPlayerCar(root);
        }
    }
    StartEntry();
}

void AICharacterControl::FollowWithCamera(GameObject& vehicle) {
    if (!vehicleCamera) {
        return;
    }
    vehicleCamera->SetPlayerCar(vehicle);
    if (const auto* config = vehicle.GetComponent<CarCameraConfig>()) {
        config->SetCameraSettings(*vehicleCamera);
    }
}

// Walks to the vehicle if a route ends near enough, else seats the avatar at once. Clearing
// isCanUseEnterExit blocks a second entry while he walks; seating sets it again.
void AICharacterControl::StartEntry() {
    if (!isCanUseEnterExit || inVehicle) {
        return;
    }
    // This local door is the spot to stand at beside the vehicle; it hides the member door, the
    // panel that DoorFollow turns.
    const Handle<GameObject>& door = IsBike() ? bikeTarget : target;
    if (!door) {
        Log::Warning("AICharacterControl: the chosen vehicle has no '{}'",
                     IsBike() ? kBikeTargetName : kTargetName);
        return;
    }
    isCanUseEnterExit = false;
    if (manualControl) {
        manualControl->SetEnabled(false);
    }
    const glm::vec3 goal = door->transform().position();
    bool reachable = false;
    if (agent) {
        agent->SetEnabled(true);
        // The agent may settle on another point than the goal, so its own destination is compared
        // with it. With a distanceForTeleport of 2, an end point 1.5 away is walked to and one 3
        // away is not.
        reachable = agent->SetDestination(goal) &&
                    glm::distance(agent->destination(), goal) <= distanceForTeleport;
    }
    if (reachable) {
        return;
    }
    Freeze();
    if (IsBike()) {
        SeatOnBike();
    } else {
        SeatInCar();
    }
}

void AICharacterControl::Update() {
    // Catches the moment a pending route is ready. pathReady_ holds for the rest of this Update
    // and LateUpdate turns it into hasPath, so walking begins in the next frame.
    if (agent && agent->isActiveAndEnabled() && !hasPath && !pathReady_ && !agent->pathPending() &&
        agent->hasPath()) {
        pathReady_ = true;
        // A request made before the mesh was built is only planned now: a door the path
        // cannot reach still seats the avatar at once.
        const Handle<GameObject>& door = IsBike() ? bikeTarget : target;
        if (door && glm::distance(agent->destination(), door->transform().position()) >
                        distanceForTeleport) {
            // Dropped so that LateUpdate does not start a walk for an avatar who is already
            // seated.
            pathReady_ = false;
            Freeze();
            if (IsBike()) {
                SeatOnBike();
            } else {
                SeatInCar();
            }
        }
    }
    if (hasPath && agent && agent->isActiveAndEnabled()) {
        // Walks while the remaining way is longer than the stopping distance, else arrives. A
        // desired velocity of 3 m/s with a run speed of 6 becomes a strength of 0.5; the floor of
        // 0.1 keeps the division away from zero.
        if (agent->remainingDistance() > agent->stoppingDistance) {
            if (character) {
                // The agent's velocity in m/s; the character takes a strength of its run.
                character->Move(agent->desiredVelocity() / std::max(character->runSpeed, 0.1f),
                                false);
            }
        } else if (IsBike()) {
            ArriveAtBike();
        } else {
            ArriveAtCar();
        }
    }
    // Slides to the seat until Glide clears slideInMoving. The seat is read again each frame, so
    // he still reaches it if the vehicle moves.
    if (slideInActive && slideInMoving) {
        const Handle<GameObject>& seat = IsBike() ? bikeSittingPlace : sittingPlace;
        if (seat) {
            const glm::quat rotation = seat->transform().rotation();
            Glide(seat->transform().position(), &rotation, slideInMoving);
        }
    }
    if (glideOutActive && glideOutMoving) {
        // No rotation is passed: on the way out he keeps the facing he has.
        Glide(exitPoint, nullptr, glideOutMoving);
    }
    if (doorFollowHand && !inVehicle) {
        DoorFollow();
    }
    if (inVehicle && !IsBike()) {
        if (car) {
            // While he is seated, speed alone decides whether he may get out, and this overwrites
            // the flag every frame. The sign is dropped, so fast reversing blocks the exit too.
            isCanUseEnterExit = std::abs(car->speed) < kCarExitSpeed;
        }
    } else if (inVehicle && IsBike() && bike) {
        isCanUseEnterExit = BikeSpeed() < kBikeExitSpeed;
    }
}

void AICharacterControl::LateUpdate() {
    if (pathReady_) {
        pathReady_ = false;
        hasPath = true;
    }
    // After the physics steps of the frame, so the seated avatar sits where the car is drawn.
    if (inVehicle && currentVehicle == kCar && ikPosition) {
        transform().SetPosition(ikPosition->transform().position());
        transform().SetRotation(ikPosition->transform().rotation());
    }
}

// Puts the driver on his seat point again for the IK pass: the car may have moved since the last
// LateUpdate, and goals on it would be reached for from the old place.
void AICharacterControl::OnAnimatorIK(Animator&) {
    if (inVehicle && currentVehicle == kCar && ikPosition) {
        transform().SetPosition(ikPosition->transform().position());
        transform().SetRotation(ikPosition->transform().rotation());
    }
}

void AICharacterControl::Glide(const glm::vec3& to, const glm::quat* rotation, bool& moving) {
    const glm::vec3 from = transform().position();
    const glm::vec3 way = to - from;
    const float step = kGlideSpeed * Time::deltaTime();
    const float length = glm::length(way);
    transform().SetPosition(length <= step ? to : from + way * (step / length));
    if (rotation != nullptr) {
        // Turns by a share of the remaining angle, capped at 1 so that a long frame cannot
        // overshoot. The turn stops with the move, so a rest of it may be left for the seating
        // step to set.
        transform().SetRotation(glm::slerp(transform().rotation(), *rotation,
                                           math::Clamp01(kGlideTurnRate * Time::deltaTime())));
    }
    if (length <= step) {
        moving = false;
    }
}

void AICharacterControl::ArriveAtCar() {
    CameraEvent("Enter");
    if (character) {
        character->Move(glm::vec3(0.0f), false);
    }
    if (agent) {
        agent->ResetPath();
    }
    if (target) {
        const Transform& door = target->transform();
        transform().SetPosition(door.position());
        // Turns about y only and by the shorter way: facing 350 with the door at 10, he turns by
        // 20 and not by -340.
        transform().Rotate(glm::vec3(0, 1, 0),
                           math::DeltaAngle(YawOf(transform().forward()), YawOf(door.forward())),
                           true);
    }
    Freeze();
    if (animator) {
        animator->SetBool(kCarEnter, true);
        animator->Play(kEnteringCar);
    }
    // From this Update on, DoorFollow swings the door with the hand. Clearing hasPath ends the
    // walk and lets the next entry wait for its own route.
    doorOpening = true;
    doorFollowHand = true;
    hasPath = false;
}

// Differs from ArriveAtCar in leaving the camera and doorFollowHand alone, so DoorFollow has no
// part in mounting a bike.
void AICharacterControl::ArriveAtBike() {
    if (character) {
        character->Move(glm::vec3(0.0f), false);
    }
    if (agent) {
        agent->ResetPath();
    }
    if (bikeTarget) {
        const Transform& stand = bikeTarget->transform();
        transform().SetPosition(stand.position());
        const float turn = math::DeltaAngle(YawOf(transform().forward()), YawOf(stand.forward()));
        transform().Rotate(glm::vec3(0, 1, 0), turn, true);
    }
    Freeze();
    if (animator) {
        animator->SetBool(kBikeEnter, true);
        animator->Play(kEnterBike);
    }
    doorOpening = true;
    hasPath = false;
}

// Takes away what moves the avatar on foot, so that slides and seating can set his position
// unopposed. The volume count restarts, but nearVehicle and the two lists stay, since the button
// needs them for getting out.
void AICharacterControl::Freeze() {
    bodyVolumeCount = 0;
    if (agent) {
        agent->SetEnabled(false);
    }
    if (walker) {
        walker->SetEnabled(false);
    }
    if (manualControl) {
        manualControl->SetEnabled(false);
    }
}

// The agent stays off: it serves the walk to a vehicle, and StartEntry enables it for that.
void AICharacterControl::Unfreeze() {
    if (walker) {
        walker->SetEnabled(true);
    }
    if (manualControl) {
        manualControl->SetEnabled(true);
    }
}

void AICharacterControl::LoadController(std::string_view name) {
    if (!animator) {
        return;
    }
    if (const auto controller = Resources::Load<AnimatorController>(name)) {
        animator->SetController(*controller);
    }
}

void AICharacterControl::PlaceAt(const glm::vec3& position) {
    transform().SetPosition(position);
}

void AICharacterControl::SetObstacle(NavMeshObstacle* obstacle, bool enabled) {
    if (obstacle != nullptr) {
        obstacle->SetEnabled(enabled);
    }
}

// Makes him the driver, whether he comes from the entry animation, from a door no route could
// reach or from StopTheSystem. Setting inVehicle makes LateUpdate hold him at ikPosition from then
// on.
void AICharacterControl::SeatInCar() {
    inVehicle = true;
    LoadController(kDriverController);
    if (ikPosition) {
        transform().SetPosition(ikPosition->transform().position());
        transform().SetRotation(ikPosition->transform().rotation());
    }
    doorFollowHand = false;
    seatedInCar = true;
    if (posture && car) {
        posture->seatedInCar = posture->BindCar(car->gameObject());
    }
    VehicleModeOn();
    if (car) {
        car->canControl = true;
    }
    SetObstacle(bodyObstacle.Get(), false);
    isCanUseEnterExit = true;
    isUseableButton = true;
    // The angle the door starts from when he gets out; with doorOpening off, DoorFollow counts it
    // down to 0.
    doorExtraYaw = kSeatedDoorYaw;
}

void AICharacterControl::SeatOnBike() {
    if (bike) {
        bike->activeControl = true;
    }
    inVehicle = true;
    // The conditional yields a copy, and binding it to a const reference keeps that copy alive to
    // the end of the method.
    const std::string& name = bike ? bike->gameObject().name() : std::string();
    LoadController(name.find("Bike1") != std::string::npos ? kBikeController : kBikeController2);
    if (riderAnimation) {
        riderAnimation->SetEnabled(true);
    }
    if (bikeIkPosition) {
        // Set once here, because LateUpdate pins only the driver of a car to his seat.
        transform().SetPosition(bikeIkPosition->transform().position());
        transform().SetRotation(bikeIkPosition->transform().rotation());
    }
    SetObstacle(bikeBodyObstacle.Get(), false);
    isCanUseEnterExit = true;
    VehicleModeOn();
}

// currentVehicle must be set before this runs. A car has its engine started and ForcePanel shown,
// a bike has the panel hidden; both swap humanControllers and MultipurposeCameraRig for VexoCanvas
// and VexoCamera.
void AICharacterControl::VehicleModeOn() {
    if (IsBike()) {
        SetShown(ForcePanel, false);
    } else {
        if (car) {
            car->StartEngine();
        }
        SetShown(ForcePanel, true);
    }
    SetShown(VexoCanvas, true);
    SetShown(VexoCamera, true);
    SetShown(humanControllers, false);
    SetShown(MultipurposeCameraRig, false);
}

// currentVehicle must still name the vehicle being left, as it decides whether an engine is
// stopped.
void AICharacterControl::VehicleModeOff() {
    if (!IsBike() && car) {
        car->KillEngine();
    }
    // On foot there is no car for the options to put back on its wheels.
    if (options) {
        options->SetPlayer(nullptr);
    }
    SetShown(VexoCanvas, false);
    SetShown(VexoCamera, false);
    SetShown(humanControllers, true);
    SetShown(MultipurposeCameraRig, true);
}

void AICharacterControl::CameraEvent(std::string_view name) {
    const Transform* vehicle = car ? &car->transform() : nullptr;
    if (name == "Enter") {
        SetShown(MultipurposeCameraRig, false);
        if (VexoCamera && vehicle != nullptr) {
            VexoCamera->transform().SetRotation(vehicle->rotation());
        }
        SetShown(VexoCamera, true);
    } else if (name == "ExitCameraRot") {
        if (VexoCamera && vehicle != nullptr) {
            VexoCamera->transform().SetRotation(vehicle->rotation());
        }
    } else if (name == "Exit") {
        // The rig takes over at the spot where VexoCamera stood, so the view does not jump back to
        // where he got in.
        if (MultipurposeCameraRig && VexoCamera) {
            MultipurposeCameraRig->transform().SetPosition(VexoCamera->transform().position());
        }
        SetShown(MultipurposeCameraRig, true);
        SetShown(VexoCamera, false);
    }
}

// Tests a standing capsule at the door target, shifted back by kSideBack against its forward
// direction. Triggers are ignored, since a vehicle's own body volume could otherwise count as an
// obstacle.
bool AICharacterControl::SideClear(const Transform& doorTarget) {
    // The door target stands on the ground, where the capsule's lower end would graze it.
    const glm::vec3 t = doorTarget.position() + doorTarget.up() * kSideGroundClearance;
    const glm::vec3 up = doorTarget.up();
    const glm::vec3 back = doorTarget.forward() * kSideBack;
    std::vector<Collider*> found;
    Physics::OverlapCapsule(t + kSideLow * up - back, t + kSideHigh * up - back, kSideRadius, found,
                            kSideLayers, QueryTriggerInteraction::Ignore);
    return found.empty();
}

// Leaves by animation when there is ground under the door target, else by DropOut. If the side is
// blocked, the car too fast or the driver not seated, nothing happens and he stays in.
void AICharacterControl::ExitCar() {
    if (!seatedInCar || !isCanUseEnterExit || !target || !SideClear(target->transform())) {
        return;
    }
    const Transform& door = target->transform();
    RaycastHit hit;
    const Rigidbody* own = car ? car->gameObject().GetComponent<Rigidbody>() : nullptr;
    // The start is raised and the reach lengthened by the same kProbeLift, so the depth searched
    // below the target is still kExitGroundReach.
    const bool ground = Physics::Raycast(door.position() + door.up() * kProbeLift, -door.up(), hit,
                                         kExitGroundReach + kProbeLift, Physics::kAllLayers,
                                         QueryTriggerInteraction::Ignore, own);
    if (ground) {
        exitPoint = hit.point;
        // inVehicle has to be off before the next LateUpdate, or he would be pulled back to
        // ikPosition and the glide to exitPoint would get nowhere. The button then stays off until
        // ExitComplete.
        PlayCarExit();
        ClearVehicleState();
        isUseableButton = false;
        return;
    }
    DropOut(door, bodyObstacle.Get());
    if (car) {
        car->canControl = false;
    }
    VehicleModeOff();
}

// Puts him out at once. No animation event follows, so walking, the obstacle and the door angle
// are restored here and not in ExitComplete. The lists of nearby doors are kept, so he can board
// again.
void AICharacterControl::DropOut(const Transform& doorTarget, NavMeshObstacle* obstacle) {
    LoadController(kOnFootController);
    RaycastHit hit;
    const Rigidbody* own = car ? car->gameObject().GetComponent<Rigidbody>() : nullptr;
    // With no ground within reach he stands at the door target and falls from there.
    PlaceAt(Physics::Raycast(doorTarget.position(), -doorTarget.up(), hit, kDropReach,
                             Physics::kAllLayers, QueryTriggerInteraction::Ignore, own)
                ? hit.point
                : doorTarget.position());
    // Only the yaw is kept, so he stands upright after leaving a tilted vehicle.
    transform().SetEulerAngles({0.0f, transform().eulerAngles().y, 0.0f});
    Unfreeze();
    ClearVehicleState();
    SetObstacle(obstacle, true);
    doorExtraYaw = 0.0f;
}

// Sets him at the seat and starts the exit animation. With doorOpening off, DoorFollow takes back
// the extra swing, and isCanUseEnterExit stays off until ExitComplete. The lists are emptied;
// OnTriggerEnter fills them again once he walks.
void AICharacterControl::PlayCarExit() {
    LoadController(kOnFootController);
    if (ikPosition) {
        transform().SetRotation(ikPosition->transform().rotation());
    }
    if (sittingPlace) {
        transform().SetPosition(sittingPlace->transform().position());
    }
    if (animator) {
        animator->SetBool(kCarExit, true);
        animator->Play(kExitCarState);
    }
    doorOpening = false;
    isCanUseEnterExit = false;
    doorFollowHand = true;
    if (car) {
        car->canControl = false;
    }
    VehicleModeOff();
    CameraEvent("ExitCameraRot");
    nearTargets.clear();
    nearBodies.clear();
}

void AICharacterControl::ExitBike() {
    if (!isCanUseEnterExit || !bikeTarget || !SideClear(bikeTarget->transform())) {
        return;
    }
    const Transform& stand = bikeTarget->transform();
    RaycastHit hit;
    if (Physics::Raycast(stand.position() + stand.up() * kProbeLift, -stand.up(), hit,
                         kExitGroundReach + kProbeLift, Physics::kAllLayers,
                         QueryTriggerInteraction::Ignore)) {
        exitPoint = hit.point;
        PlayBikeExit();
        inVehicle = false;
        if (animator) {
            animator->SetBool(kBikeExit, false);
            animator->SetBool(kBikeEnter, false);
        }
        return;
    }
    DropOut(stand, bikeBodyObstacle.Get());
    if (bike) {
        bike->activeControl = false;
    }
    VehicleModeOff();
}

void AICharacterControl::PlayBikeExit() {
    LoadController(kOnFootController);
    if (riderAnimation) {
        riderAnimation->SetEnabled(false);
    }
    // A parent would carry the avatar along with it, so he is detached before the exit begins.
    if (gameObject().parent() != nullptr) {
        gameObject().SetParent(nullptr);
    }
    if (bikeSittingPlace) {
        transform().SetRotation(bikeSittingPlace->transform().rotation());
        transform().SetPosition(bikeSittingPlace->transform().position());
    }
    if (animator) {
        animator->SetBool(kBikeExit, true);
        animator->Play(kExitBikeState);
    }
    doorOpening = false;
    isCanUseEnterExit = false;
    if (bike) {
        bike->activeControl = false;
    }
    VehicleModeOff();
    nearTargets.clear();
    nearBodies.clear();
}

// Ends the seated state for Update, LateUpdate and the posture. currentVehicle is left as it is,
// because after DropOut VehicleModeOff still reads it.
void AICharacterControl::ClearVehicleState() {
    seatedInCar = false;
    if (posture) {
        posture->seatedInCar = false;
    }
    inVehicle = false;
    if (animator) {
        animator->SetBool(kCarExit, false);
        animator->SetBool(kCarEnter, false);
    }
}

void AICharacterControl::DoorFollow() {
    if (!door || !hand) {
        return;
    }
    const float dt = Time::deltaTime();
    // An extra swing on top of the hand's angle: it grows by 8 degrees a second up to 20, which
    // takes 2.5 s from 0, and shrinks by 10 a second, 2 s from 20.
    doorExtraYaw = doorOpening ? std::min(doorExtraYaw + 8.0f * dt, 20.0f)
                               : std::max(doorExtraYaw - 10.0f * dt, 0.0f);
    Transform& doorTransform = door->transform();
    Transform* frame = doorTransform.parent();
    // The door's length runs back along -z from its hinge: it turns about y so that its free
    // edge points at the hand, measured in the hinge's frame (the door's parent), where a closed
    // door has yaw 0. A front hinge's frame is the body; a roof hinge's is turned to lie along
    // the roof with the door hanging down its -z, so the same rule lifts a gull-wing door.
    const glm::vec3 toHand = frame != nullptr
                                 ? frame->InverseTransformPoint(hand->transform().position()) -
                                       doorTransform.localPosition()
                                 : hand->transform().position() - doorTransform.position();
    // The hand's offset is negated because the door points along -z: a hand at (-0.5, 0, -0.5)
    // from the hinge gives 45 degrees, and an extra 5 makes 50.
    float yaw = YawOf(-toHand) + doorExtraYaw;
    // fmod keeps the sign, so a negative angle gets 360 added before the limits are tested: -10
    // becomes 350 and closes to 0, while 120 is held at 90.
    yaw = std::fmod(yaw, 360.0f);
    if (yaw < 0.0f) {
        yaw += 360.0f;
    }
    if (yaw > 90.0f && yaw < 180.0f) {
        yaw = 90.0f;
    } else if (yaw > 180.0f && yaw < 360.0f) {
        yaw = 0.0f;
    }
    doorTransform.SetLocalEulerAngles({0.0f, yaw, 0.0f});
}

void AICharacterControl::OnAnimationEvent(const AnimationEvent& event) {
    if (event.function == kEnterAnimOptions) {
        EnterAnimOptions(event.intParameter);
    } else if (event.function == kEnterAnimOptionsBike) {
        EnterAnimOptionsBike(event.intParameter);
    }
}

// Steps of the car animations, numbered by the events. -1, 0 and 1 start the same slide to the
// seat and differ in sound; 2 seats him; 3, 4 and 5 glide him out, shut the door and finish the
// exit; 6 and 7 let go of the door and take it again; 8 stops the engine.
void AICharacterControl::EnterAnimOptions(int option) {
    switch (option) {
        case -1:
            SoundEffects::PlaySound(kDoorOpenSound);
            slideInActive = true;
            slideInMoving = true;
            break;
        case 0:
            SoundEffects::PlaySound(kDoorCloseSound);
            slideInActive = true;
            slideInMoving = true;
            break;
        case 1:
            slideInActive = true;
            slideInMoving = true;
            break;
        case 2:
            if (door) {
                // The identity rotation is the closed door. SeatInCar then turns doorFollowHand
                // off, so DoorFollow does not open it again.
                door->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            }
            slideInActive = false;
            SeatInCar();
            isUseableButton = true;
            break;
        case 3:
            glideOutActive = true;
            glideOutMoving = true;
            break;
        case 4:
            doorFollowHand = false;
            if (door) {
                door->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            }
            SoundEffects::PlaySound(kDoorCloseSound);
            break;
        case 5:
            ExitComplete(bodyObstacle.Get(), true);
            break;
        case 6:
            doorFollowHand = false;
            // Takes back a full swing: from 20 it falls to 0, from 5 to -15. If following resumes
            // while closing, DoorFollow lifts a negative value to 0.
            doorExtraYaw -= 20.0f;
            break;
        case 7:
            doorFollowHand = true;
            break;
        case 8:
            if (car) {
                car->KillEngine();
            }
            SoundEffects::PlaySound(kDoorOpenSound);
            break;
        default:
            break;
    }
}

// The numbers mean other things than for a car: 4 ends the exit here but shuts the door there.
void AICharacterControl::EnterAnimOptionsBike(int option) {
    switch (option) {
        case 1:
            slideInActive = true;
            slideInMoving = true;
            break;
        case 2:
            slideInActive = false;
            SeatOnBike();
            isUseableButton = true;
            break;
        case 3:
            glideOutActive = true;
            glideOutMoving = true;
            break;
        case 4:
            ExitComplete(bikeBodyObstacle.Get(), false);
            break;
        default:
            break;
    }
}

// Ends an animated exit at the ground point found before it began. Walking comes back, the
// obstacle stands again, and both button flags allow a new entry. Clearing glideOutActive stops
// the glide even if it had not arrived.
void AICharacterControl::ExitComplete(NavMeshObstacle* obstacle, bool cameraEvent) {
    Unfreeze();
    if (cameraEvent) {
        CameraEvent("Exit");
    }
    PlaceAt(exitPoint);
    glideOutActive = false;
    doorExtraYaw = 0.0f;
    isCanUseEnterExit = true;
    ShowButtons(true);
    SetObstacle(obstacle, true);
    transform().SetEulerAngles({0.0f, transform().eulerAngles().y, 0.0f});
    isUseableButton = true;
}

// Seats the player in the tagged car at once, without walk or animation. If there is no such car,
// or it has no body volume, it logs a warning and leaves him as he was.
void AICharacterControl::StopTheSystem() {
    GameObject* root = SceneManager::FindWithTag(CarSpawn::kPlayerCarTag);
    DetectBody* body = root != nullptr ? root->GetComponentInChildren<DetectBody>() : nullptr;
    if (body == nullptr) {
        Log::Warning("AICharacterControl: no '{}' with a body volume to seat the player in",
                     CarSpawn::kPlayerCarTag);
        return;
    }
    BindVehicleParts(*body);
    // The seated player must be able to get out again: the button looks for the car's door in
    // the lists of nearby volumes, which an instant seat never walked into.
    if (target && std::none_of(nearTargets.begin(), nearTargets.end(),
                               [&](const Handle<GameObject>& t) { return t == target; })) {
        nearTargets.push_back(target);
        nearBodies.emplace_back(body->gameObject());
    }
    // Set by hand because no trigger was entered; ButtonCheck needs it to offer the exit.
    nearVehicle = true;
    currentVehicle = std::string(kCar);
    if (dashboardInputs) {
        dashboardInputs->currentVehicle = std::string(kCar);
        if (car) {
            dashboardInputs->GetVehicle(*car);
        }
    }
    if (options && car) {
        options->SetPlayer(car.Get());
    }
    FollowWithCamera(*root);
    CarForce::playerCar = root->GetComponent<CarController>();
    // Stops a walk, slide or door movement under way, so that Update does not carry it on after
    // the seating.
    hasPath = false;
    slideInActive = false;
    glideOutActive = false;
    doorFollowHand = false;
    Freeze();
    SeatInCar();
    ShowButtons(false);
    if (manualControl) {
        manualControl->SetEnabled(false);
    }
}

// Passes the handles to scene objects through the clone map. Components on the avatar itself are
// not listed, because Awake looks them up.
void AICharacterControl::RemapReferences(const CloneMap& map) {
    for (Handle<GameObject>* object :
         {&hand, &humanControllers, &VexoCanvas, &VexoCamera, &MultipurposeCameraRig, &EnterExitCar,
          &EnterExitFree, &ForcePanel}) {
        map.Remap(*object);
    }
}

}  // namespace lurno
