/*
 * Follows a vehicle with a single rig that either moves freely in the world or hangs from a mount,
 * depending on the view mode. Initialise collects the car's body and mounts and the scene's rigs,
 * and ApplyMode does the one-time setup of a mode that the per-frame steps build on. Update
 * smooths the speed and eases the lens towards wantedFieldOfView, which the modes and impacts set;
 * LateUpdate places the rig. The pivot between rig and camera carries the shake and the top view's
 * distance, while cameraLocal_ keeps the camera's offset as wanted before walls shorten it.
 */
#include "game/camera/CarCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtils.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CameraWallClip.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiScreen.h"
#include "game/camera/CameraMath.h"
#include "game/camera/CinematicCamera.h"
#include "game/camera/FixedCamera.h"
#include "game/camera/HoodCamera.h"
#include "game/flow/GamePause.h"
#include "game/modes/ParkingFlags.h"

namespace lurno {

using camera_math::Lerp;
using camera_math::Slerp;

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};
constexpr float kStartPitch = 10.0f;        // degrees the rig looks down when it takes a car
constexpr float kMinSlideSpeed = 1.0f;      // m/s: slower cars have no slide angle
constexpr float kSwingSpeed = 6.0f;         // m/s
constexpr float kSwingAngle = 15.0f;        // degrees of slide before the camera swings aside
constexpr float kSwingBehind = 110.0f;      // degrees: past this the rig is not behind the car
constexpr float kShakeImpactSpeed = 5.0f;   // m/s into the surface
constexpr float kFixedFieldOfView = 60.0f;  // degrees
constexpr float kCinematicFieldOfView = 30.0f;
constexpr float kOrbitDragRate = 0.02f;  // degrees per pixel per unit of orbit speed

