// The whole loop in a real window: one run of the executable on a virtual display walks to a car
// in the first garage, takes it out, drives it on each of the five maps and comes back, taking
// a screenshot at every step. The pictures stay in LURNO_SHOTS_DIR for people to look at, and
// are checked here for what a player would see. Run under run-in-xvfb.sh.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/store/Png.h"
#include "engine/store/TempProfile.h"

namespace lurno {
namespace {

const std::filesystem::path kShots = LURNO_SHOTS_DIR;

// The maps in the order the loop drives them, with the file stem of each one's picture.
struct MapShot {
    const char* map;
    const char* shot;
};
constexpr MapShot kMapShots[] = {{"City", "city"},
                                 {"Desert", "desert"},
                                 {"Desert2", "desert2"},
                                 {"Forest", "forest"},
                                 {"SnowyMountains", "snowymountains"}};

// Seconds of full throttle before each map's picture: enough for any car of the first garage
// to pass 40 km/h, short because software GL draws slowly.
constexpr double kDriveSeconds = 4.0;

std::string Shot(const std::string& stem) {
    return (kShots / (stem + ".png")).string();
}

// Drives `map` from the map list and returns to the garage through the options.
std::string DriveOn(const MapShot& map) {
    std::ostringstream s;
    s << "tap " << map.map << "\nwait-scene " << map.map << " 20\nwait 1.5\n";
    // He arrives on foot: in the car, standing still, the dashboard shows its rest.
    s << "walk-to-vehicle car 30\nenter-vehicle 30\nwait 1\n";
    if (std::string(map.map) == "City") {
        s << "screenshot " << Shot("city-standing") << "\n";
    }
    s << "press Gas\nwait " << kDriveSeconds << "\nprint-text Speed\nscreenshot " << Shot(map.shot)
      << "\nrelease Gas\ntap Options\nexpect-visible Options_Panel\ntap Options_BackMenu\n"
      << "wait-scene Garage 20\nwait 1.5\n";
    return s.str();
}

// A new driver who owns the yellow coupe and has bought every map answers the cloud save's
// question, walks to the coupe, takes it out and tours the maps. Back from the first one, the
// walk to the coupe is made again, now that it stands uncovered.
std::string LoopScript() {
    std::ostringstream s;
    s << "set-pref isSelectedGarage int 1\nset-pref SelectedGarageName string Garage\n"
         "set-pref Camaro_withDoor int 1\nset-pref OneTimeShowinFirstPlay int 1\n";
    for (const char* map : {"Desert", "Desert2", "Forest", "SnowyMountains"}) {
        s << "set-pref " << map << " int 1\n";
    }
    s << "wait-scene Garage 20\nwait 1.5\ntap NewGame\ntap Yes\nexpect-hidden CloudGamePanel\n"
      << "wait 0.2\nscreenshot " << Shot("garage-title") << "\n"
      << "tap Start\nwalk-to CamaroCloth 30\nwait 0.5\nscreenshot " << Shot("garage-covered")
      << "\ntap LookCar\nwait 1.5\nscreenshot " << Shot("garage-look")
      << "\ntap SelectCar\nwait-visible City 2\n";
    for (const MapShot& map : kMapShots) {
        s << DriveOn(map);
        if (std::string(map.map) == "City") {
            // Back from a trip the map list is open and the stick waits behind it: close the
            // list, walk to the car, and take it out again for the next map.
            s << "tap Start\nexpect-visible Scenes_Obj\ntap CloseScenes\nwalk-to CamaroCloth 30\n"
              << "wait 0.5\nscreenshot " << Shot("garage-uncovered")
              << "\ntap LookCar\ntap SelectCar\nwait-visible City 2\n";
        }
    }
    s << "quit\n";
    return s.str();
}

// The colour at (x, y) in window pixels, y counted from the top, 0..1 per channel.
glm::vec3 At(const PngImage& image, int x, int y) {
    if (image.width <= 0 || x < 0 || y < 0 || x >= image.width || y >= image.height) {
        return glm::vec3(-1.0f);
    }
    const size_t i = (static_cast<size_t>(y) * image.width + x) * image.channels;
    return glm::vec3(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]) / 255.0f;
}

struct Box {
    int x0, y0, x1, y1;
};

glm::vec3 Mean(const PngImage& image, Box box) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int y = box.y0; y < box.y1; y += 2) {
        for (int x = box.x0; x < box.x1; x += 2) {
            sum += At(image, x, y);
            ++n;
        }
    }
    return n > 0 ? sum / static_cast<float>(n) : glm::vec3(-1.0f);
}

