/*
 * Builds a garage hall in code: render settings, main camera, shell, lights, sign and a platform
 * per bay. Build runs the steps in turn, with Solid making most of the boxes and Glow the lit
 * surfaces, and returns the spot and heading for a car on each platform. The pieces are placed in
 * world coordinates from the shared constants below, so moving a wall or a row there shifts
 * whatever is measured from it. The look's style picks between two sets of walls, ceiling lights
 * and sign marks, and its floor setting picks the surface.
 */
#include "content/garages/GarageHall.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shapes.h"
#include "engine/render/Texture2D.h"
#include "game/phone/HiResScreenShots.h"

namespace lurno {
namespace {

// The hall spans x from -11 to 11 and z from -10 to 23, with the floor at y = 0. Bay centres lie
// at z = 3.0, 8.2, 13.4 and 18.6 in each row, and platforms of radius 2.9 at x = 5.9 leave the
// aisle clear from -3 to 3.
constexpr float kHalfWidth = 11.0f;
constexpr float kFront = -10.0f;
constexpr float kBack = 23.0f;
constexpr float kHeight = 6.0f;
constexpr float kRowX = 5.9f;
constexpr float kFirstBayZ = 3.0f;
constexpr float kBaySpacing = 5.2f;
constexpr int kBaysPerRow = 4;

// Keeps the fractional part of a large multiple of a sine, giving a scattered value from 0 up to
// 1. The same x and y give the same value again, so the textures come out alike at each build.
float Hash(int x, int y) {
    const float s = std::sin(static_cast<float>(x) * 12.9898f + static_cast<float>(y) * 78.233f);
    return s * 43758.547f - std::floor(s * 43758.547f);
}

// Large light tiles with dark grout, each tile a touch different.
TextureRef TileTexture() {
    constexpr int kSize = 128;
    constexpr int kTile = 64;
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool grout = (x % kTile) < 2 || (y % kTile) < 2;
            // Dividing by kTile gives one hash value for a whole tile, hence one tone per tile,
            // while Hash(x, y) adds grain per pixel. The 128 pixel texture holds two by two tiles,
            // with shades from 0.62 to 0.70 between the grout lines.
            const float tile = 0.62f + 0.06f * Hash(x / kTile, y / kTile) + 0.02f * Hash(x, y);
            const float shade = grout ? 0.25f : tile;
            texture->SetPixel(x, y, {shade, shade, shade * 1.02f, 1.0f});
        }
    }
    texture->Apply();
    return texture;
}

// Ground concrete: soft clouds of tone with fine speckle and the odd saw cut.
TextureRef ConcreteTexture() {
    constexpr int kSize = 128;
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Averages blocks of 16 and of 32 pixels, giving 0 to 1. The offsets 7 and 3 keep the
            // coarse lookup from hitting the same hash cell as the fine one at a pixel, which
            // would make the two layers move together.
            const float cloud = 0.5f * (Hash(x / 16, y / 16) + Hash(x / 32 + 7, y / 32 + 3));
            const float speckle = 0.05f * Hash(x, y);
            // With a texture 128 pixels wide this is true in the first column and the first row,
            // so the pattern carries one cut each way.
            const bool cut = (x % 128) == 0 || (y % 128) == 0;
            const float shade = cut ? 0.2f : 0.42f + 0.08f * cloud + speckle;
            texture->SetPixel(x, y, {shade, shade * 0.99f, shade * 0.97f, 1.0f});
        }
    }
    texture->Apply();
    return texture;
}