template <typename T>
T* FindInScene(const char* name) {
    GameObject* object = SceneManager::Find(name);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void CarCamera::Awake() {
    settings_ = VehicleSettings::Shared();
    defaultTimeScale = Time::timeScale();
    if (!pivot) {
        pivot = gameObject().FindChild(kPivotName);
    }
    if (!cam) {
        cam = gameObject().GetComponentInChildren<Camera>(true);
    }
}

// Only the rig's own parts are mapped; the body, the mounts and the scene rigs are looked up again
// by Initialise.
void CarCamera::RemapReferences(const CloneMap& map) {
    map.Remap(cam);
    map.Remap(pivot);
}

void CarCamera::SetPlayerCar(GameObject& vehicle) {
    playerCar = vehicle;
    Initialise();
}

Transform* CarCamera::PlayerCar() const {
    GameObject* car = playerCar.Get();
    return car != nullptr ? &car->transform() : nullptr;
}

void CarCamera::SetFovRange(float minimum, float maximum) {
    TPSMinimumFOV = minimum;
    TPSMaximumFOV = maximum;
}

void CarCamera::Initialise() {
    GameObject* car = playerCar.Get();
    // Recorded before the early returns, so that Update's comparison sees this car, or none, as
    // already handled.
    initialisedCar_ = car;
    if (car == nullptr) {
        return;
    }
    if (!cam || !pivot) {
        // Update calls Initialise again on every frame while followedBody is unset, so the flag
        // keeps the log to one line.
        if (!missingPartsLogged_) {
            missingPartsLogged_ = true;
            Log::Warning("Vexo_Camera: rig '{}' has no {}; it cannot follow '{}'",
                         gameObject().name(), !cam ? "Camera" : "Pivot", car->name());
        }
        return;
    }
    followedBody = car->GetComponent<Rigidbody>();
    // Looked up afresh for each car. A mount or scene rig that is not found leaves its handle
    // empty, and the key's cycle then skips that view.
    GameObject* hood = car->FindDeepChild(kHoodMount);
    hoodCameraRig = hood != nullptr ? hood->GetComponent<HoodCamera>() : nullptr;
    wheelCameraRig = car->FindDeepChild(kWheelMount);
    fixedCameraRig = FindInScene<FixedCamera>(kFixedRig);
    cinematicCameraRig = FindInScene<CinematicCamera>(kCinematicRig);
    cameraMode = ViewMode::TPS;
    modeIndex = 0;
    ApplyMode();
    // Set after ApplyMode has freed the rig from its old mount. ThirdPerson takes its starting yaw
    // from this rotation, so the follow begins straight behind the car.
    transform().SetPosition(car->transform().position());
    transform().SetRotation(car->transform().rotation() *
                            Transform::Euler(glm::vec3(kStartPitch, 0.0f, 0.0f)));
}

// A mount gets the rig snapped onto it. With no mount the pose is left alone, for the mode's own
// step to set.
void CarCamera::Reparent(GameObject* mount) {
    gameObject().SetParent(mount);
    if (mount != nullptr) {
        transform().SetLocalPosition(glm::vec3(0.0f));
        transform().SetLocalRotation(kIdentity);
    }
}

void CarCamera::SetCameraLocal(const glm::vec3& local) {
    // Kept apart from the camera's transform because ClipToWalls moves that transform; the wanted
    // offset must survive for the next frame.
    cameraLocal_ = local;
    if (cam) {
        cam->transform().SetLocalPosition(local);
    }
}

// Leaves modeIndex alone, so after a direct choice the key's cycle goes on from where it stood.
void CarCamera::ChangeCamera(ViewMode mode) {
    cameraMode = mode;
    ApplyMode();
}

// Steps to the next available view. modeIndex holds the step to try next, with third person as the
// one past the end. With only the top view enabled, a call at 0 skips steps 0 to 3, picks TOP at 4
// and leaves 5; the next call skips orbit, falls to the default, returns to third person and
// resets the index to 0.
void CarCamera::ChangeCamera() {
    SetCameraLocal(glm::vec3(0.0f, 0.0f, cameraZPos));
    const int i = modeIndex++;
    ViewMode next = ViewMode::TPS;
    bool available = true;
    switch (i) {
        case 0:
            next = ViewMode::FPS;
            available = useHoodCameraMode && hoodCameraRig;
            break;
        case 1:
            next = ViewMode::WHEEL;
            available = useWheelCameraMode && wheelCameraRig;
            break;
        case 2:
            next = ViewMode::FIXED;
            available = useFixedCameraMode && fixedCameraRig;
            break;
        case 3:
            next = ViewMode::CINEMATIC;
            available = useCinematicCameraMode && cinematicCameraRig;
            break;
        case 4:
            next = ViewMode::TOP;
            available = useTopCameraMode;
            break;
        case 5:
            next = ViewMode::ORBIT;
            available = useOrbitCameraMode;
            break;
        default:
            modeIndex = 0;
            break;
    }
    // The recursion ends because the default case has no condition: at the latest it stops in
    // third person.
    if (!available) {
        ChangeCamera();
        return;
    }
    // In the hood view the camera sits exactly on the mount, so the distance set above has to go.
    if (next == ViewMode::FPS) {
        SetCameraLocal(glm::vec3(0.0f));
    }
    ChangeCamera(next);
}

// Clears whatever the previous mode left on the pivot, the lens and the fixed rig before setting
// up the new one. A case whose rig is missing changes neither the parent nor the wanted field of
// view.
void CarCamera::ApplyMode() {
    if (fixedCameraRig) {
        fixedCameraRig->canTrackNow = false;
    }
    bankAngle = 0.0f;
    shakeOffset = glm::vec3(0.0f);
    shakeRotation = kIdentity;
    if (pivot) {
        pivot->transform().SetLocalPosition(shakeOffset);
        pivot->transform().SetLocalRotation(shakeRotation);
    }
    if (cam) {
        cam->orthographic = false;
    }
    GameObject* car = playerCar.Get();
    switch (cameraMode) {
        case ViewMode::TPS:
            Reparent(nullptr);
            wantedFieldOfView = TPSMaximumFOV;
            break;
        case ViewMode::FPS:
            if (hoodCameraRig) {
                Reparent(&hoodCameraRig->gameObject());
                wantedFieldOfView = hoodCameraFOV;
                hoodCameraRig->FixShake();
            }
            break;
        case ViewMode::WHEEL:
            if (wheelCameraRig) {
                Reparent(wheelCameraRig.Get());
                wantedFieldOfView = wheelCameraFOV;
            }
            break;
        case ViewMode::FIXED:
            if (fixedCameraRig) {
                Reparent(&fixedCameraRig->gameObject());
                wantedFieldOfView = kFixedFieldOfView;
                fixedCameraRig->currentCar = car;
                fixedCameraRig->canTrackNow = true;
            }
            break;
        case ViewMode::CINEMATIC:
            if (cinematicCameraRig) {
                Reparent(cinematicCameraRig->pivot.Get());
                wantedFieldOfView = kCinematicFieldOfView;
                cinematicCameraRig->target = car;
            }
            break;
        case ViewMode::TOP:
            Reparent(nullptr);
            // In this view wantedFieldOfView also serves as the orthographic size; see TopView.
            wantedFieldOfView = minimumOrtSize;
            if (car != nullptr) {
                const Transform& at = car->transform();
                topTarget = at.position() + at.forward() * topForwardOffset;
                // The follow's history starts at the car, so the first TopView step does not glide
                // in from a place left over from an earlier use.
                transform().SetPosition(at.position());
                topLastPosition = at.position();
                topLastTarget = topTarget;
            }
            break;
        case ViewMode::ORBIT:
            Reparent(nullptr);
            wantedFieldOfView = orbitCameraFOV;
            // Zero angles put the camera on the car's world -z side looking along +z, whichever
            // way the car faces. The finger is dropped as well, so an old drag cannot carry over.
            orbitYaw = orbitPitch = orbitYawTarget = orbitPitchTarget = 0.0f;
            orbitFinger_ = -1;
            break;
    }
}

void CarCamera::Update() {
    // Catches a playerCar that was assigned without SetPlayerCar, and keeps trying while the car
    // has no body.
    if (playerCar.Get() != initialisedCar_ || (playerCar && !followedBody)) {
        Initialise();
    }
    Rigidbody* body = followedBody.Get();
    if (!playerCar || body == nullptr || !cam) {
        return;
    }
    const float dt = Time::deltaTime();
    const Transform& car = playerCar->transform();
    // Speed along the car's own forward axis in km/h, negative in reverse: 20 m/s gives 72. The
    // smoothed value drives the field of view, the turn damping and the top view.
    const float forwardSpeed = car.InverseTransformDirection(body->velocity()).z * 3.6f;
    smoothedSpeed = Lerp(smoothedSpeed, forwardSpeed, 3.0f * dt);
    if (shakeTimer > 0.0f) {
        shakeTimer -= 5.0f * dt;
    }
    cam->fieldOfView = Lerp(cam->fieldOfView, wantedFieldOfView, 5.0f * dt);

    if (GamePause::paused()) {
        // The pause holds the time scale; slow motion waits for play to go on.
    } else if (Input::GetKey(settings_->slowMotionKB)) {
        Time::SetTimeScale(kSlowMotionScale);
    } else if (Input::GetKeyUp(settings_->slowMotionKB)) {
        Time::SetTimeScale(defaultTimeScale);
    }
}

void CarCamera::LateUpdate() {
    if (!playerCar || !followedBody || !cam || !pivot || !playerCar->activeInHierarchy()) {
        return;
    }
    const float dt = Time::deltaTime();
    switch (cameraMode) {
        case ViewMode::TPS:
            ThirdPerson(dt);
            // Has to follow the placement, since it works from the pivot's new world position.
            ClipToWalls();
            break;
        case ViewMode::FPS:
            HoodView();
            break;
        // The parent set in ApplyMode carries the rig in this view and in the fixed one, so there
        // is nothing to place.
        case ViewMode::WHEEL:
            break;
        case ViewMode::FIXED:
            break;
        case ViewMode::CINEMATIC:
            if (cinematicCameraRig) {
                wantedFieldOfView = cinematicCameraRig->targetFOV;
            }
            break;
        case ViewMode::TOP:
            TopView(dt);
            break;
        case ViewMode::ORBIT:
            OrbitView(dt);
            ClipToWalls();
            break;
    }
    // Keys pressed in the options (choosing one among them) are not for the camera.
    if (Input::GetKeyDown(settings_->changeCameraKB) && !GamePause::paused()) {
        ChangeCamera();
    }
}

void CarCamera::Swipe(float dt) {
    const auto& touches = Input::touches();
    if (touches.size() == 1 && ParkingFlags::isInParking &&
        !EventSystem::IsPointerOverGameObject(touches.front().fingerId)) {
        const Touch& touch = touches.front();
        // A touch with no elapsed time would divide by zero. The step is screen widths per second
        // times 2: a tenth of the width in 0.02 s adds 10 degrees, which then fade.
        if (touch.deltaTime > 0.0f) {
            swipeYaw += touch.deltaPosition.x / UiScreen::Size().x / touch.deltaTime * 2.0f;
        }
    }
    swipeYaw = Lerp(swipeYaw, 0.0f, 5.0f * dt);
}

void CarCamera::ThirdPerson(float dt) {
    Swipe(dt);
    const Transform& car = playerCar->transform();
    const glm::vec3 velocity = followedBody->velocity();
    const float speed = glm::length(velocity);
    const glm::vec3 rigForward = transform().forward();
    const glm::vec3 carForward = car.forward();

    // The camera swings out and backs off while the car slides.
    const float sideDot = glm::dot(glm::cross(rigForward, velocity), kUp);
    // +1 when the velocity points to the rig's +x side, -1 for the other side and 0 when the two
    // are in line. It picks the side the camera swings to.
    const float side = sideDot > 0.0f ? 1.0f : (sideDot < 0.0f ? -1.0f : 0.0f);
    // The direction of a nearly still car is mostly noise, and in reverse the velocity opposes the
    // car's forward and would read as a slide of almost 180 degrees.
    const float slide = (speed < kMinSlideSpeed || smoothedSpeed < 0.0f)
                            ? 0.0f
                            : camera_math::Angle(velocity, carForward);
    const float behind = camera_math::Angle(rigForward, carForward);
    const bool swing = speed > kSwingSpeed && slide > kSwingAngle && behind < kSwingBehind;
    glm::vec3 local = cameraLocal_;
    local.x = Lerp(local.x, swing ? side * slide / 50.0f : 0.0f, dt);
    local.y = 0.0f;
    // Grows with the slide up to 80 degrees and then shrinks: 60 and 100 both give 60, and 160
    // gives 0. The shift on local z therefore peaks at 80 / 50 = 1.6.
    const float backOff = slide > 80.0f ? std::abs(160.0f - slide) : std::abs(slide);
    local.z = Lerp(local.z, backOff / 50.0f + cameraZPos, 8.0f * dt);
    SetCameraLocal(local);

    // Goes from the minimum at standstill to the maximum at 250 km/h. Once shakeTimer has run out
    // the cosine is about 1, so the view rests 5 degrees above that range; while it counts down,
    // the term swings between -5 and +5.
    wantedFieldOfView =
        Lerp(TPSMinimumFOV, TPSMaximumFOV, std::clamp(smoothedSpeed, 0.0f, 250.0f) / 250.0f) +
        5.0f * std::cos(shakeTimer);

    const float lateral = car.InverseTransformDirection(velocity).x;
    // Truncation leaves only -1, 0 or 1, so there is no bank below 1 m/s of sideways speed. At 10
    // m/s along the car's +x the tilt is -1 and the bank a fifth of maximumTilt, negative.
    const float tilt = std::trunc(std::clamp(-lateral, -1.0f, 1.0f));
    bankAngle = Lerp(0.0f, maximumTilt * tilt, std::abs(lateral) / 50.0f);

    float heading = speed > 0.0f ? camera_math::Yaw(velocity) : 0.0f;
    // Turning towards the heading speeds up to its full rate at 40 km/h; 20 km/h gives 2.5. At
    // zero the rig holds its yaw, whatever the heading is.
    TPSRotationDamping = Lerp(0.0f, 5.0f, std::abs(smoothedSpeed) / 40.0f);
    if (smoothedSpeed < kReverseKeepsBehindSpeed) {
        // Reversing keeps the camera behind the car's tail: following the velocity would
        // swing it round to face the bonnet.
        heading = car.eulerAngles().y;
    }

    const float yaw =
        math::LerpAngle(camera_math::Yaw(rigForward), heading, TPSRotationDamping * dt);
    const glm::vec3 carPosition = car.position();
    // Height is damped apart from the yaw, starting from the rig's present height, and replaces
    // the y of the position worked out below.
    const float height =
        Lerp(transform().position().y, carPosition.y + TPSHeight + TPSLift, TPSHeightDamping * dt);
    glm::vec3 position = carPosition - Transform::Euler(glm::vec3(0.0f, yaw, 0.0f)) * kForward *
                                           (TPSDistance + TPSPullBack);
    position.y = height;
    transform().SetPosition(position);
    const glm::vec3 look = Transform::ToEuler(
        camera_math::LookRotation(carPosition + kUp * (1.0f + TPSLift) - position));
    // The swipe is added after aiming at the car. The next frame reads its yaw from this forward,
    // so a swipe also carries the rig round the car, until the damping turns it back.
    transform().SetEulerAngles(
        glm::vec3(look.x, look.y + swipeYaw, std::clamp(bankAngle, -10.0f, 10.0f)));

    RecoverShake(dt);
}

// Smooths twice: the shake targets set by Collision fade to zero while the pivot chases them, so a
// hit swells and dies away instead of snapping. ThirdPerson is the sole caller, which matches
// Collision ignoring hits in other views.
void CarCamera::RecoverShake(float dt) {
    const float rate = math::Clamp01(5.0f * dt);
    shakeOffset = Lerp(shakeOffset, glm::vec3(0.0f), rate);
    if (dt != 0.0f) {
        shakeRotation = Slerp(shakeRotation, kIdentity, 5.0f * dt);
    }
    Transform& at = pivot->transform();
    at.SetLocalPosition(Lerp(at.localPosition(), shakeOffset, rate));
    at.SetLocalRotation(Slerp(at.localRotation(), shakeRotation, 5.0f * dt));
}

void CarCamera::ClipToWalls() {
    Transform& camera = cam->transform();
    const glm::vec3 from = pivot->transform().position();
    // Starts from the unclipped offset, not from where the camera now stands, so it returns to its
    // full distance once the wall is gone.
    const glm::vec3 wanted = pivot->transform().TransformPoint(cameraLocal_);
    camera.SetPosition(CameraWallClip::Resolve(from, wanted, followedBody.Get()));
}

void CarCamera::HoodView() {
    if (!hoodCameraRig) {
        return;
    }
    const Transform& mount = hoodCameraRig->transform();
    // The rig is already a child of the mount; copying the world pose also removes any local
    // offset it has picked up.
    transform().SetPosition(mount.position());
    transform().SetRotation(mount.rotation());
}

void CarCamera::TopView(float dt) {
    const Transform& car = playerCar->transform();
    const float pace = std::abs(smoothedSpeed) / 100.0f;
    // Uses the forward offset worked out in the previous frame; the new one is set just below.
    // Both the offset and the size reach their maximum at 100 km/h.
    topTarget = car.position() + car.forward() * topForwardOffset;
    cam->orthographic = useOrthoForTopCamera;
    topForwardOffset = Lerp(0.0f, maximumZDistanceOffset, pace);
    wantedFieldOfView = Lerp(minimumOrtSize, maximumOrtSize, pace);
    cam->orthographicSize = wantedFieldOfView;

    // A critically damped follow: exact for a target moving at constant speed over the frame,
    // so the view neither lags further nor overshoots however long the frame.
    const float rate = std::max(0.5f, std::abs(smoothedSpeed));
    const float d = dt * rate;
    glm::vec3 position = topLastPosition;
    // A frozen clock gives d = 0, which would divide by zero, so the last position is kept.
    if (d > 0.0f && std::isfinite(rate)) {
        // m is the steady trailing distance, the target's speed over rate: at 20 m/s, which is 72
        // km/h, about 0.28 m. Any other gap shrinks by exp(-d), so d = 0.1 leaves about 90 percent
        // of it.
        const glm::vec3 m = (topTarget - topLastTarget) / d;
        position = topTarget - m + (topLastPosition - topLastTarget + m) * std::exp(-d);
    }
    transform().SetPosition(position);
    transform().SetEulerAngles(topCameraAngle);
    topLastPosition = position;
    topLastTarget = topTarget;
    // The rig itself stays at the followed point; the pivot backs the camera away along the view
    // direction.
    pivot->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, -topCameraDistance));
}

