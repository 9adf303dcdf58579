/*
 * Runs a small state machine that keeps its current state by name and looks it up on each use.
 * Start, when no state has been entered yet, sorts the curve keys and enters the opening one.
 * After that SetBool may switch states, and Update advances the time and writes the clip's values
 * to the object. Every switch goes through Enter, which restarts the clip and shows its first
 * values at once.
 */
#include "engine/ui/UiAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace lurno {

float UiAnimationClip::duration() const {
    // Shorter curves hold their last value until the longest ends: alpha of 0.2 s beside scale of
    // 0.5 s makes a clip of 0.5 s.
    return std::max(
        {alpha.duration(), scale.duration(), positionX.duration(), positionY.duration()});
}

void UiAnimator::SetBool(std::string_view parameter, bool value) {
    for (auto& [name, current] : parameters_) {
        if (name == parameter) {
            current = value;
            // Checked even when the value is the one already held, so repeating a SetBool after
            // Play can still move the animator on.
            TakeTransitions();
            return;
        }
    }
    parameters_.emplace_back(std::string(parameter), value);
    TakeTransitions();
}

bool UiAnimator::GetBool(std::string_view parameter) const {
    for (const auto& [name, value] : parameters_) {
        if (name == parameter) {
            return value;
        }
    }
    return false;
}

const UiAnimatorState* UiAnimator::Find(std::string_view name) const {
    for (const UiAnimatorState& state : states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

void UiAnimator::Play(std::string_view state) {
    const UiAnimatorState* found = Find(state);
    if (found == nullptr) {
        Log::Error("UiAnimator: \"{}\" has no state \"{}\"", gameObject().name(), state);
        return;
    }
    Enter(*found);
}

void UiAnimator::Enter(const UiAnimatorState& state) {
    current_ = state.name;
    time_ = 0.0f;
    Apply();
}

bool UiAnimator::isPlaying() const {
    const UiAnimatorState* state = Find(current_);
    // Advance caps a non-looping time at the duration, so this turns false exactly at the end. A
    // looping clip counts as playing for as long as it is current.
    return state != nullptr && (state->clip.loop || time_ < state->clip.duration());
}

void UiAnimator::TakeTransitions() {
    if (current_.empty()) {
        return;  // the default state is entered first, in Start
    }
    // One transition per change, so two transitions that point at each other cannot loop.
    for (const UiAnimatorTransition& transition : transitions) {
        // Skipping the current state keeps a transition with an empty `from` from restarting its
        // own target on each SetBool. An unset parameter reads false, so a transition waiting for
        // false can match before anything is set.
        if (transition.to == current_ || GetBool(transition.parameter) != transition.value) {
            continue;
        }
        if (!transition.from.empty() && transition.from != current_) {
            continue;
        }
        if (const UiAnimatorState* target = Find(transition.to)) {
            Enter(*target);
        } else {
            Log::Error("UiAnimator: \"{}\" has a transition to the missing state \"{}\"",
                       gameObject().name(), transition.to);
        }
        // The first match in list order wins. One with a missing target also ends the search, so
        // later transitions are not tried.
        return;
    }
}

void UiAnimator::Advance(float seconds) {
    const UiAnimatorState* state = Find(current_);
    if (state == nullptr) {
        return;
    }
    time_ += std::max(seconds, 0.0f);
    const float duration = state->clip.duration();
    // fmod by zero would give NaN, so a looping clip of no length takes the other branch. With a
    // duration of 1 s, a time of 1.2 wraps to 0.2.
    if (state->clip.loop && duration > 0.0f) {
        time_ = std::fmod(time_, duration);
    } else {
        time_ = std::min(time_, duration);
    }
    // Also runs after a non-looping clip has ended, so its last values are written again on each
    // call and override changes made elsewhere to the same properties.
    Apply();
}

void UiAnimator::Apply() const {
    const UiAnimatorState* state = Find(current_);
    if (state == nullptr) {
        return;
    }
    const UiAnimationClip& clip = state->clip;
    GameObject& object = gameObject();
    if (!clip.alpha.empty()) {
        const float alpha = std::clamp(clip.alpha.Evaluate(time_), 0.0f, 1.0f);
        if (auto* group = object.GetComponent<CanvasGroup>()) {
            group->alpha = alpha;
        } else if (auto* graphic = object.GetComponent<Graphic>()) {
            graphic->color.a = alpha;
        }
    }
    if (!clip.scale.empty()) {
        const float scale = clip.scale.Evaluate(time_);
        const glm::vec3 current = object.transform().localScale();
        object.transform().SetLocalScale({scale, scale, current.z});
    }
    if (auto* rect = object.GetComponent<RectTransform>()) {
        if (!clip.positionX.empty()) {
            rect->anchoredPosition.x = clip.positionX.Evaluate(time_);
        }
        if (!clip.positionY.empty()) {
            rect->anchoredPosition.y = clip.positionY.Evaluate(time_);
        }
    }
}

void UiAnimator::Start() {
    if (!current_.empty() || states.empty()) {
        return;
    }
    for (UiAnimatorState& state : states) {
        for (UiCurve* curve :
             {&state.clip.alpha, &state.clip.scale, &state.clip.positionX, &state.clip.positionY}) {
            // Evaluate's binary search and duration() both need ascending times. The stable sort
            // keeps keys of equal time in their given order, which preserves the direction of a
            // jump.
            std::stable_sort(
                curve->keys.begin(), curve->keys.end(),
                [](const UiKeyframe& a, const UiKeyframe& b) { return a.time < b.time; });
        }
    }
    const UiAnimatorState* first = defaultState.empty() ? &states.front() : Find(defaultState);
    if (first == nullptr) {
        Log::Error("UiAnimator: \"{}\" has no default state \"{}\"; starting in \"{}\"",
                   gameObject().name(), defaultState, states.front().name);
        first = &states.front();
    }
    Enter(*first);
    // Parameters set before this point were only stored, as TakeTransitions does nothing without a
    // current state. They take effect here, so the opening state must be entered first.
    TakeTransitions();
}

void UiAnimator::Update() {
    Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace lurno
