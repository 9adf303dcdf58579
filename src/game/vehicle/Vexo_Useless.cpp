/*
 * Chooses at Awake which option text the label shows, from the shared settings: the behavior
 * preset when `useless` is 1, otherwise the steering input, where the wheel wins over the
 * accelerometer.
 */
#include "game/vehicle/Vexo_Useless.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/vehicle/Vexo_Settings.h"

namespace lurno {

void Vexo_Useless::Awake() {
    const Vexo_Settings& settings = *Vexo_Settings::Shared();
    if (useless == 1) {
        const int preset = static_cast<int>(settings.behaviorType);
        // Presets outside 1 to 5 fall back to 0.
        value = preset >= 1 && preset <= 5 ? preset : 0;
    } else if (settings.useSteeringWheelForSteering) {
        value = 2;
    } else if (settings.useAccelerometerForSteering) {
        value = 1;
    } else {
        value = 0;
    }
    Text* shown = label.Get();
    // With too few options the label keeps its text, though value is still set.
    if (shown != nullptr && value < static_cast<int>(options.size())) {
        shown->text = options[static_cast<size_t>(value)];
    }
}

void Vexo_Useless::RemapReferences(const CloneMap& map) {
    map.Remap(label);
}

}  // namespace lurno
