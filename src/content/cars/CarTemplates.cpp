#include "content/cars/CarTemplates.h"

#include <map>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>

#include "content/cars/CarCatalogue.h"
#include "content/cars/CarEngineSounds.h"
#include "content/cars/CarInterior.h"
#include "content/cars/CarLooks.h"
#include "content/cars/CarMeshBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MeshFilter.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSimplifier.h"
#include "game/camera/CarCamera.h"
#include "game/car/CarController.h"
#include "game/car/CarWheel.h"
#include "game/car/EngineSound.h"
#include "game/car/FixRotationVehicle.h"
#include "game/car/ResetPosition.h"

namespace lurno {

namespace {

// The finishes every car shares; the paint is each car's own.
struct Finishes {
    // Tinted, so the cabin shows through.
    MaterialRef glass = [] {
        MaterialRef tint = MakeMaterial({0.02f, 0.03f, 0.04f, 0.74f}, 0.1f, 0.95f);
        tint->blendMode = BlendMode::Transparent;
        return tint;
    }();
    MaterialRef lining = MakeMaterial({0.07f, 0.07f, 0.075f, 1.0f}, 0.0f, 0.3f);
    MaterialRef plastic = MakeMaterial({0.025f, 0.025f, 0.028f, 1.0f}, 0.0f, 0.35f);
    MaterialRef chrome = MakeMaterial({0.85f, 0.86f, 0.88f, 1.0f}, 1.0f, 0.92f);
    MaterialRef plate = MakeMaterial({0.88f, 0.88f, 0.84f, 1.0f}, 0.0f, 0.5f);
    MaterialRef tyre = MakeMaterial({0.035f, 0.035f, 0.04f, 1.0f}, 0.0f, 0.2f);
    MaterialRef rim = MakeMaterial({0.72f, 0.73f, 0.75f, 1.0f}, 1.0f, 0.75f);
    MaterialRef brake = MakeMaterial({0.16f, 0.16f, 0.17f, 1.0f}, 0.6f, 0.4f);
    MaterialRef cabin = MakeMaterial({0.045f, 0.045f, 0.05f, 1.0f}, 0.0f, 0.15f);

