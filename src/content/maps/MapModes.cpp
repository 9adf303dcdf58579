#include "content/maps/MapModes.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "game/car/CarForce.h"
#include "game/car/WaterDriving.h"
#include "game/controls/DrivingControls.h"
#include "game/modes/ModeSystem.h"
#include "game/modes/PortalRim.h"
#include "game/modes/PortalSystem.h"
#include "game/modes/Teleport.h"

namespace lurno {

namespace {

constexpr int kSegments = 64;
constexpr float kRimWidth = 0.35f;  // m
constexpr glm::vec3 kRed{1.0f, 0.16f, 0.08f};
constexpr glm::vec3 kBlue{0.1f, 0.48f, 1.0f};

// A flat ring from `inner` to `outer` metres in the local x-z plane, facing +y, at height `y`;
// a disc when `inner` is 0. Its rim is drawn in segments of alternating brightness, so that
// the ring's turning shows.
MeshRef Ring(float inner, float outer, float y, bool banded) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = inner > 0.0f ? "Portal Rim" : "Portal View";
    for (int s = 0; s <= kSegments; ++s) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
        const glm::vec3 dir{std::cos(a), 0.0f, std::sin(a)};
        const float shade = banded && (s / 4) % 2 == 0 ? 1.0f : 0.55f;
        for (const float r : {inner, outer}) {
            mesh->vertices.push_back(dir * r + glm::vec3(0.0f, y, 0.0f));
            mesh->normals.emplace_back(0.0f, 1.0f, 0.0f);
            // The view's picture fills the disc, its top along the portal's +z.
            mesh->uv.emplace_back(0.5f - 0.5f * dir.x * r / outer, 0.5f + 0.5f * dir.z * r / outer);
            mesh->colors.emplace_back(shade, shade, shade, 1.0f);
        }
    }
    for (int s = 0; s < kSegments; ++s) {
        const auto a = static_cast<std::uint32_t>(2 * s);
        // Counter-clockwise seen from +y.
        mesh->triangles.insert(mesh->triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    mesh->RecalculateBounds();
    return mesh;
}

struct Portal {
    GameObject* object = nullptr;
    Camera* camera = nullptr;
    Material* view = nullptr;
};

Portal BuildPortal(Scene& scene, std::string_view name, glm::vec3 colour) {
    GameObject& portal = scene.CreateObject(std::string(name));
    const float viewRadius = MapModes::kPortalRadius - kRimWidth;

    GameObject& rim = portal.CreateChild(std::string(MapModes::kPortalRim));
    rim.AddComponent<MeshFilter>().SetSharedMesh(
        Ring(viewRadius, MapModes::kPortalRadius, 0.03f, true));
    auto rimMaterial = MakeMaterial(glm::vec4(colour, 1.0f), 0.0f, 0.6f);
    rimMaterial->useVertexColors = true;
    rimMaterial->emission = true;
    rimMaterial->emissionColor = colour;
    auto& rimRenderer = rim.AddComponent<MeshRenderer>();
    rimRenderer.materials = {rimMaterial};
    rimRenderer.castShadows = false;
    rim.AddComponent<PortalRim>().glow = colour * 1.6f;

    GameObject& view = portal.CreateChild(std::string(MapModes::kPortalView));
    view.AddComponent<MeshFilter>().SetSharedMesh(Ring(0.0f, viewRadius, 0.02f, false));
    // Shows the other portal's camera; a faint tint of its own colour over the picture.
    auto viewMaterial = MakeMaterial(glm::vec4(glm::mix(glm::vec3(1.0f), colour, 0.12f), 1.0f));
    viewMaterial->unlit = true;
    auto& viewRenderer = view.AddComponent<MeshRenderer>();
    viewRenderer.materials = {viewMaterial};
    viewRenderer.castShadows = false;
    // A thin solid plate just off the surface: a tap on the portal meets it and places nothing,
    // and a car drives over it without a bump.
    auto& plate = view.AddComponent<BoxCollider>();
    plate.size = {2.0f * viewRadius, 0.02f, 2.0f * viewRadius};
    plate.center = {0.0f, 0.01f - PortalSystem::kSurfaceOffset, 0.0f};

    // The car is thrown out once it reaches into the space in front of the portal.
    auto& volume = portal.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {2.0f * viewRadius, 3.0f, 2.0f * viewRadius};
    volume.center = {0.0f, 1.5f, 0.0f};

    // Looking out of the portal along its +y, its picture's top along the portal's +z.
    GameObject& eye = portal.CreateChild(std::string(MapModes::kPortalCamera));
    eye.transform().SetLocalPosition({0.0f, 0.4f, 0.0f});
    const glm::vec3 forward{0.0f, 1.0f, 0.0f}, up{0.0f, 0.0f, 1.0f};
    eye.transform().SetLocalRotation(
        glm::quat_cast(glm::mat3(glm::cross(up, forward), up, forward)));
    auto& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 75.0f;
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 600.0f;
    camera.depth = -10.0f;
    camera.targetTexture =
        std::make_shared<RenderTexture>(MapModes::kViewResolution, MapModes::kViewResolution);
    camera.SetEnabled(false);

    portal.SetActive(false);
    return {&portal, &camera, viewRenderer.material()};
}

}  // namespace

void MapModes::Add(Scene& scene, GameObject& canvas, GameObject& driving, GameObject* water) {
    CarForce& force = scene.CreateObject("CarForce").AddComponent<CarForce>();
    if (auto* panel = driving.GetComponentInChildren<DrivingControls>(true)) {
        panel->carForce = force;
    }
    scene.CreateObject("WaterDriving").AddComponent<WaterDriving>();

    PortalSystem& portals = canvas.AddComponent<PortalSystem>();
    portals.SetEnabled(false);
    const Portal red = BuildPortal(scene, PortalSystem::kRedName, kRed);
    const Portal blue = BuildPortal(scene, PortalSystem::kBlueName, kBlue);
    portals.portalRed = red.object;
    portals.portalBlue = blue.object;
    portals.portalRedCam = red.camera;
    portals.portalBlueCam = blue.camera;
    // Through a portal one sees what comes out of the other.
    red.view->liveTexture = blue.camera->targetTexture;
    blue.view->liveTexture = red.camera->targetTexture;
    for (const auto& [from, to] : {std::pair{red, blue}, std::pair{blue, red}}) {
        auto& teleport = from.object->AddComponent<Teleport>();
        teleport.portalSystem = portals;
        teleport.otherPortal = to.object;
    }

    ModeSystem& modes = scene.CreateObject("ModeSystem").AddComponent<ModeSystem>();
    modes.water = water;
    modes.portalSystem = portals;
}

}  // namespace lurno
