// The phone's camera and gallery: photos are the phone camera's picture, saved as PNG files
// "Photo" + n + ".png" in the data folder, their numbers listed in the profile (PhotoNumbers).
#include <filesystem>
#include <span>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture2D.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Png.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Image.h"
#include "game/flow/SoundEffects.h"
#include "game/phone/Phone.h"
#include "game/phone/PhotoNumbers.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {

std::string Phone::PhotoFileName(int32_t number) {
    return "Photo" + std::to_string(number) + ".png";
}

void Phone::TakePhoto() {
    if (static_cast<int>(photoNumbers.size()) >= kMaxPhotos) {
        return;
    }
    LURNO_FAIL_IF(!cameraTexture, "Phone: no camera texture to take a photo from");
    const int32_t number = photoNumbers.empty() ? 0 : photoNumbers.back() + 1;
    // The number is only listed once its file is on disk, so a failed photo leaves no entry
    // pointing at nothing.
    Texture2D picture(cameraTexture->width(), cameraTexture->height(), false);
    if (!Renderer::Current().ReadPixels(*cameraTexture, picture)) {
        Log::Warning("Phone: the camera's picture cannot be read; no photo taken");
        return;
    }
    const std::vector<std::uint8_t> png = Png::Encode(picture.ToImage(false));
    const std::filesystem::path file = DataFolder::Root() / PhotoFileName(number);
    if (png.empty() || !DataFolder::Ensure() ||
        !AtomicFile::Write(file, std::as_bytes(std::span(png)))) {
        Log::Warning("Phone: photo {} could not be saved", number);
        return;
    }
    photoNumbers.push_back(number);
    PhotoNumbers::Store(photoNumbers);
    PrefsStore::SetInt(ProfileKeys::kQuestTakePhotoCount,
                       PrefsStore::GetInt(ProfileKeys::kQuestTakePhotoCount) + 1);
    photos.emplace_back();
    SoundEffects::PlaySound("CameraCapture");
    Log::Info("Phone: took photo {}", number);
    RefreshGallery();
}

void Phone::RefreshGallery() {
    for (const Handle<Image>& thumbnail : photoButtons) {
        if (Image* image = thumbnail.Get()) {
            image->gameObject().SetActive(false);
        }
    }
    if (photoNumbers.empty()) {
        if (Image* last = lastPhoto.Get()) {
            last->gameObject().SetActive(false);
        }
        return;
    }
    if (Image* last = lastPhoto.Get()) {
        last->gameObject().SetActive(true);
    }
    photos.resize(photoNumbers.size());
    for (size_t i = 0; i < photoNumbers.size(); ++i) {
        Image* thumbnail = i < photoButtons.size() ? photoButtons[i].Get() : nullptr;
        if (thumbnail != nullptr) {
            thumbnail->gameObject().SetActive(true);
        }
        const std::string name = "Photo" + std::to_string(photoNumbers[i]);
        const PngResult loaded = Png::Load(DataFolder::Root() / PhotoFileName(photoNumbers[i]));
        if (!loaded.ok()) {
            Log::Warning("Phone: {} cannot be shown ({}); the gallery stops there",
                         PhotoFileName(photoNumbers[i]), loaded.error);
            if (thumbnail != nullptr) {
                thumbnail->gameObject().SetActive(false);
            }
            return;
        }
        SpriteLibrary::Register(name, Texture2D::FromImage(loaded.image, false));
        photos[i] = name;
        if (thumbnail != nullptr) {
            thumbnail->sprite = name;
        }
    }
    if (Image* last = lastPhoto.Get()) {
        last->sprite = photos.back();
    }
}

void Phone::ShowSelectedPhoto(int index) {
    if (index < 0 || index >= static_cast<int>(photos.size())) {
        return;
    }
    if (Image* selected = selectedPhoto.Get()) {
        selected->sprite = photos[static_cast<size_t>(index)];
    }
    SetPanel(kSelectedPhoto, true);
}

void Phone::LastPhotoFunction() {
    if (photos.empty()) {
        return;
    }
    SetPanel(kCamera, false);
    SetPanel(kPhotoCamera, false);
    SetPanel(kGallery, true);
    if (Image* selected = selectedPhoto.Get()) {
        selected->sprite = photos.back();
    }
    SetPanel(kSelectedPhoto, true);
}

void Phone::CloseSelectedPhoto() {
    SetPanel(kSelectedPhoto, false);
}

void Phone::DeletePhoto(int index) {
    if (index < 0 || index >= static_cast<int>(photoNumbers.size())) {
        return;
    }
    const int32_t number = photoNumbers[static_cast<size_t>(index)];
    photoNumbers.erase(photoNumbers.begin() + index);
    if (static_cast<size_t>(index) < photos.size()) {
        photos.erase(photos.begin() + index);
    }
    PhotoNumbers::Store(photoNumbers);
    std::error_code error;
    std::filesystem::remove(DataFolder::Root() / PhotoFileName(number), error);
    if (error) {
        Log::Warning("Phone: {} could not be removed: {}", PhotoFileName(number), error.message());
    }
    RefreshGallery();
}

}  // namespace lurno
