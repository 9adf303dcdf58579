// Portal mode in a map, on the map's canvas object "Canvas" (disabled until ModeSystem enables
// it). Every touch that begins on the 3D view (not on the interface) places the next portal
// where a ray from the main camera through the touch meets the map: the first opens the red
// portal, the second the blue one, and from then on they move in turn. A tap on the player's
// car, on a portal, or on nothing places nothing and leaves the turn as it was. A portal sits
// kSurfaceOffset off the surface it was shot at, its local +y along the surface's normal.
//
// Driving into one portal throws the car out of the other (Teleport calls
// CalculateCarTransforms): kExitPoint out of its surface, facing along its normal, at its
// speed plus kExitPush.
//
// Each portal has a camera looking out of it, into a render texture the other portal shows.
// The cameras render on demand: when their portal is placed, and while the portal that shows
// their picture is in the main camera's view (a live view), never otherwise.
#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class Camera;
class Rigidbody;

class PortalSystem : public Component {
    LURNO_COMPONENT(PortalSystem)
public:
    static constexpr std::string_view kRedName = "PortalRed";
    static constexpr std::string_view kBlueName = "PortalBlue";
    static constexpr std::string_view kClickSound = "PortalClick";
    static constexpr std::string_view kTeleportSound = "Teleport";
    static constexpr float kRayLength = 2500.0f;               // m
    static constexpr uint32_t kRayLayers = 0b11u;              // layers 0 and 1
    static constexpr float kSurfaceOffset = 0.15f;             // m along the normal
    static constexpr glm::vec3 kExitPoint{0.0f, 11.0f, 0.0f};  // in the portal's frame
    static constexpr float kExitPush = 5.0f;                   // m/s
    static constexpr float kSettleDelay = 0.05f;               // s before the spin is stopped
    // A portal farther than this from the main camera shows its last picture.
    static constexpr float kLiveViewDistance = 250.0f;  // m

    Handle<GameObject> portalBlue, portalRed;
    Handle<Camera> portalBlueCam, portalRedCam;
    Handle<GameObject> playerCar;
    Handle<Rigidbody> playerCarBody;
    int32_t creatingPortalCount = 0;
    // The surface normals each portal was last placed on.
    glm::vec3 redNormal{0.0f, 1.0f, 0.0f};
    glm::vec3 blueNormal{0.0f, 1.0f, 0.0f};

    // Places the next portal for a touch at `screen` (window pixels, origin lower-left). True
    // when a portal was placed.
    bool PlaceNextPortal(glm::vec2 screen);
    // Throws the player's car out of `portal` (red or blue).
    void CalculateCarTransforms(GameObject& portal);
    // The normal `portal` was last placed on.
    glm::vec3 NormalOf(const GameObject& portal) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool FindCar();
    bool PlacePortal(GameObject& portal, glm::vec3& normal, glm::vec2 screen);
    void UpdateCameras();
    Sequence ThrowCar(Handle<GameObject> portal);

    bool renderRed_ = false;
    bool renderBlue_ = false;
};

}  // namespace lurno
