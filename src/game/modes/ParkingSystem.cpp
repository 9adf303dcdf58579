/*
 * Runs the parking mission as a loop of building a course, driving it and completing it.
 * CreateParkArea starts BuildParkLevel, which enters the mission on the first course, lays out the
 * pool over many frames and puts the car on the start. Update then polls the ParkingFlags: a crash
 * freezes the car and opens the menu, a finish starts CompleteParkLevel, which pays and either
 * builds the next course or calls Exit. The course index lives in PrefsStore under kParkLevel, and
 * saved_ holds the car's own tuning and place from entry until Exit.
 */
#include "game/modes/ParkingSystem.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/DeviceServices.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/adverts/AdvertManager.h"
#include "game/avatar/AICharacterControl.h"
#include "game/avatar/DetectBody.h"
#include "game/avatar/VehicleParts.h"
#include "game/camera/CarCamera.h"
#include "game/car/CarController.h"
#include "game/controls/DrivingControls.h"
#include "game/flow/CarSpawn.h"
#include "game/flow/SoundEffects.h"
#include "game/flow/TextNote.h"
#include "game/modes/LevelCreator.h"
#include "game/modes/ParkPropKinds.h"
#include "game/modes/ParkingFlags.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/Progression.h"
#include "game/profile/Wallet.h"

namespace lurno {
namespace {

// Takes an empty handle without complaint, which is how scene parts that are not set get skipped
// throughout this class.
void SetActive(const Handle<GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void CopyPose(Transform& to, const ParkPose& pose, bool withScale) {
    to.SetPosition(pose.position);
    to.SetEulerAngles(pose.eulerAngles);
    if (withScale) {
        to.SetLocalScale(pose.scale);
    }
}

// Child 0 of the rig's pivot: the camera itself.
Transform* CameraOf(CarCamera& rig) {
    GameObject* pivot = rig.gameObject().GetChild(0);
    GameObject* camera = pivot != nullptr ? pivot->GetChild(0) : nullptr;
    return camera != nullptr ? &camera->transform() : nullptr;
}

}  // namespace

void ParkingSystem::Awake() {
    ParkingFlags::isCrashed = false;
    ParkingFlags::isFinished = false;
    ParkingFlags::isInParking = false;
}

// An avatar that isn't found leaves the old handle and is no failure; the car handle is
// overwritten on every call, and without a car the mission can't start.
bool ParkingSystem::FindPlayer() {
    if (GameObject* found = SceneManager::Find(AICharacterControl::kName)) {
        avatar = Handle<AICharacterControl>(found->GetComponent<AICharacterControl>());
    }
    GameObject* root = SceneManager::FindWithTag(CarSpawn::kPlayerCarTag);
    car = Handle<CarController>(root != nullptr ? root->GetComponent<CarController>() : nullptr);
    if (!car) {
        Log::Warning("ParkingSystem: no car tagged '{}' to park", CarSpawn::kPlayerCarTag);
        return false;
    }
    const DetectBody* body = root->GetComponentInChildren<DetectBody>(true);
    carBody = Handle<GameObject>(body != nullptr ? &body->gameObject() : nullptr);
    return true;
}

// Outside a mission level_ is -1 or isInParking is down, and either is enough to give null.
const LevelCreator* ParkingSystem::currentLevel() const {
    if (!ParkingFlags::isInParking || level_ < 0 || level_ >= static_cast<int>(levels.size())) {
        return nullptr;
    }
    return levels[static_cast<size_t>(level_)].Get();
}

bool ParkingSystem::crashMenuShown() const {
    return parkingMenu_Panel && parkingMenu_Panel->activeSelf();
}

void ParkingSystem::CreateParkArea() {
    SoundEffects::PlaySound("click");
    // isInParking covers a running mission and building_ a build under way, so a second tap can't
    // start another sequence on the same pool.
    if (ParkingFlags::isInParking || building_) {
        return;
    }
    // The search runs at each start because the avatar check below and EnterParkingMode, called
    // from the build, work on the handles it fills.
    if (!FindPlayer()) {
        return;
    }
    if (avatar && !avatar->isUseableButton) {
        TextNote::TextNotification(kWaitMessage, kWaitMessageSeconds);
        return;
    }
    SetActive(joinPark_Panel, false);
    SetActive(joinParkObj, false);
    StartSequence(BuildParkLevel(PrefsStore::GetInt(ProfileKeys::kParkLevel)));
}

// The exit button keeps its object active: only its image and the image on its first child are
// switched.
void ParkingSystem::ChangeActiveUIs(bool inMission) {
    SetActive(driftPoint, !inMission);
    SetActive(missionButtons, inMission);
    if (exitButton) {
        exitButton->SetEnabled(!inMission);
        if (GameObject* child = exitButton->gameObject().GetChild(0)) {
            if (auto* image = child->GetComponent<Image>()) {
                image->SetEnabled(!inMission);
            }
        }
    }
}

void ParkingSystem::SetCarBodyVolume(bool enabled) {
    if (!carBody) {
        return;
    }
    // Goes over the components of carBody itself; colliders on its children keep their state.
    for (const auto& component : carBody->components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get())) {
            collider->SetEnabled(enabled);
        }
    }
}

