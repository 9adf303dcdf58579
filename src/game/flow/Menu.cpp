#include "game/flow/Menu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/GamesService.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/PanelAnimator.h"
#include "game/flow/SoundEffects.h"
#include "game/profile/AnalyticsEvents.h"
#include "game/profile/BalanceFormat.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/LevelRewards.h"
#include "game/profile/Progression.h"
#include "game/profile/StarSystem.h"

namespace lurno {
namespace {

const glm::vec4 kReachedColor{0.0f, 1.0f, 0.0f, 1.0f};

}  // namespace

void Menu::Start() {
    Time::SetTimeScale(1.0f);
    RefreshStarTexts();
    InvokeRepeating([this] { LevelRefresh(); }, 0.0f, kLevelRefreshSeconds);
    InvokeRepeating([this] { BalanceRefresh(); }, kBalanceFirstSeconds, kBalanceRefreshSeconds);
    ReportScore();
}

void Menu::LevelRefresh() {
    if (!BoolPrefs::GetBool("LevelStart1")) {
        PrefsStore::SetInt("Level", 1);
        BoolPrefs::SetBool("LevelStart1", true);
    }
    const int32_t level = PrefsStore::GetInt("Level");
    PrefsStore::SetInt("QuestLevelUpCount", level);
    if (levelCount_Text) {
        levelCount_Text->text = "LEVEL " + std::to_string(level);
    }
    if (totalExp_Text) {
        totalExp_Text->text = std::to_string(PrefsStore::GetInt("TotalExp")) + " Exp";
    }
    if (expSlider) {
        expSlider->maxValue = static_cast<float>(Progression::LevelSpan(level));
        expSlider->SetValue(static_cast<float>(PrefsStore::GetInt("LevelExp")));
    }
    AnalyticsEvents::SetEvent("SetLevel", "Level-" + std::to_string(level));
    const LevelRewards::Result rewards = LevelRewards::Refresh(level);
    if (rewards.granted) {
        BalanceRefresh();
    }
    for (int row = 0;
         row < rewards.reachedRows && row < static_cast<int>(levelRewards_Texts.size()); ++row) {
        if (Text* text = levelRewards_Texts[row].Get()) {
            text->color = kReachedColor;
        }
    }
}

void Menu::BalanceRefresh() {
    if (MoneyText) {
        MoneyText->text = BalanceFormat::Format(PrefsStore::GetInt("Money"));
    }
    if (PMoneyText) {
        PMoneyText->text = BalanceFormat::Format(PrefsStore::GetInt("PMoney"));
    }
}

void Menu::RefreshStarTexts() {
    for (const Handle<Text>& handle : mapStarTexts) {
        Text* text = handle.Get();
        GameObject* parent = text != nullptr ? text->gameObject().parent() : nullptr;
        GameObject* mapButton = parent != nullptr ? parent->parent() : nullptr;
        if (mapButton == nullptr) {
            Log::Warning("Menu: a map star text is not two levels below a map button");
            continue;
        }
        text->text = StarSystem::CountLabel(mapButton->name());
    }
}

void Menu::LevelRewardPanel() {
    SoundEffects::PlaySound("Click");
    GameObject* button = levelRewardOpenClose_Button.Get();
    PanelAnimator* animator = nullptr;
    if (button != nullptr && button->parent() != nullptr) {
        animator = button->parent()->GetComponent<PanelAnimator>();
    }
    if (animator == nullptr) {
        Log::Warning("Menu: the level reward button has no panel animator above it");
        return;
    }
    if (animator->IsInState(kRewardPanelOpenState)) {
        animator->SetBool("isOpenClose", false);
        TurnArrow(0.0f);
        return;
    }
    animator->SetBool("isOpenClose", true);
    TurnArrow(180.0f);
    if (!rewardPanelClosePending_) {
        rewardPanelClosePending_ = true;
        Invoke(
            [this, panel = Handle<PanelAnimator>(animator)] {
                if (panel) {
                    panel->SetBool("isOpenClose", false);
                }
                TurnArrow(0.0f);
                rewardPanelClosePending_ = false;
            },
            kRewardPanelCloseSeconds);
    }
}

void Menu::TurnArrow(float degrees) {
    GameObject* button = levelRewardOpenClose_Button.Get();
    if (button != nullptr && button->childCount() > 0) {
        button->GetChild(0)->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    }
}

void Menu::ReportScore() {
    GamesService::Current().ReportScore(leaderboardId, PrefsStore::GetInt("TotalExp"), [](bool ok) {
        if (ok) {
            Log::Info("Update Score Success");
        } else {
            Log::Info("Update Score Fail");
        }
    });
}

}  // namespace lurno
