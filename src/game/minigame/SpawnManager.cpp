/*
 * Runs two independent spawn sequences, one per colour, that copy random templates into the
 * obstacle holder. StartSpawning needs the game to be active already by the end of the first
 * delay, because each sequence ends for good as soon as it finds the game inactive.
 */
#include "game/minigame/SpawnManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/minigame/DifficultyManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/LaneCar.h"
#include "game/minigame/Managers.h"

namespace lurno {

void SpawnManager::Awake() {
    // A holder assigned beforehand is kept; the search by name is the fallback.
    if (!obstacles) {
        obstacles = gameObject().FindDeepChild(kObstaclesName);
    }
}

void SpawnManager::StartSpawning() {
    // Stops any earlier pair first, since a second start would otherwise double the shapes.
    StopSpawning();
    blueSpawn_ = StartSequence(Spawn(true));
    redSpawn_ = StartSequence(Spawn(false));
}

void SpawnManager::StopSpawning() {
    StopSequence(blueSpawn_);
    StopSequence(redSpawn_);
    blueSpawn_ = {};
    redSpawn_ = {};
}

void SpawnManager::ClearObstacles() {
    if (GameObject* holder = obstacles.Get()) {
        for (const auto& child : holder->children()) {
            GameObject::Destroy(*child);
        }
    }
}

GameObject* SpawnManager::SpawnOne(bool blueSide) {
    GameManager* game = Managers::game.Get();
    const LaneCar* car = game != nullptr ? (blueSide ? game->blue : game->red).Get() : nullptr;
    const GameObject* original =
        (blueSide ? blue : red)[static_cast<size_t>(Random::Range(0, 2))].Get();
    // Everything is checked before the copy is made, so a missing car, template or holder leaves
    // no stray object.
    if (car == nullptr || original == nullptr || !obstacles) {
        return nullptr;
    }
    const float lane = Random::Range(0, 2) == 0 ? car->leftLane : car->rightLane;
    GameObject& shape = GameObject::Instantiate(*original, obstacles.Get());
    shape.transform().SetPosition({lane, kSpawnHeight, 0.0f});
    // The identity rotation (w first), so a turned template or holder does not tilt the shape.
    shape.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    shape.SetActive(true);
    return &shape;
}

Sequence SpawnManager::Spawn(bool blueSide) {
    // Each colour draws its own first delay, so the two need not drop in step.
    co_await Wait(Random::value());
    while (Managers::game && Managers::game->isGameActive) {
        SpawnOne(blueSide);
        // Read afresh after every shape, so a changed difficulty takes effect from the next wait.
        const float interval = Managers::difficulty ? Managers::difficulty->Interval()
                                                    : DifficultyManager::kStartInterval;
        co_await Wait(interval);
    }
}

}  // namespace lurno
