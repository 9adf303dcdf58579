#include "content/cars/CarTemplates.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <span>
#include <thread>
#include <utility>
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

    // Every renderer of `object` and its children, as they stand, but for those in `skip`.
    void AddTree(const GameObject& object, const GameObject* skip = nullptr) {
        if (&object == skip) {
            return;
        }
        const auto* filter = object.GetComponent<MeshFilter>();
        const auto* renderer = object.GetComponent<MeshRenderer>();
        if (filter != nullptr && renderer != nullptr && filter->sharedMesh() &&
            !renderer->materials.empty()) {
            Add(*filter->sharedMesh(), toBase_ * object.transform().localToWorldMatrix(),
                renderer->materials);
        }
        for (const auto& child : object.children()) {
            AddTree(*child, skip);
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

// A car's far levels: the merged body and each side's merged wheel, and their thinned copies
// (middle, far). Thinning is most of a car's making, so the cars of one build thin together on
// worker threads, between merging and attaching on the main thread.
struct CarLevels {
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    GameObject* wheels = nullptr;
    MeshRef wholeBody;
    std::vector<MaterialRef> bodyMaterials;
    // Left and right wheels face opposite ways: one merged wheel for each side.
    std::array<MeshRef, 2> wholeWheels;
    std::vector<MaterialRef> wheelMaterials;
    std::array<MeshRef, 2> bodyLevels;
    std::array<std::array<MeshRef, 2>, 2> wheelLevels;
    // The body without its door, and the door: each casts its own shadow, so that an open door
    // shows in the shadow.
    MeshRef wholeShell;
    std::vector<MaterialRef> shellMaterials;
    MeshRef wholeDoor;
    std::vector<MaterialRef> doorMaterials;
    MeshRef shellShadow;
    MeshRef doorShadow;
};

constexpr std::array<float, 2> kLevelRatios{kMiddleRatio, kFarRatio};

CarLevels MergeForLevels(GameObject& root) {
    CarLevels levels;
    levels.root = &root;
    levels.body = root.FindChild(CarTemplates::kBody);
    levels.wheels = root.FindChild(CarTemplates::kWheelModels);
    MeshMerge merged(*levels.body);
    merged.AddTree(*levels.body);
    levels.wholeBody = merged.Take(root.name() + " Body Levels");
    levels.bodyMaterials = merged.materials();
    GameObject& door = *levels.body->FindDeepChild(CarTemplates::kDoor);
    MeshMerge shut(*levels.body);
    shut.AddTree(*levels.body, &door);
    levels.wholeShell = shut.Take(root.name() + " Body Shadow");
    levels.shellMaterials = shut.materials();
    MeshMerge panel(door);
    panel.AddTree(door);
    levels.wholeDoor = panel.Take(root.name() + " Door Shadow");
    levels.doorMaterials = panel.materials();
    for (size_t side = 0; side < 2; ++side) {
        GameObject& model = *levels.wheels->FindChild(CarTemplates::kWheels[side]);
        MeshMerge wheel(model);
        wheel.AddTree(model);
        levels.wholeWheels[side] = wheel.Take("Wheel Levels");
        levels.wheelMaterials = wheel.materials();
    }
    return levels;
}

// Of everything the simplifier reads from a mesh.
std::uint64_t ContentHash(const Mesh& mesh) {
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](const auto& values) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        const size_t size = values.size() * sizeof(values[0]);
        for (size_t i = 0; i + 4 <= size; i += 4) {
            std::uint32_t word;
            std::memcpy(&word, bytes + i, 4);
            hash = (hash ^ word) * 1099511628211ull;
        }
        hash = (hash ^ size) * 1099511628211ull;
    };
    mix(mesh.vertices);
    mix(mesh.normals);
    mix(mesh.uv);
    mix(mesh.triangles);
    mix(mesh.subMeshes);
    return hash;
}

// Thinned copies already made in this process, by the content of the mesh thinned and the
// ratio: every map load builds the same fifteen cars again, and thins nothing twice.
std::map<std::pair<std::uint64_t, float>, MeshRef>& ThinnedMeshes() {
    static std::map<std::pair<std::uint64_t, float>, MeshRef> thinned;
    return thinned;
}

