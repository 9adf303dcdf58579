// Rewarded adverts for the whole game. One component per scene, with class-wide state: the
// first one to start in a run initialises the advert service and loads an advert; every later
// scene reuses it. A request remembers who asked and shows the advert only if one has finished
// loading (otherwise the press is lost). When the advert is watched to the end, the remembered
// requester's receiver in the current scene gets its reward; a closed or failed advert is
// replaced by a fresh one at once. Receivers are the components on "Canvas" and on the first
// child of "PhoneSystem" that implement AdvertRewardReceiver.
//
// The component also counts minutes played: 3 s after its scene loads and then every 60 s,
// "QuestTotalPlayedTimeCount" goes up by one, until the scene is left.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/services/AdvertService.h"

namespace lurno {

class Scene;

struct AdvertSettings {
    // The rewarded advert unit identifier.
    std::string VideoID;
};

class AdvertManager : public Component {
    LURNO_COMPONENT(AdvertManager)
public:
    static constexpr float kPlayedTimeFirstSeconds = 3.0f;
    static constexpr float kPlayedTimeSeconds = 60.0f;
    // The phone's root object, whose first child holds receivers.
    static constexpr std::string_view kPhoneSystemName = "PhoneSystem";

    AdvertSettings settings;

    static inline std::string scriptName;
    // Both for the whole run: the service was initialised, the first advert was asked for.
    static inline bool initialized = false;
    static inline bool firstRequestsDone = false;

    // Asks for an advert for `requester`; shows it only when one is loaded.
    static void ShowRewarded(std::string_view requester);
    // True when an advert has finished loading and can be shown.
    static bool IsAdvertReady();
    // Forgets the advert, the requester and the run's flags, as at the start of a new run.
    static void Reset();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSceneLoaded(Scene& scene);
    static void FindReceivers(Scene& scene);
    static void LoadFreshAdvert(const std::string& unitId);
    static void HandleUserEarnedReward();

    static inline std::unique_ptr<RewardedAdvert> rewardedAd_;
    // The advert being replaced lives on until the next one, since its own handler may be the
    // caller that replaced it.
    static inline std::unique_ptr<RewardedAdvert> retiredAd_;
    static inline std::vector<Handle<Component>> receivers_;

    Subscription sceneLoaded_;
    SequenceHandle playedTime_;
};

}  // namespace lurno
