/*
 * Update decides at the start of a touch whether it may move the view, and OrbitAndZoom then turns
 * drags, pinches and the wheel into two angles and a distance. The pivot takes the new rotation at
 * once, while the camera eases towards a point behind it. FaceFrontQuarter sets the same state
 * without easing.
 */
#include "game/custom/ModelViewControls.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/services/DeviceServices.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiScreen.h"
#include "game/custom/TexturePainter.h"

namespace lurno {

// Takes off or adds a single turn before clamping. With limits 0 and 80, 370 becomes 10 and -5
// becomes 0.
float ModelViewControls::WrapAndClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) {
        angle += 360.0f;
    }
    if (angle > 360.0f) {
        angle -= 360.0f;
    }
    return std::clamp(angle, min, max);
}

void ModelViewControls::FaceFrontQuarter(float carYaw) {
    // The angles are stored before the handles are tested, so a later OrbitAndZoom starts from
    // them even if the camera could not be placed now.
    xDeg = carYaw + 145.0f;
    yDeg = 14.0f;
    GameObject* pivot = targetObject.Get();
    GameObject* camera = camObject.Get();
    if (pivot == nullptr || camera == nullptr) {
        return;
    }
    const glm::quat rotation = Transform::Euler({yDeg, xDeg, 0.0f});
    pivot->transform().SetRotation(rotation);
    smoothed_ = rotation;
    currentDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    camera->transform().SetPosition(pivot->transform().position() -
                                    (rotation * glm::vec3(0.0f, 0.0f, 1.0f)) * currentDistance);
}

void ModelViewControls::Start() {
    currentDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    if (GameObject* pivot = targetObject.Get()) {
        smoothed_ = pivot->transform().rotation();
    }
}

void ModelViewControls::OnEnable() {
    inputAllowed = true;
}

void ModelViewControls::Update() {
    const auto& touches = Input::touches();
    // Decided only when the first touch begins; the answer then holds for the whole drag, even if
    // the finger crosses a button.
    if (!touches.empty() && touches.front().phase == TouchPhase::Began) {
        // Asked of the interface itself: the event system may not have routed the touch yet.
        inputAllowed = UiQuery::Raycast(touches.front().position) == nullptr &&
                       !PointerRouter::IsOverInterface(touches.front().fingerId);
    }
    if (inputAllowed) {
        OrbitAndZoom();
    }
}

void ModelViewControls::OrbitAndZoom() {
    GameObject* pivot = targetObject.Get();
    GameObject* camera = camObject.Get();
    if (pivot == nullptr || camera == nullptr) {
        return;
    }
    const auto& touches = Input::touches();
    const glm::vec2 screen = UiScreen::Size();
    const float density = DeviceServices::Current().ScreenDpi() / kReferenceDpi;
    // The time test avoids a division by zero. At the reference density, 10 pixels of a 1000 pixel
    // width in 0.02 s give 6.5 * 0.5 = 3.25 degrees.
    if (touches.size() == 1 && TexturePainter::isUseableCameraOrbit &&
        touches.front().deltaTime > 0.0f) {
        const Touch& touch = touches.front();
        yDeg -= kOrbitSpeed * (touch.deltaPosition.y / screen.y / touch.deltaTime) * density;
        xDeg += kOrbitSpeed * (touch.deltaPosition.x / screen.x / touch.deltaTime) * density;
    }
    if (touches.size() >= 2 && touches[0].phase == TouchPhase::Moved &&
        touches[1].phase == TouchPhase::Moved) {
        const float d = glm::length(touches[0].position - touches[1].position) / screen.x * density;
        // The comparison picks the direction; the step comes from the present finger spread.
        if (lastPinchDistance > d) {
            desiredDistance += d * kZoomRate;
        } else {
            desiredDistance -= d * kZoomRate;
        }
        lastPinchDistance = d;
    }
    // The wheel: away from the player comes nearer.
    desiredDistance -= Input::GetAxis("Mouse ScrollWheel") * kWheelZoom;
    yDeg = WrapAndClampAngle(yDeg, static_cast<float>(kPitchMin), static_cast<float>(kPitchMax));
    const glm::quat target = Transform::Euler({yDeg, xDeg, 0.0f});
    const glm::quat current = pivot->transform().rotation();
    // q and -q are the same rotation, so the sign is flipped to blend along the shorter arc.
    smoothed_ = glm::normalize(
        glm::lerp(current, glm::dot(current, target) < 0.0f ? -target : target, 0.05f));
    pivot->transform().SetRotation(target);
    desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    currentDistance = desiredDistance;
    const glm::vec3 goal =
        pivot->transform().position() - (smoothed_ * glm::vec3(0.0f, 0.0f, 1.0f)) * currentDistance;
    Transform& eye = camera->transform();
    // Covers a tenth of the remaining way per frame: a gap of 1 m becomes 0.9, then 0.81.
    eye.SetPosition(eye.position() + (goal - eye.position()) * 0.1f);
}

}  // namespace lurno
