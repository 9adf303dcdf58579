/*
 * Passes the name straight to the scene manager, with no fade.
 */
#include "game/flow/LevelLoader.h"

#include "engine/core/SceneManager.h"

namespace lurno {

void LevelLoader::LoadLevel(std::string_view sceneName) {
    SceneManager::LoadScene(sceneName);
}

}  // namespace lurno
