/*
 * Chooses the first scene from the profile and loads it in the background while the games service
 * and graphics level are set up. Start settles the scene name and the hold time before it starts
 * the loading sequence, which reads both. The sequence keeps the loaded scene from opening until
 * the hold is over.
 */
#include "game/flow/DefaultScene.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/MathUtils.h"
#include "engine/core/SceneManager.h"
#include "engine/services/GamesService.h"
#include "engine/services/QualitySettings.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/GarageSelect.h"
#include "game/flow/SavingNotice.h"
#include "game/flow/TextNote.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {

std::string DefaultScene::TargetScene() {
    if (!BoolPrefs::GetBool(ProfileKeys::kIsSelectedGarage)) {
        return "Characters";
    }
    return std::string(GarageSelect::ChosenGarage("DefaultScene"));
}

float DefaultScene::ProgressPercent(float rawProgress) {
    // Loading counts as complete at 0.9, so a raw 0.45 shows as 50 and 0.9 as 100; the clamp keeps
    // a final 1.0 from showing as 111.
    return std::clamp(rawProgress / 0.9f, 0.0f, 1.0f) * 100.0f;
}

void DefaultScene::Start() {
    sceneName_ = TargetScene();
    // The boot runs again only after a cloud save was restored, which a profile that is not
    // saved refuses: this is said once a session.
    if (const std::string_view notice = SavingNotice::Text(PrefsStore::ProfileHealth());
        !notice.empty()) {
        TextNote::TextNotification(notice, SavingNotice::kSeconds);
        // The longer of the two times, so the notice is not cut short and the usual hold is never
        // reduced.
        holdSeconds_ = std::max(kHoldSeconds, SavingNotice::kSeconds);
    }
    StartSequence(LoadingSequence());
    ConfigureGamesService();
    ApplyGraphicsTier();
}

Sequence DefaultScene::LoadingSequence() {
    auto operation = SceneManager::LoadSceneAsync(sceneName_);
    if (!operation) {
        co_return;  // logged by the scene manager
    }
    // Must come before the loop: otherwise the scene could open as soon as it is loaded, without
    // the hold.
    operation->allowSceneActivation = false;
    while (!operation->isDone()) {
        const float progress = ProgressPercent(operation->progress());
        if (Text* text = percentLoaded.Get()) {
            text->text = fmt::format("{}%", math::RoundToInt(progress));
        }
        if (Slider* slider = LoadingSlider.Get()) {
            slider->SetValue(progress);
        }
        // The second condition makes the hold happen once; after activation is allowed, the loop
        // only follows the load until it is done.
        if (operation->progress() >= 0.9f && !operation->allowSceneActivation) {
            co_await Wait(holdSeconds_);
            operation->allowSceneActivation = true;
        }
        co_await NextFrame();
    }
}

void DefaultScene::ConfigureGamesService() {
    GamesServiceConfig config;
    config.enableSavedGames = true;
    config.requestEmail = true;
    config.requestServerAuthCode = true;
    config.forceRefreshToken = false;
    config.requestIdToken = true;
    GamesService& service = GamesService::Current();
    service.Initialize(config);
    service.SetDebugLogEnabled(true);
    service.Activate();
}

void DefaultScene::ApplyGraphicsTier() {
    // The player's own choice stands; a desktop that draws on a graphics processor takes the
    // finest level.
    if (PrefsStore::HasKey(ProfileKeys::kGraphicsQuality)) {
        QualitySettings::SetLevel(PrefsStore::GetInt(ProfileKeys::kGraphicsQuality), true);
        return;
    }
    // Tested before the tier, which would otherwise cap such a machine at level 2.
    if (QualitySettings::hardwareRendering()) {
        QualitySettings::SetLevel(QualitySettings::kLevelCount - 1, true);
        return;
    }
    // The tier number serves directly as the quality level, 0 to 2; a value outside that range
    // leaves the current level as it is.
    const int tier = static_cast<int>(QualitySettings::graphicsTier());
    if (tier >= 0 && tier <= 2) {
        QualitySettings::SetLevel(tier, true);
    }
}

}  // namespace lurno
