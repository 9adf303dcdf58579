/*
 * Keeps the shared list of enabled markers that Minimap::ShowMarkers walks each frame.
 */
#include "game/controls/MinimapMarker.h"

#include <algorithm>

namespace lurno {

void MinimapMarker::OnEnable() {
    enabled_.push_back(this);
}

void MinimapMarker::OnDisable() {
    std::erase(enabled_, this);
}

}  // namespace lurno