// Called for every course but acts on the first one only. From the second course on isInParking is
// already up, so saved_ keeps the tuning and place from before the mission instead of being
// overwritten with the mission's own values.
void ParkingSystem::EnterParkingMode() {
    if (ParkingFlags::isInParking || !car) {
        return;
    }
    ChangeActiveUIs(true);
    SetActive(parkingArea, false);
    SetActive(parkingMovingObjects, false);
    SetActive(parkingGrass, false);
    SetActive(parkObjects, true);

    CarController& driven = *car;
    // Each value must be saved before the mission's value is written over it, since Exit restores
    // from saved_ alone.
    saved_.clutchInertia = driven.clutchInertia;
    saved_.brakeTorque = driven.brakeTorque;
    saved_.engineTorque = driven.engineTorque;
    saved_.minEngineRPM = driven.minEngineRPM;
    saved_.maxSpeed = driven.maxSpeed;
    driven.clutchInertia = clutchInertia;
    driven.brakeTorque = maxBrakeTorque;
    driven.engineTorque = engineTorque;
    driven.minEngineRPM = minEngineRPM;
    driven.maxSpeed = maxSpeed;

    saved_.position = driven.transform().position();
    saved_.eulerAngles = driven.transform().eulerAngles();
    if (vehicleCamera) {
        saved_.cameraHeight = vehicleCamera->TPSHeight;
    }

    SetCarBodyVolume(false);
    if (avatar) {
        avatar->StopTheSystem();
    }
    // Seating sets the camera up for the car, so the mission's height comes after.
    if (vehicleCamera) {
        vehicleCamera->TPSHeight = kMissionCameraHeight;
    }
    if (GameObject* door = driven.gameObject().FindDeepChild(VehicleParts::kDoor)) {
        door->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    }
    if (refreshButton) {
        // Added once per mission, and Exit takes it off again; otherwise the callbacks would pile
        // up from mission to mission. The handle lets the callback do nothing once this component
        // is gone.
        refreshButton->onClick.AddListener([self = Handle<ParkingSystem>(*this)] {
            if (self) {
                self->RefreshFunction();
            }
        });
    }
    // Raised last, because the test at the top of this method would otherwise skip the setup. From
    // here on Update reacts to the flags.
    ParkingFlags::isInParking = true;
}

