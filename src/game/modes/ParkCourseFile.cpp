/*
 * Turns the bytes of a course file into ParkCourse values, or into one error text. Parse has
 * XmlTree build the element tree and hands the Course elements to ReadCourse, which picks ReadPose
 * or ReadRoute for a child by its element name. These readers return an empty string for success
 * and the problem otherwise; the caller puts its own place in front, so a message ends up as file,
 * course, element, cause. The first problem ends the read, and the courses already read are then
 * dropped, so a caller gets the whole ladder or nothing.
 */
#include "game/modes/ParkCourseFile.h"

#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/store/XmlTree.h"

namespace lurno {
namespace {

constexpr std::string_view kRoot = "ParkCourses";
constexpr std::string_view kCourse = "Course";
constexpr std::string_view kTitle = "Title";
constexpr std::string_view kStart = "StartPos";
constexpr std::string_view kFinish = "Finish";
constexpr std::string_view kRoute = "Route";
constexpr size_t kMaxTitle = 80;

// Returns a view into `text`, which must outlive it; text of white space alone gives an empty
// view.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    // Some character is not a space here, so the search from the end finds one too and the length
    // is at least 1.
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The words of `text`, split at white space.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t begin = text.find_first_not_of(" \t\r\n", at);
        if (begin == std::string_view::npos) {
            break;
        }
        size_t end = text.find_first_of(" \t\r\n", begin);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        words.push_back(text.substr(begin, end - begin));
        at = end;
    }
    return words;
}

// Reads a word as a float only when the whole word is one: "1.5" passes, "1.5m" stops at the m and
// gives nothing. A leading plus sign is refused as well, since from_chars does not take it.
std::optional<float> Number(std::string_view word) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also accepts "inf" and "nan", and a NaN would slip through the range comparisons
    // made later, so both are turned away here.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// "x y z yaw" with three sizes after it when `sizes` allows them (needs them when Required).
enum class Sizes { None, Optional, Required };

// Reads all the words and checks them before it touches `pose`, so a refused text leaves the pose
// as it was. The yaw has no range check, only the position and the sizes do.
std::string ReadPose(std::string_view text, Sizes sizes, ParkPose& pose) {
    const std::vector<std::string_view> words = Words(text);
    // Seven words count as a pose with sizes only where sizes are allowed; for StartPos they fall
    // through to the error below. Past this check there are exactly 4 or 7 words, which keeps the
    // writes to v in bounds.
    const bool withSizes = words.size() == 7 && sizes != Sizes::None;
    if (!withSizes && (words.size() != 4 || sizes == Sizes::Required)) {
        return fmt::format("expected {} numbers, found \"{}\"",
                           sizes == Sizes::None       ? "4"
                           : sizes == Sizes::Optional ? "4 or 7"
                                                      : "7",
                           Trim(text).substr(0, 60));
    }
    // The last three are the sizes, preset to 1 so that a pose of four numbers such as "2 0 5 90"
    // gets scale 1, 1, 1 and passes the size check.
    float v[7] = {0, 0, 0, 0, 1, 1, 1};
    for (size_t i = 0; i < words.size(); ++i) {
        const std::optional<float> number = Number(words[i]);
        if (!number) {
            return fmt::format("\"{}\" is not a number", words[i].substr(0, 30));
        }
        v[i] = *number;
    }
    for (int i = 0; i < 3; ++i) {
        if (std::abs(v[i]) > ParkCourseFile::kMaxReach) {
            return fmt::format("{} m lies outside the parking area", v[i]);
        }
    }
    for (int i = 4; i < 7; ++i) {
        if (v[i] <= 0.0f || v[i] > 100.0f) {
            return fmt::format("size {} is not between 0 and 100", v[i]);
        }
    }
    pose.position = {v[0], v[1], v[2]};
    pose.eulerAngles = {0.0f, v[3], 0.0f};
    pose.scale = {v[4], v[5], v[6]};
    return {};
}

