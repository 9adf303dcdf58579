/*
 * Keeps one rewarded advert at hand across scenes and pays the component that asked for it. Start
 * loads the first advert; from then on the handlers set in LoadFreshAdvert call it again when an
 * advert closes or fails. OnSceneLoaded rebuilds the receiver list for the new scene, and
 * HandleUserEarnedReward searches that list for the name stored by ShowRewarded, so a receiver
 * must be listed before its reward arrives.
 */
#include "game/adverts/AdvertManager.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AdvertService.h"
#include "game/adverts/AdvertRewardReceiver.h"
#include "game/flow/SceneCanvas.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/Wallet.h"

namespace lurno {
namespace {

// Looks at the object's own components, not at its children's; an object that was not found adds
// nothing.
void AddReceivers(const GameObject* object, std::vector<Handle<Component>>& out) {
    if (object == nullptr) {
        return;
    }
    for (const auto& component : object->components()) {
        if (dynamic_cast<AdvertRewardReceiver*>(component.get()) != nullptr) {
            out.emplace_back(component.get());
        }
    }
}

}  // namespace

void AdvertManager::Start() {
    if (firstRequestsDone) {
        return;
    }
    // The flag is static, so a later scene's component stops above and its VideoID is not read;
    // reloads keep the identifier captured here.
    firstRequestsDone = true;
    initialized = true;
    AdvertService::Current().Initialize([unitId = settings.VideoID] { LoadFreshAdvert(unitId); });
}

void AdvertManager::OnEnable() {
    sceneLoaded_ =
        SceneManager::sceneLoaded.Subscribe([this](Scene& scene) { OnSceneLoaded(scene); });
}

void AdvertManager::OnDisable() {
    sceneLoaded_.Cancel();
}

void AdvertManager::OnSceneLoaded(Scene& scene) {
    // Only the component of the scene that just loaded takes it over.
    if (&scene != gameObject().scene()) {
        return;
    }
    FindReceivers(scene);
    // Ends an earlier count of this component first, so that minutes are not counted twice.
    StopSequence(playedTime_);
    playedTime_ = InvokeRepeating([] { Wallet::Add(ProfileKeys::kQuestTotalPlayedTimeCount, 1); },
                                  kPlayedTimeFirstSeconds, kPlayedTimeSeconds);
}

void AdvertManager::FindReceivers(Scene& scene) {
    receivers_.clear();
    AddReceivers(scene.Find(SceneCanvas::kName), receivers_);
    const GameObject* phoneSystem = scene.Find(kPhoneSystemName);
    if (phoneSystem != nullptr && phoneSystem->childCount() > 0) {
        AddReceivers(phoneSystem->GetChild(0), receivers_);
    }
}

void AdvertManager::LoadFreshAdvert(const std::string& unitId) {
    // unitId may refer to the string captured by the old advert's running handler, so that advert
    // must outlive this call.
    retiredAd_ = std::move(rewardedAd_);
    rewardedAd_ = AdvertService::Current().CreateRewarded(unitId);
    LURNO_FAIL_IF(!rewardedAd_, "AdvertManager: the advert service made no advert for \"{}\"",
                  unitId);
    rewardedAd_->onEarnedReward = [] { HandleUserEarnedReward(); };
    rewardedAd_->onClosed = [unitId] { LoadFreshAdvert(unitId); };
    rewardedAd_->onFailedToLoad = [unitId](std::string_view error) {
        Log::Info("AdvertManager: advert failed to load: {}", error);
        LoadFreshAdvert(unitId);
    };
    rewardedAd_->Load();
}

bool AdvertManager::IsAdvertReady() {
    return rewardedAd_ && rewardedAd_->isLoaded();
}

void AdvertManager::ShowRewarded(std::string_view requester) {
    scriptName = std::string(requester);
    if (!IsAdvertReady()) {
        Log::Info("AdvertManager: no advert ready for {}", requester);
        return;
    }
    rewardedAd_->Show();
}

void AdvertManager::HandleUserEarnedReward() {
    for (const Handle<Component>& handle : receivers_) {
        // The handle is resolved anew because the receiver may have gone since the scene loaded; a
        // null pointer casts to null and is passed over.
        auto* receiver = dynamic_cast<AdvertRewardReceiver*>(handle.Get());
        if (receiver != nullptr && receiver->RequesterName() == scriptName) {
            receiver->EarnedReward();
            break;
        }
    }
    Log::Info("HandleUserEarnedReward event received");
}

void AdvertManager::Reset() {
    rewardedAd_.reset();
    retiredAd_.reset();
    receivers_.clear();
    scriptName.clear();
    initialized = false;
    firstRequestsDone = false;
}

}  // namespace lurno