Sequence ParkingSystem::BuildParkLevel(int level) {
    if (level < 0 || level >= static_cast<int>(levels.size()) || !levels[level]) {
        Log::Error("ParkingSystem: there is no parking course {} (the ladder has {})", level + 1,
                   levels.size());
        co_return;
    }
    // Stays up until the car stands on the start, so CreateParkArea is refused during the frames
    // and the pause in between.
    building_ = true;
    level_ = level;
    EnterParkingMode();
    const Handle<LevelCreator> course = levels[static_cast<size_t>(level)];
    // Car and avatar are held by handle because the build spans many frames; SetActive skips them
    // if they are gone when the time comes to show them again.
    const Handle<GameObject> avatarObject(avatar ? &avatar->gameObject() : nullptr);
    const Handle<GameObject> carObject(car ? &car->gameObject() : nullptr);
    SetActive(avatarObject, false);
    SetActive(carObject, false);

    if (vehicleCamera) {
        // The rig is switched off while its camera is moved to the fixed pose for this course;
        // both are put right after the build.
        vehicleCamera->SetEnabled(false);
        // Child n of parkCameras is the view for course n. The stored index is read here, not
        // `level`, so kParkLevel must be written before a build starts, as CompleteParkLevel does.
        // The max keeps a negative value from turning into a huge size_t.
        GameObject* pose = parkCameras ? parkCameras->GetChild(static_cast<size_t>(std::max(
                                             0, PrefsStore::GetInt(ProfileKeys::kParkLevel))))
                                       : nullptr;
        Transform* camera = CameraOf(*vehicleCamera);
        if (pose != nullptr && camera != nullptr) {
            camera->SetPosition(pose->transform().position());
            camera->SetEulerAngles(pose->transform().eulerAngles());
        } else {
            Log::Warning("ParkingSystem: no camera pose for parking course {}", level + 1);
        }
    }

    if (parkObjects) {
        // The pool never changes while a course is built, so its children can be walked by
        // index across the frames.
        for (size_t i = 0; parkObjects && i < parkObjects->childCount(); ++i) {
            GameObject* child = parkObjects->GetChild(i);
            // Frames pass between the children, so the course is checked again before its poses
            // are read for this one.
            if (!course) {
                break;
            }
            // The marker takes position and angles but keeps its own scale. It is remembered
            // because ResetCarToStart places the car by it.
            if (child->name() == kStartPos) {
                startPos = Handle<GameObject>(child);
                child->SetActive(true);
                CopyPose(child->transform(), course->StartPos, false);
                continue;
            }
            // Finish takes the scale too, since the course gives the size of the volume to reach.
            if (child->name() == kFinish) {
                finishPos = Handle<GameObject>(child);
                child->SetActive(true);
                CopyPose(child->transform(), course->Finish, true);
                continue;
            }
            const std::optional<size_t> kind = ParkPropKinds::ByGroup(child->name());
            // A child that is no known prop group is left as it is and still takes up a frame.
            if (!kind) {
                co_await NextFrame();
                continue;
            }
            const Handle<GameObject> group(child);
            for (size_t j = 0; group && j < group->childCount(); ++j) {
                GameObject* prop = group->GetChild(j);
                const std::vector<ParkPose>& poses = course->props[*kind];
                // Prop j takes pose j. With 5 props in the group and 3 poses in the course, props
                // 0 to 2 are placed and shown, a frame apart, and props 3 and 4 are hidden at
                // once, which also clears what an earlier course left standing. A group needs at
                // least as many props as the longest list for its kind.
                if (j < poses.size()) {
                    CopyPose(prop->transform(), poses[j], true);
                    prop->SetActive(true);
                    co_await NextFrame();
                } else {
                    prop->SetActive(false);
                }
            }
        }
    }
    co_await Wait(kBuiltPauseSeconds);

    if (vehicleCamera) {
        vehicleCamera->SetEnabled(true);
        if (Transform* camera = CameraOf(*vehicleCamera)) {
            // Undoes the fixed pose: the camera goes back to its place under the pivot, where the
            // rig expects it.
            camera->SetLocalPosition(kCameraRestPosition);
            camera->SetLocalEulerAngles(glm::vec3(0.0f));
        }
    }
    SetActive(carObject, true);
    SetActive(avatarObject, true);
    if (avatar) {
        // Seats the avatar again now that he is active, and as seating sets up the camera, the
        // mission's height has to be written once more after it.
        avatar->StopTheSystem();
    }
    if (vehicleCamera) {
        vehicleCamera->TPSHeight = kMissionCameraHeight;
    }
    ResetCarToStart();
    // Flags raised before or during the build must not count against the new course, so they are
    // cleared once the car is back on the start.
    ParkingFlags::Reset();
    ResetInputs();
    building_ = false;
}

