/*
 * Drapes a copy of a car template under a cloth sized from its catalogue entry, and builds
 * padlocks out of boxes. AddCover asks SizeOf for the measures, shapes the sheet with ClothMesh,
 * then hangs a frozen, inactive copy of the car beneath it. That copy must stay the cover's first
 * child, because CarShowcase reaches the car with GetChild(0), and turning the cover turns both.
 * Covers share one weave texture, while the parts of a padlock each get a material of their own.
 */
#include "content/garages/CarCovers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/cars/CarCatalogue.h"
#include "content/cars/CarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/Texture2D.h"
#include "game/avatar/HumanController.h"
#include "game/car/CarController.h"
#include "game/flow/LockSystem.h"

namespace lurno {
namespace {

struct Size {
    float length = 4.5f;
    float width = 1.9f;
    float height = 1.4f;
};

// Ground clearance is added to the height because the sheet and the trigger boxes are measured
// from the cover's origin upwards. A name the catalogue lacks gets the default measures after a
// warning, so a cover is still built.
Size SizeOf(const GameObject& car) {
    if (const CarData* data = CarCatalogue::Find(car.name())) {
        return {data->length, data->width, data->height + data->groundClearance};
    }
    Log::Warning("CarCovers: {} is not a catalogue car; its cover takes a saloon's size",
                 car.name());
    return {};
}

// Eases from 0 at edge0 to 1 at edge1 and stays flat outside them. The edges must differ, as their
// distance is the divisor. SmoothStep(0.55, 1.0, 0.775) has t = 0.5 and gives 0.25 * 2 = 0.5.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A sheet thrown over the car: flat over the roof and the bonnet, falling steeply at the
// sides, with loose folds where it reaches the floor.
MeshRef ClothMesh(const Size& size) {
    constexpr int kAcross = 28;
    constexpr int kAlong = 48;
    // The sheet overhangs the car by 0.28 at each side and 0.22 at each end, so a car of 1.9 by
    // 4.5 gets a cloth 2.46 wide and 4.94 long.
    const float halfWidth = size.width * 0.5f + 0.28f;
    const float halfLength = size.length * 0.5f + 0.22f;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Cloth";
    for (int j = 0; j <= kAlong; ++j) {
        const float v = -1.0f + 2.0f * static_cast<float>(j) / kAlong;
        for (int i = 0; i <= kAcross; ++i) {
            const float u = -1.0f + 2.0f * static_cast<float>(i) / kAcross;
            // The cabin stands a little behind the middle; bonnet and boot are lower.
            const float cabin = 1.0f - SmoothStep(0.18f, 0.5f, std::abs(v + 0.08f));
            const float shoulders = 1.0f - SmoothStep(0.55f, 1.0f, std::abs(u));
            const float cabinSides = 1.0f - SmoothStep(0.45f, 0.85f, std::abs(u));
            const float ends = 1.0f - SmoothStep(0.72f, 1.0f, std::abs(v));
            // The shoulders carry 62 per cent of the height and the cabin the other 38. On the
            // centre line of a car 1.4 high the sheet stands at 1.4 over the cabin and at about
            // 0.87 over the bonnet at v = 0.5, where cabin has dropped to 0.
            const float top = size.height * (0.62f * shoulders + 0.38f * cabin * cabinSides);
            // The last factor is 0 where shoulders and ends are both 1, which keeps the top
            // smooth, and grows to 1 at the hem. Folds swing up to 0.035 either way, so the
            // minimum of 0.012 in the next step keeps the hem from dipping below the floor.
            const float folds = 0.035f * std::sin(11.0f * u + 4.0f * v) * std::sin(9.0f * v) *
                                (1.0f - shoulders * ends);
            const float height = std::max(0.012f, top * ends + folds);
            mesh->vertices.push_back({u * halfWidth, height, v * halfLength});
            mesh->uv.push_back({(u + 1.0f) * 1.5f, (v + 1.0f) * 3.0f});
        }
    }
    // Vertices are stored row by row, 29 to a row, so index(2, 1) is 31. The loops stop one short
    // of the last row and column because each cell reaches for i + 1 and j + 1. Both triangles of
    // a cell run clockwise seen from above, so the sheet faces upwards.
    const auto index = [](int i, int j) { return static_cast<uint32_t>(j * (kAcross + 1) + i); };
    for (int j = 0; j < kAlong; ++j) {
        for (int i = 0; i < kAcross; ++i) {
            mesh->triangles.insert(mesh->triangles.end(),
                                   {index(i, j), index(i, j + 1), index(i + 1, j + 1), index(i, j),
                                    index(i + 1, j + 1), index(i + 1, j)});
        }
    }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// A woven look: fine threads in both directions over the cloth's colour.
TextureRef Weave() {
    // Built at the first call and handed out again afterwards, so a change made to it through one
    // cover would show on the others.
    static const TextureRef texture = [] {
        constexpr int kSize = 64;
        auto weave = std::make_shared<Texture2D>(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const bool over = ((x / 2 + y / 2) % 2) == 0;
                const float thread = over ? 1.0f : 0.86f;
                const float grain = 0.94f + 0.06f * std::sin(static_cast<float>(x * 7 + y * 3));
                const float shade = thread * grain;
                weave->SetPixel(x, y, {shade, shade, shade, 1.0f});
            }
        }
        weave->Apply();
        return weave;
    }();
    return texture;
}

void HoldStill(GameObject& car) {
    if (auto* body = car.GetComponent<Rigidbody>()) {
        body->isKinematic = true;
        body->useGravity = false;
    }
    // A car on show is no player's car: its controller stays off, so it neither drives nor
    // announces itself to the driving views.
    if (auto* controller = car.GetComponent<CarController>()) {
        controller->canControl = false;
        controller->engineRunning = false;
        controller->SetEnabled(false);
    }
}

void AddMeshPart(GameObject& parent, const char* name, MeshRef mesh, glm::vec3 position,
                 glm::vec4 colour) {
    GameObject& part = parent.CreateChild(name);
    part.transform().SetLocalPosition(position);
    part.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    // Each part its own material, so the lock system can tint it.
    part.AddComponent<MeshRenderer>().materials = {MakeMaterial(colour, 0.6f, 0.7f)};
}

}  // namespace

GameObject& CarCovers::AddCover(GameObject& parent, const GameObject& carTemplate,
                                glm::vec3 position, float yawDegrees, glm::vec4 clothColour) {
    const Size size = SizeOf(carTemplate);
    GameObject& cloth = parent.CreateChild(HumanController::BaseName(carTemplate.name()) +
                                           std::string(HumanController::kClothSuffix));
    cloth.SetTag(std::string(HumanController::kClothTag));
    cloth.transform().SetPosition(position);
    cloth.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
    cloth.AddComponent<MeshFilter>().SetSharedMesh(ClothMesh(size));
    MaterialRef fabric = MakeMaterial(clothColour, 0.0f, 0.18f);
    fabric->mainTexture = Weave();
    cloth.AddComponent<MeshRenderer>().materials = {fabric};
    BoxCollider& trigger = cloth.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    // A car 1.9 wide, 1.4 high and 4.5 long gets a box of 3.5 by 2.0 by 6.1. Lifting the centre by
    // half the height stands the box on the cover's origin.
    trigger.size = {size.width + 2.0f * kTriggerMargin, size.height + 0.6f,
                    size.length + 2.0f * kTriggerMargin};
    trigger.center = {0.0f, trigger.size.y * 0.5f, 0.0f};

    GameObject& car = GameObject::Instantiate(carTemplate, &cloth);
    // CarShowcase finds the title, figures and price by this name, so the copy has to carry the
    // template's.
    car.SetName(carTemplate.name());
    car.transform().SetLocalPosition(glm::vec3(0.0f));
    car.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    car.SetActive(false);
    HoldStill(car);
    if (GameObject* body = car.FindChild(CarTemplates::kBody)) {
        body->SetName(std::string(HumanController::kBodyName));
        BoxCollider& bodyTrigger = body->AddComponent<BoxCollider>();
        bodyTrigger.isTrigger = true;
        bodyTrigger.size = {size.width + 1.2f, size.height, size.length + 1.2f};
        // The body's origin is not the car's: the box is set from where the car's origin is.
        bodyTrigger.center = body->transform().InverseTransformPoint(
            car.transform().TransformPoint({0.0f, size.height * 0.5f, 0.0f}));
    } else {
        Log::Warning("CarCovers: {} has no body to look at", carTemplate.name());
    }
    return cloth;
}

GameObject& CarCovers::AddLock(GameObject& locks, const GameObject& carTemplate, glm::vec3 position,
                               float yawDegrees) {
    GameObject& lock = locks.CreateChild(HumanController::BaseName(carTemplate.name()) +
                                         std::string(LockSystem::kLockSuffix));
    lock.transform().SetPosition(position);
    lock.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
    const glm::vec4 steel{0.8f, 0.8f, 0.82f, 1.0f};
    // The lock body reaches up to 0.17 and the uprights start at 0.15, so they sink a little into
    // it. The top bar's 0.34 is the uprights' spacing of 0.28 plus one thickness of 0.06, which
    // makes its ends flush with them.
    AddMeshPart(lock, "LockBody", Shapes::Box({0.42f, 0.34f, 0.14f}), {0.0f, 0.0f, 0.0f}, steel);
    AddMeshPart(lock, "ShackleLeft", Shapes::Box({0.06f, 0.24f, 0.06f}), {-0.14f, 0.27f, 0.0f},
                steel);
    AddMeshPart(lock, "ShackleRight", Shapes::Box({0.06f, 0.24f, 0.06f}), {0.14f, 0.27f, 0.0f},
                steel);
    AddMeshPart(lock, "ShackleTop", Shapes::Box({0.34f, 0.06f, 0.06f}), {0.0f, 0.39f, 0.0f}, steel);
    return lock;
}

}  // namespace lurno
