// The parking courses file: the game's own ladder reads whole, and a malformed file is refused
// with an error naming the file and the entry.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "content/parking/ParkCourseData.h"
#include "game/modes/ParkCourseFile.h"

namespace lurno::test {
namespace {

// The span views the characters without copying them, so the text has to live until Parse returns.
// The name passed here is the one the error messages must contain.
ParkCourseResult Read(std::string_view text) {
    return ParkCourseFile::Parse(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), "test.xml");
}

// A pose is x, y, z and heading, and may be followed by three scale factors; the finish needs all
// seven numbers. Repeating a tag adds another prop of that kind. Route points are separated by
// semicolons, and a trailing R marks one driven in reverse.
constexpr std::string_view kGood = R"(<ParkCourses>
  <Course>
    <Title>Two cones</Title>
    <StartPos>0 0 -10 0</StartPos>
    <Finish>0 0 10 0 3 2 5</Finish>
    <RoadCone_A>-2 0 0 0</RoadCone_A>
    <RoadCone_A>2 0 0 45</RoadCone_A>
    <container1>6 0 0 90 1 1.5 1</container1>
    <Route>0 0 -10 0; 0 0 0 0; 0 0 10 180 R</Route>
  </Course>
</ParkCourses>)";

TEST(ParkCourseFileTest, ReadsPosesByListNameAndTheRoute) {
    const ParkCourseResult read = Read(kGood);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.courses.size(), 1u);
    const ParkCourse& course = read.courses[0];
    EXPECT_EQ(course.title, "Two cones");
    // Props are stored by kind index. ByList takes the tag used in the file, and ByGroup takes the
    // name of the pool group, so the container1 entry is found under "container 1". Both results
    // are dereferenced unchecked, so the names must be known kinds.
    const auto& cones = course.props[*ParkPropKinds::ByList("RoadCone_A")];
    ASSERT_EQ(cones.size(), 2u);
    EXPECT_FLOAT_EQ(cones[1].position.x, 2.0f);
    EXPECT_FLOAT_EQ(cones[1].eulerAngles.y, 45.0f);
    const auto& containers = course.props[*ParkPropKinds::ByGroup("container 1")];
    ASSERT_EQ(containers.size(), 1u);
    EXPECT_FLOAT_EQ(containers[0].scale.y, 1.5f);
    EXPECT_FLOAT_EQ(course.finish.scale.z, 5.0f);
    ASSERT_EQ(course.route.size(), 3u);
    EXPECT_FALSE(course.route[1].reverse);
    EXPECT_TRUE(course.route[2].reverse);
    EXPECT_FLOAT_EQ(course.route[2].heading, 180.0f);
}

TEST(ParkCourseFileTest, TheGamesLadderHasTwentyCoursesEachWithARoute) {
    const ParkCourseResult read = ParkCourseFile::Parse(ParkCourseData::Bytes());
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_GE(read.courses.size(), 20u);
    // An empty title or a route of fewer than two points would fail here, and the route failure
    // prints the course title.
    for (const ParkCourse& course : read.courses) {
        EXPECT_FALSE(course.title.empty());
        EXPECT_GE(course.route.size(), 2u) << course.title;
    }
}

TEST(ParkCourseFileTest, AMalformedFileNamesTheFileAndTheEntry) {
    struct Case {
        std::string_view text;
        std::string_view mentions;
    };
    const std::string good(kGood);
    // Changes the first match in a fresh copy of the good file, so each case has exactly one
    // fault. The searched text must be present, as replace throws when find returns npos.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The broken texts are named variables because Case only holds views; a temporary string would
    // be gone before the loop body read it.
    const std::string badNumber = replaced("-2 0 0 0", "-2 zero 0 0");
    const std::string fewNumbers = replaced("0 0 10 0 3 2 5", "0 0 10 0");
    const std::string unknownKind = replaced("<container1>6 0 0 90 1 1.5 1</container1>",
                                             "<TrafficLight>6 0 0 90</TrafficLight>");
    const std::string noStart = replaced("<StartPos>0 0 -10 0</StartPos>", "");
    const std::string shortRoute = replaced("0 0 -10 0; 0 0 0 0; 0 0 10 180 R", "0 0 -10 0");
    const std::string farAway = replaced("-2 0 0 0", "-2 0 9000 0");
    // Only the middle factor, the height, becomes 0; one zero factor is enough to refuse the prop.
    const std::string zeroScale = replaced("90 1 1.5 1", "90 1 0 1");
    const std::string badRoute = replaced("0 0 10 180 R", "0 0 10 180 X");
    // The first two cases are not complete XML, so only the file name is expected. The others must
    // also name the tag, course or route point: the bad route has its fault in the third point,
    // counted from 1.
    for (const Case& c :
         {Case{"", "test.xml"}, Case{"<ParkCourses><Course>", "test.xml"},
          Case{"<Ladder/>", "<Ladder>"}, Case{"<ParkCourses/>", "no <Course>"},
          Case{badNumber, "course 1 (\"Two cones\"): <RoadCone_A>"},
          Case{fewNumbers, "<Finish>: expected 7 numbers"}, Case{unknownKind, "<TrafficLight>"},
          Case{noStart, "no <StartPos>"}, Case{shortRoute, "at least two points"},
          Case{farAway, "outside the parking area"}, Case{zeroScale, "size 0"},
          Case{badRoute, "route point 3"}}) {
        SCOPED_TRACE(c.mentions);
        const ParkCourseResult read = Read(c.text);
        EXPECT_FALSE(read.ok());
        // A refused file yields no courses at all, not even those read before the fault.
        EXPECT_TRUE(read.courses.empty());
        EXPECT_NE(read.error.find("test.xml"), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.mentions), std::string::npos) << read.error;
    }
}

TEST(ParkCourseFileTest, TheSecondCourseIsNamedWhenItIsTheBadOne) {
    std::string text(kGood);
    // Cuts out the whole course block, from its indent up to the closing root tag, so that a copy
    // inserted before that tag keeps the file well formed.
    const std::string course =
        text.substr(text.find("  <Course>"), text.find("</ParkCourses>") - text.find("  <Course>"));
    std::string second = course;
    // The 16 characters are the opening tag (7) plus "Two cones" (9). The new title lets the error
    // be matched to the second course.
    second.replace(second.find("<Title>Two cones"), 16, "<Title>Broken");
    // Replaces only the 9 characters of "0 0 -10 0", keeping the closing tag, so the start pose
    // has three numbers instead of four. The first course stays valid, so the error must say
    // course 2.
    second.replace(second.find("0 0 -10 0</StartPos>"), 9, "0 0 -10");
    text.insert(text.find("</ParkCourses>"), second);
    const ParkCourseResult read = Read(text);
    EXPECT_NE(read.error.find("course 2 (\"Broken\"): <StartPos>"), std::string::npos)
        << read.error;
}

}  // namespace
}  // namespace lurno::test
