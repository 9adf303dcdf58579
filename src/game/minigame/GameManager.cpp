/*
 * Forwards each frame to the current state and switches between states, starting in the menu.
 */
#include "game/minigame/GameManager.h"

#include "engine/core/GameObject.h"
#include "game/minigame/GameStates.h"

namespace lurno {

void GameManager::Start() {
    SetState<MenuState>();
}

void GameManager::Update() {
    if (StateBase* state = current_.Get()) {
        state->OnUpdate();
    }
}

void GameManager::SetState(StateBase* state) {
    if (StateBase* current = current_.Get()) {
        current->OnDeactivate();
    }
    // Stored before OnActivate, so a switch made inside it isn't overwritten afterwards.
    current_ = state;
    if (state != nullptr) {
        state->OnActivate();
    }
}

}  // namespace lurno