    static const Finishes& Shared() {
        static const Finishes finishes;
        return finishes;
    }
};

// Each car's lamps are its own, so that one car's brake lights never light another's.
MaterialRef Lamp(glm::vec3 colour, glm::vec3 glow) {
    MaterialRef lamp = MakeMaterial(glm::vec4(colour, 1.0f), 0.2f, 0.9f);
    lamp->emission = true;
    lamp->emissionColor = glow;
    return lamp;
}

// Car paint: a metallic base under a glossy clear coat.
MaterialRef Paint(const CarData& car) {
    MaterialRef paint = MakeMaterial(glm::vec4(CarLooks::Of(car).paint, 1.0f), 0.55f, 0.82f);
    paint->name = std::string(car.name) + " Paint";
    return paint;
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

CarWheel& AddWheelCollider(GameObject& wheels, const GameObject& model, const CarData& car) {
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
    return object.AddComponent<CarWheel>();
}

void SetUpController(CarController& controller, const CarData& car) {
    controller.driveLayout = car.drive;
    controller.totalGears = car.totalGears;
    controller.engineTorque = car.engineTorque;
    controller.brakeTorque = car.brakeTorque;
    controller.maxSpeed = car.maxSpeed;
    controller.maxEngineRPM = car.maxEngineRPM;
    controller.minEngineRPM = car.minEngineRPM;
    controller.antiRollFrontHorizontal = car.antiRoll;
    controller.antiRollRearHorizontal = car.antiRoll;
    controller.gearShiftingDelay = car.gearShiftingDelay;
    controller.useClutchMarginAtFirstGear = !car.launchControl;
    // Every catalogue car carries nitrous; the boost gauge belongs to the cars with a turbo.
    controller.useNOS = true;
    controller.useTurbo = car.turbo;
}

GameObject& AddMesh(GameObject& parent, std::string_view name, MeshRef mesh,
                    std::vector<MaterialRef> materials) {
    GameObject& object = parent.CreateChild(std::string(name));
    object.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    object.AddComponent<MeshRenderer>().materials = std::move(materials);
    return object;
}

void AddBodyParts(GameObject& body, const CarData& car, const MaterialRef& paint) {
    const Finishes& finish = Finishes::Shared();
    const CarBodyParts parts = CarMeshBuilder::Parts(car);
    const std::array<std::pair<MeshRef, std::vector<MaterialRef>>, 7> meshes{{
        {parts.headLights, {Lamp({0.95f, 0.95f, 0.9f}, {0.75f, 0.75f, 0.7f})}},
        {parts.tailLights, {Lamp({0.6f, 0.02f, 0.02f}, {0.45f, 0.0f, 0.0f})}},
        {parts.bumpers, {finish.plastic}},
        {parts.grille, {finish.chrome}},
        {parts.mirrors, {paint, finish.plastic}},
        {parts.exhaust, {finish.chrome, finish.plastic}},
        {parts.plates, {finish.plate}},
    }};
    for (size_t i = 0; i < meshes.size(); ++i) {
        AddMesh(body, CarTemplates::kBodyParts[i], meshes[i].first, meshes[i].second);
    }
}

void AddMounts(GameObject& root, const CarData& car) {
    root.CreateChild(CarCamera::kHoodMount)
        .transform()
        .SetLocalPosition(CarMeshBuilder::HoodCameraPoint(car) +
                          glm::vec3(0.0f, car.groundClearance, 0.0f));
    // Beside the front left tyre's outer wall, a little above the road.
    root.CreateChild(CarCamera::kWheelMount)
        .transform()
        .SetLocalPosition({-0.5f * car.track - 0.5f * car.wheelWidth - 0.18f,
                           0.8f * car.wheelRadius, 0.5f * car.wheelBase});
}

// The far levels of detail: from 40 m about a quarter of the triangles, from 120 m a tenth.
constexpr float kMiddleDistance = 40.0f;
constexpr float kFarDistance = 120.0f;
constexpr float kMiddleRatio = 0.25f;
constexpr float kFarRatio = 0.1f;

// Several meshes in one, one sub-mesh per distinct material, in the space of `base`.
class MeshMerge {
public:
    explicit MeshMerge(const GameObject& base) : toBase_(base.transform().worldToLocalMatrix()) {}

    // Every renderer of `object` and its children, as they stand.
    void AddTree(const GameObject& object) {
        const auto* filter = object.GetComponent<MeshFilter>();
        const auto* renderer = object.GetComponent<MeshRenderer>();
        if (filter != nullptr && renderer != nullptr && filter->sharedMesh() &&
            !renderer->materials.empty()) {
            Add(*filter->sharedMesh(), toBase_ * object.transform().localToWorldMatrix(),
                renderer->materials);
        }
        for (const auto& child : object.children()) {
            AddTree(*child);
        }
    }

    MeshRef Take(std::string name) {
        mesh_->name = std::move(name);
        mesh_->triangles.clear();
        for (const auto& part : parts_) {
            mesh_->subMeshes.push_back({static_cast<std::uint32_t>(mesh_->triangles.size()),
                                        static_cast<std::uint32_t>(part.size())});
            mesh_->triangles.insert(mesh_->triangles.end(), part.begin(), part.end());
        }
        mesh_->RecalculateBounds();
        return mesh_;
    }
    const std::vector<MaterialRef>& materials() const { return materials_; }

private:
    void Add(const Mesh& part, const glm::mat4& place, const std::vector<MaterialRef>& materials) {
        const auto base = static_cast<std::uint32_t>(mesh_->vertices.size());
        const glm::mat3 turn = glm::inverseTranspose(glm::mat3(place));
        for (size_t i = 0; i < part.vertices.size(); ++i) {
            mesh_->vertices.push_back(glm::vec3(place * glm::vec4(part.vertices[i], 1.0f)));
            mesh_->normals.push_back(i < part.normals.size()
                                         ? glm::normalize(turn * part.normals[i])
                                         : glm::vec3(0.0f, 1.0f, 0.0f));
            mesh_->uv.push_back(i < part.uv.size() ? part.uv[i] : glm::vec2(0.0f));
        }
        const std::vector<SubMesh> subs = part.DrawnSubMeshes();
        for (size_t s = 0; s < subs.size(); ++s) {
            const MaterialRef& material = materials[std::min(s, materials.size() - 1)];
            auto [slot, fresh] = slots_.try_emplace(material.get(), parts_.size());
            if (fresh) {
                parts_.emplace_back();
                materials_.push_back(material);
            }
            for (std::uint32_t k = 0; k < subs[s].indexCount; ++k) {
                parts_[slot->second].push_back(base + part.triangles[subs[s].indexStart + k]);
            }
        }
    }

    glm::mat4 toBase_;
    MeshRef mesh_ = std::make_shared<Mesh>();
    std::vector<std::vector<std::uint32_t>> parts_;
    std::vector<MaterialRef> materials_;
    std::map<const Material*, size_t> slots_;
};

MeshRenderer& AddLevel(GameObject& parent, std::string_view name, const MeshRef& mesh,
                       const std::vector<MaterialRef>& materials) {
    return *AddMesh(parent, name, mesh, materials).GetComponent<MeshRenderer>();
}

// The near level is what Build made; the far ones are thinned copies of the body with all its
// parts in one mesh, and of each wheel with its rim. The body's shadow is cast by its farthest
// level at every distance, drawn into the shadow map only.
void AddLevelsOfDetail(GameObject& root, GameObject& body, GameObject& wheels) {
    auto& group = root.AddComponent<LodGroup>();
    group.levels = {{0.0f, {}}, {kMiddleDistance, {}}, {kFarDistance, {}}};
    std::vector<MeshRenderer*> near;
    body.GetComponentsInChildren(near, true);
    for (MeshRenderer* renderer : near) {
        renderer->castShadows = false;
    }
    MeshMerge merged(body);
    merged.AddTree(body);
    const MeshRef whole = merged.Take(body.parent()->name() + " Body Levels");
    const std::array<std::pair<float, std::string_view>, 2> levels{
        {{kMiddleRatio, CarTemplates::kBodyMiddle}, {kFarRatio, CarTemplates::kBodyFar}}};
    std::vector<MeshRef> bodyLevels;
    for (const auto& [ratio, name] : levels) {
        bodyLevels.push_back(MeshSimplifier::Simplify(*whole, ratio));
        AddLevel(body, name, bodyLevels.back(), merged.materials()).castShadows = false;
    }
    MeshRenderer& shadow =
        AddLevel(body, CarTemplates::kBodyShadow, bodyLevels.back(), merged.materials());
    shadow.shadowsOnly = true;
    for (MeshRenderer* renderer : near) {
        group.levels[0].renderers.emplace_back(renderer);
    }
    group.levels[1].renderers.emplace_back(
        body.FindChild(CarTemplates::kBodyMiddle)->GetComponent<MeshRenderer>());
    group.levels[2].renderers.emplace_back(
        body.FindChild(CarTemplates::kBodyFar)->GetComponent<MeshRenderer>());

    // Left and right wheels face opposite ways: one thinned pair for each side.
    std::array<std::vector<MeshRef>, 2> wheelLevels;
    std::vector<MaterialRef> wheelMaterials;
    for (size_t i = 0; i < CarTemplates::kWheels.size(); ++i) {
        GameObject& model = *wheels.FindChild(CarTemplates::kWheels[i]);
        std::vector<MeshRenderer*> parts;
        model.GetComponentsInChildren(parts, true);
        for (MeshRenderer* renderer : parts) {
            group.levels[0].renderers.emplace_back(renderer);
        }
        std::vector<MeshRef>& side = wheelLevels[i % 2];
        if (side.empty()) {
            MeshMerge wheel(model);
            wheel.AddTree(model);
            const MeshRef all = wheel.Take("Wheel Levels");
            wheelMaterials = wheel.materials();
            for (float ratio : {kMiddleRatio, kFarRatio}) {
                side.push_back(MeshSimplifier::Simplify(*all, ratio));
            }
        }
        group.levels[1].renderers.emplace_back(
            &AddLevel(model, CarTemplates::kWheelMiddle, side[0], wheelMaterials));
        group.levels[2].renderers.emplace_back(
            &AddLevel(model, CarTemplates::kWheelFar, side[1], wheelMaterials));
    }
    group.Show(0);
}

void SetEngineClips(CarController& controller, const CarData& car) {
    const EngineClips clips = CarEngineSounds::For(car);
    controller.engineClipOn = clips.on;
    controller.engineClipOff = clips.off;
    controller.engineClipIdle = clips.idle;
    controller.engineStartClip = clips.start;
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

    const Finishes& finish = Finishes::Shared();
    const MaterialRef paint = Paint(car);
    GameObject& body = AddMesh(root, kBody, CarMeshBuilder::Body(car), {paint, finish.glass});
    body.transform().SetLocalPosition({0.0f, car.groundClearance, 0.0f});
    auto& hull = body.AddComponent<MeshCollider>();
    hull.sharedMesh = CarMeshBuilder::BodyHull(car);
    hull.convex = true;
    AddMesh(body, kDoor, CarMeshBuilder::Door(car), {paint, finish.lining})
        .transform()
        .SetLocalPosition(CarMeshBuilder::DoorHinge(car));
    AddBodyParts(body, car, paint);
    AddMesh(body, kCabinLining, CarMeshBuilder::CabinLining(car), {finish.cabin})
        .GetComponent<MeshRenderer>()
        ->castShadows = false;

    root.CreateChild(std::string(kCentreOfMass))
        .transform()
        .SetLocalPosition({0.0f, car.wheelRadius + car.comHeight, car.comForward});

    GameObject& wheels = root.CreateChild(std::string(kWheelModels));
    const MeshRef tyre = CarMeshBuilder::Tyre(car.wheelRadius, car.wheelWidth);
    const CarLook& look = CarLooks::Of(car);
    const MeshRef rim = CarMeshBuilder::Rim(car.wheelRadius, car.wheelWidth, look.spokes, look.rim);
    const MaterialRef calliper = MakeMaterial(glm::vec4(look.calliper, 1.0f), 0.2f, 0.6f);
    GameObject& colliders = root.CreateChild(std::string(kWheelColliders));
    AddMounts(root, car);
    GameObject& steeringWheel = CarInterior::Build(root, car);
    // Before the controller, so that it hears the engine start of a car that starts on Awake.
    root.AddComponent<EngineSound>();
    auto& controller = root.AddComponent<CarController>();
    SetUpController(controller, car);
    SetEngineClips(controller, car);
    controller.COM = root.FindChild(kCentreOfMass);
    controller.SteeringWheel = steeringWheel;
    const std::array<std::pair<Handle<GameObject>*, Handle<CarWheel>*>, 4> slots{{
        {&controller.FrontLeftWheelTransform, &controller.FrontLeftWheelCollider},
        {&controller.FrontRightWheelTransform, &controller.FrontRightWheelCollider},
        {&controller.RearLeftWheelTransform, &controller.RearLeftWheelCollider},
        {&controller.RearRightWheelTransform, &controller.RearRightWheelCollider},
    }};
    for (size_t i = 0; i < kWheels.size(); ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float axle = i < 2 ? 1.0f : -1.0f;
        GameObject& model = AddMesh(wheels, kWheels[i], tyre, {finish.tyre});
        model.transform().SetLocalPosition(
            {side * 0.5f * car.track, car.wheelRadius, axle * 0.5f * car.wheelBase});
        // The rim is made facing +x: the left wheels turn theirs round to face out.
        AddMesh(model, kRim, rim, {finish.rim, finish.brake, calliper})
            .transform()
            .SetLocalEulerAngles({0.0f, side < 0 ? 180.0f : 0.0f, 0.0f});
        *slots[i].first = model;
        *slots[i].second = AddWheelCollider(colliders, model, car);
    }
    AddLevelsOfDetail(root, body, wheels);
    root.AddComponent<FixRotationVehicle>();
    root.AddComponent<ResetPosition>();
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

std::array<std::string_view, 15> CarTemplates::GarageOrder() {
    return {"Sahin_withDoor",    "Passat_withDoor",     "Land-Cruiser-200_withDoor",
            "Scirocco_withDoor", "M3-E46_withDoor",     "Skyline_withDoor",
            "Camaro_withDoor",   "Aventador_withDoor",  "Megane-RS_withDoor",
            "S600_withDoor",     "Mustang-GT_withDoor", "Veyron_withDoor",
            "Chiron_withDoor",   "i8_withDoor",         "GranTurismo_withDoor"};
}

}  // namespace lurno