// Fills every car's levels: from the copies made before, the rest thinned on worker threads.
void ThinLevels(std::span<CarLevels> cars) {
    struct Job {
        const Mesh* source;
        float ratio;
        std::pair<std::uint64_t, float> key;
        MeshRef* out;
    };
    std::vector<Job> jobs;
    std::map<std::pair<std::uint64_t, float>, MeshRef>& made = ThinnedMeshes();
    for (CarLevels& car : cars) {
        for (size_t level = 0; level < kLevelRatios.size(); ++level) {
            const float ratio = kLevelRatios[level];
            jobs.push_back({car.wholeBody.get(), ratio, {}, &car.bodyLevels[level]});
            for (size_t side = 0; side < 2; ++side) {
                jobs.push_back(
                    {car.wholeWheels[side].get(), ratio, {}, &car.wheelLevels[side][level]});
            }
        }
        jobs.push_back({car.wholeShell.get(), kFarRatio, {}, &car.shellShadow});
        jobs.push_back({car.wholeDoor.get(), kMiddleRatio, {}, &car.doorShadow});
    }
    std::vector<Job*> missing;
    std::map<std::pair<std::uint64_t, float>, Job*> first;
    for (Job& job : jobs) {
        job.key = {ContentHash(*job.source), job.ratio};
        if (const auto found = made.find(job.key); found != made.end()) {
            *job.out = found->second;
        } else if (first.try_emplace(job.key, &job).second) {
            missing.push_back(&job);
        }
    }
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < missing.size(); i = next++) {
            *missing[i]->out = MeshSimplifier::Simplify(*missing[i]->source, missing[i]->ratio);
        }
    };
    const size_t threads = std::min<size_t>(
        missing.size(), std::clamp(std::thread::hardware_concurrency(), 2u, 9u) - 1);
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) {
        pool.emplace_back(work);
    }
    work();
    for (std::thread& thread : pool) {
        thread.join();
    }
    for (Job* job : missing) {
        made.emplace(job->key, *job->out);
    }
    for (Job& job : jobs) {
        if (*job.out == nullptr) {
            *job.out = *first.at(job.key)->out;
        }
    }
}

