// The parking courses reader, which reads the ladder's course file. A file that reads has at
// least one course, each with a start, a finish of a real size and a route, all within reach
// of the parking area; a file that does not gives no courses and an error naming the file.
#include <cmath>
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "game/modes/ParkCourseFile.h"

namespace {

bool Within(const glm::vec3& v) {
    return std::abs(v.x) <= lurno::ParkCourseFile::kMaxReach &&
           std::abs(v.y) <= lurno::ParkCourseFile::kMaxReach &&
           std::abs(v.z) <= lurno::ParkCourseFile::kMaxReach;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using lurno::ParkCourseFile;
    const lurno::ParkCourseResult read =
        ParkCourseFile::Parse(std::span<const uint8_t>(data, size), "fuzz.xml");
    if (!read.ok()) {
        FUZZ_CHECK(read.courses.empty(), "a refused file kept courses");
        FUZZ_CHECK(read.error.find("fuzz.xml") != std::string::npos,
                   "the error does not name the file");
        return 0;
    }
    FUZZ_CHECK(!read.courses.empty(), "a file without courses read");
    FUZZ_CHECK(read.courses.size() <= ParkCourseFile::kMaxCourses, "too many courses");
    for (const lurno::ParkCourse& course : read.courses) {
        FUZZ_CHECK(
            course.route.size() >= 2 && course.route.size() <= ParkCourseFile::kMaxRoutePoints,
            "a route of the wrong length");
        FUZZ_CHECK(Within(course.start.position) && Within(course.finish.position),
                   "a marker out of reach");
        FUZZ_CHECK(course.finish.scale.x > 0.0f && course.finish.scale.y > 0.0f &&
                       course.finish.scale.z > 0.0f,
                   "a finish without size");
        for (const auto& poses : course.props) {
            FUZZ_CHECK(poses.size() <= ParkCourseFile::kMaxPosesPerKind, "too many poses");
            for (const lurno::ParkPose& pose : poses) {
                FUZZ_CHECK(Within(pose.position) && std::isfinite(pose.eulerAngles.y),
                           "a prop out of reach");
            }
        }
        for (const lurno::ParkRoutePoint& point : course.route) {
            FUZZ_CHECK(Within(point.position) && std::isfinite(point.heading),
                       "a route point out of reach");
        }
    }
    return 0;
}
