#include "content/cars/CarTemplates.h"

#include "content/cars/CarCatalogue.h"
#include "content/cars/CarMeshBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MeshFilter.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/Vexo_CarControllerV3.h"
#include "game/vehicle/Vexo_WheelCollider.h"

namespace lurno {

namespace {

// The driver's door: from just behind the front wheel arch, up to the belt line.
constexpr float kDoorGapBehindFrontAxle = 0.55f;
constexpr float kDoorSillHeight = 0.15f;  // fraction of the body height
constexpr float kDoorTopHeight = 0.55f;

float DoorLength(const CarData& car) {
    // Two-door bodies have one long door; four-door saloons and the off-roader a front door.
    switch (car.style) {
        case BodyStyle::Coupe:
        case BodyStyle::Supercar:
        case BodyStyle::Hatchback:
            return 0.42f * car.wheelBase;
        case BodyStyle::Saloon:
        case BodyStyle::OffRoader:
            return 0.36f * car.wheelBase;
    }
    return 0.4f * car.wheelBase;
}

constexpr float kWheelMass = 25.0f;  // kg, wheel with tyre and brake disc
constexpr float kSuspensionTarget = 0.5f;
// Roll centre above the wheel's base, below the centre of mass.
constexpr float kForceAppPointDistance = 0.1f;

// Tyre curves: slip in (slip ratio forward, slip angle in radians sideways), friction
// coefficient out, scaled by the car's tyre grip.
WheelFrictionCurve ForwardFriction(float grip) {
    return {0.3f, 1.0f, 0.8f, 0.6f, grip};
}
WheelFrictionCurve SidewaysFriction(float grip) {
    return {0.3f, 1.0f, 0.5f, 0.8f, grip};
}

Vexo_WheelCollider& AddWheelCollider(GameObject& wheels, const GameObject& model,
                                     const CarData& car) {
    GameObject& object = wheels.CreateChild(model.name());
    object.transform().SetLocalPosition(model.transform().localPosition());
    auto& wheel = object.AddComponent<WheelCollider>();
    wheel.radius = car.wheelRadius;
    wheel.suspensionDistance = car.suspensionDistance;
    // The collider's centre is the wheel at full compression; at rest it sits the untaken part
    // of the travel lower, which is where the model stands.
    wheel.center = {0.0f, (1.0f - kSuspensionTarget) * car.suspensionDistance, 0.0f};
    wheel.suspensionSpring = {car.spring, car.damper, kSuspensionTarget};
    wheel.forceAppPointDistance = kForceAppPointDistance;
    wheel.mass = kWheelMass;
    wheel.wheelDampingRate = 1.0f;
    wheel.forwardFriction = ForwardFriction(car.tyreGrip);
    wheel.sidewaysFriction = SidewaysFriction(car.tyreGrip);
    return object.AddComponent<Vexo_WheelCollider>();
}

void SetUpController(Vexo_CarControllerV3& controller, const CarData& car) {
    controller._wheelTypeChoise = car.drive;
    controller.totalGears = car.totalGears;
    controller.engineTorque = car.engineTorque;
    controller.brakeTorque = car.brakeTorque;
    controller.maxspeed = car.maxspeed;
    controller.maxEngineRPM = car.maxEngineRPM;
    controller.minEngineRPM = car.minEngineRPM;
    controller.antiRollFrontHorizontal = car.antiRoll;
    controller.antiRollRearHorizontal = car.antiRoll;
    controller.gearShiftingDelay = car.gearShiftingDelay;
    controller.useClutchMarginAtFirstGear = !car.launchControl;
}

GameObject& AddMesh(GameObject& parent, std::string_view name, MeshRef mesh) {
    GameObject& object = parent.CreateChild(std::string(name));
    object.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    return object;
}

}  // namespace

GameObject& CarTemplates::Build(const CarData& car, GameObject* parent) {
    GameObject& root = GameObject::Create(std::string(car.name), parent);
    root.SetActive(false);
    auto& rigidbody = root.AddComponent<Rigidbody>();
    rigidbody.mass = car.mass;
    rigidbody.drag = 0.01f;
    rigidbody.angularDrag = 0.05f;
    rigidbody.interpolation = RigidbodyInterpolation::Interpolate;

    GameObject& body = AddMesh(root, kBody, CarMeshBuilder::Body(car));
    body.transform().SetLocalPosition({0.0f, car.groundClearance, 0.0f});
    auto& hull = body.AddComponent<MeshCollider>();
    hull.sharedMesh = CarMeshBuilder::BodyHull(car);
    hull.convex = true;
    const float doorHeight = (kDoorTopHeight - kDoorSillHeight) * car.height;
    GameObject& door = AddMesh(body, kDoor, CarMeshBuilder::Door(DoorLength(car), doorHeight));
    // A hair outside the body's side, so that the panel never fights the body for its pixels.
    door.transform().SetLocalPosition({-0.5f * car.width - 0.01f, kDoorSillHeight * car.height,
                                       0.5f * car.wheelBase - kDoorGapBehindFrontAxle});

    root.CreateChild(std::string(kCentreOfMass))
        .transform()
        .SetLocalPosition({0.0f, car.wheelRadius + car.comHeight, car.comForward});

    GameObject& wheels = root.CreateChild(std::string(kWheelModels));
    const MeshRef wheelMesh = CarMeshBuilder::Wheel(car.wheelRadius, car.wheelWidth);
    GameObject& colliders = root.CreateChild(std::string(kWheelColliders));
    auto& controller = root.AddComponent<Vexo_CarControllerV3>();
    SetUpController(controller, car);
    controller.COM = root.FindChild(kCentreOfMass);
    const std::array<std::pair<Handle<GameObject>*, Handle<Vexo_WheelCollider>*>, 4> slots{{
        {&controller.FrontLeftWheelTransform, &controller.FrontLeftWheelCollider},
        {&controller.FrontRightWheelTransform, &controller.FrontRightWheelCollider},
        {&controller.RearLeftWheelTransform, &controller.RearLeftWheelCollider},
        {&controller.RearRightWheelTransform, &controller.RearRightWheelCollider},
    }};
    for (size_t i = 0; i < kWheels.size(); ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float axle = i < 2 ? 1.0f : -1.0f;
        GameObject& model = AddMesh(wheels, kWheels[i], wheelMesh);
        model.transform().SetLocalPosition(
            {side * 0.5f * car.track, car.wheelRadius, axle * 0.5f * car.wheelBase});
        *slots[i].first = model;
        *slots[i].second = AddWheelCollider(colliders, model, car);
    }
    return root;
}

GameObject* CarTemplates::Build(std::string_view name, GameObject* parent) {
    const CarData* car = CarCatalogue::Find(name);
    if (car == nullptr) {
        Log::Error("CarTemplates: no car named \"{}\" in the catalogue", name);
        return nullptr;
    }
    return &Build(*car, parent);
}

void CarTemplates::BuildAll(GameObject& parent) {
    for (const CarData& car : CarCatalogue::All()) {
        Build(car, &parent);
    }
}

}  // namespace lurno