// The near level is what Build made; the far ones are thinned copies of the body with all its
// parts in one mesh, and of each wheel with its rim. The body's shadow is cast at every
// distance by a copy as thin as the farthest level, drawn into the shadow map only; the door's
// by a thinned door of its own, so that an open door shows in the shadow.
void AddLevelsOfDetail(const CarLevels& levels) {
    GameObject& body = *levels.body;
    auto& group = levels.root->AddComponent<LodGroup>();
    group.levels = {{0.0f, {}}, {kMiddleDistance, {}}, {kFarDistance, {}}};
    std::vector<MeshRenderer*> near;
    body.GetComponentsInChildren(near, true);
    for (MeshRenderer* renderer : near) {
        renderer->castShadows = false;
    }
    const std::array<std::string_view, 2> bodyNames{CarTemplates::kBodyMiddle,
                                                    CarTemplates::kBodyFar};
    for (size_t level = 0; level < bodyNames.size(); ++level) {
        AddLevel(body, bodyNames[level], levels.bodyLevels[level], levels.bodyMaterials)
            .castShadows = false;
    }
    AddLevel(body, CarTemplates::kBodyShadow, levels.shellShadow, levels.shellMaterials)
        .shadowsOnly = true;
    AddLevel(*body.FindDeepChild(CarTemplates::kDoor), CarTemplates::kDoorShadow, levels.doorShadow,
             levels.doorMaterials)
        .shadowsOnly = true;
    for (MeshRenderer* renderer : near) {
        group.levels[0].renderers.emplace_back(renderer);
    }
    // Through the tinted glass the cabin is lost beyond the near level's distance.
    if (GameObject* interior = levels.root->FindChild(CarInterior::kInterior)) {
        std::vector<MeshRenderer*> cabin;
        interior->GetComponentsInChildren(cabin, true);
        for (MeshRenderer* renderer : cabin) {
            group.levels[0].renderers.emplace_back(renderer);
        }
    }
    group.levels[1].renderers.emplace_back(
        body.FindChild(CarTemplates::kBodyMiddle)->GetComponent<MeshRenderer>());
    group.levels[2].renderers.emplace_back(
        body.FindChild(CarTemplates::kBodyFar)->GetComponent<MeshRenderer>());

    for (size_t i = 0; i < CarTemplates::kWheels.size(); ++i) {
        GameObject& model = *levels.wheels->FindChild(CarTemplates::kWheels[i]);
        std::vector<MeshRenderer*> parts;
        model.GetComponentsInChildren(parts, true);
        for (MeshRenderer* renderer : parts) {
            group.levels[0].renderers.emplace_back(renderer);
        }
        const std::array<MeshRef, 2>& side = levels.wheelLevels[i % 2];
        group.levels[1].renderers.emplace_back(
            &AddLevel(model, CarTemplates::kWheelMiddle, side[0], levels.wheelMaterials));
        group.levels[2].renderers.emplace_back(
            &AddLevel(model, CarTemplates::kWheelFar, side[1], levels.wheelMaterials));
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

// The car with everything but its far levels.
GameObject& BuildNearLevel(const CarData& car, GameObject* parent) {
    GameObject& root = GameObject::Create(std::string(car.name), parent);
    root.SetActive(false);
    auto& rigidbody = root.AddComponent<Rigidbody>();
    rigidbody.mass = car.mass;
    rigidbody.drag = 0.01f;
    rigidbody.angularDrag = 0.05f;
    rigidbody.interpolation = RigidbodyInterpolation::Interpolate;

    const Finishes& finish = Finishes::Shared();
    const MaterialRef paint = Paint(car);
    GameObject& body =
        AddMesh(root, CarTemplates::kBody, CarMeshBuilder::Body(car), {paint, finish.glass});
    body.transform().SetLocalPosition({0.0f, car.groundClearance, 0.0f});
    auto& hull = body.AddComponent<MeshCollider>();
    hull.sharedMesh = CarMeshBuilder::BodyHull(car);
    hull.convex = true;
    // A front-hinged door hangs on the body itself; a roof hinge is a frame of its own, turned
    // to lie along the roof, so that the door opens about its own y either way.
    if (CarMeshBuilder::HasGullWingDoor(car)) {
        GameObject& hinge = body.CreateChild(std::string(CarTemplates::kDoorHinge));
        hinge.transform().SetLocalPosition(CarMeshBuilder::DoorHinge(car));
        hinge.transform().SetLocalRotation(CarMeshBuilder::DoorHingeTurn(car));
        AddMesh(hinge, CarTemplates::kDoor, CarMeshBuilder::Door(car),
                {paint, finish.lining, finish.glass});
    } else {
        AddMesh(body, CarTemplates::kDoor, CarMeshBuilder::Door(car), {paint, finish.lining})
            .transform()
            .SetLocalPosition(CarMeshBuilder::DoorHinge(car));
    }
    AddBodyParts(body, car, paint);
    AddMesh(body, CarTemplates::kCabinLining, CarMeshBuilder::CabinLining(car), {finish.cabin})
        .GetComponent<MeshRenderer>()
        ->castShadows = false;

    root.CreateChild(std::string(CarTemplates::kCentreOfMass))
        .transform()
        .SetLocalPosition({0.0f, car.wheelRadius + car.comHeight, car.comForward});

    GameObject& wheels = root.CreateChild(std::string(CarTemplates::kWheelModels));
    const MeshRef tyre = CarMeshBuilder::Tyre(car.wheelRadius, car.wheelWidth);
    const CarLook& look = CarLooks::Of(car);
    const MeshRef rim = CarMeshBuilder::Rim(car.wheelRadius, car.wheelWidth, look.spokes, look.rim);
    const MaterialRef calliper = MakeMaterial(glm::vec4(look.calliper, 1.0f), 0.2f, 0.6f);
    GameObject& colliders = root.CreateChild(std::string(CarTemplates::kWheelColliders));
    AddMounts(root, car);
    GameObject& steeringWheel = CarInterior::Build(root, car);
    // Before the controller, so that it hears the engine start of a car that starts on Awake.
    root.AddComponent<EngineSound>();
    auto& controller = root.AddComponent<CarController>();
    SetUpController(controller, car);
    SetEngineClips(controller, car);
    controller.COM = root.FindChild(CarTemplates::kCentreOfMass);
    controller.SteeringWheel = steeringWheel;
    const std::array<std::pair<Handle<GameObject>*, Handle<CarWheel>*>, 4> slots{{
        {&controller.FrontLeftWheelTransform, &controller.FrontLeftWheelCollider},
        {&controller.FrontRightWheelTransform, &controller.FrontRightWheelCollider},
        {&controller.RearLeftWheelTransform, &controller.RearLeftWheelCollider},
        {&controller.RearRightWheelTransform, &controller.RearRightWheelCollider},
    }};
    for (size_t i = 0; i < CarTemplates::kWheels.size(); ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float axle = i < 2 ? 1.0f : -1.0f;
        GameObject& model = AddMesh(wheels, CarTemplates::kWheels[i], tyre, {finish.tyre});
        model.transform().SetLocalPosition(
            {side * 0.5f * car.track, car.wheelRadius, axle * 0.5f * car.wheelBase});
        // The rim is made facing +x: the left wheels turn theirs round to face out.
        AddMesh(model, CarTemplates::kRim, rim, {finish.rim, finish.brake, calliper})
            .transform()
            .SetLocalEulerAngles({0.0f, side < 0 ? 180.0f : 0.0f, 0.0f});
        *slots[i].first = model;
        *slots[i].second = AddWheelCollider(colliders, model, car);
    }
    root.AddComponent<FixRotationVehicle>();
    root.AddComponent<ResetPosition>();
    return root;
}

}  // namespace

GameObject& CarTemplates::Build(const CarData& car, GameObject* parent) {
    CarLevels levels[1] = {MergeForLevels(BuildNearLevel(car, parent))};
    ThinLevels(levels);
    AddLevelsOfDetail(levels[0]);
    return *levels[0].root;
}

GameObject* CarTemplates::Build(std::string_view name, GameObject* parent) {
    const CarData* car = CarCatalogue::Find(name);
    if (car == nullptr) {
        Log::Error("CarTemplates: no car named \"{}\" in the catalogue", name);
        return nullptr;
    }
    return &Build(*car, parent);
}

std::vector<GameObject*> CarTemplates::Build(std::span<const std::string_view> names,
                                             GameObject* parent) {
    std::vector<GameObject*> built;
    std::vector<CarLevels> levels;
    for (const std::string_view name : names) {
        const CarData* car = CarCatalogue::Find(name);
        if (car == nullptr) {
            Log::Error("CarTemplates: no car named \"{}\" in the catalogue", name);
            built.push_back(nullptr);
            continue;
        }
        built.push_back(&BuildNearLevel(*car, parent));
        levels.push_back(MergeForLevels(*built.back()));
    }
    ThinLevels(levels);
    for (const CarLevels& car : levels) {
        AddLevelsOfDetail(car);
    }
    return built;
}

void CarTemplates::BuildAll(GameObject& parent) {
    std::vector<std::string_view> names;
    for (const CarData& car : CarCatalogue::All()) {
        names.push_back(car.name);
    }
    Build(names, &parent);
}

std::array<std::string_view, 15> CarTemplates::GarageOrder() {
    return {"Sahin_withDoor",    "Passat_withDoor",     "Land-Cruiser-200_withDoor",
            "Scirocco_withDoor", "M3-E46_withDoor",     "Skyline_withDoor",
            "Camaro_withDoor",   "Aventador_withDoor",  "Megane-RS_withDoor",
            "S600_withDoor",     "Mustang-GT_withDoor", "Veyron_withDoor",
            "Chiron_withDoor",   "i8_withDoor",         "GranTurismo_withDoor"};
}

}  // namespace lurno