// A low round plinth: a disc with a bevelled edge.
MeshRef PlatformMesh(float radius, float height) {
    // The height must be greater than the bevel of 0.06, or the middle ring would fall below the
    // foot. The underside is left open, as the plinth stands on the floor.
    constexpr int kSegments = 48;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Platform";
    const float bevel = 0.06f;
    mesh->vertices.push_back({0.0f, height, 0.0f});
    mesh->uv.push_back({0.5f, 0.5f});
    // The loop runs to kSegments inclusive, so the last column repeats the first one's place and
    // the triangles can use i + 1 without wrapping round. That makes 49 columns of three points:
    // top edge, lower edge of the bevel, and foot.
    for (int i = 0; i <= kSegments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSegments;
        const glm::vec2 d{std::cos(a), std::sin(a)};
        for (const glm::vec2 ring : {glm::vec2(radius - bevel, height),
                                     glm::vec2(radius, height - bevel), glm::vec2(radius, 0.0f)}) {
            mesh->vertices.push_back({d.x * ring.x, ring.y, d.y * ring.x});
            mesh->uv.push_back({0.5f + 0.5f * d.x, 0.5f + 0.5f * d.y});
        }
    }
    // Vertex 0 is the centre of the top, which is why the columns start at 1: at(2, 1) is 1 + 6 +
    // 1 = 8.
    const auto at = [](int i, int ring) { return static_cast<uint32_t>(1 + i * 3 + ring); };
    for (int i = 0; i < kSegments; ++i) {
        // The centre comes first, then the farther point and the nearer one; this order makes the
        // top face up. The quads below are wound to face outwards, so swapping two indices would
        // turn a face inside out.
        mesh->triangles.insert(mesh->triangles.end(), {0, at(i + 1, 0), at(i, 0)});
        for (int ring = 0; ring < 2; ++ring) {
            mesh->triangles.insert(mesh->triangles.end(),
                                   {at(i, ring), at(i + 1, ring), at(i + 1, ring + 1), at(i, ring),
                                    at(i + 1, ring + 1), at(i, ring + 1)});
        }
    }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

MaterialRef Glow(glm::vec3 colour, float strength) {
    MaterialRef material = MakeMaterial({colour, 1.0f}, 0.0f, 0.2f);
    material->emission = true;
    material->emissionColor = colour * strength;
    return material;
}

// The centre is a world position, so the parent serves for grouping. Pass false for collides on
// trim, lights and floor marks, which the walker should not bump into or step on.
GameObject& Solid(GameObject& parent, const char* name, glm::vec3 size, glm::vec3 centre,
                  MaterialRef material, bool collides = true) {
    GameObject& object = parent.CreateChild(name);
    object.transform().SetPosition(centre);
    object.AddComponent<MeshFilter>().SetSharedMesh(Shapes::Box(size));
    object.AddComponent<MeshRenderer>().materials = {std::move(material)};
    if (collides) {
        object.AddComponent<BoxCollider>().size = size;
    }
    return object;
}

// Glossy dark panels down each side, split by slits of the accent's light, and a cove of light
// along the top of the walls.
void AddShowroomWalls(GameObject& hall, const GarageHall::Look& look, float length, float midZ) {
    MaterialRef panel = MakeMaterial({0.06f, 0.065f, 0.075f, 1.0f}, 0.6f, 0.9f);
    MaterialRef slit = Glow(glm::vec3(look.accent), 1.6f);
    MaterialRef cove = Glow(look.lightColour, 1.4f);
    constexpr int kPanels = 9;
    // The hall's 33 metres over nine panels give a pitch of about 3.67. A panel is 0.12 shorter
    // than that, and the slit of 0.05 sits in the gap half a pitch further on.
    const float pitch = length / kPanels;
    for (const float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < kPanels; ++i) {
            const float z = kFront + pitch * (static_cast<float>(i) + 0.5f);
            Solid(hall, "WallPanel", {0.08f, kHeight - 0.9f, pitch - 0.12f},
                  {side * (kHalfWidth - 0.04f), 0.3f + (kHeight - 0.9f) * 0.5f, z}, panel, false);
            // The panel's face is at 10.92 from the middle and the slit's at 10.955, so the light
            // lies recessed between the panels.
            Solid(hall, "WallSlit", {0.03f, kHeight - 0.9f, 0.05f},
                  {side * (kHalfWidth - 0.03f), 0.3f + (kHeight - 0.9f) * 0.5f, z + 0.5f * pitch},
                  slit, false);
        }
        Solid(hall, "Cove", {0.1f, 0.08f, length},
              {side * (kHalfWidth - 0.05f), kHeight - 0.4f, midZ}, cove, false);
    }
    Solid(hall, "Cove", {2.0f * kHalfWidth, 0.08f, 0.1f}, {0.0f, kHeight - 0.4f, kBack - 0.05f},
          cove, false);
}

