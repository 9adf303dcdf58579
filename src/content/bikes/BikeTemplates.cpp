/*
 * Assembles a motorbike's object tree from one row of kBikes: the row's name picks a Style, the
 * Style picks materials, gears and extra pieces, and the row's measures place the parts. Build
 * makes the root and MainBody, has BuildBody fill in the visible machine and the steering with its
 * front wheel, then adds the rear wheel, rider anchors and colliders. BikeControl is wired after
 * them, since it needs handles to objects that already exist. Two spaces matter throughout: the
 * root's origin lies midway between the axles, MainBody's under the rear axle, half a wheelbase
 * further back.
 */
#include "content/bikes/BikeTemplates.h"

#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/bikes/BikeSoundClips.h"
#include "content/cars/CarMeshBuilder.h"
#include "content/characters/BodyMesh.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "game/avatar/DetectBody.h"
#include "game/avatar/VehicleParts.h"
#include "game/bike/BikeControl.h"

namespace lurno {
namespace {

// Derived from the bike's name by StyleOf. It decides shape, finish and gearing, while BikeData
// holds the measures and forces.
enum class Style { Sport, Naked, Dirt };

// Bike and rider. The power figures are BikeControl's torque per unit of gear ratio; the
// engine pulls in every gear until the speed limit, so the limit is the top speed
// (LimitForwardSpeed / 2.7 m/s) and the power and the grip set the pull.
const std::array<BikeData, 3> kBikes{{
    {"Bike1", 270.0f, 1.40f, 0.30f, 0.31f, 0.19f, 0.83f, 24.0f, 32.0f, 2600.0f, 1.75f, 215.0f,
     18000.0f, 2200.0f, 0.12f, 0.004f},
    {"Bike2", 255.0f, 1.42f, 0.30f, 0.31f, 0.18f, 0.82f, 19.0f, 25.0f, 2400.0f, 1.6f, 178.0f,
     17000.0f, 2100.0f, 0.13f, 0.006f},
    {"Bike3", 190.0f, 1.48f, 0.36f, 0.34f, 0.14f, 0.93f, 9.0f, 12.0f, 1500.0f, 1.3f, 112.0f,
     12000.0f, 1500.0f, 0.2f, 0.006f},
}};

// Reverse first, then the six gears: each upshift comes at the revs and the speed
// BikeControl shifts at; the top gear is long enough for the top speed below the rev limit.
std::vector<float> GearsOf(Style style) {
    // First gear times bikePower gives 5.4 x 24 = 129.6 for the sport bike, 6 x 19 = 114 for the
    // naked one and 9.5 x 9 = 85.5 for the dirt bike, so the short gears make up for part of its
    // smaller power.
    switch (style) {
        case Style::Sport:
            return {-10.0f, 5.4f, 4.0f, 3.1f, 2.5f, 2.1f, 1.85f};
        case Style::Naked:
            return {-10.0f, 6.0f, 4.5f, 3.5f, 2.9f, 2.5f, 2.2f};
        case Style::Dirt:
            return {-10.0f, 9.5f, 7.2f, 5.7f, 4.7f, 4.0f, 3.5f};
    }
    // Reached only by a value outside the cases above; a new Style needs its own case or its bike
    // gets an empty gear list.
    return {};
}

// Any name but Bike1 and Bike2 falls through to Dirt, so a further row in kBikes is built as a
// dirt bike until it is named here.
Style StyleOf(const BikeData& bike) {
    return bike.name == "Bike1" ? Style::Sport : bike.name == "Bike2" ? Style::Naked : Style::Dirt;
}

// One bike's set of materials. FinishOf fills it afresh for each Build, and parts pick their entry
// by role, so a style changes colour here and not at each part.
struct Finish {
    MaterialRef paint, accent, frame, black, chrome, seat, rubber, glass, headlight, tail;
};

// Surface colour and emitted light are given apart: the tail lamp, for one, has a red of 0.7 on
// its surface and 0.9 in its light.
MaterialRef Glow(glm::vec3 colour, glm::vec3 light) {
    MaterialRef lamp = MakeMaterial(glm::vec4(colour, 1.0f), 0.0f, 0.9f);
    lamp->emission = true;
    lamp->emissionColor = light;
    return lamp;
}

// Only paint, accent and frame depend on the style; what follows the switch is common to the three
// bikes. A new Style without a case would leave those three unset.
Finish FinishOf(Style style) {
    Finish f;
    switch (style) {
        case Style::Sport:
            f.paint = MakeMaterial({0.75f, 0.06f, 0.05f, 1.0f}, 0.3f, 0.85f);
            f.accent = MakeMaterial({0.95f, 0.95f, 0.95f, 1.0f}, 0.2f, 0.85f);
            f.frame = MakeMaterial({0.55f, 0.56f, 0.58f, 1.0f}, 0.9f, 0.6f);
            break;
        case Style::Naked:
            f.paint = MakeMaterial({0.08f, 0.22f, 0.55f, 1.0f}, 0.4f, 0.8f);
            f.accent = MakeMaterial({0.2f, 0.2f, 0.22f, 1.0f}, 0.3f, 0.5f);
            f.frame = MakeMaterial({0.85f, 0.35f, 0.05f, 1.0f}, 0.3f, 0.6f);
            break;
        case Style::Dirt:
            f.paint = MakeMaterial({0.95f, 0.55f, 0.05f, 1.0f}, 0.0f, 0.55f);
            f.accent = MakeMaterial({0.92f, 0.92f, 0.9f, 1.0f}, 0.0f, 0.5f);
            f.frame = MakeMaterial({0.25f, 0.26f, 0.28f, 1.0f}, 0.6f, 0.5f);
            break;
    }
    f.black = MakeMaterial({0.05f, 0.05f, 0.06f, 1.0f}, 0.1f, 0.4f);
    f.chrome = MakeMaterial({0.8f, 0.8f, 0.82f, 1.0f}, 1.0f, 0.9f);
    f.seat = MakeMaterial({0.07f, 0.07f, 0.07f, 1.0f}, 0.0f, 0.25f);
    f.rubber = MakeMaterial({0.06f, 0.06f, 0.06f, 1.0f}, 0.0f, 0.2f);
    // The one finish with an alpha below 1; the sport bike's screen uses it.
    f.glass = MakeMaterial({0.15f, 0.18f, 0.22f, 0.85f}, 0.1f, 0.95f);
    f.headlight = Glow({0.95f, 0.95f, 0.9f}, {0.8f, 0.8f, 0.75f});
    f.tail = Glow({0.7f, 0.05f, 0.04f}, {0.9f, 0.05f, 0.03f});
    return f;
}

// Position and angles default to zero because the lofted meshes already have their sections in the
// parent's space. The child is returned so that the caller can go on with it: Tube turns it, and
// the brake light is switched off through it.
GameObject& Part(GameObject& parent, std::string name, MeshRef mesh,
                 std::vector<MaterialRef> materials, glm::vec3 position = glm::vec3(0.0f),
                 glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject& part = parent.CreateChild(std::move(name));
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalEulerAngles(euler);
    part.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    part.AddComponent<MeshRenderer>().materials = std::move(materials);
    return part;
}

// A round tube from `a` to `b` in the parent's space.
GameObject& Tube(GameObject& parent, std::string name, glm::vec3 a, glm::vec3 b, float radius,
                 const MaterialRef& material, float endRadius = -1.0f) {
    // The two ends must differ, since the direction below is divided by this length.
    const glm::vec3 along = b - a;
    const float length = glm::length(along);
    // A negative endRadius, the default, means no taper. The swing arm passes 0.022 against 0.03
    // and so thins towards the axle.
    const float end = endRadius < 0.0f ? radius : endRadius;
    GameObject& tube =
        Part(parent, std::move(name),
             BodyMesh::Limb("Tube", length, {radius, radius}, {end, end}, 1.0f), {material}, a);
    // The limb hangs along -y from its joint.
    tube.transform().SetLocalRotation(glm::quat(glm::vec3(0, -1, 0), along / length));
    return tube;
}

// An object without a mesh, used as a pivot, such as an axle, or as an anchor that other code
// finds by its name.
GameObject& Empty(GameObject& parent, std::string_view name, glm::vec3 position,
                  glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject& object = parent.CreateChild(std::string(name));
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalEulerAngles(euler);
    return object;
}

// Each source gets a child of its own, so one bike can carry several and BikeControl can hold a
// handle to each. The distance settings are the same for all of them.
AudioSource& Sound(GameObject& parent, std::string_view name, std::shared_ptr<const AudioClip> clip,
                   bool loop, float volume) {
    auto& source = parent.CreateChild(std::string(name)).AddComponent<AudioSource>();
    source.clip = std::move(clip);
    source.loop = loop;
    source.volume = volume;
    source.spatialBlend = 1.0f;
    source.minDistance = 3.0f;
    return source;
}

// A wheel: the axle (moved by the suspension), the model spinning on it, tyre and rim.
GameObject& Wheel(GameObject& parent, std::string_view axleName, std::string_view wheelName,
                  glm::vec3 centre, float radius, float width, Style style, const Finish& f) {
    // Two nested objects keep the motions apart: moving the axle carries the wheel along, and
    // spinning the wheel leaves the axle's own axes unturned.
    GameObject& axle = Empty(parent, axleName, centre);
    GameObject& wheel = Empty(axle, wheelName, glm::vec3(0.0f));
    Part(wheel, "Tyre", CarMeshBuilder::Tyre(radius, width), {f.rubber});
    // The spoke count goes with the rim style below: 36 thin ones read as a wire wheel, 3 as a
    // cast sport wheel.
    const int spokes = style == Style::Dirt ? 36 : style == Style::Naked ? 10 : 3;
    const RimStyle rim = style == Style::Sport ? RimStyle::Spokes : RimStyle::MultiSpoke;
    const MaterialRef rimPaint = style == Style::Naked  ? f.frame
                                 : style == Style::Dirt ? f.chrome
                                                        : f.black;
    Part(wheel, "Rim", CarMeshBuilder::Rim(radius, width, spokes, rim),
         {rimPaint, f.chrome, f.frame});
    // The same rim turned half round the vertical axis, so the wheel shows a face on its other
    // side too.
    Part(wheel, "RimBack", CarMeshBuilder::Rim(radius, width, spokes, rim),
         {rimPaint, f.chrome, f.frame}, glm::vec3(0.0f), glm::vec3(0.0f, 180.0f, 0.0f));
    // Thrown off, the bike rolls and slides on round wheels.
    auto& round = wheel.AddComponent<SphereCollider>();
    round.radius = radius;
    // Built switched off. Until it is enabled, the chassis box is the only solid collider that
    // Build gives the bike.
    round.SetEnabled(false);
    return axle;
}

// Works in MainBody's space: the ground is y = 0, the rear axle is at z = 0 and the front axle at
// z = wheelBase. Many parts use fixed coordinates and only some follow the BikeData measures, so
// after changing a wheelbase or seat height check that the pieces still meet.
void BuildBody(GameObject& main, const BikeData& bike, Style style, const Finish& f,
               GameObject& handlebar) {
    const float wb = bike.wheelBase;
    const float seat = bike.seatHeight;
    // For Bike1 this is 1.40 - 0.18 = 1.22, so the front axle sits 0.18 m ahead of the head and
    // the fork slopes forward.
    const float zHead = wb - 0.18f;  // steering head, from the rear axle
    const float yHead = style == Style::Dirt ? 0.98f : 0.86f;
    // Frame: twin spars from the steering head to the swing-arm pivot.
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * (style == Style::Dirt ? 0.05f : 0.1f);
        Tube(main, side < 0 ? "SparL" : "SparR", {x, yHead, zHead - 0.05f}, {x, 0.45f, 0.55f},
             style == Style::Sport ? 0.035f : 0.028f, f.frame);
        // Both ends scale with the spar's x, so the subframe stays inside the spars and narrows
        // towards the tail on every style.
        Tube(main, side < 0 ? "SubframeL" : "SubframeR", {x * 0.8f, 0.55f, 0.5f},
             {x * 0.7f, seat - 0.05f, -0.15f}, 0.016f, f.frame);
        // The swing arm, from its pivot back to the rear axle.
        Tube(main, side < 0 ? "SwingArmL" : "SwingArmR", {side * 0.11f, 0.42f, 0.55f},
             {side * 0.11f, bike.rearRadius, 0.0f}, 0.03f,
             style == Style::Dirt ? f.chrome : f.frame, 0.022f);
    }
    Tube(main, "Downtube", {0.0f, yHead - 0.05f, zHead - 0.02f}, {0.0f, 0.3f, 0.75f}, 0.03f,
         f.frame);
    // Engine block and its cylinders.
    Part(main, "Engine", Shapes::Box({0.32f, 0.3f, 0.42f}), {f.black}, {0.0f, 0.38f, 0.72f});
    Part(main, "Cylinders", BodyMesh::Ellipsoid("Cylinders", {0.15f, 0.14f, 0.12f}), {f.frame},
         {0.0f, 0.6f, 0.86f}, {-25.0f, 0.0f, 0.0f});
    // Tank and seat.
    Part(main, "Tank",
         BodyMesh::Loft("Tank", {{{0, seat - 0.05f, 0.45f}, 0.1f, 0.05f},
                                 {{0, seat + 0.08f, 0.6f}, 0.16f, 0.12f},
                                 {{0, seat + 0.12f, 0.8f}, 0.15f, 0.12f},
                                 {{0, yHead + 0.02f, zHead - 0.15f}, 0.1f, 0.06f}}),
         {f.paint}, {0, 0, 0}, {0, 0, 0});
    Part(main, "Seat",
         BodyMesh::Loft("Seat", {{{0, seat - 0.02f, -0.2f}, 0.07f, 0.06f},
                                 {{0, seat, 0.0f}, 0.12f, 0.1f},
                                 {{0, seat + 0.01f, 0.3f}, 0.14f, 0.1f},
                                 {{0, seat - 0.02f, 0.45f}, 0.1f, 0.06f}}),
         {f.seat});
    // The tail with its light.
    Part(main, "Tail",
         BodyMesh::Loft("Tail", {{{0, seat - 0.08f, -0.32f}, 0.05f, 0.04f},
                                 {{0, seat - 0.04f, -0.15f}, 0.1f, 0.07f},
                                 {{0, seat - 0.06f, 0.05f}, 0.12f, 0.06f}}),
         {style == Style::Naked ? f.paint : f.accent});
    // Slightly larger than the tail light below and set 5 mm further back, so it covers that one
    // from behind when switched on. Build finds it again by this name to hand it to BikeControl.
    Part(main, std::string(BikeTemplates::kBrakeLight),
         BodyMesh::Ellipsoid("Brake", {0.05f, 0.02f, 0.015f}), {f.tail},
         {0.0f, seat - 0.06f, -0.33f})
        .SetActive(false);
    // Plain dark red without emission: this is what shows while the brake light is off.
    Part(main, "TailLight", BodyMesh::Ellipsoid("TailLight", {0.045f, 0.017f, 0.012f}),
         {MakeMaterial({0.35f, 0.03f, 0.03f, 1.0f}, 0.0f, 0.9f)}, {0.0f, seat - 0.06f, -0.325f});
    // Exhaust: down from the cylinders, under the engine and out at the back.
    const glm::vec3 header{0.08f, 0.55f, 0.95f};
    const glm::vec3 under{0.12f, 0.22f, 0.6f};
    // The dirt bike carries its muffler high beside the seat, at 0.93 - 0.12 = 0.81 m; the other
    // two have it at 0.4 m.
    const glm::vec3 muffler = style == Style::Dirt ? glm::vec3(0.15f, seat - 0.12f, -0.05f)
                                                   : glm::vec3(0.17f, 0.4f, 0.05f);
    Tube(main, "Header", header, under, 0.022f, f.chrome);
    // Starts where the header ends, at the shared point, and stops 3 cm inside the muffler, which
    // begins at 0.28, so no gap shows at either joint.
    Tube(main, "Pipe", under, muffler + glm::vec3(0, 0, 0.25f), 0.025f, f.chrome);
    Tube(main, "Muffler", muffler + glm::vec3(0, 0, 0.28f), muffler, 0.05f,
         style == Style::Dirt ? f.frame : f.chrome, 0.045f);
    Part(main, "MufflerEnd", BodyMesh::Ellipsoid("MufflerEnd", {0.03f, 0.03f, 0.01f}), {f.black},
         muffler);
    // The style's own pieces.
    if (style == Style::Sport) {
        // The fairing, belly, screen and headlight use fixed numbers that suit Bike1. Its
        // wheelbase moves the steering head and front wheel but not these pieces.
        Part(main, "Fairing",
             BodyMesh::Loft("Fairing", {{{0, 0.3f, 0.6f}, 0.12f, 0.2f},
                                        {{0, 0.45f, 0.95f}, 0.2f, 0.22f},
                                        {{0, 0.7f, 1.15f}, 0.18f, 0.14f},
                                        {{0, 0.9f, 1.28f}, 0.12f, 0.08f}}),
             {f.paint});
        Part(main, "Belly",
             BodyMesh::Loft("Belly", {{{0, 0.2f, 0.5f}, 0.08f, 0.06f},
                                      {{0, 0.18f, 0.8f}, 0.14f, 0.1f},
                                      {{0, 0.24f, 1.0f}, 0.1f, 0.06f}}),
             {f.accent});
        Part(main, "Screen", BodyMesh::Ellipsoid("Screen", {0.1f, 0.1f, 0.02f}), {f.glass},
             {0.0f, 1.02f, 1.22f}, {-35.0f, 0.0f, 0.0f});
        // Fixed to the body with the fairing, so it does not turn with the bars as the other
        // styles' headlight does.
        Part(main, "Headlight", BodyMesh::Ellipsoid("Headlight", {0.1f, 0.035f, 0.03f}),
             {f.headlight}, {0.0f, 0.86f, 1.33f}, {-20.0f, 0.0f, 0.0f});
    } else if (style == Style::Naked) {
        Part(main, "Radiator", Shapes::Box({0.34f, 0.26f, 0.04f}), {f.black}, {0.0f, 0.62f, 1.05f},
             {-15.0f, 0.0f, 0.0f});
        Part(main, "TankCover", BodyMesh::Ellipsoid("TankCover", {0.17f, 0.05f, 0.2f}), {f.accent},
             {0.0f, seat + 0.1f, 0.66f});
    } else {
        // Number boards and the high front mudguard.
        for (const float side : {-1.0f, 1.0f}) {
            // The two boards mirror each other in x and share one tilt, as a turn about the x axis
            // is the same on both sides.
            Part(main, side < 0 ? "SideBoardL" : "SideBoardR", Shapes::Box({0.01f, 0.18f, 0.3f}),
                 {f.accent}, {side * 0.13f, seat - 0.1f, -0.05f}, {10.0f, 0.0f, 0.0f});
        }
        Part(main, "Shrouds", BodyMesh::Ellipsoid("Shrouds", {0.2f, 0.12f, 0.16f}), {f.paint},
             {0.0f, seat - 0.05f, 0.68f});
        Part(main, "RearFender",
             BodyMesh::Loft("RearFender", {{{0, seat - 0.1f, -0.5f}, 0.06f, 0.01f},
                                           {{0, seat - 0.07f, -0.2f}, 0.08f, 0.02f}}),
             {f.accent});
    }

