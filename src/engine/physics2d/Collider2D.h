// A 2D shape in the plane z = 0 (a circle or a box, in its object's x and y), for the small
// flat games that need overlaps and nothing else. Every collider is a sensor: it reports the
// colliders it starts to overlap and pushes nothing. The body follows its object's world
// position each step; only colliders under an active PhysicsWorld2D take part.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace lurno {

class Collider2D;

// Implemented by components on a collider's object that want to hear of overlaps.
class TriggerReceiver2D {
public:
    virtual ~TriggerReceiver2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) = 0;
};

class Collider2D : public Component {
    LURNO_COMPONENT(Collider2D)
public:
    enum class Shape { Circle, Box };

    Shape shape = Shape::Circle;
    float radius = 0.5f;         // circles, world units
    glm::vec2 size{1.0f, 1.0f};  // boxes, world units
    // A collider that moves by itself each frame; two colliders that both stand still are
    // never tested against each other.
    bool moving = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace lurno
