// The options screen's drop-down that shows a settings choice: the driving preset (behaviorType
// 1..5, anything else shows entry 0) or the steering mode (2 wheel, 1 tilt, 0 buttons). It only
// shows the value, once, when created: `value` and, when a label is set, the matching entry of
// `options` in it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class Text;

class SettingChoiceDisplay : public Component {
    LURNO_COMPONENT(SettingChoiceDisplay)
    enum class Choice { SteeringMode = 0, DrivingPreset = 1 };

    Choice choice = Choice::SteeringMode;
    int value = 0;
    std::vector<std::string> options;
    Handle<Text> label;

protected:
    void Awake() override;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace lurno
