/*
 * Parses the built-in courses once and builds the parking mode from them: scenery, a pool of
 * inactive props, a camera and a level per course, a zone on the road and the interface panels.
 * Course data is in site coordinates. Scenery and the pool hang under a root that carries the
 * site's position and yaw, while cameras and levels are converted to world coordinates through
 * ToWorld. Add makes the objects first and hands handles to them to JoinParkSystem and
 * ParkingSystem at the end, so neither has its references until Add has run through.
 */
#include "content/parking/ParkingArea.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/InterfaceSounds.h"
#include "content/UiBuilder.h"
#include "content/UiTheme.h"
#include "content/cars/GroundFrictionTable.h"
#include "content/maps/MapMaterials.h"
#include "content/maps/MapParking.h"
#include "content/parking/ParkCourseData.h"
#include "content/parking/ParkPropKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/CarCamera.h"
#include "game/controls/DrivingControls.h"
#include "game/controls/MinimapMarker.h"
#include "game/modes/JoinParkSystem.h"
#include "game/modes/LevelCreator.h"
#include "game/modes/MovingProp.h"
#include "game/modes/ParkingSystem.h"

namespace lurno {
namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec4 kLine{0.93f, 0.93f, 0.9f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1.0f};
constexpr glm::vec4 kMoneyGreen{0.45f, 0.9f, 0.45f, 1.0f};

// Turns a vector about the vertical axis and leaves its height alone. At 90 degrees c is 0 and s
// is 1, so (0, 0, 1) becomes (1, 0, 0): positive yaw swings +z towards +x, the same sense
// CameraPose relies on when it takes yaw from atan2(x, z).
glm::vec3 Rotate(float yawDegrees, glm::vec3 v) {
    const float yaw = glm::radians(yawDegrees);
    const float c = std::cos(yaw);
    const float s = std::sin(yaw);
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}

// Makes one coloured box whose position is its middle, not its base, so a box standing on the
// ground needs half its height as y. Children of the box are also placed from that middle.
GameObject& Solid(GameObject& parent, std::string name, glm::vec3 size, glm::vec3 localCentre,
                  glm::vec4 color, bool collides) {
    GameObject& object = parent.CreateChild(std::move(name));
    object.transform().SetLocalPosition(localCentre);
    object.AddComponent<MeshFilter>().SetSharedMesh(Shapes::Box(size));
    object.AddComponent<MeshRenderer>().materials = {MakeMaterial(color, 0.0f, 0.2f)};
    if (collides) {
        // Collider and mesh share one size; change them together or the car hits something other
        // than what is drawn.
        object.AddComponent<BoxCollider>().size = size;
    }
    return object;
}

// The deck, painted bays and kerbs round the course area; lamp posts and planters beside it.
void Surroundings(GameObject& root, const ParkingSite& site, GameObject& area, GameObject& moving,
                  GameObject& grass) {
    const glm::vec2 half = MapParking::kHalfSize;
    // A site with no deck depth gets only paint and furniture, and relies on ground that is
    // already there.
    if (site.deckDepth > 0.0f) {
        GameObject& deck = root.CreateChild("Parking Deck");
        // One metre of deck beyond the course area on each side, which also carries the lamp posts
        // standing 0.6 m outside it.
        const glm::vec3 size{2.0f * half.x + 2.0f, site.deckDepth, 2.0f * half.y + 2.0f};
        // Sunk by half its depth so the top face lies at local height 0, where the props stand. A
        // depth of 0.4 puts the middle at -0.2 and the top at 0.
        deck.transform().SetLocalPosition({0.0f, -0.5f * site.deckDepth, 0.0f});
        deck.AddComponent<MeshFilter>().SetSharedMesh(Shapes::Box(size));
        deck.AddComponent<MeshRenderer>().materials = {MapMaterials::PlainAsphalt()};
        auto& floor = deck.AddComponent<BoxCollider>();
        floor.size = size;
        floor.sharedMaterial = GroundFrictionTable::Material("DryAsphalt");
    }
    // Bays along both long sides, an aisle line down the middle, all flat paint.
    for (float side : {-1.0f, 1.0f}) {
        // Lines start 2 m from the near end and step 2.8 m, so the last one lands wherever the
        // steps run out, up to 2 m from the far end.
        for (float z = -half.y + 2.0f; z <= half.y - 2.0f; z += 2.8f) {
            // A 4.5 m line centred 2.6 m inside the edge runs from 0.35 m to 4.85 m inside it, so
            // its outer end meets the edge line. At a middle height of 0.01 the paint spans 0.005
            // to 0.015 m, clear of the ground surface so the two don't flicker.
            Solid(area, "Bay Line", {4.5f, 0.01f, 0.12f}, {side * (half.x - 2.6f), 0.01f, z}, kLine,
                  false);
        }
        Solid(area, "Edge Line", {0.15f, 0.01f, 2.0f * half.y}, {side * (half.x - 0.3f), 0.01f, 0},
              kLine, false);
    }
    // Stops 4 m short of each end.
    Solid(area, "Aisle Line", {0.15f, 0.01f, 2.0f * half.y - 8.0f}, {0.0f, 0.01f, 0.0f},
          {0.95f, 0.8f, 0.2f, 1.0f}, false);
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            GameObject& lamp = Solid(area, "Lamp Post", {0.18f, 6.0f, 0.18f},
                                     {x * (half.x + 0.6f), 3.0f, z * (half.y + 0.6f)},
                                     {0.3f, 0.3f, 0.32f, 1.0f}, true);
            // The post's middle is 3 m up, so another 3 m puts the lamp at its top, 6 m above the
            // ground.
            Solid(lamp, "Lamp", {0.6f, 0.15f, 0.35f}, {0.0f, 3.0f, 0.0f}, {1.0f, 0.95f, 0.8f, 1.0f},
                  false);
        }
    }
    // Planters along the short ends.
    for (float z : {-1.0f, 1.0f}) {
        // Beds 3 m long at 6 m spacing leave 3 m gaps between them.
        for (float x = -half.x + 3.0f; x <= half.x - 3.0f; x += 6.0f) {
            GameObject& bed =
                Solid(grass, "Planter", {3.0f, 0.35f, 0.9f}, {x, 0.175f, z * (half.y - 0.3f)},
                      {0.55f, 0.55f, 0.52f, 1.0f}, true);
            // The grass block's underside is at 0.325 m and the bed's top at 0.35 m, so it sinks
            // in slightly and shows no gap.
            Solid(bed, "Grass", {2.8f, 0.2f, 0.7f}, {0.0f, 0.25f, 0.0f}, {0.3f, 0.55f, 0.22f, 1.0f},
                  false);
        }
    }
    // The car park's own entry barrier, swinging slowly at the near end.
    GameObject& barrier = moving.CreateChild("Entry Barrier");
    barrier.transform().SetLocalPosition({half.x - 1.0f, 0.0f, -half.y - 1.2f});
    Solid(barrier, "Post", {0.35f, 1.1f, 0.35f}, {0.0f, 0.55f, 0.0f}, {0.96f, 0.78f, 0.1f, 1.0f},
          true);
    // An empty pivot at the height of the hinge. Turning this object swings the bar about the
    // post; turning the bar itself would spin it about its own middle.
    GameObject& arm = barrier.CreateChild("Arm");
    arm.transform().SetLocalPosition({0.0f, 0.95f, 0.0f});
    // Centred 1.9 m out, the 3.6 m bar reaches from 0.1 m to 3.7 m on the -x side of the pivot. It
    // has no collider, so only the post can be hit.
    Solid(arm, "Arm Bar", {3.6f, 0.1f, 0.1f}, {-1.9f, 0.0f, 0.0f}, {0.8f, 0.1f, 0.08f, 1.0f},
          false);
    auto& swing = barrier.AddComponent<MovingProp>();
    swing.part = Handle<GameObject>(arm);
    // The bar points along -x, so a positive turn about -z lifts its free end.
    swing.axis = {0.0f, 0.0f, -1.0f};
    swing.amplitude = 75.0f;
    swing.period = 9.0f;
}

