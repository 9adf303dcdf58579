// A flat test ground for driving cars on: the drive test's straight and circle, and the vehicle
// benchmark. It is a static triangle mesh of square tiles with its top at y = 0: ray casts
// against a mesh are exact at any distance from the origin, where a box kilometres long loses
// the wheels' rays.
#pragma once

#include "engine/physics/PhysicMaterial.h"

namespace lurno {

class GameObject;

class TestGround {
public:
    static constexpr float kTile = 100.0f;  // m

    // A ground `width` across x by `length` along z, centred on the origin, rounded up to whole
    // tiles, in the active scene.
    static GameObject& Build(float width, float length, const PhysicMaterialRef& material);
};

}  // namespace lurno
