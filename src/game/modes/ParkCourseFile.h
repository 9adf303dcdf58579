// The parking courses file: the ladder of courses as data, every pose relative to the parking
// area's origin (metres, +z the way the area faces), so that one ladder plays in every map.
//
//   <ParkCourses>
//     <Course>
//       <Title>Straight bay</Title>
//       <StartPos>x y z yaw</StartPos>
//       <Finish>x y z yaw sizeX sizeY sizeZ</Finish>
//       <RoadCone_A>x y z yaw</RoadCone_A>           one element per prop, named by its list
//       <container1>x y z yaw scaleX scaleY scaleZ</container1>
//       <Route>x y z heading; x y z heading R; ...</Route>   R: backing into the point
//     </Course>
//   </ParkCourses>
//
// Reading never trusts the bytes: a malformed file gives no courses and one error naming the
// file and the entry (course number, title, element), never a crash.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/modes/LevelCreator.h"

namespace lurno {

struct ParkCourse {
    std::string title;
    std::array<std::vector<ParkPose>, ParkPropKinds::kCount> props;
    ParkPose start;
    ParkPose finish;
    std::vector<ParkRoutePoint> route;
};

struct ParkCourseResult {
    std::vector<ParkCourse> courses;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

class ParkCourseFile {
public:
    static constexpr std::string_view kFileName = "ParkCourses.xml";
    // Limits no real ladder comes near; larger input is refused.
    static constexpr size_t kMaxCourses = 200;
    static constexpr size_t kMaxPosesPerKind = 64;
    static constexpr size_t kMaxRoutePoints = 64;
    static constexpr float kMaxReach = 500.0f;  // m from the area's origin

    // The courses in the XML `bytes`; `fileName` names the source in the error.
    [[nodiscard]] static ParkCourseResult Parse(std::span<const std::uint8_t> bytes,
                                                std::string_view fileName = kFileName);
};

}  // namespace lurno
