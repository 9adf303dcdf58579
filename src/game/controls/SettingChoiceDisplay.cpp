/*
 * Reads the shared vehicle settings once on waking and turns them into an index into `options`,
 * which picks the label's text.
 */
#include "game/controls/SettingChoiceDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/car/VehicleSettings.h"

namespace lurno {

void SettingChoiceDisplay::Awake() {
    const VehicleSettings& settings = *VehicleSettings::Shared();
    if (choice == Choice::DrivingPreset) {
        const int preset = static_cast<int>(settings.behaviorType);
        value = preset >= 1 && preset <= 5 ? preset : 0;
    } else if (settings.useSteeringWheelForSteering) {
        value = 2;
    } else if (settings.useAccelerometerForSteering) {
        value = 1;
    } else {
        value = 0;
    }
    Text* shown = label.Get();
    // With no matching option the label keeps its text.
    if (shown != nullptr && value < static_cast<int>(options.size())) {
        shown->text = options[static_cast<size_t>(value)];
    }
}

void SettingChoiceDisplay::RemapReferences(const CloneMap& map) {
    map.Remap(label);
}

}  // namespace lurno
