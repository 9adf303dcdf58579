// A parking mission in a real window: one run of the executable on a virtual display drives into
// the City's parking zone (the offer panel), starts course 1 (caught half built from the fixed
// camera, then complete from the driving camera) and steers into a prop (the crash menu). The
// pictures stay in LURNO_SHOTS_DIR for people to look at, and are checked here for being real
// pictures, the course growing between the two. Run under run-in-xvfb.sh.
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
         "wait-scene City 20\nwait 1.5\nwalk-to-vehicle car 30\nenter-vehicle 30\nwait 1\n"
         "press Gas\nwait 5\nrelease Gas\npress Brake\nwait 1.6\nrelease Brake\nwait 1.5\n"
         "expect-visible joinPark_Panel\n"
      << "screenshot " << Shot("parking-offer") << "\ntap ParkStart\nwait 0.3\n"
      << "screenshot " << Shot("parking-building") << "\nwait 5\nexpect-state parking true\n"
      << "screenshot " << Shot("parking-course") << "\n"
      << "axis DriveHorizontal 1\npress Gas\nwait 4\nrelease Gas\naxis DriveHorizontal 0\n"
         "expect-state crashed true\n"
      << "screenshot " << Shot("parking-crash") << "\nquit\n";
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

class ParkingWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::filesystem::remove_all(kShots);
        folder = std::make_unique<test::TempFolder>();
        const auto scriptFile = folder->Path() / "parking.lurno";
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

TEST_F(ParkingWindowTest, TheOfferTheBuildTheCourseAndTheCrashMenuAreRealPictures) {
    for (const char* stem :
         {"parking-offer", "parking-building", "parking-course", "parking-crash"}) {
        Picture(stem);
    }
}

TEST_F(ParkingWindowTest, TheCourseGrowsAndTheViewChangesFromTheFixedCameraToTheCar) {
    const PngImage building = Picture("parking-building");
    const PngImage course = Picture("parking-course");
    EXPECT_GT(ChangedShare(building, course), 0.05f);
    const PngImage crash = Picture("parking-crash");
    EXPECT_GT(ChangedShare(course, crash), 0.01f) << "the crash menu covers the view";
}

}  // namespace
}  // namespace lurno
