// "Duolane", the phone's two-lane arcade game: its eight managers sit on the game's root object
// and reach each other through these class-wide handles, set when the root wakes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class AudioManager;
class CameraManager;
class DifficultyManager;
class GameManager;
class PlayerInputManager;
class ScoreManager;
class SpawnManager;
class UIManager;

class Managers : public Component {
    LURNO_COMPONENT(Managers)
public:
    // Where the game is built, far from any map.
    static constexpr float kWorldOffsetX = -10000.0f;

    static inline Handle<GameManager> game;
    static inline Handle<UIManager> ui;
    static inline Handle<AudioManager> audio;
    static inline Handle<ScoreManager> score;
    static inline Handle<PlayerInputManager> input;
    static inline Handle<CameraManager> camera;
    static inline Handle<SpawnManager> spawn;
    static inline Handle<DifficultyManager> difficulty;

    static void Reset();

protected:
    void Awake() override;
};

}  // namespace lurno