void CarCamera::OrbitView(float dt) {
    // A finger dragging on the view turns the camera; the mouse axes then stay out of it, as
    // the mouse is that finger on a desktop.
    if (!DragOrbit() && !useOnlyWhenHold) {
        const float yawStep = Input::GetAxis("Mouse X") * orbitXSpeed * 10.0f * dt;
        const float pitchStep = Input::GetAxis("Mouse Y") * orbitYSpeed * 10.0f * dt;
        if (useSmoothOrbit) {
            orbitYawTarget += yawStep;
            // Limiting the target too keeps it from running on past the stop, which would have to
            // be undone before the view moved back.
            orbitPitchTarget = std::clamp(orbitPitchTarget - pitchStep, minOrbitY, maxOrbitY);
            orbitYaw = Lerp(orbitYaw, orbitYawTarget, 10.0f * dt);
            orbitPitch = Lerp(orbitPitch, orbitPitchTarget, 10.0f * dt);
        } else {
            orbitYaw += yawStep;
            orbitPitch -= pitchStep;
        }
    }
    // Needed without any input as well, because the car moves under the orbit.
    PlaceOrbit();
    transform().SetRotation(orbitTurn);
    transform().SetPosition(orbitPoint);
}

void CarCamera::PlaceOrbit() {
    // The one place that limits the pitch for drags and mouse alike, so both paths must come
    // through here.
    orbitPitch = std::clamp(orbitPitch, minOrbitY, maxOrbitY);
    orbitTurn = Transform::Euler(glm::vec3(orbitPitch, orbitYaw, 0.0f));
    if (playerCar) {
        orbitPoint =
            playerCar->transform().position() + orbitTurn * glm::vec3(0.0f, 0.0f, -TPSDistance);
    }
}

