/*
 * Copies the values Dashboard publishes into text labels and icon colours on a repeating timer.
 * OnEnable starts the timer and OnDisable stops it; each tick runs Refresh, which reads the
 * Dashboard and the shared unit setting and changes neither.
 */
#include "game/controls/DashboardDisplay.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/car/VehicleSettings.h"
#include "game/controls/Dashboard.h"

namespace lurno {
namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// An icon that is off turns white and is not hidden, so it stays visible in both states.
void Paint(const Handle<Graphic>& icon, bool on, const glm::vec4& onColour) {
    if (Graphic* graphic = icon.Get()) {
        graphic->color = on ? onColour : kWhite;
    }
}

void Write(const Handle<Text>& label, std::string text) {
    if (Text* shown = label.Get()) {
        shown->text = std::move(text);
    }
}

}  // namespace

void DashboardDisplay::OnEnable() {
    loop_ = InvokeRepeating([this] { Refresh(); }, 0.0f, kRefreshSeconds);
}

// OnEnable starts a new loop each time, so the old one is ended here.
void DashboardDisplay::OnDisable() {
    StopSequence(loop_);
}

void DashboardDisplay::Refresh() {
    const Dashboard* dashboard = inputs.Get();
    if (dashboard == nullptr) {
        // Without a dashboard the labels and icons keep what they last showed.
        return;
    }
    Write(RPMLabel, fmt::format("{:.0f}", dashboard->shownRPM));
    // The unit setting only adds the second line here. The number is printed as published, so
    // shownSpeed must already be in the chosen unit.
    const bool mph = VehicleSettings::Shared()->units == SpeedUnit::MPH;
    // The sign is dropped, so a speed of -12.3 reads 12.
    const float speed = std::abs(dashboard->shownSpeed);
    Write(KMHLabel, mph ? fmt::format("{:.0f}\nMPH", speed) : fmt::format("{:.0f}", speed));
    // Neutral and shifting win over direction, so a shift made in reverse shows "N" until it ends.
    if (dashboard->shownNeutral || dashboard->shownShifting) {
        Write(GearLabel, "N");
    } else if (dashboard->shownDirection == -1) {
        Write(GearLabel, "R");
    } else {
        // Gears are counted from 0 inside, so shownGear 0 is written as "1".
        Write(GearLabel, fmt::format("{}", dashboard->shownGear + 1));
    }
    Paint(ABS, dashboard->shownABS, kRed);
    Paint(ESP, dashboard->shownESP, kRed);
    Paint(Park, dashboard->shownPark, kRed);
    Paint(Headlights, dashboard->shownHeadlights, kGreen);
    const IndicatorMode indicators = dashboard->shownIndicators;
    // The hazard mode, All, lights both arrows, so each side tests for its own mode and for All.
    Paint(leftIndicator, indicators == IndicatorMode::Left || indicators == IndicatorMode::All,
          kGreen);
    Paint(rightIndicator, indicators == IndicatorMode::Right || indicators == IndicatorMode::All,
          kGreen);
}

// Covers each handle the class declares; a new label or icon needs its own line here. loop_ is
// left out because OnEnable sets it.
void DashboardDisplay::RemapReferences(const CloneMap& map) {
    map.Remap(inputs);
    map.Remap(RPMLabel);
    map.Remap(KMHLabel);
    map.Remap(GearLabel);
    map.Remap(ABS);
    map.Remap(ESP);
    map.Remap(Park);
    map.Remap(Headlights);
    map.Remap(leftIndicator);
    map.Remap(rightIndicator);
}

}  // namespace lurno
