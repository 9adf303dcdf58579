// Marks an object for the minimap: while it is active and enabled, every minimap in the scene
// shows its icon where the object stands, in its colour, as long as it lies inside the map's
// frame. Put one on a place the player drives to (a parking zone, a race's start, a tournament,
// a star not yet collected); one line does it:
//
//     zone.AddComponent<MinimapMarker>().kind = MinimapMarker::Kind::Parking;
//
// The colour defaults to the kind's (kDefaultColours); set `colour` after the kind to change it.
#pragma once

#include <array>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace lurno {

class MinimapMarker : public Component {
    LURNO_COMPONENT(MinimapMarker)
public:
    enum class Kind { Star, Parking, Race, Tournament, Place, Count };
    static constexpr size_t kKinds = static_cast<size_t>(Kind::Count);
    static constexpr std::array<glm::vec4, kKinds> kDefaultColours{{
        {1.0f, 0.8f, 0.22f, 1.0f},    // stars: gold
        {0.3f, 0.62f, 1.0f, 1.0f},    // parking: blue
        {0.95f, 0.3f, 0.25f, 1.0f},   // races: red
        {0.7f, 0.4f, 1.0f, 1.0f},     // tournaments: violet
        {0.95f, 0.95f, 0.97f, 1.0f},  // anything else: white
    }};

    Kind kind = Kind::Place;
    // Zero alpha: the kind's colour.
    glm::vec4 colour{0.0f};

    glm::vec4 shownColour() const {
        return colour.a > 0.0f ? colour : kDefaultColours[static_cast<size_t>(kind)];
    }

    // The markers of active objects, in the order they were enabled.
    static const std::vector<MinimapMarker*>& Enabled() { return enabled_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<MinimapMarker*> enabled_;
};

}  // namespace lurno
