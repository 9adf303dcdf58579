/*
 * Looks through every loaded scene, not just its own, so a scene opened beside one that already
 * has an event system does not add a second.
 */
#include "game/flow/EventSystemChecker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"

namespace lurno {

void EventSystemChecker::Awake() {
    bool found = false;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        scene->ForEachObject([&found](GameObject& object) {
            // Once one is found, the short circuit skips the lookup for the remaining objects.
            found = found || object.GetComponent<EventSystem>() != nullptr;
        });
    }
    if (found) {
        return;
    }
    GameObject& system = GameObject::Create("EventSystem");
    system.AddComponent<EventSystem>();
    system.AddComponent<PointerInputModule>().forceModuleActive = true;
}

}  // namespace lurno
