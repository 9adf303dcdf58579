// A falling Duolane shape: a circle (myType 0) the car must catch, or a square (myType 1) it
// must miss. It falls at the difficulty's speed and ends the game on a missed circle (it reaches
// the line "END" below the cars) or a hit square.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/physics2d/Collider2D.h"

namespace lurno {

class Obstacle : public Component, public TriggerReceiver2D {
    LURNO_COMPONENT(Obstacle)
public:
    static constexpr int kCircle = 0;
    static constexpr int kSquare = 1;
    static constexpr std::string_view kEndTag = "END";
    static constexpr float kFadeSeconds = 0.3f;

    int myType = kCircle;
    glm::vec2 direction{0.0f, -1.0f};

    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void Update() override;

private:
    Sequence FadeOut();
    bool hit_ = false;
};

}  // namespace lurno
