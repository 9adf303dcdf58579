// The car viewer's orbit camera in the garage: one finger (or the mouse) turns the camera
// about the car, two fingers pinch it nearer or farther (the mouse wheel too). Touches that
// begin on the interface move nothing until the next touch begins, and the one-finger orbit
// holds still while the decal painter drags a decal.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;

class ModelViewControls : public Component {
    LURNO_COMPONENT(ModelViewControls)
public:
    static constexpr int kPitchMin = 0;
    static constexpr int kPitchMax = 80;
    static constexpr float kOrbitSpeed = 6.5f;
    static constexpr float kZoomRate = 0.1f;
    static constexpr float kReferenceDpi = 373.0f;
    // Metres per wheel notch.
    static constexpr float kWheelZoom = 0.4f;

    // The pivot: its rotation is the orbit's, its position the orbit's centre.
    Handle<GameObject> targetObject;
    Handle<GameObject> camObject;
    float yDeg = 15.0f;
    float xDeg = 0.0f;
    float desiredDistance = 6.0f;
    float minDistance = 3.5f;
    float maxDistance = 10.0f;

    float currentDistance = 0.0f;
    float lastPinchDistance = 0.0f;
    bool inputAllowed = true;

    static float WrapAndClampAngle(float angle, float min, float max);
    // Turns the view to the front quarter of a car facing `carYaw` (degrees) and puts the
    // camera there at once.
    void FaceFrontQuarter(float carYaw);

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void OrbitAndZoom();
    glm::quat smoothed_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace lurno
