/*
 * Spreads a screenshot over two LateUpdate calls: the first gives the camera a fresh target, the
 * second reads that target back, returns the camera's own and writes the file. A set shot_ means
 * that the second half is due. A takeHiResShot raised meanwhile waits for the call after it.
 */
#include "game/phone/HiResScreenShots.h"

#include <filesystem>
#include <span>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Png.h"
#include "game/phone/PhoneFormat.h"

namespace lurno {

std::string HiResScreenShots::ScreenShotName(int width, int height, const std::tm& local) {
    // std::tm counts years from 1900 and months from 0, so 125 and 2 become 2025-03.
    return fmt::format("screen_{}x{}_{:04}-{:02}-{:02}_{:02}-{:02}-{:02}.png", width, height,
                       local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec);
}

void HiResScreenShots::LateUpdate() {
    Camera* camera = gameObject().GetComponent<Camera>();
    if (camera == nullptr) {
        return;
    }
    if (shot_) {
        // The frame after the request drew into the shot's target.
        Texture2D picture(shot_->width(), shot_->height(), false);
        const bool read = Renderer::Current().ReadPixels(*shot_, picture);
        // Put back before the result of the read is looked at, so that a failed read also leaves
        // the camera on its own target.
        camera->targetTexture = normalTarget_;
        // Emptying shot_ before the returns below lets the next request start.
        const RenderTextureRef shot = std::move(shot_);
        shot_.reset();
        normalTarget_.reset();
        if (!read) {
            Log::Warning("HiResScreenShots: the camera's picture cannot be read");
            return;
        }
        // Made here, so that the first press of "k" on a fresh data folder is not lost.
        std::error_code error;
        std::filesystem::create_directories(DataFolder::Root() / kFolder, error);
        // Named after the target's size, since resWidth and resHeight may have changed since the
        // request.
        const std::filesystem::path file =
            DataFolder::Root() / kFolder /
            ScreenShotName(shot->width(), shot->height(), PhoneFormat::LocalNow());
        const std::vector<std::uint8_t> png = Png::Encode(picture.ToImage(false));
        if (!png.empty() && AtomicFile::Write(file, std::as_bytes(std::span(png)))) {
            Log::Info("Took screenshot to: {}", file.string());
        }
        return;
    }
    if (takeHiResShot || Input::GetKeyDown(kKey)) {
        takeHiResShot = false;
        normalTarget_ = camera->targetTexture;
        shot_ = std::make_shared<RenderTexture>(resWidth, resHeight);
        camera->targetTexture = shot_;
    }
}

}  // namespace lurno
