#include "content/cars/CarTemplates.h"

#include "content/cars/CarCatalogue.h"
#include "content/cars/CarMeshBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MeshFilter.h"

namespace lurno {

namespace {

// The driver's door: from just behind the front wheel arch, up to the belt line.
constexpr float kDoorGapBehindFrontAxle = 0.55f;
constexpr float kDoorSillHeight = 0.15f;  // fraction of the body height
constexpr float kDoorTopHeight = 0.55f;

float DoorLength(const CarSpec& car) {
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

GameObject& AddMesh(GameObject& parent, std::string_view name, MeshRef mesh) {
    GameObject& object = parent.CreateChild(std::string(name));
    object.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    return object;
}

}  // namespace

GameObject& CarTemplates::Build(const CarSpec& car, GameObject* parent) {
    GameObject& root = GameObject::Create(std::string(car.name), parent);
    root.SetActive(false);

    GameObject& body = AddMesh(root, kBody, CarMeshBuilder::Body(car));
    body.transform().SetLocalPosition({0.0f, car.groundClearance, 0.0f});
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
    for (size_t i = 0; i < kWheels.size(); ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float axle = i < 2 ? 1.0f : -1.0f;
        AddMesh(wheels, kWheels[i], wheelMesh)
            .transform()
            .SetLocalPosition(
                {side * 0.5f * car.track, car.wheelRadius, axle * 0.5f * car.wheelBase});
    }
    return root;
}

GameObject* CarTemplates::Build(std::string_view name, GameObject* parent) {
    const CarSpec* car = CarCatalogue::Find(name);
    if (car == nullptr) {
        Log::Error("CarTemplates: no car named \"{}\" in the catalogue", name);
        return nullptr;
    }
    return &Build(*car, parent);
}

void CarTemplates::BuildAll(GameObject& parent) {
    for (const CarSpec& car : CarCatalogue::All()) {
        Build(car, &parent);
    }
}

}  // namespace lurno
