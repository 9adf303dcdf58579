// The statistics pop-up: the run's best score, total score, time played ("hh:mm:ss") and number
// of games, and a button that clears them.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class Text;

class StatsUI : public Component {
    LURNO_COMPONENT(StatsUI)
public:
    Handle<Text> highScoreText;
    Handle<Text> totalScoreText;
    Handle<Text> timeSpentText;
    Handle<Text> numberOfGamesText;

    void Refresh();
    void ClearStats();
    // Whole seconds as "hh:mm:ss" (hours keep counting past 99).
    static std::string FormatTime(float seconds);

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace lurno
