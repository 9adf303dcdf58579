#include "content/cars/CarInterior.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include "content/characters/AvatarBones.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/avatar/VehicleParts.h"

namespace lurno {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Shared by every car: the cabin is dark so that it reads through tinted glass.
struct Trim {
    MaterialRef lining = MakeMaterial({0.06f, 0.06f, 0.065f, 1.0f}, 0.0f, 0.15f);
    MaterialRef fabric = MakeMaterial({0.11f, 0.1f, 0.095f, 1.0f}, 0.0f, 0.1f);
    MaterialRef bolster = MakeMaterial({0.03f, 0.03f, 0.032f, 1.0f}, 0.0f, 0.35f);
    MaterialRef plastic = MakeMaterial({0.035f, 0.035f, 0.04f, 1.0f}, 0.0f, 0.4f);
    MaterialRef metal = MakeMaterial({0.6f, 0.61f, 0.63f, 1.0f}, 1.0f, 0.7f);
    MaterialRef dial = MakeMaterial({0.5f, 0.55f, 0.6f, 1.0f}, 0.0f, 0.8f);

    Trim() {
        dial->emission = true;
        dial->emissionColor = {0.12f, 0.16f, 0.2f};
    }
    static const Trim& Shared() {
        static const Trim trim;
        return trim;
    }
};

// A mesh made of boxes and rings in one part's space, each piece in one of its sub-meshes.
class PieceMesh {
public:
    PieceMesh(std::string name, size_t subMeshes) : triangles_(subMeshes) {
        mesh_->name = std::move(name);
    }

