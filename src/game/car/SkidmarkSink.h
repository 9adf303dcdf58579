// The map's skid-mark renderer as the wheels see it. A map places one component deriving from
// this; the wheels find it in the scene and chain each wheel's marks through the returned index.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace lurno {

class SkidmarkSink : public Component {
public:
    // Lays a mark at `position` (world) facing `normal`, of `intensity` 0..1, joined to the
    // mark `previousIndex` (-1: a new strip). The new mark's index, or -1 when none was laid.
    virtual int AddSkidMark(const glm::vec3& position, const glm::vec3& normal, float intensity,
                            int previousIndex) = 0;
};

}  // namespace lurno
