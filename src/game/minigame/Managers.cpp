/*
 * Fills the class-wide handles from the root object's components, so that game code can reach a
 * manager without holding a reference to it. The handles are static and outlast any one instance;
 * Reset empties them.
 */
#include "game/minigame/Managers.h"

#include "engine/core/GameObject.h"
#include "game/minigame/AudioManager.h"
#include "game/minigame/CameraManager.h"
#include "game/minigame/DifficultyManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/PlayerInputManager.h"
#include "game/minigame/ScoreManager.h"
#include "game/minigame/SpawnManager.h"
#include "game/minigame/UIManager.h"

namespace lurno {

void Managers::Reset() {
    game = {};
    ui = {};
    audio = {};
    score = {};
    input = {};
    camera = {};
    spawn = {};
    difficulty = {};
}

// Overwrites all eight handles, so the root that woke last is the one the game's classes reach.
void Managers::Awake() {
    GameObject& root = gameObject();
    game = root.GetComponent<GameManager>();
    ui = root.GetComponent<UIManager>();
    audio = root.GetComponent<AudioManager>();
    score = root.GetComponent<ScoreManager>();
    input = root.GetComponent<PlayerInputManager>();
    camera = root.GetComponent<CameraManager>();
    spawn = root.GetComponent<SpawnManager>();
    difficulty = root.GetComponent<DifficultyManager>();
}

}  // namespace lurno