// Sets up a single burst that waits to be played: 60 particles a second for 1.5 seconds, about 90
// in all. It also turns the object it is given, so that object should hold nothing that must stay
// upright.
ParticleSystem& Celebration(GameObject& object, glm::vec4 color, float speed) {
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.playOnAwake = false;
    particles.loop = false;
    particles.duration = 1.5f;
    particles.rateOverTime = 60.0f;
    particles.startSpeed = speed;
    particles.startLifetime = 1.6f;
    particles.startSize = 0.25f;
    particles.endSize = 0.1f;
    particles.spreadAngle = 35.0f;
    particles.startColor = color;
    // Same colour with zero alpha, so particles fade out instead of vanishing.
    particles.endColor = {color.r, color.g, color.b, 0.0f};
    particles.gravity = {0.0f, -6.0f, 0.0f};
    // A pitch of -90 degrees points the object's +z straight up.
    object.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    return particles;
}

// Adds the start and finish objects to the pool after the prop groups, under the names
// ParkingSystem declares. Both begin inactive, like the props.
void Markers(GameObject& pool) {
    GameObject& start = pool.CreateChild(std::string(ParkingSystem::kStartPos));
    start.AddComponent<AudioSource>().clip = InterfaceSounds::Make("NotEnough");
    // Painted 2.9 m ahead of the start position, not on it.
    Solid(start, "Start Line", {2.6f, 0.01f, 0.2f}, {0.0f, 0.015f, 2.9f}, kLine, false);
    start.SetActive(false);

    GameObject& finish = pool.CreateChild(std::string(ParkingSystem::kFinish));
    // No size is set here: the footprint comes from scaling the finish object, which stretches the
    // volume and the mark together.
    auto& volume = finish.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.center = {0.0f, 0.5f, 0.0f};
    GameObject& confetti = finish.CreateChild("Confetti");
    Celebration(confetti, {1.0f, 0.85f, 0.2f, 1.0f}, 7.0f);
    confetti.AddComponent<AudioSource>().clip = InterfaceSounds::Make("Tada");
    GameObject& sparks = finish.CreateChild("Sparks");
    Celebration(sparks, {0.4f, 0.9f, 1.0f, 1.0f}, 5.0f);
    sparks.AddComponent<AudioSource>().clip = InterfaceSounds::Make("CoinBag");
    // The bay drawn on the ground, scaled with the volume.
    auto glow = MakeMaterial({0.2f, 0.95f, 0.35f, 0.45f}, 0.0f, 0.1f);
    glow->blendMode = BlendMode::Transparent;
    glow->emission = true;
    glow->emissionColor = {0.1f, 0.6f, 0.2f};
    GameObject& mark = finish.CreateChild("Finish Mark");
    mark.transform().SetLocalPosition({0.0f, 0.02f, 0.0f});
    // One metre square on purpose, so the finish object's scale reads directly as metres: a scale
    // of 3 by 6 draws a bay of 3 by 6 m.
    mark.AddComponent<MeshFilter>().SetSharedMesh(Shapes::Box({1.0f, 0.02f, 1.0f}));
    mark.AddComponent<MeshRenderer>().materials = {glow};
    finish.SetActive(false);
}

