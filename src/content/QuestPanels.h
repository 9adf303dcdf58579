// The quest list of the phone: which counters are quests, their three goals and gold rewards,
// and the sentence each panel shows, with the panels and the bell built from them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/Handle.h"

namespace lurno {

class GameObject;
class Scene;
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

    // "PhoneSystem" / "Phone" with the bell ("NotificationBell", "NotificationBell2" and their
    // numbers), the "QuestsButton" that opens the hidden "QuestApp" and, inside it,
    // "Achievements": one panel per quest, named after its counter, with parts named counter +
    // "Claim", "Reward", "Sentence", "Progress", "Slider" and "Star0".."Star2".
    // `goldText` is the scene's gold balance, redrawn after claims in the garages.
    static void AddPhone(Scene& scene, Handle<Text> goldText);
};

}  // namespace lurno
