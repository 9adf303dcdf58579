// The dashboard's texts and warning icons, refreshed every 0.04 s while enabled from the values
// Dashboard publishes: revs, speed (with a "MPH" line in miles), the gear ("N" in
// neutral or while shifting, "R" in reverse, else the gear number from 1), ABS, ESP and
// handbrake icons red when active, headlights green when on, indicators green when blinking
// that way. Missing texts and icons are skipped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class Graphic;
class Text;
class Dashboard;

class DashboardDisplay : public Component {
    LURNO_COMPONENT(DashboardDisplay)
    static constexpr float kRefreshSeconds = 0.04f;

    Handle<Dashboard> inputs;
    Handle<Text> RPMLabel, KMHLabel, GearLabel;
    // Icons or text lamps: whatever draws, tinted.
    Handle<Graphic> ABS, ESP, Park, Headlights, leftIndicator, rightIndicator;

    // Writes the texts and icon colours now.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    SequenceHandle loop_;
};

}  // namespace lurno
