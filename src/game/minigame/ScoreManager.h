// The current game's score and the best the statistics hold, shown on the in-game score text.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class Text;

class ScoreManager : public Component {
    LURNO_COMPONENT(ScoreManager)
public:
    Handle<Text> scoreText;
    int32_t currentScore = 0;
    int32_t highScore = 0;

    void ResetScore();
    // A circle caught: the score, the run's total and the quest "QuestMiniGameTotalScoreCount".
    void AddPoint();
};

}  // namespace lurno