void AddShell(GameObject& hall, const GarageHall::Look& look) {
    GameObject& floor = hall.CreateChild("Floor");
    const float width = 2.0f * kHalfWidth;
    const float length = kBack - kFront;
    floor.transform().SetPosition({0.0f, 0.0f, (kFront + kBack) * 0.5f});
    const bool tiles = look.floor == GarageHall::Floor::Tiles;
    MaterialRef surface =
        MakeMaterial({1.0f, 1.0f, 1.0f, 1.0f}, tiles ? 0.05f : 0.0f, tiles ? 0.85f : 0.7f);
    surface->mainTexture = tiles ? TileTexture() : ConcreteTexture();
    floor.AddComponent<MeshFilter>().SetSharedMesh(
        Shapes::Plane({width, length}, tiles ? length / 2.4f : length / 8.0f));
    floor.AddComponent<MeshRenderer>().materials = {surface};
    BoxCollider& ground = floor.AddComponent<BoxCollider>();
    ground.size = {width, 0.2f, length};
    // Half the thickness of 0.2 below the origin puts the collider's top exactly at y = 0, level
    // with the visible floor.
    ground.center = {0.0f, -0.1f, 0.0f};

    MaterialRef wall = MakeMaterial(look.wall, 0.0f, 0.25f);
    MaterialRef trim = MakeMaterial({0.12f, 0.12f, 0.14f, 1.0f}, 0.4f, 0.5f);
    MaterialRef accentGlow = Glow(glm::vec3(look.accent), 1.8f);
    const float midZ = (kFront + kBack) * 0.5f;
    // The walls are 0.4 thick and their centres lie 0.2 outside the hall's bounds, so the inner
    // faces fall on the bounds themselves and the floor meets them without a gap.
    Solid(hall, "WallLeft", {0.4f, kHeight, length}, {-kHalfWidth - 0.2f, kHeight * 0.5f, midZ},
          wall);
    Solid(hall, "WallRight", {0.4f, kHeight, length}, {kHalfWidth + 0.2f, kHeight * 0.5f, midZ},
          wall);
    Solid(hall, "WallBack", {width, kHeight, 0.4f}, {0.0f, kHeight * 0.5f, kBack + 0.2f}, wall);
    Solid(hall, "WallFront", {width, kHeight, 0.4f}, {0.0f, kHeight * 0.5f, kFront - 0.2f}, wall);
    Solid(hall, "Ceiling", {width, 0.3f, length}, {0.0f, kHeight + 0.15f, midZ},
          MakeMaterial({0.2f, 0.21f, 0.23f, 1.0f}, 0.0f, 0.1f), false);
    if (look.style == GarageHall::Style::Showroom) {
        AddShowroomWalls(hall, look, length, midZ);
        return;
    }
    // A dark skirting band and pillars break the walls into bays.
    for (const float side : {-1.0f, 1.0f}) {
        Solid(hall, "Skirting", {0.1f, 0.5f, length}, {side * (kHalfWidth - 0.05f), 0.25f, midZ},
              trim, false);
        // One more pillar than there are bays, since they stand at the bay borders: z runs 0.4,
        // 5.6, 10.8, 16.0 and 21.2.
        for (int i = 0; i <= kBaysPerRow; ++i) {
            const float z = kFirstBayZ - kBaySpacing * 0.5f + kBaySpacing * static_cast<float>(i);
            Solid(hall, "Pillar", {0.6f, kHeight, 0.6f},
                  {side * (kHalfWidth - 0.3f), kHeight * 0.5f, z}, trim);
            // A light line down the pillar's face, in the garage's colour.
            Solid(hall, "PillarLight", {0.04f, kHeight - 1.2f, 0.12f},
                  {side * (kHalfWidth - 0.62f), kHeight * 0.5f, z}, accentGlow, false);
        }
    }
}

void AddLights(Scene& scene, GameObject& hall, const GarageHall::Look& look) {
    GameObject& sun = scene.CreateObject("Sun");
    Light& key = sun.AddComponent<Light>();
    key.intensity = 0.75f;
    key.color = look.lightColour;
    sun.transform().SetEulerAngles({72.0f, 20.0f, 0.0f});

    MaterialRef strip = Glow(look.lightColour, 2.2f);
    if (look.style == GarageHall::Style::Showroom) {
        // A grid of square light panels over the whole hall.
        for (const float x : {-kRowX - 1.2f, -kRowX + 1.2f, 0.0f, kRowX - 1.2f, kRowX + 1.2f}) {
            // Runs from z = -7 to 20 in steps of 3, ten rows of five panels. These are glowing
            // boxes without a Light component; the Light components are the key light and the
            // lamps at the end.
            for (float z = kFront + 3.0f; z < kBack - 1.0f; z += 3.0f) {
                Solid(hall, "CeilingLight", {1.0f, 0.05f, 1.0f}, {x, kHeight - 0.03f, z}, strip,
                      false);
            }
        }
    }
    // The other style's lights: a lengthwise strip over the aisle, and three crosswise bars over
    // each bay at z - 0.7, z and z + 0.7. The comparisons of x with 0 are exact because x is taken
    // from the list as written.
    for (const float x : {-kRowX, 0.0f, kRowX}) {
        if (look.style == GarageHall::Style::Showroom) {
            break;
        }
        for (int i = 0; i < kBaysPerRow; ++i) {
            const float z = kFirstBayZ + kBaySpacing * static_cast<float>(i);
            Solid(hall, "CeilingLight", {x == 0.0f ? 0.25f : 1.4f, 0.06f, x == 0.0f ? 3.6f : 0.25f},
                  {x, kHeight - 0.03f, z}, strip, false);
            if (x != 0.0f) {
                Solid(hall, "CeilingLight", {1.4f, 0.06f, 0.25f}, {x, kHeight - 0.03f, z + 0.7f},
                      strip, false);
                Solid(hall, "CeilingLight", {1.4f, 0.06f, 0.25f}, {x, kHeight - 0.03f, z - 0.7f},
                      strip, false);
            }
        }
    }
    for (int i = 0; i < 4; ++i) {
        GameObject& lamp = hall.CreateChild("HallLight");
        // The integer division i / 2 pairs the lamps: 0 and 1 hang at z = 3.0, 2 and 3 at z =
        // 13.4, one over each row. A float division would stagger them.
        lamp.transform().SetPosition({i % 2 == 0 ? -kRowX : kRowX, kHeight - 0.6f,
                                      kFirstBayZ + kBaySpacing * (i / 2) * 2.0f});
        Light& light = lamp.AddComponent<Light>();
        light.type = Light::Type::Point;
        light.color = look.lightColour;
        light.intensity = 1.6f;
        light.range = 16.0f;
    }
}