// Appends the points parted by semicolons to `route`, which must come in empty, since its size
// numbers the points in errors and is held against the limits.
std::string ReadRoute(std::string_view text, std::vector<ParkRoutePoint>& route) {
    size_t at = 0;
    // With <= a text that ends in a semicolon takes one more round on an empty part, which is
    // skipped; setting `at` to end + 1 then passes the size and ends the loop.
    while (at <= text.size()) {
        size_t end = text.find(';', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view part = Trim(text.substr(at, end - at));
        at = end + 1;
        if (part.empty()) {
            continue;
        }
        std::vector<std::string_view> words = Words(part);
        ParkRoutePoint point;
        // The mark is taken off so that four numbers remain: "1 0 2 90 R" becomes a reverse point
        // with heading 90. Any other fifth word keeps the count at 5 and is refused below.
        if (words.size() == 5 && words[4] == "R") {
            point.reverse = true;
            words.pop_back();
        }
        if (words.size() != 4) {
            return fmt::format("route point {}: expected \"x y z heading [R]\", found \"{}\"",
                               route.size() + 1, part.substr(0, 60));
        }
        float v[4];
        for (size_t i = 0; i < 4; ++i) {
            const std::optional<float> number = Number(words[i]);
            // The reach limit covers x, y and z only; the heading, at index 3, may be any finite
            // number.
            if (!number || (i < 3 && std::abs(*number) > ParkCourseFile::kMaxReach)) {
                return fmt::format("route point {}: \"{}\" is not a usable number",
                                   route.size() + 1, words[i].substr(0, 30));
            }
            v[i] = *number;
        }
        if (route.size() >= ParkCourseFile::kMaxRoutePoints) {
            return fmt::format("more than {} route points", ParkCourseFile::kMaxRoutePoints);
        }
        point.position = {v[0], v[1], v[2]};
        point.heading = v[3];
        route.push_back(point);
    }
    if (route.size() < 2) {
        return "a route needs at least two points";
    }
    return {};
}

std::string ReadCourse(const XmlElement& element, ParkCourse& course) {
    bool hasStart = false;
    bool hasFinish = false;
    bool hasRoute = false;
    for (const XmlElement& child : element.children) {
        std::string problem;
        if (child.name == kTitle) {
            course.title = std::string(Trim(child.text).substr(0, kMaxTitle));
        } else if (child.name == kStart) {
            problem = ReadPose(child.text, Sizes::None, course.start);
            hasStart = true;
        } else if (child.name == kFinish) {
            problem = ReadPose(child.text, Sizes::Required, course.finish);
            hasFinish = true;
        } else if (child.name == kRoute) {
            // ReadRoute appends, so a second route would run on from the first; a second StartPos
            // or Finish just replaces the earlier one.
            if (hasRoute) {
                problem = "a second route";
            } else {
                problem = ReadRoute(child.text, course.route);
            }
            hasRoute = true;
        } else if (const std::optional<size_t> kind = ParkPropKinds::ByList(child.name)) {
            // The kind's index is also its place in course.props: "Ramp" is entry 4 of
            // ParkPropKinds::kAll, so its poses go to props[4].
            std::vector<ParkPose>& poses = course.props[*kind];
            if (poses.size() >= ParkCourseFile::kMaxPosesPerKind) {
                problem = fmt::format("more than {} poses", ParkCourseFile::kMaxPosesPerKind);
            } else {
                // The pose joins the list before it is read. If reading fails, a default pose
                // stays behind, which does no harm because Parse then clears all courses.
                problem = ReadPose(child.text, Sizes::Optional, poses.emplace_back());
            }
        } else {
            problem = "not a prop kind, StartPos, Finish, Route or Title";
        }
        if (!problem.empty()) {
            return fmt::format("<{}>: {}", child.name.substr(0, 40), problem);
        }
    }
    if (!hasStart) {
        return "no <StartPos>";
    }
    if (!hasFinish) {
        return "no <Finish>";
    }
    if (!hasRoute) {
        return "no <Route>";
    }
    return {};
}

}  // namespace

ParkCourseResult ParkCourseFile::Parse(std::span<const std::uint8_t> bytes,
                                       std::string_view fileName) {
    ParkCourseResult result;
    const XmlResult xml = XmlTree::Parse(bytes);
    if (!xml.ok()) {
        result.error = fmt::format("{}: {}", fileName, xml.error);
        return result;
    }
    if (xml.root.name != kRoot) {
        result.error = fmt::format("{}: the document is <{}>, not <{}>", fileName,
                                   xml.root.name.substr(0, 40), kRoot);
        return result;
    }
    for (const XmlElement& element : xml.root.children) {
        // Counted from 1 for the messages, and taken before the course is added, so the entry
        // after kMaxCourses good ones is refused without being read.
        const size_t number = result.courses.size() + 1;
        if (element.name != kCourse) {
            result.error = fmt::format("{}: entry {}: <{}> is not a <{}>", fileName, number,
                                       element.name.substr(0, 40), kCourse);
            break;
        }
        if (number > kMaxCourses) {
            result.error = fmt::format("{}: more than {} courses", fileName, kMaxCourses);
            break;
        }
        ParkCourse& course = result.courses.emplace_back();
        if (std::string problem = ReadCourse(element, course); !problem.empty()) {
            // Children are read in file order, so the title shows up in the message only if its
            // element stands before the faulty one.
            result.error =
                fmt::format("{}: course {}{}: {}", fileName, number,
                            course.title.empty() ? "" : " (\"" + course.title + "\")", problem);
            break;
        }
    }
    if (result.ok() && result.courses.empty()) {
        result.error = fmt::format("{}: no <{}> in <{}>", fileName, kCourse, kRoot);
    }
    // Also drops the half-read course that ReadCourse gave up on, so ok() being false goes with an
    // empty list.
    if (!result.ok()) {
        result.courses.clear();
    }
    return result;
}

}  // namespace lurno