// Each flag is put down as it is handled, so one crash opens the menu once and one finish starts a
// single completion.
void ParkingSystem::Update() {
    if (!ParkingFlags::isInParking) {
        return;
    }
    if (ParkingFlags::isCrashed) {
        if (startPos) {
            if (auto* sound = startPos->GetComponent<AudioSource>()) {
                sound->Play();
            }
        }
        SetActive(parkingMenu_Panel, true);
        SetKinematic(true);
        DeviceServices::Current().Vibrate();
        ParkingFlags::isCrashed = false;
    } else if (ParkingFlags::isFinished) {
        StartSequence(CompleteParkLevel(true));
        // Holds the car still through the celebration. ResetCarToStart lets it go at the end of
        // the next build, or Exit does after the last course.
        SetKinematic(true);
        ParkingFlags::isFinished = false;
    }
}

Sequence ParkingSystem::CompleteParkLevel(bool paid) {
    // Keeps EarnedRewardParking from starting a second completion while this one waits out the
    // celebration.
    completing_ = true;
    // Serves both as the 1-based number of the course just done and as the 0-based index of the
    // next. Finishing index 2 gives 3, which pays for course 3 and builds levels[3].
    const int next = PrefsStore::GetInt(ProfileKeys::kParkLevel) + 1;
    PrefsStore::SetInt(ProfileKeys::kQuestParkingLevelCount, next);
    if (finishPos) {
        for (size_t i = 0; i < 2 && i < finishPos->childCount(); ++i) {
            GameObject* child = finishPos->GetChild(i);
            if (auto* particles = child->GetComponent<ParticleSystem>()) {
                particles->Play();
            }
            if (auto* sound = child->GetComponent<AudioSource>()) {
                sound->Play();
            }
        }
    }
    co_await Wait(kCelebrationSeconds);

    ShowRestartReward(false);
    if (paid) {
        // Finishing index 2 after one restart pays 560 + 45000 + 1500 * 3 = 50060, where 560 is
        // RestartStep(2) = (2 * 600 + 10000) / 20.
        const int amount = Payout(next, restartReward);
        Wallet::Add(ProfileKeys::kMoney, amount);
        const int gold = PayoutGold(PrefsStore::GetInt(ProfileKeys::kExtraRewardParking));
        Wallet::Add(ProfileKeys::kPMoney, gold);
        Progression::AwardExperience(ProfileKeys::kMoney, amount);
        Progression::AwardExperience(ProfileKeys::kPMoney, gold);
    }
    // Cleared for an unpaid skip as well, so restarts on a skipped course add nothing to the next
    // one.
    restartReward = 0;
    completing_ = false;
    // With 10 courses, finishing index 9 gives 10 and ends the ladder. The extra reward goes up
    // after the gold was paid, so the last course still pays at the old rate.
    if (next >= static_cast<int>(levels.size())) {
        Exit();
        PrefsStore::SetInt(ProfileKeys::kParkLevel, 0);
        Wallet::Add(ProfileKeys::kExtraRewardParking, 1);
    } else {
        PrefsStore::SetInt(ProfileKeys::kParkLevel, next);
        co_await BuildParkLevel(next);
    }
}

void ParkingSystem::ShowRestartReward(bool shown) {
    SetActive(restartReward_Panel, shown);
    if (restartReward_Text) {
        restartReward_Text->text = shown ? std::to_string(restartReward) : std::string();
    }
}

// The steps add up until the course is completed or left: two restarts on index 0 make 500 + 500 =
// 1000.
void ParkingSystem::Restart() {
    SoundEffects::PlaySound("click");
    restartReward += RestartStep(PrefsStore::GetInt(ProfileKeys::kParkLevel));
    ShowRestartReward(true);
    SetActive(parkingMenu_Panel, false);
    ResetCarToStart();
    ParkingFlags::isCrashed = false;
    ResetInputs();
}

// Puts the car back like Restart, but adds nothing to the reward and leaves the menu alone.
void ParkingSystem::RefreshFunction() {
    ResetCarToStart();
    ParkingFlags::isCrashed = false;
    ResetInputs();
}

// Only asks for the advert; the course is skipped when the reward comes back through EarnedReward.
void ParkingSystem::SkipLevelRewardedVideo() {
    SoundEffects::PlaySound("click");
    AdvertManager::ShowRewarded(kRequesterName);
}

