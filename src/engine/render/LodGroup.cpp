#include "engine/render/LodGroup.h"

#include "engine/core/GameObject.h"

namespace lurno {

int LodGroup::LevelFor(float distance) const {
    if (levels.empty()) {
        return -1;
    }
    int level = 0;
    for (size_t i = 1; i < levels.size(); ++i) {
        // Farther levels are entered a little beyond their distance and left a little inside
        // it, whichever side the camera comes from.
        const bool wasFarther = current_ >= static_cast<int>(i);
        const float margin = hysteresis * levels[i].distance;
        if (distance >= levels[i].distance + (wasFarther ? -margin : margin)) {
            level = static_cast<int>(i);
        }
    }
    return level;
}

void LodGroup::Show(int level) {
    current_ = level;
    for (size_t i = 0; i < levels.size(); ++i) {
        for (Handle<MeshRenderer>& renderer : levels[i].renderers) {
            if (MeshRenderer* shown = renderer.Get()) {
                shown->SetLodVisible(static_cast<int>(i) == level);
            }
        }
    }
}

void LodGroup::RemapReferences(const CloneMap& map) {
    for (Level& level : levels) {
        for (Handle<MeshRenderer>& renderer : level.renderers) {
            map.Remap(renderer);
        }
    }
}

void LodGroup::OnEnable() {
    Join(this);
    Show(current_);
}

void LodGroup::OnDisable() {
    Leave(this);
    // Renderers of a group that no longer chooses are all drawn, as without one.
    for (Level& level : levels) {
        for (Handle<MeshRenderer>& renderer : level.renderers) {
            if (MeshRenderer* shown = renderer.Get()) {
                shown->SetLodVisible(true);
            }
        }
    }
}

}  // namespace lurno
