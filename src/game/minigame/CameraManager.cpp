/*
 * Maps world points to the play area: 800 units high with halfHeight 10 gives 800 / 20 = 40 per
 * world unit.
 */
#include "game/minigame/CameraManager.h"

#include "engine/ui/RectTransform.h"

namespace lurno {

float CameraManager::Scale() const {
    const RectTransform* area = view.Get();
    return area != nullptr && halfHeight > 0.0f ? area->rect().size.y / (2.0f * halfHeight) : 0.0f;
}

glm::vec2 CameraManager::ToView(glm::vec3 world) const {
    return (glm::vec2(world.x, world.y) - centre) * Scale();
}

}  // namespace lurno
