// One parking course, as the builder applies it: for every prop kind (ParkPropKinds, same
// order) the poses of the props of that kind, the car's start and the finish volume, all in
// world space; and the route a careful driver takes from the start into the finish, which
// proves the course can be driven and which the automation runner follows.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/modes/ParkPropKinds.h"

namespace lurno {

struct ParkPose {
    glm::vec3 position{0.0f};
    glm::vec3 eulerAngles{0.0f};  // degrees
    glm::vec3 scale{1.0f};
};

// A point the car's centre passes, with the heading it has there (degrees about +y, 0 facing
// +z); `reverse` when the car backs into that point.
struct ParkRoutePoint {
    glm::vec3 position{0.0f};
    float heading = 0.0f;
    bool reverse = false;
};

class LevelCreator : public Component {
    LURNO_COMPONENT(LevelCreator)
public:
    std::string title;
    std::array<std::vector<ParkPose>, ParkPropKinds::kCount> props;
    ParkPose StartPos;
    ParkPose Finish;  // the scale is the volume's size in metres
    std::vector<ParkRoutePoint> route;
};

}  // namespace lurno
