// The phone in the real game's window, on a virtual display: photos taken with its camera are
// the camera's picture and survive a restart, the gallery follows deletions and a file removed
// by hand, and the phone's screens are drawn (the screenshots are kept for a person to look at).
// Run under run-in-xvfb.sh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <glm/vec3.hpp>

#include "engine/store/Png.h"
#include "engine/store/TempProfile.h"

namespace lurno {
namespace {

class PhoneWindowTest : public ::testing::Test {
protected:
    // Plays `script` in the real game's window on this test's data folder.
    void Play(const std::string& script) {
        const auto scriptFile = folder.Path() / "phone.lurno";
        std::ofstream(scriptFile) << script;
        const auto logFile = folder.Path() / "log.txt";
        const std::string command = std::string(LURNO_EXECUTABLE) + " --data-dir " +
                                    Data().string() + " --cloud-dir " +
                                    (folder.Path() / "cloud").string() + " --script " +
                                    scriptFile.string() + " > " + logFile.string() + " 2>&1";
        status = std::system(command.c_str());
        std::ifstream in(logFile);
        log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Passed() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    std::filesystem::path Data() const { return folder.Path() / "data"; }
    // Screenshots stay in the build folder, to be looked at.
    static std::string Shot(const std::string& name) {
        return (std::filesystem::path(LURNO_BUILD_DIR) / "phone-shots" / (name + ".png")).string();
    }

    // How many colours and how bright a picture is, on a sparse grid of its pixels.
    struct Look {
        size_t colours = 0;
        float meanBrightness = 0.0f;
    };
    static Look LookAt(const PngImage& image) {
        std::set<std::uint32_t> colours;
        double sum = 0.0;
        size_t count = 0;
        const size_t stride = static_cast<size_t>(image.channels) * 37;
        for (size_t i = 0; i + 2 < image.pixels.size(); i += stride) {
            const auto& p = image.pixels;
            colours.insert(p[i] << 16 | p[i + 1] << 8 | p[i + 2]);
            sum += (p[i] + p[i + 1] + p[i + 2]) / (3.0 * 255.0);
            ++count;
        }
        return {colours.size(), count > 0 ? static_cast<float>(sum / count) : 0.0f};
    }

    static constexpr const char* kGarage =
        "set-pref isSelectedGarage int 1\nset-pref SelectedGarageName string Garage\n"
        "set-pref StartMoney int 1\nwait-scene Garage 10\nwait 1.5\ntap Start\n"
        "tap PhoneButton\nwait 1.5\ntap OpenPhone\n";

    test::TempFolder folder;
    int status = -1;
    std::string log;
};

TEST_F(PhoneWindowTest, PhotosAreTheCamerasPictureAndTheGalleryFollowsTheFiles) {
    Play(std::string(kGarage) + "screenshot " + Shot("home") +
         "\ntap Camera\nwait 0.5\nscreenshot " + Shot("camera") +
         "\ntap TakePhoto\nwait 0.2\ntap TakePhoto\nwait 0.2\ntap TakePhoto\nwait 0.2\n"
         "expect-state photos 0,1,2\ntap CloseCamera\ntap Galery\ntap DeletePhoto1\n"
         "expect-state photos 0,2\nexpect-state photo-files 0,2\ntap CloseGalery\ntap Camera\n"
         "wait 0.2\ntap TakePhoto\nwait 0.2\nexpect-state photos 0,2,3\n"
         "expect-state photo-files 0,2,3\nexpect-pref QuestTakePhotoCount 4\n"
         "tap CloseCamera\ntap Galery\nexpect-visible PhotoButton2\nexpect-hidden PhotoButton3\n"
         "wait 0.2\nscreenshot " +
         Shot("gallery") + "\ntap PhotoButton1\nwait 0.2\nscreenshot " + Shot("photo") +
         "\ntap CloseSelectedPhoto\ntap CloseGalery\ntap Exchange\nscreenshot " + Shot("exchange") +
         "\ntap CloseExchange\ntap Games\nwait 0.5\ntap ContinueButton\n"
         "wait 1.6\ntap DuolaneRight\nwait 0.3\nscreenshot " +
         Shot("duolane") +
         "\nkey k down\nwait 0.1\nkey k up\nwait 0.3\n"
         "expect-log Took screenshot to:\nquit\n");
    ASSERT_TRUE(Passed()) << log;

    for (int n : {0, 2, 3}) {
        const PngResult photo = Png::Load(Data() / ("Photo" + std::to_string(n) + ".png"));
        ASSERT_TRUE(photo.ok()) << n << ": " << photo.error;
        EXPECT_EQ(photo.image.width, 744);
        EXPECT_EQ(photo.image.height, 880);
        EXPECT_EQ(photo.image.channels, 3);
        const Look look = LookAt(photo.image);
        EXPECT_GT(look.colours, 50u) << "photo " << n << " is (nearly) flat";
        EXPECT_GT(look.meanBrightness, 0.08f) << "photo " << n << " is black";
    }
    EXPECT_FALSE(std::filesystem::exists(Data() / "Photo1.png"));
    // "k" wrote one large screenshot of the garage's camera.
    int screenshots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Data() / "screenshots")) {
        const PngResult shot = Png::Load(entry.path());
        ASSERT_TRUE(shot.ok()) << shot.error;
        EXPECT_EQ(shot.image.width, 1920);
        EXPECT_EQ(shot.image.height, 1080);
        EXPECT_GT(LookAt(shot.image).colours, 50u);
        EXPECT_TRUE(entry.path().filename().string().starts_with("screen_1920x1080_"));
        ++screenshots;
    }
    EXPECT_EQ(screenshots, 1);
    for (const char* shot : {"home", "camera", "gallery", "exchange", "duolane"}) {
        const PngResult png = Png::Load(Shot(shot));
        ASSERT_TRUE(png.ok()) << shot << ": " << png.error;
        EXPECT_GT(LookAt(png.image).colours, 50u) << shot;
    }

    // After a restart the photos are there; an eighth is ignored.
    Play(std::string(kGarage) +
         "expect-state photos 0,2,3\ntap Galery\nexpect-visible PhotoButton2\ntap CloseGalery\n"
         "tap Camera\nwait 0.2\ntap TakePhoto\nwait 0.1\ntap TakePhoto\nwait 0.1\n"
         "tap TakePhoto\nwait 0.1\ntap TakePhoto\nwait 0.1\ntap TakePhoto\nwait 0.1\n"
         "expect-state photos 0,2,3,4,5,6,7\nexpect-state photo-files 0,2,3,4,5,6,7\n"
         "quit\n");
    ASSERT_TRUE(Passed()) << log;

    // A photo removed by hand stops the gallery at it, without a crash.
    std::filesystem::remove(Data() / "Photo3.png");
    Play(std::string(kGarage) +
         "expect-state photos 0,2,3,4,5,6,7\ntap Galery\nexpect-visible PhotoButton1\n"
         "expect-hidden PhotoButton2\nexpect-hidden PhotoButton3\n"
         "expect-log Photo3.png cannot be shown\nquit\n");
    ASSERT_TRUE(Passed()) << log;
}

}  // namespace
}  // namespace lurno
