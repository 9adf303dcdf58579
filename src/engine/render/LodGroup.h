// Levels of detail: sets of renderers of one object, each drawn from its own distance on, the
// nearest first. The frame builder picks one level per group each frame from the main camera's
// distance to the group's object; a level changes back only once the camera is `hysteresis` of
// the switch distance past it, so a car held at the switch distance does not flicker between
// two levels. Renderers outside the chosen level are drawn in no camera and cast no shadow.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Registered.h"

namespace lurno {

class GameObject;

class LodGroup : public Component, public Registered<LodGroup> {
    LURNO_COMPONENT(LodGroup)
public:
    struct Level {
        float distance = 0.0f;  // m from which this level is drawn; the first level's is 0
        std::vector<Handle<MeshRenderer>> renderers;
    };
    std::vector<Level> levels;  // nearest first, distances rising
    float hysteresis = 0.1f;    // fraction of a switch distance

    // The level for a camera `distance` m away, given the level shown last; -1 without levels.
    int LevelFor(float distance) const;
    // Shows that level's renderers and hides the others'.
    void Show(int level);
    int currentLevel() const { return current_; }

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int current_ = 0;
};

}  // namespace lurno