// The share of a box's pixels, every other one each way, for which `holds(x, y)` is true.
template <typename Predicate>
float Share(Box box, Predicate holds) {
    int yes = 0;
    int n = 0;
    for (int y = box.y0; y < box.y1; y += 2) {
        for (int x = box.x0; x < box.x1; x += 2) {
            yes += holds(x, y) ? 1 : 0;
            ++n;
        }
    }
    return n > 0 ? static_cast<float>(yes) / n : 0.0f;
}

// The share of a box's pixels that differ clearly between two pictures.
float ChangedShare(const PngImage& a, const PngImage& b, Box box) {
    return Share(box, [&](int x, int y) { return glm::length(At(a, x, y) - At(b, x, y)) > 0.15f; });
}

class PlayableLoopWindowTest : public ::testing::Test {
protected:
    // One run of the game for all the checks: software GL makes every frame dear.
    static void SetUpTestSuite() {
        std::filesystem::remove_all(kShots);
        folder = std::make_unique<test::TempFolder>();
        const auto scriptFile = folder->Path() / "loop.lurno";
        std::ofstream(scriptFile) << LoopScript();
        const auto outFile = folder->Path() / "out.txt";
        const auto logFile = folder->Path() / "log.txt";
        const std::string command = std::string(LURNO_EXECUTABLE) + " --fps 30 --data-dir " +
                                    (folder->Path() / "data").string() + " --cloud-dir " +
                                    (folder->Path() / "cloud").string() + " --script " +
                                    scriptFile.string() + " > " + outFile.string() + " 2> " +
                                    logFile.string();
        status = std::system(command.c_str());
        std::ifstream logIn(logFile);
        log.assign(std::istreambuf_iterator<char>(logIn), std::istreambuf_iterator<char>());
        std::ifstream outIn(outFile);
        for (std::string line; std::getline(outIn, line);) {
            printed.push_back(line);
        }
    }

    static void TearDownTestSuite() { folder.reset(); }

    void SetUp() override { ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log; }

    // Loads a screenshot that must be a full 1280 x 720 picture of more than a few colours.
    static PngImage Picture(const std::string& stem) {
        const PngResult png = Png::Load(Shot(stem));
        EXPECT_TRUE(png.ok()) << stem << ": " << png.error;
        EXPECT_EQ(png.image.width, 1280) << stem;
        EXPECT_EQ(png.image.height, 720) << stem;
        std::set<std::uint32_t> colours;
        const auto& p = png.image.pixels;
        const size_t stride = static_cast<size_t>(png.image.channels) * 101;
        for (size_t i = 0; i + 2 < p.size(); i += stride) {
            colours.insert(p[i] << 16 | p[i + 1] << 8 | p[i + 2]);
        }
        EXPECT_GT(colours.size(), 20u) << stem << " is (nearly) one flat colour";
        return png.image;
    }

    static inline std::unique_ptr<test::TempFolder> folder;
    static inline int status = -1;
    static inline std::string log;
    static inline std::vector<std::string> printed;
};

bool IsAccent(glm::vec3 c) {
    return c.r > 0.85f && c.g > 0.4f && c.g < 0.7f && c.b < 0.3f;
}

// The coupe's yellow paint in any light: red over green by a little, hardly any blue. The
// garage's neon strips are as green as red, so they do not count.
bool IsYellowPaint(glm::vec3 c) {
    return c.r > 0.15f && c.g > 0.6f * c.r && c.g < 0.97f * c.r && c.b < 0.45f * c.g;
}

float YellowShare(const PngImage& image, Box box) {
    return Share(box, [&](int x, int y) { return IsYellowPaint(At(image, x, y)); });
}

