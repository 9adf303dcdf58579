// How fast Duolane plays: shapes fall at obstacleSpeed / spawnInterval units a second and each
// colour drops one every spawnInterval seconds. Every circle caught takes difficultyModifier
// off the interval, down to kMinSpawnInterval: below that the shapes of one lane would fall
// closer together than a car can switch lanes and back, and at zero the game would divide by
// zero, so the game stays at its fastest from there on.
#pragma once

#include "engine/core/Component.h"

namespace lurno {

class DifficultyManager : public Component {
    LURNO_COMPONENT(DifficultyManager)
public:
    static constexpr float kStartSpeed = 8.0f;
    static constexpr float kStartInterval = 1.0f;
    static constexpr float kMinSpawnInterval = 0.35f;

    float obstacleSpeed = kStartSpeed;
    float spawnInterval = kStartInterval;
    // Scene setting: seconds taken off the interval per point.
    float difficultyModifier = 0.01f;

    void ResetDifficulty();
    // After a point: the interval shrinks by difficultyModifier, never below the floor.
    void Harder();
    // Falling speed in units a second.
    float FallSpeed() const;
    // The interval as used: the floor applies to any value set from outside as well.
    float Interval() const;
};

}  // namespace lurno
