/*
 * Turns a tap's side into a lane change of the matching car, found through the game manager;
 * without a manager or car the tap does nothing.
 */
#include "game/minigame/PlayerInputManager.h"

#include "game/minigame/GameManager.h"
#include "game/minigame/LaneCar.h"
#include "game/minigame/Managers.h"

namespace lurno {

void PlayerInputManager::TouchInput(bool blueSide) {
    GameManager* game = Managers::game.Get();
    if (game == nullptr) {
        return;
    }
    if (LaneCar* car = (blueSide ? game->blue : game->red).Get()) {
        car->ChangeLane();
    }
}

}  // namespace lurno
