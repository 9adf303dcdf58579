// The quest list of the phone: which counters are quests, their three goals and gold rewards,
// and the sentence each panel shows, with the panels and the bell built from them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "engine/core/Handle.h"

namespace lurno {

class GameObject;
class PhoneNotification;
class Text;

struct QuestDefinition {
    std::string_view counter;
    std::array<int32_t, 3> goals;
    std::array<int32_t, 3> rewards;
    std::string_view sentence;  // "(0)" stands for the goal shown
};

class QuestPanels {
public:
    static std::span<const QuestDefinition> Quests();

    // The phone's quest app under `parent`: the hidden full-screen panel "Achievements" with its
    // title, its close button `closeName` (calling `onClose`) and the list "QuestList": one panel
    // per quest, named after its counter, with parts named counter + "Claim", "Reward",
    // "Sentence", "Progress", "Slider" and "Star0".."Star2". The bell counts on two badges,
    // "NotificationBell" on `bellHolder` and "NotificationBell2" on the title. `goldText` is the
    // scene's gold balance, redrawn after claims in the garages.
    static GameObject& AddQuestApp(GameObject& parent, PhoneNotification& bell,
                                   GameObject& bellHolder, Handle<Text> goldText,
                                   std::string_view closeName, std::function<void()> onClose);
};

}  // namespace lurno
