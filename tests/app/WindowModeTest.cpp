// The runner's window mode, end to end: the real executable on a virtual display, playing a
// script that takes a screenshot of the showcase. Run under run-in-xvfb.sh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/store/Png.h"
#include "engine/store/TempProfile.h"

namespace lurno {
namespace {

class WindowModeTest : public ::testing::Test {
protected:
    // Runs lurno (after `prefix`, a command that sets its environment) with `arguments` and a
    // script holding `script`; returns its exit status.
    int Run(const std::string& arguments, const std::string& script,
            const std::string& prefix = "") {
        const auto scriptFile = folder.Path() / "play.lurno";
        std::ofstream(scriptFile) << script;
        const auto logFile = folder.Path() / "log.txt";
        const std::string command = prefix + LURNO_EXECUTABLE + " " + arguments + " --data-dir " +
                                    (folder.Path() / "data").string() + " --script " +
                                    scriptFile.string() + " > " + logFile.string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(logFile);
        log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    test::TempFolder folder;
    std::string log;
};

TEST_F(WindowModeTest, TheShowcaseScreenshotIsWrittenAsA1280By720Png) {
    const auto shot = folder.Path() / "shots" / "showcase.png";
    ASSERT_EQ(Run("--showcase", "wait 0.5\nscreenshot " + shot.string() + "\nquit\n"), 0) << log;
    const PngResult png = Png::Load(shot);
    ASSERT_TRUE(png.ok()) << png.error << "\n" << log;
    EXPECT_EQ(png.image.width, 1280);
    EXPECT_EQ(png.image.height, 720);
    std::set<std::uint32_t> colours;
    for (size_t i = 0; i + 2 < png.image.pixels.size(); i += 3 * 101) {
        colours.insert(png.image.pixels[i] << 16 | png.image.pixels[i + 1] << 8 |
                       png.image.pixels[i + 2]);
    }
    EXPECT_GT(colours.size(), 200u);
}

// SDL's dummy video driver has no GL, as a machine without any display.
TEST_F(WindowModeTest, WithoutADisplayTheGameFallsBackToHeadless) {
    const auto shot = folder.Path() / "nodisplay.png";
    ASSERT_EQ(Run("--showcase", "wait 0.2\nscreenshot " + shot.string() + "\n",
                  "env SDL_VIDEODRIVER=dummy "),
              0)
        << log;
    EXPECT_NE(log.find("no window can be opened; running headless"), std::string::npos) << log;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST_F(WindowModeTest, HeadlessRunsSkipTheScreenshotAndStillPass) {
    const auto shot = folder.Path() / "headless.png";
    ASSERT_EQ(Run("--headless --showcase", "wait 0.2\nscreenshot " + shot.string() + "\n"), 0)
        << log;
    EXPECT_FALSE(std::filesystem::exists(shot));
    EXPECT_NE(log.find("skipped"), std::string::npos) << log;
}

}  // namespace
}  // namespace lurno
