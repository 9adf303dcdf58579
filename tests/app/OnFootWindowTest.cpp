// The on-foot avatar in a real window: one run of the executable on a virtual display lands in
// the City beside the car, walks up to it, gets in and out again, with a screenshot at each
// step. The pictures stay in LURNO_SHOTS_DIR for people to look at, and are checked here for
// being real pictures that change as the avatar moves and the door swings. Run under
// run-in-xvfb.sh.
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

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/store/Png.h"
#include "engine/store/TempProfile.h"

namespace lurno {
namespace {

const std::filesystem::path kShots = LURNO_SHOTS_DIR;

std::string Shot(const std::string& stem) {
    return (kShots / (stem + ".png")).string();
}

std::string Script() {
    std::ostringstream s;
    s << "set-pref isSelectedGarage int 1\nset-pref isEverEnterCarinGarage int 1\n"
         "set-pref SelectedGarageName string Garage\nset-pref OneTimeShowinFirstPlay int 1\n"
         "wait-scene Garage 20\nwait 1\ntap NewGame\ntap Yes\nwait 0.5\ntap City\n"
         "wait-scene City 20\nwait 1.5\n"
      << "screenshot " << Shot("onfoot-arrive")
      << "\n"
      // Walking up to the car on the stick's axis, the camera behind him.
      << "axis Vertical 1\nwait 0.8\nscreenshot " << Shot("onfoot-walking")
      << "\naxis Vertical 0\nwalk-to-vehicle car 30\n"
      // The button walks him to the door and plays the entry: caught with the door open.
      << "tap EnterExitFree\nwait 1.6\nscreenshot " << Shot("onfoot-entry-reach")
      << "\nwait 0.6\nscreenshot " << Shot("onfoot-entry-door-open") << "\nwait 0.8\nscreenshot "
      << Shot("onfoot-entry-sliding") << "\nwait-visible Gas 20\nwait 1\nscreenshot "
      << Shot("onfoot-seated") << "\nexpect-state in-vehicle true\n"
      << "tap EnterExitCar\nwait 0.9\nscreenshot " << Shot("onfoot-exit-door-open")
      << "\nwait 2.5\nscreenshot " << Shot("onfoot-exit-done")
      << "\nexpect-state in-vehicle false\n"
      << "quit\n";
    return s.str();
}

glm::vec3 At(const PngImage& image, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * image.width + x) * image.channels;
    return glm::vec3(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]) / 255.0f;
}

// The share of the pixels, every fourth one each way, that differ clearly between two pictures.
float ChangedShare(const PngImage& a, const PngImage& b) {
    int changed = 0;
    int n = 0;
    for (int y = 0; y < a.height; y += 4) {
        for (int x = 0; x < a.width; x += 4) {
            changed += glm::length(At(a, x, y) - At(b, x, y)) > 0.15f ? 1 : 0;
            ++n;
        }
    }
    return n > 0 ? static_cast<float>(changed) / n : 0.0f;
}

class OnFootWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::filesystem::remove_all(kShots);
        folder = std::make_unique<test::TempFolder>();
        const auto scriptFile = folder->Path() / "onfoot.lurno";
        std::ofstream(scriptFile) << Script();
        const auto logFile = folder->Path() / "log.txt";
        const std::string command = std::string(LURNO_EXECUTABLE) + " --fps 30 --data-dir " +
                                    (folder->Path() / "data").string() + " --cloud-dir " +
                                    (folder->Path() / "cloud").string() + " --script " +
                                    scriptFile.string() + " > /dev/null 2> " + logFile.string();
        status = std::system(command.c_str());
        std::ifstream logIn(logFile);
        log.assign(std::istreambuf_iterator<char>(logIn), std::istreambuf_iterator<char>());
    }
    static void TearDownTestSuite() { folder.reset(); }

    void SetUp() override { ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log; }

    // A full 1280 x 720 picture of more than a few colours.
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
};

TEST_F(OnFootWindowTest, EveryStepFromArrivingOnFootToGettingOutIsARealPicture) {
    for (const char* stem :
         {"onfoot-arrive", "onfoot-walking", "onfoot-entry-reach", "onfoot-entry-door-open",
          "onfoot-entry-sliding", "onfoot-seated", "onfoot-exit-door-open", "onfoot-exit-done"}) {
        Picture(stem);
    }
}

TEST_F(OnFootWindowTest, TheViewMovesWithTheWalkAndTheDoorSwingsDuringTheEntry) {
    const PngImage arrive = Picture("onfoot-arrive");
    const PngImage walking = Picture("onfoot-walking");
    EXPECT_GT(ChangedShare(arrive, walking), 0.05f) << "walking changes the view";
    const PngImage open = Picture("onfoot-entry-door-open");
    const PngImage seated = Picture("onfoot-seated");
    EXPECT_GT(ChangedShare(open, seated), 0.01f) << "the open door and the figure are gone";
}

}  // namespace
}  // namespace lurno
