#include "game/modes/PortalSystem.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiScreen.h"
#include "game/flow/CarSpawn.h"
#include "game/flow/SoundEffects.h"

namespace lurno {

namespace {

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// `near` without its part along the unit `axis`, made unit; any direction square to `axis` when
// `near` is parallel to it.
glm::vec3 Square(const glm::vec3& axis, const glm::vec3& near) {
    glm::vec3 out = near - axis * glm::dot(near, axis);
    if (glm::length(out) < 1e-4f) {
        const glm::vec3 any =
            std::abs(axis.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 1.0f);
        out = any - axis * glm::dot(any, axis);
    }
    return glm::normalize(out);
}

// The rotation whose +y is `up` and whose +z is as near `along` as `up` allows.
glm::quat Facing(const glm::vec3& up, const glm::vec3& along) {
    const glm::vec3 y = glm::normalize(up);
    const glm::vec3 z = Square(y, along);
    return glm::quat_cast(glm::mat3(glm::cross(y, z), y, z));
}

// The rotation whose forward (+z) is `forward` and whose +y is as near `up` as it allows.
glm::quat LookAlong(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 z = glm::normalize(forward);
    const glm::vec3 y = Square(z, up);
    return glm::quat_cast(glm::mat3(glm::cross(y, z), y, z));
}

const GameObject& RootOf(const GameObject& object) {
    const GameObject* root = &object;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    return *root;
}

// The portal's face is in the main camera's view, near enough to be worth drawing live.
bool InView(const Camera& camera, const GameObject& portal) {
    const Transform& view = camera.transform();
    const glm::vec3 at = portal.transform().position();
    const glm::vec3 toPortal = at - view.position();
    const float distance = glm::length(toPortal);
    if (distance > PortalSystem::kLiveViewDistance || glm::dot(toPortal, view.forward()) <= 0.0f ||
        glm::dot(portal.transform().up(), -toPortal) <= 0.0f) {
        return false;
    }
    const glm::vec2 size = UiScreen::Size();
    const glm::vec3 screen =
        camera.WorldToScreenPoint(at, static_cast<int>(size.x), static_cast<int>(size.y));
    // A margin of half a screen: the portal's rim may show while its centre is off screen.
    return screen.z > 0.0f && screen.x > -0.5f * size.x && screen.x < 1.5f * size.x &&
           screen.y > -0.5f * size.y && screen.y < 1.5f * size.y;
}

}  // namespace

void PortalSystem::OnEnable() {
    FindCar();
    renderRed_ = true;
    renderBlue_ = true;
}

bool PortalSystem::FindCar() {
    if (playerCar && playerCarBody) {
        return true;
    }
    GameObject* car = SceneManager::FindWithTag(CarSpawn::kPlayerCarTag);
    playerCar = car;
    playerCarBody = car != nullptr ? car->GetComponent<Rigidbody>() : nullptr;
    return car != nullptr && playerCarBody;
}

void PortalSystem::Update() {
    for (const Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Began &&
            !EventSystem::IsPointerOverGameObject(touch.fingerId)) {
            PlaceNextPortal(touch.position);
        }
    }
    UpdateCameras();
}

bool PortalSystem::PlaceNextPortal(glm::vec2 screen) {
    const bool red = creatingPortalCount % 2 == 0;
    GameObject* portal = red ? portalRed.Get() : portalBlue.Get();
    if (portal == nullptr) {
        return false;
    }
    if (!PlacePortal(*portal, red ? redNormal : blueNormal, screen)) {
        return false;
    }
    SoundEffects::PlaySound(kClickSound);
    portal->SetActive(true);
    (red ? renderRed_ : renderBlue_) = true;
    ++creatingPortalCount;
    return true;
}

bool PortalSystem::PlacePortal(GameObject& portal, glm::vec3& normal, glm::vec2 screen) {
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        return false;
    }
    const glm::vec2 size = UiScreen::Size();
    glm::vec3 origin, direction;
    camera->ScreenPointToRay(screen, static_cast<int>(size.x), static_cast<int>(size.y), origin,
                             direction);
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, hit, kRayLength, kRayLayers,
                          QueryTriggerInteraction::Ignore)) {
        return false;
    }
    const GameObject& struck = hit.collider->gameObject();
    const GameObject* parent = struck.parent();
    if (RootOf(struck).CompareTag(CarSpawn::kPlayerCarTag) ||
        (parent != nullptr && (parent->name() == kRedName || parent->name() == kBlueName))) {
        return false;
    }
    // Upright on a wall its top points up; on the ground it points away from the viewer.
    portal.transform().SetPosition(hit.point + kSurfaceOffset * hit.normal);
    portal.transform().SetRotation(Facing(
        hit.normal, std::abs(hit.normal.y) < 0.7f ? kWorldUp : camera->transform().forward()));
    normal = hit.normal;
    return true;
}

void PortalSystem::UpdateCameras() {
    const Camera* main = Camera::main();
    GameObject* red = portalRed.Get();
    GameObject* blue = portalBlue.Get();
    const bool pair =
        red != nullptr && blue != nullptr && red->activeInHierarchy() && blue->activeInHierarchy();
    // The red camera looks out of the red portal; the blue portal shows its picture.
    if (Camera* camera = portalRedCam.Get()) {
        camera->SetEnabled(renderRed_ || (pair && main != nullptr && InView(*main, *blue)));
    }
    if (Camera* camera = portalBlueCam.Get()) {
        camera->SetEnabled(renderBlue_ || (pair && main != nullptr && InView(*main, *red)));
    }
    renderRed_ = false;
    renderBlue_ = false;
}

glm::vec3 PortalSystem::NormalOf(const GameObject& portal) const {
    return &portal == portalRed.Get() ? redNormal : blueNormal;
}

void PortalSystem::CalculateCarTransforms(GameObject& portal) {
    if (!FindCar()) {
        return;
    }
    StartSequence(ThrowCar(portal));
}

Sequence PortalSystem::ThrowCar(Handle<GameObject> portal) {
    Rigidbody* body = playerCarBody.Get();
    if (body == nullptr || !portal) {
        co_return;
    }
    const float speed = glm::length(body->velocity());
    const Transform& exit = portal->transform();
    const glm::quat facing = LookAlong(NormalOf(*portal), exit.forward());
    // Through the body: a pose written to the transform between physics steps would be taken
    // back by the body's interpolation.
    body->MovePosition(exit.TransformPoint(kExitPoint));
    body->MoveRotation(facing);
    body->SetVelocity(facing * glm::vec3(0.0f, 0.0f, speed + kExitPush));
    co_await Wait(kSettleDelay);
    if (Rigidbody* settled = playerCarBody.Get()) {
        settled->SetAngularVelocity(glm::vec3(0.0f));
    }
    SoundEffects::PlaySound(kTeleportSound);
}

}  // namespace lurno
