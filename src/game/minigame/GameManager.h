// Duolane's state machine (menu, play, game over) and the run's statistics. The states are
// components on the manager's children; SetState leaves the current one and enters the one of
// the asked type.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace lurno {

class LaneCar;
class StateBase;

// Kept for the run only.
struct PlayerStats {
    int32_t highScore = 0;
    int32_t totalScore = 0;
    float timeSpent = 0.0f;  // seconds
    int32_t numberOfGames = 0;
};

class GameManager : public Component {
    LURNO_COMPONENT(GameManager)
public:
    bool isGameActive = false;
    Handle<LaneCar> blue;
    Handle<LaneCar> red;
    PlayerStats stats;

    template <typename State>
    void SetState() {
        SetState(FindState<State>());
    }
    StateBase* currentState() const { return current_.Get(); }

protected:
    void Start() override;
    void Update() override;

private:
    template <typename State>
    StateBase* FindState() const {
        return gameObject().GetComponentInChildren<State>(true);
    }
    void SetState(StateBase* state);

    Handle<StateBase> current_;
};

}  // namespace lurno