void ParkingSystem::EarnedRewardParking() {
    // The reward may arrive after the mission has ended or while a completion is running; both are
    // ignored so that a course isn't completed twice.
    if (!ParkingFlags::isInParking || completing_) {
        return;
    }
    StartSequence(CompleteParkLevel(false));
    SetActive(parkingMenu_Panel, false);
}

void ParkingSystem::Exit() {
    SoundEffects::PlaySound("click");
    // The body volume must be back on before the avatar is seated again further down, or he would
    // be seated without it.
    SetCarBodyVolume(true);
    if (car) {
        CarController& driven = *car;
        if (Rigidbody* body = driven.rigidbody()) {
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
            body->isKinematic = false;
        }
        PlaceCar(saved_.position, Transform::Euler(saved_.eulerAngles));
        driven.clutchInertia = saved_.clutchInertia;
        driven.brakeTorque = saved_.brakeTorque;
        driven.engineTorque = saved_.engineTorque;
        driven.minEngineRPM = saved_.minEngineRPM;
        driven.maxSpeed = saved_.maxSpeed;
    }
    // Turning the body volume off made the seated avatar leave it, and a seated avatar never
    // meets it again: seat him afresh, or he could not get out.
    if (avatar && car) {
        avatar->StopTheSystem();
    }
    // Needs isInParking still up, so it has to stay ahead of the lines that clear the flags.
    if (vehicleCamera && ParkingFlags::isInParking) {
        vehicleCamera->TPSHeight = saved_.cameraHeight;
    }
    SetActive(parkingMenu_Panel, false);
    SetActive(parkObjects, false);
    SetActive(parkingArea, true);
    SetActive(parkingMovingObjects, true);
    SetActive(parkingGrass, true);
    ChangeActiveUIs(false);
    SetActive(joinParkObj, true);
    // The mission's button has no other use, so none of its listeners outlive the mission.
    if (refreshButton) {
        refreshButton->onClick.RemoveAllListeners();
    }
    ParkingFlags::isFinished = false;
    ParkingFlags::isCrashed = false;
    ParkingFlags::isInParking = false;
    // Makes currentLevel give null again, as it does before the first mission.
    level_ = -1;
    restartReward = 0;
    ShowRestartReward(false);
    ResetInputs();
}

void ParkingSystem::SetKinematic(bool kinematic) {
    if (car) {
        if (Rigidbody* body = car->rigidbody()) {
            body->isKinematic = kinematic;
        }
    }
}

// Does nothing until a build has found the start marker. Clearing isKinematic here is what frees
// the car after a crash or a finish.
void ParkingSystem::ResetCarToStart() {
    if (!car || !startPos) {
        return;
    }
    CarController& driven = *car;
    if (Rigidbody* body = driven.rigidbody()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->isKinematic = false;
    }
    const Transform& start = startPos->transform();
    // The lift is along world y: a marker at height 0 puts the car at 0.75, from where it settles
    // onto the ground.
    PlaceCar(start.position() + glm::vec3(0.0f, kStartLift, 0.0f), start.rotation());
}

// Needs a valid car; both callers check that first.
void ParkingSystem::PlaceCar(glm::vec3 position, glm::quat rotation) {
    car->transform().SetPosition(position);
    car->transform().SetRotation(rotation);
    // Placed between two frames (a button the runner taps), the body's interpolation would
    // draw it back where it was: place it again inside the next frame, before its step.
    StartSequence([](Handle<CarController> held, glm::vec3 at, glm::quat turn) -> Sequence {
        // The lambda takes its values as parameters, not captures: parameters are copied into the
        // coroutine's frame, while captures would die with the lambda object before this wait is
        // over. The car may go away meanwhile, hence the check that follows.
        co_await NextFrame();
        if (held) {
            if (Rigidbody* body = held->rigidbody()) {
                body->SetVelocity(glm::vec3(0.0f));
                body->SetAngularVelocity(glm::vec3(0.0f));
            }
            held->transform().SetPosition(at);
            held->transform().SetRotation(turn);
        }
    }(car, position, rotation));
}

void ParkingSystem::ResetInputs() {
    if (mobileButtons) {
        mobileButtons->ResetInputs();
    }
}

}  // namespace lurno