// Lets one finger own the orbit from its landing to its release. Returns true while that finger is
// down, even when it rests, and on the frame it lifts, so the mouse axes stay out for the whole
// touch.
bool CarCamera::DragOrbit() {
    for (const Touch& touch : Input::touches()) {
        if (touch.phase != TouchPhase::Began) {
            continue;
        }
        // A finger that lands on a button, a pedal or the wheel never turns the camera, even
        // once it slides off them.
        const bool onInterface = EventSystem::IsPointerOverGameObject(touch.fingerId);
        // Finger ids can come round again: a new touch with the stored id that lands on the
        // interface ends the ownership.
        if (touch.fingerId == orbitFinger_ && onInterface) {
            orbitFinger_ = -1;
        } else if (orbitFinger_ < 0 && !onInterface) {
            orbitFinger_ = touch.fingerId;
        }
    }
    const Touch* touch = orbitFinger_ >= 0 ? Input::FindTouch(orbitFinger_) : nullptr;
    // The finger can vanish without its end being seen here, so a missing touch also frees the
    // orbit for the next one.
    if (touch == nullptr) {
        orbitFinger_ = -1;
        return false;
    }
    if (touch->phase == TouchPhase::Moved) {
        PointerEventData drag;
        drag.pointerId = touch->fingerId;
        drag.position = touch->position;
        drag.delta = touch->deltaPosition;
        OnDrag(drag);
    } else if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
        orbitFinger_ = -1;
    }
    return true;
}

