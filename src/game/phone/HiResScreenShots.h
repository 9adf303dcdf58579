// Screenshots of a camera at a size of their own (1920 x 1080 unless the scene says otherwise),
// for the developers: the key "k" or `takeHiResShot` asks for one. The camera draws one frame
// into a target of that size, the picture is read back and written as
// "screenshots/screen_<w>x<h>_<yyyy-MM-dd_HH-mm-ss>.png" in the data folder (the folder is made
// when missing). A picture that cannot be read or written is logged and dropped.
#pragma once

#include <ctime>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/RenderTexture.h"

namespace lurno {

class Camera;

class HiResScreenShots : public Component {
    LURNO_COMPONENT(HiResScreenShots)
public:
    static constexpr std::string_view kKey = "k";
    static constexpr std::string_view kFolder = "screenshots";

    int resWidth = 1920;
    int resHeight = 1080;
    bool takeHiResShot = false;

    void TakeHiResShot() { takeHiResShot = true; }
    // "screen_1920x1080_2025-03-03_14-05-09.png".
    static std::string ScreenShotName(int width, int height, const std::tm& local);

protected:
    void LateUpdate() override;

private:
    // The target the camera is drawing into for the shot, read on the next frame.
    RenderTextureRef shot_;
    RenderTextureRef normalTarget_;
};

}  // namespace lurno