    // Steering: fork legs down to the front axle, the bar, the grips.
    const float frontY = bike.frontRadius;
    // Head and axle are in MainBody's space, but the handlebar's children are placed relative to
    // the head, hence axle - head below. For Bike1 that is (0, 0.30 - 0.86, 1.40 - 1.22) = (0,
    // -0.56, 0.18).
    const glm::vec3 head{0.0f, yHead, zHead};
    const glm::vec3 axle{0.0f, frontY, wb};
    handlebar.transform().SetLocalPosition(head);
    for (const float side : {-1.0f, 1.0f}) {
        Tube(handlebar, side < 0 ? "ForkL" : "ForkR", glm::vec3(side * 0.09f, 0.12f, 0.0f),
             axle - head + glm::vec3(side * 0.09f, 0.0f, 0.0f),
             style == Style::Dirt ? 0.03f : 0.026f, f.chrome);
    }
    // Heights count from the steering head: the sport bar ends up at 0.86 + 0.1 = 0.96 m above the
    // ground, the dirt bar at 0.98 + 0.22 = 1.20 m.
    const float barY = style == Style::Sport ? 0.1f : 0.22f;
    const float barX = style == Style::Sport ? 0.33f : 0.38f;
    const float barZ = style == Style::Sport ? 0.02f : -0.08f;
    Tube(handlebar, "Bar", {-barX, barY, barZ}, {barX, barY, barZ}, 0.012f, f.black);
    // The grips sit 4 cm in from the bar's ends, at x = 0.29 on the sport bike. As children of the
    // handlebar they swing with the steering, and so does whatever follows them.
    Empty(handlebar, VehicleParts::kRightHandle, {barX - 0.04f, barY, barZ}, {0.0f, 0.0f, 0.0f});
    Empty(handlebar, VehicleParts::kLeftHandle, {-barX + 0.04f, barY, barZ});
    // The sport bike already has its headlight in the fairing.
    if (style != Style::Sport) {
        Part(handlebar, "Headlight", BodyMesh::Ellipsoid("Headlight", {0.08f, 0.08f, 0.04f}),
             {f.headlight}, {0.0f, -0.02f, 0.18f});
    }
    // The sections clear the tyre by adding its radius above the axle: on Bike1 the middle one is
    // 0.30 + 0.06 = 0.36 m above the axle, 6 cm over the tread. Being on the handlebar, the guard
    // turns with the wheel.
    Part(handlebar, "Mudguard",
         BodyMesh::Loft("Mudguard",
                        {{axle - head + glm::vec3(0, frontY + 0.05f, -0.2f), 0.06f, 0.01f},
                         {axle - head + glm::vec3(0, frontY + 0.06f, 0.0f), 0.07f, 0.015f},
                         {axle - head + glm::vec3(0, frontY + 0.03f, 0.2f), 0.06f, 0.01f}}),
         {style == Style::Dirt ? f.accent : f.paint});
    // The front tyre is three quarters of the rear's width, 0.19 x 0.75 = 0.1425 m on Bike1. Build
    // looks up both the axle and the wheel by the names given here.
    Wheel(handlebar, "AxleFront", BikeTemplates::kWheelFront, axle - head, bike.frontRadius,
          bike.tyreWidth * 0.75f, style, f);
}

}  // namespace