void CarCamera::OnDrag(const PointerEventData& event) {
    // Pixels are already a distance, so no frame time enters: 100 pixels turn the view 2 degrees
    // per unit of orbitXSpeed.
    orbitYaw += event.delta.x * orbitXSpeed * kOrbitDragRate;
    orbitPitch -= event.delta.y * orbitYSpeed * kOrbitDragRate;
    PlaceOrbit();
}

// The parameter needs the word struct because inside the class this method's name hides the type.
void CarCamera::Collision(const struct Collision& collision) {
    // Hits on other bodies (cars, props that move) are left to those bodies to show.
    if (!isActiveAndEnabled() || cameraMode != ViewMode::TPS || collision.rigidbody != nullptr ||
        collision.contacts.empty() || !cam) {
        return;
    }
    const glm::vec3 normal = collision.contacts.front().normal;
    // Weighs the hit by how upright the surface is relative to the rig: a normal along the rig's
    // up gives 0, so flat ground does not shake the view, while a wall at right angles to it
    // counts in full.
    const glm::vec3 v =
        collision.relativeVelocity * (1.0f - std::abs(glm::dot(transform().up(), normal)));
    const float length = glm::length(v);
    // The length test comes first to protect the division. What is compared is the weighted speed
    // into the surface, so a glancing scrape along a wall stays below the limit.
    if (length <= 0.0f || length * std::abs(glm::dot(normal, v / length)) < kShakeImpactSpeed) {
        return;
    }
    const glm::vec3 l = transform().InverseTransformDirection(v);
    lastImpact = l / 30.0f;
    // Offsets from hits in quick succession add up, whereas the rotation below is replaced. At 12
    // m/s along one rig axis the offset changes by 2 and the turn is 20 degrees.
    shakeOffset -= l / 30.0f * 5.0f;
    shakeRotation = Transform::Euler(
        glm::vec3(-l.z / 30.0f * 50.0f, -l.y / 30.0f * 50.0f, -l.x / 30.0f * 50.0f));
    const float impact = glm::length(collision.relativeVelocity);
    wantedFieldOfView = cam->fieldOfView - std::clamp(impact, 0.0f, 15.0f);
    // Update runs the timer down by 5 a second: an impact of 15 m/s sets 3, about 0.6 s, and from
    // 50 m/s on it is capped at 10, or 2 s.
    shakeTimer = std::clamp(impact / 5.0f, 0.0f, 10.0f);
}

}  // namespace lurno