// Where the chase camera frames the player's car: its tail in the lower middle.
constexpr Box kCarBody{570, 455, 710, 515};
// Inside the speedometer's ring, the right dial of the cluster above the steering arrows.
constexpr Box kSpeedometer{300, 330, 362, 392};
// Under the top row of buttons, and the road between the gauges and the steering arrows.
constexpr Box kSky{400, 135, 940, 165};
constexpr Box kGround{130, 480, 330, 530};

TEST_F(PlayableLoopWindowTest, TheGarageOpensOnItsTitleMenuWithTheCarsCovered) {
    const PngImage title = Picture("garage-title");
    EXPECT_TRUE(IsAccent(At(title, 745, 560))) << "the title menu's Start button";
    EXPECT_LT(YellowShare(title, {130, 300, 1180, 470}), 0.02f)
        << "no car paint shows: every car is under its cover";
}

// The walk ends at the coupe's bay both times, so the two pictures frame it alike: once under
// its cover, once uncovered as the car last taken out.
TEST_F(PlayableLoopWindowTest, TheCarLastTakenOutStandsUncoveredOnReturn) {
    const PngImage covered = Picture("garage-covered");
    const PngImage uncovered = Picture("garage-uncovered");
    const PngImage look = Picture("garage-look");
    // The coupe's flank beside the avatar, and its body in the close look.
    const Box flank{700, 420, 900, 480};
    const Box body{560, 330, 880, 420};
    EXPECT_LT(YellowShare(covered, flank), 0.02f) << "the cover hides the paint";
    EXPECT_GT(YellowShare(uncovered, flank), 0.3f) << "the coupe's paint shows after the trip";
    EXPECT_GT(YellowShare(look, body), 0.3f) << "looking at the coupe takes its cover off";
}

TEST_F(PlayableLoopWindowTest, EachMapIsSeenFromBehindTheDrivenCar) {
    std::vector<glm::vec3> scenery;
    for (const MapShot& map : kMapShots) {
        SCOPED_TRACE(map.map);
        const PngImage shot = Picture(map.shot);
        const glm::vec3 sky = Mean(shot, kSky);
        const glm::vec3 ground = Mean(shot, kGround);
        EXPECT_GE(sky.b, sky.r) << "a sky over the horizon";
        EXPECT_GT(sky.b, 0.45f) << "a lit sky, not the clear colour";
        EXPECT_GT(glm::length(sky - ground), 0.15f) << "road or ground under the sky";
        // The tail's lamps, bumper and plate take their share of the box.
        EXPECT_GT(YellowShare(shot, kCarBody), 0.4f) << "the chosen coupe ahead of the camera";
        const glm::vec3 face = Mean(shot, kSpeedometer);
        EXPECT_LT(face.r + face.g + face.b, 1.0f) << "the dashboard's dark dial over the road";
        scenery.push_back(Mean(shot, {0, 130, 1280, 330}));
    }
    for (size_t i = 0; i < scenery.size(); ++i) {
        for (size_t j = i + 1; j < scenery.size(); ++j) {
            EXPECT_GT(glm::length(scenery[i] - scenery[j]), 0.05f)
                << kMapShots[i].map << " and " << kMapShots[j].map << " look alike";
        }
    }
}

// Full throttle for a few seconds on every map; the city run shows the dashboard against its
// picture taken standing.
TEST_F(PlayableLoopWindowTest, TheDashboardShowsTheSpeedWhileDriving) {
    ASSERT_EQ(printed.size(), std::size(kMapShots)) << "one speed per map";
    for (size_t i = 0; i < printed.size(); ++i) {
        SCOPED_TRACE(kMapShots[i].map);
        EXPECT_GT(std::atoi(printed[i].c_str()), 20) << "the car moves: " << printed[i];
    }
    EXPECT_GT(std::atoi(printed[0].c_str()), 40) << "well under way in the city";

    const PngImage standing = Picture("city-standing");
    const PngImage driving = Picture("city");
    const float moved = ChangedShare(standing, driving, kSpeedometer);
    EXPECT_GT(moved, 0.03f) << "the needle and the reading follow the speed";
    EXPECT_LT(moved, 0.3f) << "the same dial, not another picture";
}

}  // namespace
}  // namespace lurno
