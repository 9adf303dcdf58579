// The game's own screens in a real window: the executable plays through the boot into the
// driver choice and on into the garage on a virtual display, takes a screenshot of each, and
// the pictures are checked for what a player would see. Run under run-in-xvfb.sh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/store/Png.h"
#include "engine/store/TempProfile.h"

namespace lurno {
namespace {

class GameScreensWindowTest : public ::testing::Test {
protected:
    // Plays `script` in the real game's window, keeping its exit status and its log.
    void Play(const std::string& script) {
        const auto scriptFile = folder.Path() / "tour.lurno";
        std::ofstream(scriptFile) << script;
        const auto logFile = folder.Path() / "log.txt";
        const std::string command = std::string(LURNO_EXECUTABLE) + " --data-dir " +
                                    (folder.Path() / "data").string() + " --cloud-dir " +
                                    (folder.Path() / "cloud").string() + " --script " +
                                    scriptFile.string() + " > " + logFile.string() + " 2>&1";
        status = std::system(command.c_str());
        std::ifstream in(logFile);
        log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path Shot(const std::string& name) const {
        return folder.Path() / "shots" / (name + ".png");
    }

    // Loads a screenshot that must be a full 1280 x 720 picture of more than a few colours.
    static PngImage Picture(const std::filesystem::path& file) {
        const PngResult png = Png::Load(file);
        EXPECT_TRUE(png.ok()) << png.error;
        EXPECT_EQ(png.image.width, 1280);
        EXPECT_EQ(png.image.height, 720);
        std::set<std::uint32_t> colours;
        const auto& p = png.image.pixels;
        const size_t stride = static_cast<size_t>(png.image.channels) * 101;
        for (size_t i = 0; i + 2 < p.size(); i += stride) {
            colours.insert(p[i] << 16 | p[i + 1] << 8 | p[i + 2]);
        }
        EXPECT_GT(colours.size(), 20u) << file << " is (nearly) one flat colour";
        return png.image;
    }

    // The colour at (x, y) in window pixels, y counted from the top, 0..1 per channel.
    static glm::vec3 At(const PngImage& image, int x, int y) {
        if (image.width <= 0 || x >= image.width || y >= image.height) {
            return glm::vec3(-1.0f);
        }
        const size_t i = (static_cast<size_t>(y) * image.width + x) * image.channels;
        return glm::vec3(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]) / 255.0f;
    }

    // The brightest pixel of a box: some text in it shows as a near-white pixel.
    static float Brightest(const PngImage& image, int x0, int y0, int x1, int y1) {
        float best = 0.0f;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const glm::vec3 c = At(image, x, y);
                best = std::max(best, std::min({c.r, c.g, c.b}));
            }
        }
        return best;
    }

    static bool IsAccent(glm::vec3 c) {
        return c.r > 0.85f && c.g > 0.4f && c.g < 0.7f && c.b < 0.3f;
    }

    test::TempFolder folder;
    int status = -1;
    std::string log;
};

TEST_F(GameScreensWindowTest, TheWardrobeAndTheGarageAreDrawn) {
    Play("wait-scene Characters 10\nwait 1\nscreenshot " + Shot("characters").string() +
         "\ntap Tops\ntap Bottoms\ntap Hats\nwait 0.3\nscreenshot " + Shot("dressed").string() +
         "\ntap Masks\ntap Tops\ntap Gloves\nwait 0.3\nscreenshot " + Shot("masked").string() +
         "\ntap BuyButton\ntap Yes\nwait-scene Garage 5\nwait 1.5\nscreenshot " +
         Shot("garage").string() + "\nquit\n");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;

    const PngImage characters = Picture(Shot("characters"));
    const glm::vec3 backdrop = At(characters, 1200, 300);
    EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 0.8f) << "a dark studio";
    EXPECT_GT(Brightest(characters, 150, 25, 390, 75), 0.8f) << "the title is written";
    EXPECT_TRUE(IsAccent(At(characters, 965, 654))) << "the confirm button in the accent colour";
    EXPECT_GT(Brightest(characters, 740, 150, 820, 250), 0.5f) << "the man stands lit";
    // Each outfit changes how the man looks, and only where he stands.
    const PngImage dressed = Picture(Shot("dressed"));
    const PngImage masked = Picture(Shot("masked"));
    const auto changed = [](const PngImage& a, const PngImage& b, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; y += 2) {
            for (int x = x0; x < x1; x += 2) {
                count += glm::length(At(a, x, y) - At(b, x, y)) > 0.1f ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(changed(characters, dressed, 680, 80, 880, 620), 300);
    EXPECT_GT(changed(dressed, masked, 680, 80, 880, 620), 300);
    EXPECT_EQ(changed(characters, dressed, 1000, 100, 1270, 560), 0) << "the studio stays";

    const PngImage garage = Picture(Shot("garage"));
    EXPECT_TRUE(IsAccent(At(garage, 1000, 158))) << "the free-gold offer";
    EXPECT_TRUE(IsAccent(At(garage, 745, 560))) << "the title menu's Start button";
    const glm::vec3 sky = At(garage, 640, 180);
    const glm::vec3 floor = At(garage, 640, 700);
    EXPECT_GT(glm::length(floor - sky), 0.05f) << "a lit floor under the sky, not a clear colour";
}

// While an advert plays, the window shows the advert's dark screen with its card in the middle,
// and nothing of the garage; its close button, tapped where it is drawn, ends it.
TEST_F(GameScreensWindowTest, AnAdvertCoversTheWindowWhileItPlays) {
    Play(
        "set-pref isSelectedGarage int 1\nset-pref SelectedGarageName string Garage\n"
        "wait-scene Garage 10\nwait 2\ntap RewardVideoOpen\ntap WatchVideo\n"
        "wait-visible AdvertOverlay 1\nwait 1\nscreenshot " +
        Shot("advert").string() +
        "\ntap AdvertCloseButton\nwait 0.2\nexpect-hidden AdvertOverlay\nquit\n");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;

    const PngResult png = Png::Load(Shot("advert"));
    ASSERT_TRUE(png.ok()) << png.error;
    const PngImage& advert = png.image;
    ASSERT_EQ(advert.width, 1280);
    ASSERT_EQ(advert.height, 720);
    const glm::vec3 overlay = At(advert, 4, 4);
    EXPECT_LT(overlay.r + overlay.g + overlay.b, 0.3f) << "the advert's screen is dark";
    int same = 0;
    int samples = 0;
    for (int y = 0; y < advert.height; y += 7) {
        for (int x = 0; x < advert.width; x += 7) {
            ++samples;
            same += glm::length(At(advert, x, y) - overlay) < 0.02f ? 1 : 0;
        }
    }
    EXPECT_GT(same, samples * 7 / 10) << "the advert's colour covers most of the window";
    const glm::vec3 card = At(advert, 400, 490);
    EXPECT_GT(glm::length(card - overlay), 0.03f) << "a card in the middle";
    EXPECT_GT(Brightest(advert, 440, 210, 840, 270), 0.8f) << "the title is written";
    bool countdown = false;
    for (int y = 260; y < 360 && !countdown; ++y) {
        for (int x = 590; x < 690 && !countdown; ++x) {
            countdown = IsAccent(At(advert, x, y));
        }
    }
    EXPECT_TRUE(countdown) << "the seconds left in the accent colour";
}

}  // namespace
}  // namespace lurno
