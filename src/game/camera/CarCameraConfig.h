// A car's own third-person framing: how far behind and how high the vehicle camera sits for
// this car. With `automatic` the values are measured from the car's meshes when it is created
// (the largest half extent of its unrotated bounds × 1.2 behind, × 0.5 up). Whoever switches
// the camera to this car calls SetCameraSettings; the camera never calls it itself.
#pragma once

#include "engine/core/Component.h"

namespace lurno {

class CarCamera;

class CarCameraConfig : public Component {
    LURNO_COMPONENT(CarCameraConfig)
public:
    bool automatic = true;
    float distance = 6.0f;  // m
    float height = 1.5f;    // m

    // Copies distance and height to the camera's TPSDistance and TPSHeight.
    void SetCameraSettings(CarCamera& camera) const;

protected:
    void Awake() override;

private:
    void Measure();
};

}  // namespace lurno
