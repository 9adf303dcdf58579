// Plays interface animations on one element: named states, each a clip of curves for the
// element's alpha (its CanvasGroup, else its Graphic's colour), uniform scale (its Transform,
// x and y) and position (its RectTransform's anchoredPosition). Curves a clip leaves empty do
// not touch that property.
//
// Transitions switch states from boolean parameters: when `parameter` equals `value` and the
// animator is in `from` (or any state, with `from` empty), it enters `to` and plays it from the
// start. A menu panel is typically "Closed" -> "Open" on isOpen = true and "Open" -> "Close" on
// isOpen = false. Play() enters a state directly.
//
// Runs in unscaled time by default, so menus still animate while the game is paused.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiCurve.h"

namespace lurno {

struct UiAnimationClip {
    UiCurve alpha;
    UiCurve scale;
    UiCurve positionX;
    UiCurve positionY;
    bool loop = false;

    // The longest curve.
    float duration() const;
};

struct UiAnimatorState {
    std::string name;
    UiAnimationClip clip;
};

struct UiAnimatorTransition {
    std::string from;  // empty: from any other state
    std::string to;
    std::string parameter;
    bool value = true;
};

class UiAnimator : public Component {
    LURNO_COMPONENT(UiAnimator)
    std::vector<UiAnimatorState> states;
    std::vector<UiAnimatorTransition> transitions;
    // Entered when the animator first runs; the first state when empty.
    std::string defaultState;
    bool useUnscaledTime = true;

    // Parameters are created on first use; an unknown one reads false.
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    // Enters `state` from its start. An unknown state logs and changes nothing.
    void Play(std::string_view state);

    // Empty before the first state is entered.
    const std::string& currentState() const { return current_; }
    // Seconds into the current state's clip (wrapped for looping clips).
    float stateTime() const { return time_; }
    // True until a non-looping clip has reached its end.
    bool isPlaying() const;
    // Advances by `seconds` and applies the current values; Update calls it with the frame's
    // time.
    void Advance(float seconds);

protected:
    void Start() override;
    void Update() override;

private:
    const UiAnimatorState* Find(std::string_view name) const;
    void Enter(const UiAnimatorState& state);
    void TakeTransitions();
    void Apply() const;

    std::vector<std::pair<std::string, bool>> parameters_;
    std::string current_;
    float time_ = 0.0f;
};

}  // namespace lurno
