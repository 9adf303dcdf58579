// Drops Duolane's shapes: one timed sequence per colour, each picking a circle or a square of
// its colour and one of its car's two lanes at random, every spawn interval while the game runs.
// Shapes appear at y = 10.5 under the object "Obstacles".
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;
class LaneCar;

class SpawnManager : public Component {
    LURNO_COMPONENT(SpawnManager)
public:
    static constexpr std::string_view kObstaclesName = "Obstacles";
    static constexpr float kSpawnHeight = 10.5f;

    // Circle and square templates of each colour (inactive objects).
    std::array<Handle<GameObject>, 2> blue;
    std::array<Handle<GameObject>, 2> red;
    Handle<GameObject> obstacles;

    void StartSpawning();
    void StopSpawning();
    // Removes every shape under "Obstacles".
    void ClearObstacles();
    // Drops one shape of that colour now; returns it, or null without a template.
    GameObject* SpawnOne(bool blueSide);

protected:
    void Awake() override;

private:
    Sequence Spawn(bool blueSide);
    SequenceHandle blueSpawn_;
    SequenceHandle redSpawn_;
};

}  // namespace lurno