const std::array<BikeData, 3>& BikeTemplates::All() {
    return kBikes;
}

// Names must match exactly; an unknown one gives null. The pointer leads into the constant table,
// so it stays valid and must not be freed.
const BikeData* BikeTemplates::Find(std::string_view name) {
    for (const BikeData& bike : kBikes) {
        if (bike.name == name) {
            return &bike;
        }
    }
    return nullptr;
}

// The order matters: the parts come before the wiring of BikeControl, which looks some of them up
// by name. Each call builds a separate tree, and the caller has to activate it or a clone of it.
GameObject& BikeTemplates::Build(const BikeData& bike, GameObject* parent) {
    const Style style = StyleOf(bike);
    const Finish f = FinishOf(style);
    GameObject& root = GameObject::Create(std::string(bike.name), parent);
    // Done before any component or child is added, so the bike is not active while half built.
    root.SetActive(false);
    auto& body = root.AddComponent<Rigidbody>();
    body.mass = bike.mass;
    body.drag = bike.drag;
    body.interpolation = RigidbodyInterpolation::Interpolate;
    body.maxAngularVelocity = 12.0f;

    // Converts between the two spaces. On Bike1 it is 0.7, which puts the rear axle at z = -0.7
    // and the front one at 0.7 from the root's origin.
    const float half = bike.wheelBase * 0.5f;
    // The visual body pivots on the rear tyre's contact patch: it leans about the ground and
    // rears up about the rear wheel.
    GameObject& main = Empty(root, kMainBody, {0.0f, 0.0f, -half});
    // Made before BuildBody, which places it at the steering head and hangs the fork, bar and
    // front wheel on it.
    GameObject& handlebar = main.CreateChild(std::string(kHandlebar));
    BuildBody(main, bike, style, f, handlebar);
    // The reference is kept for BikeControl below; the front axle is made inside BuildBody and has
    // to be looked up.
    GameObject& rearAxle = Wheel(main, "AxleBack", kWheelBack, {0.0f, bike.rearRadius, 0.0f},
                                 bike.rearRadius, bike.tyreWidth, style, f);
    const float seat = bike.seatHeight;
    // The rider: his feet's pivot, from which the riding pose lifts his hips onto the seat.
    Empty(main, VehicleParts::kIKPositionBike, {0.0f, seat - 0.6f, 0.12f});
    // The pegs belong to MainBody, so they lean with the bike and keep their place under the
    // rider.
    Empty(main, VehicleParts::kRightFoot, {0.16f, 0.34f, 0.42f});
    Empty(main, VehicleParts::kLeftFoot, {-0.16f, 0.34f, 0.42f});
    // Sits 5 cm beyond the front of the tyre: on Bike1 1.40 + 0.30 + 0.05 = 1.75 m ahead of the
    // rear axle.
    Empty(main, VehicleParts::kHiter, {0.0f, 0.55f, bike.wheelBase + bike.frontRadius + 0.05f});
    Sound(main, VehicleParts::kCrashSound, BikeSoundClips::Crash(), false, 1.0f);

    auto& chassis = root.CreateChild("Chassis").AddComponent<BoxCollider>();
    // Reaches from 0.4 m above the ground up to the seat: on Bike1 0.43 m high and centred at
    // 0.615. A seat height must therefore stay above 0.4. The box hangs from the root, so the lean
    // of MainBody leaves it upright.
    chassis.size = {0.36f, seat - 0.4f, bike.wheelBase - 0.2f};
    chassis.center = {0.0f, 0.4f + (seat - 0.4f) * 0.5f, 0.0f};

    GameObject& volume = root.CreateChild(std::string(VehicleParts::kBodyBike));
    auto& trigger = volume.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    // Far wider than the bike, 1.2 m to each side, and centred at half its height so that it
    // stands on the ground. On Bike1 it is 2.8 m long, 0.7 m beyond each axle.
    trigger.size = {2.4f, 2.0f, bike.wheelBase + 1.4f};
    trigger.center = {0.0f, 1.0f, 0.0f};
    auto& obstacle = volume.AddComponent<NavMeshObstacle>();
    // Much narrower than the trigger, so there is room to walk up to the bike. The step-up point
    // below, 0.75 m to the side, lies outside this box's 0.25 m half width and inside the
    // trigger's 1.2 m.
    obstacle.size = {0.5f, 1.2f, bike.wheelBase + 0.6f};
    obstacle.center = {0.0f, 0.6f, 0.0f};
    // The turn of 90 degrees about y points its forward axis along +x, towards the bike.
    Empty(root, VehicleParts::kTargetBike, {-0.75f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f});
    // The same height and the same place along the bike as the rider's anchor under MainBody,
    // written in the root's space, hence the -half. It is 5 cm to the side and does not lean.
    Empty(root, VehicleParts::kSittingPlaceBike, {-0.05f, seat - 0.6f, -half + 0.12f});

    auto& control = root.AddComponent<BikeControl>();
    // BikeControl gets handles to the objects made above, so anything it moves has to exist by
    // now.
    control.bikeSetting.MainBody = Handle<GameObject>(main);
    control.bikeSetting.bikeSteer = Handle<GameObject>(handlebar);
    control.bikeSetting.bikePower = bike.bikePower;
    control.bikeSetting.shiftPower = bike.shiftPower;
    control.bikeSetting.brakePower = bike.brakePower;
    control.bikeSetting.stiffness = bike.stiffness;
    control.bikeSetting.LimitForwardSpeed = bike.topSpeed;
    control.bikeSetting.springs = bike.springs;
    // Down to the first gear only near walking pace: below that the clutch slips.
    control.bikeSetting.shiftDownRPM = 300.0f;
    // Chosen by style and not held in BikeData, so a change to bikePower or topSpeed may call for
    // new ratios in GearsOf as well.
    control.bikeSetting.gears = GearsOf(style);
    // Up a gear before the engine's pull has fallen far past its peak.
    control.bikeSetting.shiftUpRPM = 3000.0f;
    control.bikeSetting.dampers = bike.dampers;
    // The centre of mass of bike and rider, low and a little ahead of the middle.
    control.bikeSetting.shiftCentre = {0.0f, 0.35f, 0.05f};
    // The first entry keeps HitGround's defaults; the other two carry the names Sand and Grass and
    // a colour of their own.
    control.bikeSetting.hitGround = {
        HitGround{}, HitGround{"Sand", true, nullptr, nullptr, {0.8f, 0.7f, 0.5f, 1.0f}},
        HitGround{"Grass", true, nullptr, nullptr, {0.4f, 0.5f, 0.3f, 1.0f}}};
    control.bikeWheels.setting.Radius = bike.rearRadius;
    control.bikeWheels.setting.Distance = bike.travel;
    control.bikeWheels.setting.Weight = style == Style::Dirt ? 12.0f : 16.0f;
    // The lookups go by name, so these constants and the literal AxleFront must stay the same as
    // the names BuildBody passes to Wheel.
    control.bikeWheels.wheels.wheelFront = Handle<GameObject>(handlebar.FindDeepChild(kWheelFront));
    control.bikeWheels.wheels.wheelBack = Handle<GameObject>(main.FindDeepChild(kWheelBack));
    control.bikeWheels.wheels.AxleFront = Handle<GameObject>(handlebar.FindDeepChild("AxleFront"));
    control.bikeWheels.wheels.AxleBack = Handle<GameObject>(rearAxle);
    control.bikeLights.brakeLight = Handle<GameObject>(main.FindDeepChild(kBrakeLight));
    // Building the same bike again finds these clips in the library, so only the first build pays
    // for the synthesis.
    const BikeEngineClips clips = BikeSoundClips::Engine(bike.name);
    // Of the looping sources only the idle starts with any volume; the low, high and nitrous loops
    // begin at 0 and are silent until their volume is raised.
    control.bikeSounds.IdleEngine =
        Handle<AudioSource>(Sound(root, "EngineIdle", clips.idle, true, 0.2f));
    control.bikeSounds.LowEngine =
        Handle<AudioSource>(Sound(root, "EngineLow", clips.low, true, 0.0f));
    control.bikeSounds.HighEngine =
        Handle<AudioSource>(Sound(root, "EngineHigh", clips.high, true, 0.0f));
    control.bikeSounds.nitro =
        Handle<AudioSource>(Sound(root, "Nitro", BikeSoundClips::Nitro(), true, 0.0f));
    control.bikeSounds.switchGear =
        Handle<AudioSource>(Sound(root, "GearShift", BikeSoundClips::Gear(), false, 0.6f));
    // Uses the same clip as the crash source under MainBody, at half its volume.
    control.bikeSounds.lowCrash =
        Handle<AudioSource>(Sound(root, "Crash", BikeSoundClips::Crash(), false, 0.5f));

    // Goes on the object that holds the trigger box, and comes last, when the whole tree is in
    // place.
    volume.AddComponent<DetectBody>();
    return root;
}

}  // namespace lurno
