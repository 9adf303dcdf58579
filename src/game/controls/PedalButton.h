// One pedal-like touch button of the driving panel (gas, brake, left, right, handbrake). A
// finger on it makes `pressValue` rise towards 1 at the settings' UIButtonSensitivity per
// second; without one it falls at UIButtonGravity per second. The pedals squash while pressed
// and the handbrake lever tilts, so the player sees the press.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "game/car/VehicleSettings.h"

namespace lurno {

class PedalButton : public Component, public PointerHandler {
    LURNO_COMPONENT(PedalButton)
    // The buttons that animate, by object name.
    static constexpr std::string_view kGasName = "Gas";
    static constexpr std::string_view kBrakeName = "Brake";
    static constexpr std::string_view kHandbrakeName = "Handbrake";

    bool pressing = false;
    float pressValue = 0.0f;  // 0..1
    // The object's name, read on the first frame: "Gas", "Brake" and "Handbrake" animate.
    std::string buttonName;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Animate();

    std::shared_ptr<VehicleSettings> settings_ = VehicleSettings::Shared();
};

}  // namespace lurno