// A camera above and beside the course's start, looking down the course; near enough that the
// quality levels' small-object culling still draws the cones round the start.
void CameraPose(GameObject& holder, const ParkingSite& site, const ParkCourse& course, int n) {
    const glm::vec3 target = 0.5f * (course.start.position + course.finish.position);
    // The offset is along the site's axes, not the start's heading: 6 m to the side, 10 m up and 7
    // m back. It is added before ToWorld so that it turns with the site.
    const glm::vec3 from = course.start.position + glm::vec3(6.0f, 10.0f, -7.0f);
    const ParkPose world = ParkingArea::ToWorld(site, {from, {}, glm::vec3(1.0f)});
    const glm::vec3 look = glm::normalize(
        ParkingArea::ToWorld(site, {target, {}, glm::vec3(1.0f)}).position - world.position);
    GameObject& pose = holder.CreateChild("Park Camera " + std::to_string(n));
    pose.transform().SetPosition(world.position);
    // The look direction has length 1, so its height is the sine of the angle. The sign is flipped
    // because positive pitch looks down: a y of -0.5 gives 30 degrees.
    const float pitch = glm::degrees(std::asin(-look.y));
    const float yaw = glm::degrees(std::atan2(look.x, look.z));
    pose.transform().SetEulerAngles({pitch, yaw, 0.0f});
}

Button& PanelButton(GameObject& parent, std::string_view name, std::string_view label,
                    ParkingSystem& system, void (ParkingSystem::*handler)(), glm::vec2 position,
                    glm::vec2 anchor = kCentre) {
    // The callback keeps a handle instead of a reference and checks it on each click, so a button
    // that outlives the system does nothing.
    Handle<ParkingSystem> held(system);
    Button& button = UiBuilder::MakeButton(parent, std::string(name), label, [held, handler] {
        if (held) {
            (held.Get()->*handler)();
        }
    });
    UiBuilder::Place(button.gameObject(), anchor, position, UiTheme::kButtonSize);
    return button;
}

