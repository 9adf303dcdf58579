// A slider between minValue and maxValue. Setting the value clamps it (and rounds it with
// wholeNumbers) and calls the onValueChanged handlers when it changed.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace lurno {

class Slider : public Component, public PointerHandler {
    LURNO_COMPONENT(Slider)
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    HandlerList<float> onValueChanged;

    bool IsInteractable() const override { return interactable && isActiveAndEnabled(); }

    float value() const { return value_; }
    // A value that is not a number is ignored.
    void SetValue(float value) {
        if (std::isnan(value)) {
            return;
        }
        float next = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
        if (wholeNumbers) {
            next = std::round(next);
        }
        if (next != value_) {
            value_ = next;
            onValueChanged.Invoke(value_);
        }
    }
    // Position of the value in the range, 0 to 1.
    float normalizedValue() const {
        return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
    }

private:
    float value_ = 0.0f;
};

}  // namespace lurno