void AddSign(GameObject& hall, const GarageHall::Look& look) {
    GameObject& sign = hall.CreateChild("GarageSign");
    Solid(sign, "SignBoard", {9.0f, 1.6f, 0.12f}, {0.0f, 4.2f, kBack - 0.08f},
          MakeMaterial({0.07f, 0.07f, 0.08f, 1.0f}, 0.3f, 0.6f), false);
    MaterialRef neon = Glow(glm::vec3(look.accent), 2.5f);
    // The stripes lie 0.62 above and below the board's middle at 4.2. Their centre is 0.08 nearer
    // the hall than the board's, so they stand out from its face at 22.86 instead of hiding inside
    // it.
    Solid(sign, "SignStripeTop", {8.4f, 0.1f, 0.05f}, {0.0f, 4.82f, kBack - 0.16f}, neon, false);
    Solid(sign, "SignStripeBottom", {8.4f, 0.1f, 0.05f}, {0.0f, 3.58f, kBack - 0.16f}, neon, false);
    if (look.style == GarageHall::Style::Showroom) {
        // A ring of bars, the showroom's mark, and a runner down the aisle.
        for (int i = 0; i < 16; ++i) {
            // Sixteen steps of 22.5 degrees close the circle, starting at the top. The bar is
            // turned by the same angle with the sign reversed, which points its long side away
            // from the centre: bar 4 sits at the right and lies flat.
            const float angle = glm::radians(22.5f * static_cast<float>(i));
            GameObject& bar =
                Solid(sign, "SignRing", {0.1f, 0.34f, 0.05f},
                      {0.55f * std::sin(angle), 4.2f + 0.55f * std::cos(angle), kBack - 0.16f},
                      neon, false);
            bar.transform().SetEulerAngles({0.0f, 0.0f, -22.5f * static_cast<float>(i)});
        }
        // Its centre is half its thickness above the floor, so it rests on y = 0 and its top is 12
        // millimetres up, clear of the floor's own surface.
        Solid(hall, "Runner", {3.2f, 0.012f, kBack - kFront - 3.0f},
              {0.0f, 0.006f, (kFront + kBack) * 0.5f},
              MakeMaterial({0.32f, 0.05f, 0.07f, 1.0f}, 0.0f, 0.15f), false);
        return;
    }
    // Speed chevrons, the garage's mark.
    for (int i = 0; i < 5; ++i) {
        const float x = -2.0f + static_cast<float>(i);
        // The upper bar leans left at its top and the lower one mirrors it, so the two meet about
        // 0.17 to the right of x and form an arrow pointing towards positive x.
        for (const float tilt : {35.0f, -35.0f}) {
            GameObject& bar =
                Solid(sign, "SignChevron", {0.12f, 0.6f, 0.05f},
                      {x, 4.2f + (tilt > 0.0f ? 0.18f : -0.18f), kBack - 0.16f}, neon, false);
            bar.transform().SetEulerAngles({0.0f, 0.0f, tilt});
        }
    }
    // Lane marks down the aisle and bay lines at the platforms.
    MaterialRef paint = MakeMaterial({0.85f, 0.82f, 0.7f, 1.0f}, 0.0f, 0.4f);
    for (const float x : {-2.2f, 2.2f}) {
        Solid(hall, "AisleLine", {0.12f, 0.01f, kBack - kFront - 4.0f},
              {x, 0.006f, (kFront + kBack) * 0.5f}, paint, false);
    }
}

}  // namespace