// Places a label from the middle of its parent, in a box 1.4 times as high as the text size.
Text& Line(GameObject& parent, std::string name, std::string_view text, float size,
           glm::vec2 position, glm::vec4 color = glm::vec4(1.0f)) {
    Text& label = UiBuilder::Label(parent, std::move(name), text, size);
    UiBuilder::Place(label.gameObject(), kCentre, position, {460.0f, size * 1.4f});
    label.color = color;
    return label;
}

}  // namespace

const std::vector<ParkCourse>& ParkingArea::Courses() {
    // Parsed on the first call and kept for the life of the program. A failed parse logs its error
    // and is kept as an empty list too, so it is not tried again and Add then builds nothing.
    static const std::vector<ParkCourse> courses = [] {
        ParkCourseResult read = ParkCourseFile::Parse(ParkCourseData::Bytes());
        LURNO_FAIL_IF_V(!read.ok(), std::vector<ParkCourse>{}, "ParkingArea: {}", read.error);
        // A member of a local is not moved on return by itself; without the move the whole list
        // would be copied.
        return std::move(read.courses);
    }();
    return courses;
}

// Turns the position about the site's origin, then shifts it; everything but position and yaw is
// copied unchanged. With the origin at (100, 0, 50) and a site yaw of 90, a pose at (0, 0, 10)
// with yaw 30 becomes (110, 0, 50) with yaw 120. Angles are not wrapped, so 300 would become 390.
ParkPose ParkingArea::ToWorld(const ParkingSite& site, const ParkPose& pose) {
    ParkPose world = pose;
    world.position = site.origin + Rotate(site.yawDegrees, pose.position);
    world.eulerAngles.y += site.yawDegrees;
    return world;
}

// The same conversion for route points, whose heading is in degrees like the site's yaw.
ParkRoutePoint ParkingArea::ToWorld(const ParkingSite& site, const ParkRoutePoint& point) {
    ParkRoutePoint world = point;
    world.position = site.origin + Rotate(site.yawDegrees, point.position);
    world.heading += site.yawDegrees;
    return world;
}

