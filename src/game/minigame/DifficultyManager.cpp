/*
 * Keeps the fall speed and drop interval, which tighten together as points come in.
 */
#include "game/minigame/DifficultyManager.h"

#include <algorithm>
#include <cmath>

namespace lurno {

void DifficultyManager::ResetDifficulty() {
    obstacleSpeed = kStartSpeed;
    spawnInterval = kStartInterval;
}

void DifficultyManager::Harder() {
    spawnInterval = std::max(spawnInterval - difficultyModifier, kMinSpawnInterval);
}

// An infinite or NaN interval falls back to the start value, so FallSpeed always divides by at
// least the floor.
float DifficultyManager::Interval() const {
    return std::isfinite(spawnInterval) ? std::max(spawnInterval, kMinSpawnInterval)
                                        : kStartInterval;
}

float DifficultyManager::FallSpeed() const {
    return obstacleSpeed / Interval();
}

}  // namespace lurno
