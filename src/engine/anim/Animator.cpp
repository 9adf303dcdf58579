/*
 * Runs a state machine over animation clips and writes the resulting pose to a skeleton's bones
 * once per frame. A step moves the playing times on, queues the clip events passed, finishes or
 * starts a crossfade, poses the bones, runs the IK listeners and last delivers the events. The
 * order matters: IK corrects the pose just written, and event receivers may replace the whole
 * machine, so nothing uses its state after them. States are referred to by index, with -1 for
 * none, and a fade is running exactly while the incoming index is not negative.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace lurno {

void Animator::AddState(std::string name, AnimationClipRef clip, float stateSpeed,
                        std::string speedParameter) {
    // The name is copied, not moved, because the lookup and the warning below still need it.
    State state{name, std::move(clip), stateSpeed, std::move(speedParameter), {}, false};
    if (const int existing = FindState(name); existing >= 0) {
        Log::Warning("Animator: state '{}' was added twice; the later clip is kept", name);
        // Replacing in place keeps the index, so a playing state stays selected. The new entry
        // starts unresolved, and its bones are looked up again for the new clip.
        states_[static_cast<size_t>(existing)] = std::move(state);
        return;
    }
    states_.push_back(std::move(state));
    if (current_ < 0) {
        current_ = 0;
    }
}

void Animator::AddTransition(Transition transition) {
    // An exit time of 0 is accepted even though it holds at once; only a negative one means there
    // is none.
    if (transition.conditions.empty() && transition.exitTime < 0.0f) {
        Log::Warning(
            "Animator: transition '{}' -> '{}' has no condition and no exit time; "
            "refused",
            transition.from, transition.to);
        return;
    }
    transitions_.push_back(std::move(transition));
}

void Animator::AddParameter(std::string name, ParameterType type, float defaultValue) {
    // Unlike a repeated state, a repeated parameter leaves the first one as it was.
    if (FindParameter(name) != nullptr) {
        Log::Warning("Animator: parameter '{}' was added twice", name);
        return;
    }
    // Bools and triggers are stored as exactly 0 or 1, so a default of 5 for a bool becomes 1.
    parameters_.push_back(Parameter{
        std::move(name), type,
        type == ParameterType::Float ? defaultValue : (defaultValue != 0.0f ? 1.0f : 0.0f)});
}

void Animator::SetController(const AnimatorController& controller) {
    states_.clear();
    transitions_.clear();
    parameters_.clear();
    // With no current state, the first AddState below selects index 0. Leaving an old index here
    // would start the new machine in the wrong state or outside the list.
    current_ = -1;
    next_ = -1;
    currentTime_ = 0.0f;
    // Tells a DispatchEvents further up the call stack to stop, when a receiver is what called
    // this.
    ++generation_;
    pendingEvents_.clear();
    for (const AnimatorController::Parameter& parameter : controller.parameters) {
        AddParameter(parameter.name, parameter.type, parameter.defaultValue);
    }
    for (const AnimatorController::State& state : controller.states) {
        AddState(state.name, state.clip, state.speed, state.speedParameter);
    }
    for (const Transition& transition : controller.transitions) {
        AddTransition(transition);
    }
    controllerName_ = controller.name;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* parameter = FindParameter(name, ParameterType::Float, true)) {
        // NaN and infinity are dropped, leaving the old value. A parameter can scale playback, and
        // such a value would stay in the accumulated state time.
        if (std::isfinite(value)) {
            parameter->value = value;
        }
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* parameter = FindParameter(name, ParameterType::Bool, true)) {
        parameter->value = value ? 1.0f : 0.0f;
    }
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* parameter = FindParameter(name, ParameterType::Trigger, true)) {
        parameter->value = 1.0f;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* parameter = FindParameter(name, ParameterType::Trigger, true)) {
        parameter->value = 0.0f;
    }
}

float Animator::GetFloat(std::string_view name) const {
    // Looks up by name alone, so bools and triggers can be read too, as 0 or 1.
    const Parameter* parameter = FindParameter(name);
    return parameter != nullptr ? parameter->value : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0.0f;
}

void Animator::Play(std::string_view state) {
    // A zero duration makes Begin switch at once instead of fading.
    CrossFade(state, 0.0f);
}

void Animator::CrossFade(std::string_view state, float duration) {
    const int index = FindState(state);
    if (index < 0) {
        Warn("state", state);
        return;
    }
    // Events already queued are dropped if this is called from a receiver, even when the old state
    // goes on playing through a fade. An unknown state returns earlier and drops nothing.
    ++generation_;
    Begin(index, duration);
}

const std::string& Animator::currentState() const {
    // Static, so that the returned reference stays valid when there is no state to name.
    static const std::string kNone;
    const int shown = next_ >= 0 ? next_ : current_;
    return shown >= 0 ? states_[static_cast<size_t>(shown)].name : kNone;
}

float Animator::TransitionWeight() const {
    if (next_ < 0) {
        return 0.0f;
    }
    // With 0.05 s elapsed of a 0.2 s fade the weight is 0.25. The check on the duration avoids
    // dividing by zero.
    return fadeDuration_ > 0.0f ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
}

void Animator::LateUpdate() {
    Advance(Time::deltaTime());
}

void Animator::Advance(float seconds) {
    // With no state to play there is no clip pose, so the IK pass starts from the rest pose.
    if (current_ < 0) {
        RunIK(true);
        return;
    }
    // Negative seconds count as zero. The machine's speed applies to both states and to the fade,
    // while a state's own speed moves only that state's time.
    const float step = std::max(0.0f, seconds) * speed;
    const float before = currentTime_;
    currentTime_ += step * PlaybackSpeed(current_);
    CollectEvents(current_, before, currentTime_);
    if (next_ >= 0) {
        const float nextBefore = nextTime_;
        nextTime_ += step * PlaybackSpeed(next_);
        CollectEvents(next_, nextBefore, nextTime_);
        fadeElapsed_ += step;
        if (fadeElapsed_ >= fadeDuration_) {
            // The incoming state keeps the time it reached during the fade, so its clip goes on
            // without a jump.
            current_ = next_;
            currentTime_ = nextTime_;
            next_ = -1;
        }
    }
    // No transition is tried during a fade, so a trigger set meanwhile waits until the fade is
    // over. One that ends in this step allows a transition in the same step.
    if (next_ < 0) {
        TryTransitions();
    }
    ApplyPose();
    RunIK(false);
    DispatchEvents();
}

bool Animator::RunIK(bool restPoseFirst) {
    // Listeners are gathered before any is called, so the calls do not run inside the walk over
    // the components.
    listeners_.clear();
    for (const auto& component : gameObject().components()) {
        auto* listener = dynamic_cast<AnimatorIKListener*>(component.get());
        if (listener != nullptr && component->isActiveAndEnabled()) {
            listeners_.push_back(listener);
        }
    }
    auto* skeleton = gameObject().GetComponent<Skeleton>();
    if (listeners_.empty() || skeleton == nullptr) {
        return false;
    }
    // Without a clip nothing else resets the bones between frames. Last frame's look-at turn would
    // be the start of this one and would add up.
    if (restPoseFirst) {
        for (const Skeleton::Bone& bone : skeleton->bones()) {
            if (GameObject* object = bone.object.Get()) {
                object->transform().SetLocalRotation(bone.restRotation);
                object->transform().SetLocalPosition(bone.restPosition);
            }
        }
    }
    // Must come before the listeners: it records the posed hands and feet that they may read, and
    // clears the goals of the last pass.
    ik_.BeginPass(*skeleton);
    for (AnimatorIKListener* listener : listeners_) {
        listener->OnAnimatorIK(*this);
    }
    ik_.Solve(*skeleton, transform());
    return true;
}

void Animator::CollectEvents(int index, float from, float to) {
    const AnimationClip* clip = states_[static_cast<size_t>(index)].clip.get();
    // Written as a negation so that a NaN time also queues nothing. A state standing still or
    // running backwards fires no events.
    if (clip == nullptr || clip->events().empty() || !(to > from)) {
        return;
    }
    // A state that has just begun stands at exactly 0: its events at 0 are due this frame.
    const float start = from > 0.0f ? from : -1.0f;
    // Playing time keeps growing past the end of a clip that holds its last key, so each event is
    // passed once. A looping clip without length is handled here too, which avoids dividing by
    // zero below.
    if (!clip->loop || !(clip->length > 0.0f)) {
        for (const AnimationEvent& event : clip->events()) {
            if (event.time > start && event.time <= to) {
                pendingEvents_.push_back(event);
            }
        }
        return;
    }
    // A looping clip fires each event once per lap the step crosses; a step of many laps (a
    // stalled frame) fires each lap's events only once.
    const float length = clip->length;
    // Playing time is not wrapped, so laps come from dividing by the length. For a 2 s clip going
    // from 1.9 to 2.1, laps 0 and 1 are checked: an event at 0 falls at 0 in lap 0, which is past,
    // and at 2.0 in lap 1, which fires.
    const float firstLap = std::floor(std::max(from, 0.0f) / length);
    // At most two laps are visited: a 1 s clip stepping from 0.5 to 5.2 checks laps 0 and 1, not 0
    // to 5.
    const float lastLap = std::min(std::floor(to / length), firstLap + 1.0f);
    for (float lap = firstLap; lap <= lastLap; lap += 1.0f) {
        for (const AnimationEvent& event : clip->events()) {
            const float at = lap * length + event.time;
            // The start is excluded and the end included, so an event exactly on a frame's end is
            // not fired again by the next frame.
            if (at > start && at <= to) {
                pendingEvents_.push_back(event);
            }
        }
    }
}

void Animator::DispatchEvents() {
    if (pendingEvents_.empty()) {
        return;
    }
    std::vector<AnimationEvent> due;
    // Taking the queue out first leaves it empty for the next step and keeps this loop apart from
    // a receiver that clears it through SetController.
    due.swap(pendingEvents_);
    const unsigned generation = generation_;
    for (const AnimationEvent& event : due) {
        for (const auto& component : gameObject().components()) {
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component.get())) {
                receiver->OnAnimationEvent(event);
            }
            // Checked after each component, so once a receiver has changed the machine, neither
            // the later receivers nor the later events are served.
            if (generation != generation_) {
                return;
            }
        }
    }
}

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

float Animator::PlaybackSpeed(int state) const {
    const State& playing = states_[static_cast<size_t>(state)];
    if (playing.speedParameter.empty()) {
        return playing.speed;
    }
    // A state speed of 0.5 with the parameter at 3 plays at 1.5. An unknown parameter reads as 0,
    // which freezes the state.
    return playing.speed * GetFloat(playing.speedParameter);
}

const Animator::Parameter* Animator::FindParameter(std::string_view name) const {
    for (const Parameter& parameter : parameters_) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

Animator::Parameter* Animator::FindParameter(std::string_view name, ParameterType type, bool warn) {
    for (Parameter& parameter : parameters_) {
        // The type must match as well, so setting a bool through SetFloat counts as unknown and
        // changes nothing.
        if (parameter.name == name && parameter.type == type) {
            return &parameter;
        }
    }
    if (warn) {
        Warn("parameter", name);
    }
    return nullptr;
}

void Animator::Warn(std::string_view what, std::string_view name) {
    // The kind is part of the key, so a state and a parameter of the same name are each logged
    // once. The list is kept when the controller changes.
    const std::string key = std::string(what) + ":" + std::string(name);
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) {
        return;
    }
    warned_.push_back(key);
    Log::Warning("Animator: '{}' has no {} '{}' of that kind; ignored", gameObject().name(), what,
                 name);
}

bool Animator::Holds(const Transition& transition) const {
    const State& state = states_[static_cast<size_t>(current_)];
    // The time is not wrapped: for a 2 s looping clip, 0.9 waits for 1.8 s and 2.5 waits for 5 s,
    // two and a half laps. Without a clip or a length there is nothing to wait for, and the exit
    // time counts as reached.
    if (transition.exitTime >= 0.0f && state.clip != nullptr && state.clip->length > 0.0f &&
        currentTime_ / state.clip->length < transition.exitTime) {
        return false;
    }
    for (const Condition& condition : transition.conditions) {
        const Parameter* parameter = FindParameter(condition.parameter);
        // An unknown parameter counts as 0, so IfNot holds for it, and so does Less with a
        // positive threshold.
        const float value = parameter != nullptr ? parameter->value : 0.0f;
        switch (condition.mode) {
            case ConditionMode::Greater:
                if (!(value > condition.threshold)) {
                    return false;
                }
                break;
            case ConditionMode::Less:
                if (!(value < condition.threshold)) {
                    return false;
                }
                break;
            case ConditionMode::If:
                if (value == 0.0f) {
                    return false;
                }
                break;
            case ConditionMode::IfNot:
                if (value != 0.0f) {
                    return false;
                }
                break;
        }
    }
    return true;
}

void Animator::TryTransitions() {
    const std::string& here = states_[static_cast<size_t>(current_)].name;
    for (const Transition& transition : transitions_) {
        // An any-state transition skips its own target, or it could restart that state each time
        // its conditions hold. A named source may lead back to itself.
        const bool fromHere =
            transition.from.empty() ? transition.to != here : transition.from == here;
        if (!fromHere || !Holds(transition)) {
            continue;
        }
        // The target is looked up before any trigger is spent, so a transition to an unknown state
        // leaves its triggers set for later ones.
        const int target = FindState(transition.to);
        if (target < 0) {
            Warn("state", transition.to);
            continue;
        }
        // A trigger is spent by the transition that used it.
        for (const Condition& condition : transition.conditions) {
            if (Parameter* parameter =
                    FindParameter(condition.parameter, ParameterType::Trigger, false)) {
                parameter->value = 0.0f;
            }
        }
        Begin(target, transition.duration);
        // The first transition that holds wins, so at most one is taken per step.
        return;
    }
}

// Does not bump the generation: a transition taken by the machine itself still lets this step's
// queued events go out. Started during a fade, a new fade replaces the incoming state and keeps
// the outgoing one.
void Animator::Begin(int state, float duration) {
    if (duration <= 0.0f) {
        current_ = state;
        currentTime_ = 0.0f;
        next_ = -1;
        return;
    }
    next_ = state;
    nextTime_ = 0.0f;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = duration;
}

void Animator::ResolveBones(State& state, const Skeleton& skeleton) {
    state.bones.clear();
    if (state.clip != nullptr) {
        for (const BoneCurve& curve : state.clip->curves()) {
            // One entry per curve, in curve order, because SamplePose uses the same position for
            // both lists. A negative index marks a curve to skip.
            state.bones.push_back(skeleton.IndexOf(curve.path));
        }
    }
    state.resolved = true;
}

void Animator::SamplePose(int index, float time, const Skeleton& skeleton,
                          std::vector<BoneSample>& out) {
    const auto& bones = skeleton.bones();
    out.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        // Starting from the rest pose fills in bones the clip does not move, and the position of a
        // bone that has only rotation keys.
        out[i] = BoneSample{true, true, bones[i].restRotation, bones[i].restPosition};
    }
    State& state = states_[static_cast<size_t>(index)];
    if (!state.resolved) {
        ResolveBones(state, skeleton);
    }
    if (state.clip == nullptr) {
        return;
    }
    for (size_t curve = 0; curve < state.bones.size(); ++curve) {
        const int bone = state.bones[curve];
        if (bone < 0) {
            continue;
        }
        const BoneSample sample = state.clip->Sample(static_cast<int>(curve), time);
        BoneSample& target = out[static_cast<size_t>(bone)];
        if (sample.hasRotation) {
            target.rotation = sample.rotation;
        }
        if (sample.hasPosition) {
            target.position = sample.position;
        }
    }
}

void Animator::ApplyPose() {
    auto* skeleton = gameObject().GetComponent<Skeleton>();
    // The states, fades and events go on without a skeleton; only the posing is left out.
    if (skeleton == nullptr) {
        if (!warnedSkeleton_) {
            Log::Warning("Animator: '{}' has no Skeleton to pose", gameObject().name());
            warnedSkeleton_ = true;
        }
        return;
    }
    SamplePose(current_, currentTime_, *skeleton, pose_);
    if (next_ >= 0) {
        // Bones only the outgoing clip moves ease back to rest as the new clip fades in.
        SamplePose(next_, nextTime_, *skeleton, incoming_);
        const float weight = TransitionWeight();
        for (size_t i = 0; i < pose_.size(); ++i) {
            pose_[i].rotation = glm::slerp(pose_[i].rotation, incoming_[i].rotation, weight);
            pose_[i].position = glm::mix(pose_[i].position, incoming_[i].position, weight);
        }
    }
    // All bones are written, including those no curve moves, which also takes back what IK did to
    // them last frame.
    for (size_t i = 0; i < pose_.size(); ++i) {
        if (Transform* bone = skeleton->BoneTransform(static_cast<int>(i))) {
            bone->SetLocalRotation(pose_[i].rotation);
            bone->SetLocalPosition(pose_[i].position);
        }
    }
}

}  // namespace lurno