// Each call adds a full set of objects, panels and systems, so it belongs once in a scene. With no
// courses it leaves before creating anything, zone and panels included.
void ParkingArea::Add(Scene& scene, GameObject& canvas, GameObject& drivingCanvas,
                      GameObject& cameraRig, const ParkingSite& site) {
    const std::vector<ParkCourse>& courses = Courses();
    if (courses.empty()) {
        return;
    }
    GameObject& root = scene.CreateObject("Parking");
    root.transform().SetPosition(site.origin);
    root.transform().SetEulerAngles({0.0f, site.yawDegrees, 0.0f});
    GameObject& area = root.CreateChild(std::string(ParkingSystem::kParkingArea));
    GameObject& moving = root.CreateChild(std::string(ParkingSystem::kParkingMovingObjects));
    GameObject& grass = root.CreateChild(std::string(ParkingSystem::kParkingGrass));
    Surroundings(root, site, area, moving, grass);

    // The pool: each kind as many times as the most demanding course asks for.
    GameObject& pool = root.CreateChild(std::string(ParkingSystem::kParkObjects));
    // Sized by the largest single course, not the sum, as a pool shared by one course at a time
    // needs. If three courses use 4, 9 and 6 of a kind, 9 are made. A kind that no course uses
    // still gets its empty group, so group order matches kind order.
    for (size_t kind = 0; kind < ParkPropKinds::kCount; ++kind) {
        size_t most = 0;
        for (const ParkCourse& course : courses) {
            most = std::max(most, course.props[kind].size());
        }
        GameObject& group = pool.CreateChild(std::string(ParkPropKinds::kAll[kind].group));
        for (size_t j = 0; j < most; ++j) {
            ParkPropKit::Make(group, kind).SetActive(false);
        }
    }
    Markers(pool);
    pool.SetActive(false);

    GameObject& cameras = root.CreateChild(std::string(ParkingSystem::kParkCameras));
    GameObject& ladder = root.CreateChild("ParkLevels");
    std::vector<Handle<LevelCreator>> levels;
    for (size_t n = 0; n < courses.size(); ++n) {
        const ParkCourse& course = courses[n];
        CameraPose(cameras, site, course, static_cast<int>(n + 1));
        LevelCreator& level =
            ladder.CreateChild("ParkLevel " + std::to_string(n + 1)).AddComponent<LevelCreator>();
        level.title = course.title;
        for (size_t kind = 0; kind < ParkPropKinds::kCount; ++kind) {
            for (const ParkPose& pose : course.props[kind]) {
                // Stored in world coordinates although the pool hangs under the turned root. Props
                // must therefore be placed by world position; used as local values, the site's
                // offset and yaw would count twice.
                level.props[kind].push_back(ToWorld(site, pose));
            }
        }
        level.StartPos = ToWorld(site, course.start);
        level.Finish = ToWorld(site, course.finish);
        for (const ParkRoutePoint& point : course.route) {
            level.route.push_back(ToWorld(site, point));
        }
        // Kept in course order, so index n belongs to the level and camera named n + 1.
        levels.emplace_back(level);
    }

    // The zone on the road, a glowing bay with a sign.
    GameObject& zone = scene.CreateObject(std::string(JoinParkSystem::kZoneName));
    // Already in world coordinates, and not under the root, so the site's own position and yaw
    // don't affect it.
    zone.transform().SetPosition(site.zone);
    zone.transform().SetEulerAngles({0.0f, site.zoneYawDegrees, 0.0f});
    zone.AddComponent<MinimapMarker>().kind = MinimapMarker::Kind::Parking;
    auto& trigger = zone.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {8.0f, 4.0f, 14.0f};
    // Raised by half its height, so the trigger reaches from the ground to 4 m.
    trigger.center = {0.0f, 2.0f, 0.0f};
    auto glow = MakeMaterial({0.15f, 0.55f, 1.0f, 0.35f}, 0.0f, 0.1f);
    glow->blendMode = BlendMode::Transparent;
    glow->emission = true;
    glow->emissionColor = {0.1f, 0.35f, 0.8f};
    GameObject& pad = zone.CreateChild("Zone Pad");
    pad.transform().SetLocalPosition({0.0f, 0.04f, 0.0f});
    // Half a metre smaller than the trigger on each side, so a car counts as inside slightly
    // before it reaches the paint.
    pad.AddComponent<MeshFilter>().SetSharedMesh(Shapes::Box({7.0f, 0.02f, 13.0f}));
    pad.AddComponent<MeshRenderer>().materials = {glow};
    GameObject& sign = Solid(zone, "Zone Sign", {0.12f, 2.6f, 0.12f}, {4.2f, 1.3f, 0.0f},
                             {0.5f, 0.5f, 0.55f, 1.0f}, false);
    // Centred 2.9 m above the ground, the plate spans 2.45 to 3.35 m and overlaps the top of the
    // 2.6 m post.
    Solid(sign, "Zone Sign Plate", {0.05f, 0.9f, 0.9f}, {0.0f, 1.6f, 0.0f},
          {0.1f, 0.35f, 0.85f, 1.0f}, false);

    // The interface.
    GameObject* options = canvas.FindDeepChild("Options");
    GameObject& offer = canvas.CreateChild("joinPark_Panel");
    UiBuilder::Place(offer, {0.5f, 0.5f}, {0.0f, 40.0f}, {520.0f, 330.0f});
    UiBuilder::Round(UiBuilder::Panel(offer, "Offer Background", UiTheme::kSurface));
    // Starts fully transparent. This is separate from the panel being inactive: both have to
    // change before the offer can be seen.
    auto& fade = offer.AddComponent<CanvasGroup>();
    fade.alpha = 0.0f;
    Line(offer, "ParkTitle", "PARKING", UiTheme::kHeadingSize, {0.0f, 125.0f}, UiTheme::kAccent);
    Text& levelText = Line(offer, "ParkLevelText", "Level: 1", UiTheme::kHeadingSize, {0, 75});
    Line(offer, "ParkRewardLabel", "Reward", UiTheme::kBodySize, {-110.0f, 25.0f},
         UiTheme::kTextDim);
    Text& rewardText = Line(offer, "ParkRewardText", "40000", UiTheme::kHeadingSize,
                            {-110.0f, -15.0f}, kMoneyGreen);
    Line(offer, "ParkExtraRewardLabel", "Gold", UiTheme::kBodySize, {110.0f, 25.0f},
         UiTheme::kTextDim);
    Text& extraText =
        Line(offer, "ParkExtraRewardText", "0", UiTheme::kHeadingSize, {110.0f, -15.0f}, kGold);

    GameObject& crash = canvas.CreateChild("parkingMenu_Panel");
    UiBuilder::Place(crash, kCentre, {0.0f, 0.0f}, {520.0f, 380.0f});
    UiBuilder::Round(UiBuilder::Panel(crash, "Crash Background", UiTheme::kSurface));
    Line(crash, "CrashTitle", "YOU HIT SOMETHING", UiTheme::kHeadingSize, {0.0f, 140.0f},
         {1.0f, 0.4f, 0.3f, 1.0f});

    GameObject& restartPanel = canvas.CreateChild("restartReward_Panel");
    UiBuilder::Place(restartPanel, {0.5f, 1.0f}, {0.0f, -70.0f}, {360.0f, 64.0f});
    UiBuilder::Round(UiBuilder::Panel(restartPanel, "Restart Background", UiTheme::kSurface));
    Line(restartPanel, "RestartRewardLabel", "Restart bonus", UiTheme::kBodySize, {-70.0f, 0.0f},
         UiTheme::kTextDim);
    Text& restartText = Line(restartPanel, "restartReward_Text", "", UiTheme::kHeadingSize,
                             {110.0f, 0.0f}, kMoneyGreen);
    restartPanel.SetActive(false);

    GameObject& missionButtons = drivingCanvas.CreateChild("parkingButtons");
    UiBuilder::Fill(missionButtons);

    // Must exist before the buttons, since PanelButton takes a handle to it. Its fields are filled
    // only at the end, once the objects they point to have been made.
    ParkingSystem& system = canvas.AddComponent<ParkingSystem>();
    Button& start = PanelButton(offer, kStartButton, "START", system,
                                &ParkingSystem::CreateParkArea, {0.0f, -110.0f});
    UiBuilder::Accent(start);
    UiBuilder::Accent(PanelButton(crash, kRestartButton, "RESTART", system, &ParkingSystem::Restart,
                                  {0.0f, 60.0f}));
    PanelButton(crash, kSkipButton, "SKIP (ADVERT)", system, &ParkingSystem::SkipLevelRewardedVideo,
                {0.0f, -15.0f});
    PanelButton(crash, kExitButton, "EXIT", system, &ParkingSystem::Exit, {0.0f, -90.0f});
    Button& refresh = UiBuilder::MakeButton(missionButtons, std::string(kRefreshButton), "RESET",
                                            {}, {180.0f, 60.0f});
    // Bound by the mission while it runs.
    refresh.onClick.RemoveAllListeners();
    // Where the car's enter/exit button stands outside a mission, under the minimap.
    UiBuilder::Place(refresh.gameObject(), {0.0f, 1.0f}, {300.0f, -180.0f}, {170.0f, 56.0f});
    Button& leave = PanelButton(missionButtons, kLeaveButton, "EXIT", system, &ParkingSystem::Exit,
                                {300.0f, -245.0f}, {0.0f, 1.0f});
    // Placed a second time to replace the standard panel button size with that of the reset
    // button. Their middles are 65 apart and each is 56 high, which leaves a gap of 9.
    UiBuilder::Place(leave.gameObject(), {0.0f, 1.0f}, {300.0f, -245.0f}, {170.0f, 56.0f});
    offer.SetActive(false);
    crash.SetActive(false);
    missionButtons.SetActive(false);

    // Sits on the same object as the zone's trigger collider.
    JoinParkSystem& join = zone.AddComponent<JoinParkSystem>();
    join.joinPark_Panel = Handle<CanvasGroup>(fade);
    join.levelText = Handle<Text>(levelText);
    join.rewardText = Handle<Text>(rewardText);
    join.extraRewardText = Handle<Text>(extraText);

    system.mobileButtons =
        Handle<DrivingControls>(drivingCanvas.GetComponentInChildren<DrivingControls>(true));
    system.levels = std::move(levels);
    system.parkObjects = Handle<GameObject>(pool);
    system.parkCameras = Handle<GameObject>(cameras);
    system.joinParkObj = Handle<GameObject>(zone);
    system.parkingMenu_Panel = Handle<GameObject>(crash);
    system.joinPark_Panel = Handle<GameObject>(offer);
    system.refreshButton = Handle<Button>(refresh);
    // The canvas may have no "Options" child; the exit button handle is then left at its default.
    if (options != nullptr) {
        system.exitButton = Handle<Image>(options->GetComponent<Image>());
    }
    system.restartReward_Panel = Handle<GameObject>(restartPanel);
    system.restartReward_Text = Handle<Text>(restartText);
    system.parkingArea = Handle<GameObject>(area);
    system.parkingMovingObjects = Handle<GameObject>(moving);
    system.parkingGrass = Handle<GameObject>(grass);
    system.missionButtons = Handle<GameObject>(missionButtons);
    system.vehicleCamera = Handle<CarCamera>(cameraRig.GetComponent<CarCamera>());
}

}  // namespace lurno
