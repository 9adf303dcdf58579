// The vehicle camera: one rig per map ("VexoCamera") that follows the car the player drives.
// Below the rig a pivot carries the actual Camera, so shake offsets move the pivot while the rig
// follows the car. Seven views: third person (TPS), hood (FPS), wheel (WHEEL), roadside fixed
// (FIXED), cinematic (CINEMATIC), top-down (TOP) and orbit (ORBIT); ChangeCamera walks through
// the enabled ones in that order.
//
// The third-person view swings aside and backs off while the car slides, widens its field of
// view with speed (range set by the dashboard through SetFovRange), banks with lateral speed,
// keeps behind a reversing car, shakes on hard hits against the world and, during a parking
// mission, turns with a one-finger swipe. TPS and ORBIT keep the camera out of walls.
//
// Scene values are public fields. A rig without a Camera or pivot logs once and does nothing;
// a followed car without a rigid body is retried every frame.
#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "game/camera/DriverCameraLink.h"
#include "game/car/CollisionShakeReceiver.h"
#include "game/car/VehicleSettings.h"

namespace lurno {

class Camera;
class GameObject;
class Rigidbody;
class CinematicCamera;
class FixedCamera;
class HoodCamera;
struct PointerEventData;

enum class ViewMode { TPS = 0, FPS = 1, WHEEL = 2, FIXED = 3, CINEMATIC = 4, TOP = 5, ORBIT = 6 };

class CarCamera : public CollisionShakeReceiver, public DriverCameraLink {
    LURNO_COMPONENT(CarCamera)
public:
    using DriverCameraLink::kRigName;
    static constexpr const char* kHoodMount = "HoodCamera";
    static constexpr const char* kWheelMount = "WheelCamera";
    static constexpr const char* kFixedRig = "FixedCamera";
    static constexpr const char* kCinematicRig = "CinematicCamera";
    // The child of this rig and of the cinematic rig that carries the camera.
    static constexpr const char* kPivotName = "Pivot";
    static constexpr float kSlowMotionScale = 0.2f;
    static constexpr float kReverseKeepsBehindSpeed = -10.0f;  // km/h

    // The camera's local z behind the pivot in the views that orbit the car.
    static inline float cameraZPos = -3.0f;

    // Setting this to another car re-initialises the camera on the next frame, as
    // SetPlayerCar does at once.
    Handle<GameObject> playerCar;
    Handle<Rigidbody> followedBody;
    Handle<Camera> cam;
    Handle<GameObject> pivot;

    ViewMode cameraMode = ViewMode::TPS;
    bool useTopCameraMode = false;
    bool useHoodCameraMode = true;
    bool useWheelCameraMode = true;
    bool useFixedCameraMode = true;
    bool useOrbitCameraMode = false;
    bool useCinematicCameraMode = false;
    bool useOrthoForTopCamera = true;

    // Top view; distances in metres, sizes as orthographic half heights.
    glm::vec3 topCameraAngle{45.0f, 45.0f, 0.0f};
    float maximumZDistanceOffset = 10.0f;
    float topCameraDistance = 100.0f;
    float minimumOrtSize = 10.0f;
    float maximumOrtSize = 20.0f;
    float topForwardOffset = 0.0f;
    glm::vec3 topTarget{0.0f};
    glm::vec3 topLastPosition{0.0f};
    glm::vec3 topLastTarget{0.0f};

    // Third person: metres, degrees, damping rates per second.
    float TPSDistance = 6.0f;
    float TPSHeight = 1.5f;
    // Metres the whole third-person view is raised (the point it aims at as much as the rig) and
    // pulled back beyond TPSDistance: the car then sits low and whole in the picture, with the
    // road ahead above it.
    float TPSLift = 0.0f;
    float TPSPullBack = 0.0f;
    float TPSHeightDamping = 5.0f;
    float TPSRotationDamping = 3.0f;  // recomputed every frame in TPS
    float TPSMinimumFOV = 45.0f;
    float TPSMaximumFOV = 52.0f;
    float maximumTilt = 15.0f;
    float bankAngle = 0.0f;
    float swipeYaw = 0.0f;

    // Degrees (the orthographic size in the top view).
    float wantedFieldOfView = 60.0f;
    float hoodCameraFOV = 65.0f;
    float wheelCameraFOV = 60.0f;
    float orbitCameraFOV = 50.0f;

    bool useSmoothOrbit = false;
    bool useOnlyWhenHold = false;
    float minOrbitY = -20.0f;
    float maxOrbitY = 80.0f;
    float orbitXSpeed = 10.0f;
    float orbitYSpeed = 10.0f;
    float orbitYaw = 0.0f;
    float orbitPitch = 0.0f;
    float orbitYawTarget = 0.0f;
    float orbitPitchTarget = 0.0f;
    glm::vec3 orbitPoint{0.0f};
    glm::quat orbitTurn{1.0f, 0.0f, 0.0f, 0.0f};

    glm::vec3 shakeOffset{0.0f};
    glm::quat shakeRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float shakeTimer = 0.0f;
    glm::vec3 lastImpact{0.0f};

    float smoothedSpeed = 0.0f;  // km/h, signed along the car's forward
    int modeIndex = 0;
    float defaultTimeScale = 1.0f;  // taken when the camera is created

    Handle<HoodCamera> hoodCameraRig;
    Handle<GameObject> wheelCameraRig;
    Handle<FixedCamera> fixedCameraRig;
    Handle<CinematicCamera> cinematicCameraRig;

    // Follows `vehicle` from now on: TPS, mounts and scene rigs looked up, rig placed behind.
    void SetPlayerCar(GameObject& vehicle);
    // The next enabled view; views whose mount or rig is missing are skipped.
    void ChangeCamera() override;
    void ChangeCamera(ViewMode mode);
    // The dashboard's field-of-view range for the third-person view, degrees.
    void SetFovRange(float minimum, float maximum) override;
    // Orbit by dragging on the screen; applied on the next late step. In the orbit view the
    // camera feeds it itself from the finger that went down on the 3D view (not on the
    // interface), for as long as that finger stays down.
    void OnDrag(const PointerEventData& event);

    Transform* PlayerCar() const override;
    void Collision(const struct Collision& collision) override;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Initialise();
    void ApplyMode();
    void Reparent(GameObject* mount);
    void SetCameraLocal(const glm::vec3& local);
    void ClipToWalls();

    void ThirdPerson(float dt);
    void Swipe(float dt);
    void RecoverShake(float dt);
    void HoodView();
    void TopView(float dt);
    void OrbitView(float dt);
    bool DragOrbit();
    void PlaceOrbit();

    std::shared_ptr<VehicleSettings> settings_ = VehicleSettings::Shared();
    GameObject* initialisedCar_ = nullptr;
    glm::vec3 cameraLocal_{0.0f, 0.0f, -3.0f};  // where the camera would be without walls
    bool missingPartsLogged_ = false;
    int orbitFinger_ = -1;  // the finger that orbits the camera, -1 for none
};

}  // namespace lurno
