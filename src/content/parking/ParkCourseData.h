// The parking ladder's course file (ParkCourses.xml beside this header), built into the game
// so that every map reads the same ladder wherever the game runs from.
#pragma once

#include <cstdint>
#include <span>

namespace lurno {

class ParkCourseData {
public:
    static std::span<const std::uint8_t> Bytes();
};

}  // namespace lurno