std::vector<GarageHall::Bay> GarageHall::Build(Scene& scene, const Look& look, int bayCount) {
    RenderSettings& settings = RenderSettings::Current();
    // Starts from the defaults so that nothing set for an earlier scene stays on. Settings is a
    // reference, so the assignments that follow change the current settings directly.
    settings = RenderSettings{};
    settings.skyTopColor = {0.05f, 0.05f, 0.06f};
    settings.skyHorizonColor = {0.1f, 0.1f, 0.11f};
    settings.groundColor = {0.2f, 0.2f, 0.21f};
    settings.ambientColor = glm::vec3(0.34f, 0.34f, 0.37f) * look.lightColour;
    settings.fog = true;
    settings.fogColor = {0.08f, 0.08f, 0.09f};
    // The longest diagonal across the floor is about 40, so inside the hall the fog just begins to
    // show and does not reach its full depth at 80.
    settings.fogStartDistance = 30.0f;
    settings.fogEndDistance = 80.0f;

    // GarageAvatar finds the camera by this name, and Camera::main() is what CarShowcase aims the
    // light by, so keep both the name and the tag.
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag(Camera::kMainTag);
    Camera& lens = camera.AddComponent<Camera>();
    lens.fieldOfView = 60.0f;
    lens.farClipPlane = 200.0f;
    camera.AddComponent<HiResScreenShots>();
    camera.transform().SetPosition(kViewPoint);
    camera.transform().SetRotation(
        glm::quatLookAtLH(glm::normalize(kViewTarget - kViewPoint), glm::vec3(0.0f, 1.0f, 0.0f)));

    GameObject& hall = scene.CreateObject("Hall");
    AddShell(hall, look);
    AddLights(scene, hall, look);
    AddSign(hall, look);

    std::vector<Bay> bays;
    MaterialRef plinth = look.style == Style::Showroom
                             ? MakeMaterial({0.78f, 0.79f, 0.8f, 1.0f}, 0.1f, 0.9f)
                             : MakeMaterial({0.16f, 0.16f, 0.18f, 1.0f}, 0.7f, 0.8f);
    MaterialRef rim = Glow(glm::vec3(look.accent), 1.6f);
    // The platforms share these two meshes and the materials above, so a change to one platform's
    // material would show on the others. The rim is 0.1 wider and half as high, which leaves a
    // glowing edge round the foot.
    const MeshRef top = PlatformMesh(2.9f, kPlatformHeight);
    const MeshRef ring = PlatformMesh(3.0f, kPlatformHeight * 0.5f);
    // Asking for more than eight bays gives eight, and zero or less gives an empty list, so
    // callers must go by the size of the result. Bays 0 to 3 fill the left row and 4 to 7 the
    // right: i = 5 is Platform6 at x = 5.9, z = 8.2.
    for (int i = 0; i < std::min(bayCount, 2 * kBaysPerRow); ++i) {
        const bool left = i < kBaysPerRow;
        const float z = kFirstBayZ + kBaySpacing * static_cast<float>(i % kBaysPerRow);
        const glm::vec3 centre{left ? -kRowX : kRowX, 0.0f, z};
        GameObject& platform = hall.CreateChild("Platform" + std::to_string(i + 1));
        platform.transform().SetPosition(centre);
        platform.AddComponent<MeshFilter>().SetSharedMesh(top);
        platform.AddComponent<MeshRenderer>().materials = {plinth};
        BoxCollider& step = platform.AddComponent<BoxCollider>();
        step.size = {5.8f, kPlatformHeight, 5.8f};
        step.center = {0.0f, kPlatformHeight * 0.5f, 0.0f};
        GameObject& glow = platform.CreateChild("PlatformRim");
        glow.AddComponent<MeshFilter>().SetSharedMesh(ring);
        glow.AddComponent<MeshRenderer>().materials = {rim};
        // The spot is on top of the plinth, not on the floor. A yaw of 90 turns the left row
        // towards positive x and -90 the right row towards negative x, so both face the aisle.
        bays.push_back({centre + glm::vec3(0.0f, kPlatformHeight, 0.0f), left ? 90.0f : -90.0f});
    }
    return bays;
}

}  // namespace lurno