    // A box of `size` centred on `frame`'s origin in its axes. `inward` turns its faces in, for
    // a lining seen from inside.
    void Box(const glm::mat4& frame, glm::vec3 size, size_t sub, bool inward = false) {
        const glm::vec3 h = 0.5f * size;
        // Each face: its normal and two in-plane axes whose cross product is the normal.
        static constexpr std::array<std::array<glm::vec3, 3>, 6> kFaces{{
            {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
            {{{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
            {{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}},
            {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}},
            {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
            {{{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}},
        }};
        const glm::mat3 turn(frame);
        for (const auto& face : kFaces) {
            const glm::vec3 n = face[0], u = face[1], v = face[2];
            const glm::vec3 centre = n * h;
            const float du = glm::dot(glm::abs(u), h), dv = glm::dot(glm::abs(v), h);
            const std::array<glm::vec3, 4> corners{
                centre - u * du - v * dv, centre + u * du - v * dv, centre + u * du + v * dv,
                centre - u * du + v * dv};
            const auto base = static_cast<std::uint32_t>(mesh_->vertices.size());
            for (const glm::vec3& corner : corners) {
                mesh_->vertices.push_back(glm::vec3(frame * glm::vec4(corner, 1.0f)));
                mesh_->normals.push_back(glm::normalize(turn * (inward ? -n : n)));
                mesh_->uv.push_back({0.0f, 0.0f});
            }
            Quad(base, sub, inward);
        }
    }

    // A ring round `frame`'s z axis: `radius` to the middle of a tube of radius `tube`.
    void Ring(const glm::mat4& frame, float radius, float tube, size_t sub) {
        constexpr int kAround = 32, kTube = 8;
        const glm::mat3 turn(frame);
        const auto base = static_cast<std::uint32_t>(mesh_->vertices.size());
        for (int i = 0; i <= kAround; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / kAround;
            const glm::vec3 out(std::cos(a), std::sin(a), 0.0f);
            for (int j = 0; j <= kTube; ++j) {
                const float b = 2.0f * kPi * static_cast<float>(j) / kTube;
                const glm::vec3 normal = out * std::cos(b) + glm::vec3(0, 0, 1) * std::sin(b);
                mesh_->vertices.push_back(
                    glm::vec3(frame * glm::vec4(out * radius + normal * tube, 1.0f)));
                mesh_->normals.push_back(glm::normalize(turn * normal));
                mesh_->uv.push_back({0.0f, 0.0f});
            }
        }
        for (int i = 0; i < kAround; ++i) {
            for (int j = 0; j < kTube; ++j) {
                const auto a = base + static_cast<std::uint32_t>(i * (kTube + 1) + j);
                const auto b = a + static_cast<std::uint32_t>(kTube + 1);
                Add(sub, {a, b, b + 1, a, b + 1, a + 1});
            }
        }
    }

    MeshRef Finish() {
        std::vector<std::uint32_t> all;
        for (const auto& run : triangles_) {
            const auto start = static_cast<std::uint32_t>(all.size());
            all.insert(all.end(), run.begin(), run.end());
            mesh_->subMeshes.push_back({start, static_cast<std::uint32_t>(run.size())});
        }
        mesh_->triangles = std::move(all);
        mesh_->RecalculateBounds();
        return mesh_;
    }

private:
    void Quad(std::uint32_t base, size_t sub, bool inward) {
        if (inward) {
            Add(sub, {base, base + 2, base + 1, base, base + 3, base + 2});
        } else {
            Add(sub, {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    void Add(size_t sub, std::initializer_list<std::uint32_t> indices) {
        triangles_[sub].insert(triangles_[sub].end(), indices);
    }

    MeshRef mesh_ = std::make_shared<Mesh>();
    std::vector<std::vector<std::uint32_t>> triangles_;
};

glm::mat4 At(glm::vec3 position, float pitchDegrees = 0.0f) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(pitchDegrees),
                       glm::vec3(1, 0, 0));
}

GameObject& AddMesh(GameObject& parent, std::string_view name, MeshRef mesh,
                    std::vector<MaterialRef> materials) {
    GameObject& object = parent.CreateChild(std::string(name));
    object.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.materials = std::move(materials);
    // Inside the shell: its shadow would only darken the cabin that the shell already shades.
    renderer.castShadows = false;
    return object;
}

GameObject& AddPoint(GameObject& parent, std::string_view name, glm::vec3 position,
                     glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject& point = parent.CreateChild(std::string(name));
    point.transform().SetLocalPosition(position);
    point.transform().SetLocalEulerAngles(euler);
    return point;
}

// Driver's place, from the car's size. The seat rises with the body (a supercar's driver sits
// on the floor, an off-roader's high); the hips are a little behind the middle of the door.
constexpr float kFloorAboveClearance = 0.06f;
constexpr float kDriverOutboard = 0.2f;  // of the car's width, from the middle
// The grip pose leans the spine back by this much; the shoulders end up behind the hips.
constexpr float kSpineLeanDegrees = 24.09f;
constexpr float kArmReach = AvatarBones::kUpperArm + AvatarBones::kForearm;
constexpr float kLegReach = AvatarBones::kThigh + AvatarBones::kShin;
// Share of the full reach at which the goals sit: bent elbows and knees, never locked.
constexpr float kArmBend = 0.86f;
constexpr float kLegBend = 0.9f;
constexpr float kAnkleAboveFloor = 0.1f;
constexpr float kRimRadius = 0.18f;
constexpr float kRimTube = 0.017f;
constexpr float kColumnTilt = 22.0f;
// The avatar stands this far out from the body's side, clear of the body's obstacle and of the
// door's edge as it swings.
constexpr float kTargetOut = 0.55f;
// The enter trigger reaches this far past the body all round.
constexpr float kBodyVolumeMargin = 1.2f;

float SeatHeight(const CarData& car) {
    return std::clamp(0.16f + 0.25f * (car.height - 1.0f), 0.16f, 0.34f);
}

glm::vec3 Shoulder(const DriverLayout& layout, float side) {
    const float lean = glm::radians(kSpineLeanDegrees);
    const float up = AvatarBones::kChestRest.y + AvatarBones::kShoulderY;
    return layout.hips + glm::vec3(side * AvatarBones::kShoulderX,
                                   AvatarBones::kSpineRest.y + up * std::cos(lean),
                                   -up * std::sin(lean));
}

}  // namespace

DriverLayout CarInterior::Layout(const CarData& car) {
    DriverLayout layout{};
    layout.floor = car.groundClearance + kFloorAboveClearance;
    layout.hips = {-kDriverOutboard * car.width, layout.floor + SeatHeight(car),
                   0.4f * car.wheelBase - 1.1f};
    layout.wheelTiltDegrees = kColumnTilt;
    layout.rimRadius = kRimRadius;

    // The hands hold the rim at a quarter to three, a little below the shoulders, at kArmBend
    // of the arms' reach.
    const glm::vec3 shoulder = Shoulder(layout, -1.0f);
    const float drop = 0.08f;
    const float handX = layout.hips.x - kRimRadius;
    const float across = shoulder.x - handX;
    const float ahead = std::sqrt(
        std::max(0.0f, std::pow(kArmBend * kArmReach, 2.0f) - drop * drop - across * across));
    layout.wheelCentre = {layout.hips.x, shoulder.y - drop, shoulder.z + ahead};

    // Ankles a hand above the floor, at kLegBend of the legs' reach from the hip joints.
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 hip =
            layout.hips + glm::vec3(side * AvatarBones::kHipX, AvatarBones::kHipY, 0.0f);
        const float ankleY = layout.floor + kAnkleAboveFloor;
        const float footX = layout.hips.x + (side < 0 ? -0.15f : 0.12f);
        const float dy = hip.y - ankleY, dx = hip.x - footX;
        const float ahead =
            std::sqrt(std::max(0.0f, std::pow(kLegBend * kLegReach, 2.0f) - dy * dy - dx * dx));
        (side < 0 ? layout.leftFoot : layout.rightFoot) = {footX, ankleY, hip.z + ahead};
    }
    layout.target = {-0.5f * car.width - kTargetOut, 0.0f, layout.hips.z + 0.1f};
    return layout;
}

GameObject& CarInterior::Build(GameObject& root, const CarData& car) {
    const Trim& trim = Trim::Shared();
    const DriverLayout layout = Layout(car);
    GameObject& interior = root.CreateChild(std::string(kInterior));

    // The tub: floor, sides up to the belt, the firewall and the rear bulkhead, lined inside,
    // so that the far side of the cabin never shows the world through the shell's back faces.
    {
        const float inner = 0.5f * car.width - 0.07f;
        const float belt = car.groundClearance + 0.58f * car.height;
        const float front = layout.leftFoot.z + 0.2f;
        const float rear = layout.hips.z - 0.75f;
        PieceMesh tub("Cabin", 1);
        tub.Box(At({0.0f, 0.5f * (layout.floor + belt), 0.5f * (front + rear)}),
                {2.0f * inner, belt - layout.floor, front - rear}, 0, true);
        AddMesh(interior, kCabin, tub.Finish(), {trim.lining});
    }

    // Seats: cushion, backrest leant back with the spine, headrest; the passenger's mirrors the
    // driver's.
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 hips{side * std::abs(layout.hips.x), layout.hips.y, layout.hips.z};
        PieceMesh seat(side < 0 ? "Driver Seat" : "Passenger Seat", 2);
        const float cushionTop = hips.y - 0.09f;
        seat.Box(At({0.0f, 0.5f * (cushionTop + layout.floor), 0.12f}),
                 {0.5f, cushionTop - layout.floor, 0.52f}, 0);
        seat.Box(At({0.0f, cushionTop - 0.02f, 0.14f}), {0.54f, 0.06f, 0.46f}, 1);
        const glm::mat4 back = At({0.0f, cushionTop, -0.16f}, -kSpineLeanDegrees);
        seat.Box(back * At({0.0f, 0.33f, -0.05f}), {0.5f, 0.66f, 0.12f}, 0);
        for (const float edge : {-1.0f, 1.0f}) {
            seat.Box(back * At({edge * 0.25f, 0.28f, -0.01f}), {0.06f, 0.56f, 0.16f}, 1);
        }
        seat.Box(back * At({0.0f, 0.78f, -0.06f}), {0.26f, 0.18f, 0.1f}, 0);
        AddMesh(interior, side < 0 ? kDriverSeat : kPassengerSeat, seat.Finish(),
                {trim.fabric, trim.bolster})
            .transform()
            .SetLocalPosition({hips.x, 0.0f, hips.z});
    }

    // Dashboard across the cabin under the windscreen, with the instrument hood behind the
    // wheel and a centre console down to the floor.
    {
        const float top =
            std::min(layout.wheelCentre.y + 0.16f, car.groundClearance + 0.6f * car.height);
        const float rearFace = layout.wheelCentre.z + 0.2f;
        const float depth = 0.38f;
        const float bottom = layout.wheelCentre.y - 0.2f;
        PieceMesh dash("Dashboard", 2);
        dash.Box(At({0.0f, 0.5f * (top + bottom), rearFace + 0.5f * depth}),
                 {car.width - 0.16f, top - bottom, depth}, 0);
        dash.Box(At({layout.hips.x, top + 0.03f, rearFace + 0.08f}, 12.0f), {0.34f, 0.06f, 0.18f},
                 0);
        for (const float dial : {-0.07f, 0.07f}) {
            dash.Box(At({layout.hips.x + dial, top - 0.05f, rearFace - 0.004f}),
                     {0.11f, 0.09f, 0.01f}, 1);
        }
        dash.Box(At({0.0f, 0.5f * (bottom + layout.floor), rearFace - 0.05f}),
                 {0.26f, bottom - layout.floor, 0.7f}, 0);
        AddMesh(interior, kDashboard, dash.Finish(), {trim.plastic, trim.dial});
    }

    // The column holds the hand goals; the wheel on it turns. Local +z runs along the column
    // into the dashboard.
    GameObject& column = interior.CreateChild(std::string(kSteeringColumn));
    column.transform().SetLocalPosition(layout.wheelCentre);
    column.transform().SetLocalEulerAngles({layout.wheelTiltDegrees, 0.0f, 0.0f});
    {
        PieceMesh shaft("Steering Column", 1);
        shaft.Box(At({0.0f, 0.0f, 0.14f}), {0.07f, 0.07f, 0.26f}, 0);
        AddMesh(column, "Column", shaft.Finish(), {trim.plastic});
    }
    PieceMesh wheelMesh("Steering Wheel", 2);
    wheelMesh.Ring(glm::mat4(1.0f), kRimRadius, kRimTube, 0);
    wheelMesh.Box(At({0.0f, 0.0f, 0.01f}), {0.12f, 0.1f, 0.05f}, 0);
    for (const float angle : {0.0f, 180.0f, 270.0f}) {
        const glm::mat4 spoke =
            glm::rotate(glm::mat4(1.0f), glm::radians(angle), glm::vec3(0, 0, 1));
        wheelMesh.Box(spoke * At({0.5f * kRimRadius + 0.03f, 0.0f, 0.012f}),
                      {kRimRadius - 0.04f, 0.035f, 0.012f}, 1);
    }
    GameObject& wheel =
        AddMesh(column, kSteeringWheel, wheelMesh.Finish(), {trim.bolster, trim.metal});
    // Facing the driver: a right turn about its own +z is clockwise as he sees it.
    wheel.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    // Fingers wrap the rim from the driver's side: the hand's fingers (-y) point along the
    // column, the palms face each other across the wheel.
    const glm::vec3 grip{-90.0f, 0.0f, 0.0f};
    AddPoint(column, VehicleParts::kLeftHandGoal, {-kRimRadius, 0.0f, 0.0f}, grip);
    AddPoint(column, VehicleParts::kRightHandGoal, {kRimRadius, 0.0f, 0.0f}, grip);

    // Pedals: footrest-side clutch, brake and accelerator, hanging from under the dashboard;
    // the feet rest on the outer two, toes up on the pads.
    GameObject& pedals = interior.CreateChild(std::string(kPedals));
    {
        PieceMesh pads("Pedals", 1);
        const float padZ = layout.rightFoot.z + 0.14f;
        for (const float x : {layout.leftFoot.x, layout.hips.x - 0.01f, layout.rightFoot.x}) {
            const float padY = layout.floor + 0.1f;
            pads.Box(At({x, padY, padZ}, -55.0f), {0.075f, 0.1f, 0.018f}, 0);
            pads.Box(At({x, padY + 0.12f, padZ + 0.07f}, -20.0f), {0.02f, 0.2f, 0.02f}, 0);
        }
        AddMesh(pedals, "Pads", pads.Finish(), {trim.metal});
    }
    // The foot bone's sole lies flat at rest; on the pedals it is tipped toes-up.
    AddPoint(pedals, VehicleParts::kLeftFootGoal, layout.leftFoot, {-35.0f, 0.0f, 0.0f});
    AddPoint(pedals, VehicleParts::kRightFootGoal, layout.rightFoot, {-35.0f, 0.0f, 0.0f});

    // The seat anchor and seat point: the avatar's pivot, kSeatedHipsHeight under the hips,
    // facing forward. The look point is ahead of the driver at eye height.
    const glm::vec3 anchor = layout.hips - glm::vec3(0.0f, kSeatedHipsHeight, 0.0f);
    GameObject& seatAnchor = AddPoint(root, VehicleParts::kIKPosition, anchor);
    AddPoint(root, VehicleParts::kSittingPlace, anchor);
    AddPoint(seatAnchor, VehicleParts::kLookPos, {0.0f, kSeatedHipsHeight + 0.7f, 3.0f});
    // Facing the car: the avatar turns to it as he arrives.
    AddPoint(root, VehicleParts::kTarget, layout.target, {0.0f, 90.0f, 0.0f});

    // Body volume: the enter trigger, well round the body, and the obstacle, the body's own
    // footprint, which the walkers path round while the car stands.
    GameObject& colliders = root.CreateChild(std::string(VehicleParts::kColliders));
    GameObject& body = colliders.CreateChild(std::string(VehicleParts::kBody));
    const float bodyTop = car.groundClearance + car.height;
    body.transform().SetLocalPosition({0.0f, 0.5f * bodyTop, 0.0f});
    auto& trigger = body.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {car.width + 2.0f * kBodyVolumeMargin, bodyTop + 0.6f,
                    car.length + 2.0f * kBodyVolumeMargin};
    auto& obstacle = body.AddComponent<NavMeshObstacle>();
    obstacle.size = {car.width, bodyTop, car.length};
    return wheel;
}

}  // namespace lurno
