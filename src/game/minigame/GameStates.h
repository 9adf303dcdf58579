// Duolane's three states, each a component under the game manager.
#pragma once

#include "engine/core/Component.h"

namespace lurno {

class StateBase : public Component {
public:
    virtual void OnActivate() = 0;
    virtual void OnDeactivate() {}
    virtual void OnUpdate() {}
};

// The main menu: nothing falls, the score is reset.
class MenuState : public StateBase {
    LURNO_COMPONENT(MenuState)
public:
    void OnActivate() override;
};

// A game: shapes fall from both halves; the time played counts for the statistics.
class GamePlayState : public StateBase {
    LURNO_COMPONENT(GamePlayState)
public:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    double startTime_ = 0.0;
};

// A missed circle or a hit square: the pop-up shows the score and the shapes are cleared.
class GameOverState : public StateBase {
    LURNO_COMPONENT(GameOverState)
public:
    void OnActivate() override;
};

}  // namespace lurno
