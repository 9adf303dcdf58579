// A state machine kept as a shared asset: parameters, states with their clips, transitions.
// Content builds one per character use (walking, seated in a car) and registers it as a named
// resource; an Animator takes it with SetController, which replaces its machine and starts in
// the controller's first state.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"

namespace lurno {

struct AnimatorController {
    struct State {
        std::string name;
        AnimationClipRef clip;
        float speed = 1.0f;
        std::string speedParameter;
    };
    struct Parameter {
        std::string name;
        Animator::ParameterType type = Animator::ParameterType::Float;
        float defaultValue = 0.0f;
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<State> states;  // the first is where the machine starts
    std::vector<Animator::Transition> transitions;

    void AddParameter(std::string parameter, Animator::ParameterType type,
                      float defaultValue = 0.0f) {
        parameters.push_back({std::move(parameter), type, defaultValue});
    }
    void AddState(std::string state, AnimationClipRef clip, float stateSpeed = 1.0f,
                  std::string speedParameter = {}) {
        states.push_back(
            {std::move(state), std::move(clip), stateSpeed, std::move(speedParameter)});
    }
    void AddTransition(Animator::Transition transition) {
        transitions.push_back(std::move(transition));
    }
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

}  // namespace lurno
