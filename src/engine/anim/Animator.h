// Plays clips on a Skeleton (on the same object) through a state machine. Each named state
// plays one clip at its speed; transitions lead from a state (or from any state) to another
// when all their conditions on the parameters hold, and crossfade the two poses over their
// duration. Parameters are floats, bools and triggers; a trigger stays set until a transition
// that tests it is taken (or ResetTrigger).
//
// The pose is written to the bones in LateUpdate, after the game code has set the parameters
// in its Update. Unknown states and parameters are logged once per name and ignored.
//
// After each pose comes the inverse-kinematics pass (HumanoidIK): every enabled component of
// the Animator's object that is an AnimatorIKListener gets OnAnimatorIK and sets the goals,
// weights, look-at and bone rotations; then the limbs are solved. With listeners but no
// states, the pass starts from the skeleton's rest pose, so a still model can be posed by IK.
//
// Clip events whose time the playing states pass go, after the pose, to the
// AnimationEventReceiver components of the same object. A whole machine can be taken from a
// shared AnimatorController (SetController).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/HumanoidIK.h"
#include "engine/core/Component.h"

namespace lurno {

class Animator;
class Skeleton;
struct AnimatorController;

// A component that poses its Animator by IK: OnAnimatorIK runs on every pass, after the clips.
class AnimatorIKListener {
public:
    virtual void OnAnimatorIK(Animator& animator) = 0;

protected:
    ~AnimatorIKListener() = default;
};

class Animator : public Component {
    LURNO_COMPONENT(Animator)
public:
    enum class ParameterType { Float, Bool, Trigger };
    enum class ConditionMode {
        Greater,  // float above the threshold
        Less,     // float below the threshold
        If,       // bool true, or trigger set
        IfNot,    // bool false
    };
    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        std::string from;  // empty: from any state but the target itself
        std::string to;
        float duration = 0.2f;  // crossfade seconds
        std::vector<Condition> conditions;
        // Also wait until the state has played this fraction of its clip (negative: no wait).
        float exitTime = -1.0f;
    };

    // Playback speed of the whole machine.
    float speed = 1.0f;

    // Adds a state; the first one added is where the machine starts. With `speedParameter`,
    // the state plays at `stateSpeed` times that float parameter (a walk cycle that keeps pace
    // with the feet). A name added before is logged and replaces the earlier state.
    void AddState(std::string name, AnimationClipRef clip, float stateSpeed = 1.0f,
                  std::string speedParameter = {});
    // Transitions are tried in the order they were added. A transition with neither conditions
    // nor an exit time would fire every frame: it is logged and refused.
    void AddTransition(Transition transition);
    void AddParameter(std::string name, ParameterType type, float defaultValue = 0.0f);
    // Replaces states, parameters and transitions with the controller's and starts its first
    // state from the beginning.
    void SetController(const AnimatorController& controller);
    // The name of the controller last set; empty when the machine was built by hand.
    const std::string& controllerName() const { return controllerName_; }

    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // 0 (false) for unknown names.
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    // Jumps to the state at once, or fades into it over `duration` seconds.
    void Play(std::string_view state);
    void CrossFade(std::string_view state, float duration);

    // The state playing, or the state being faded into while a transition runs. Empty with no
    // states.
    const std::string& currentState() const;
    bool isInTransition() const { return next_ >= 0; }
    // The faded-into state's share of the pose, 0..1 (0 outside a transition).
    float TransitionWeight() const;
    // Seconds the current state has played (scaled by its speed).
    float StateTime() const { return currentTime_; }

    // The IK of the humanoid the skeleton is: map its bones once (HumanoidIK::MapBone); the
    // listeners set goals on it during their OnAnimatorIK.
    HumanoidIK& ik() { return ik_; }
    const HumanoidIK& ik() const { return ik_; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight) {
        ik_.SetPositionWeight(goal, weight);
    }
    void SetIKRotationWeight(AvatarIKGoal goal, float weight) {
        ik_.SetRotationWeight(goal, weight);
    }
    void SetIKPosition(AvatarIKGoal goal, glm::vec3 position) { ik_.SetPosition(goal, position); }
    void SetIKRotation(AvatarIKGoal goal, glm::quat rotation) { ik_.SetRotation(goal, rotation); }
    glm::vec3 GetIKPosition(AvatarIKGoal goal) const { return ik_.position(goal); }
    glm::quat GetIKRotation(AvatarIKGoal goal) const { return ik_.rotation(goal); }
    void SetLookAtWeight(float weight) { ik_.SetLookAtWeight(weight); }
    void SetLookAtPosition(glm::vec3 position) { ik_.SetLookAtPosition(position); }
    void SetBoneLocalRotation(HumanBone bone, glm::quat rotation) {
        ik_.SetBoneLocalRotation(bone, rotation);
    }

    // Moves the machine on by `seconds`, takes a transition when one is due, and poses the
    // bones. LateUpdate calls this with the frame's time.
    void Advance(float seconds);

protected:
    void LateUpdate() override;

private:
    struct State {
        std::string name;
        AnimationClipRef clip;
        float speed = 1.0f;
        std::string speedParameter;
        // Bone index of each curve of the clip, resolved on first use.
        std::vector<int> bones;
        bool resolved = false;
    };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float value = 0.0f;
    };

    int FindState(std::string_view name) const;
    float PlaybackSpeed(int state) const;
    Parameter* FindParameter(std::string_view name, ParameterType type, bool warn);
    const Parameter* FindParameter(std::string_view name) const;
    void Warn(std::string_view what, std::string_view name);
    bool Holds(const Transition& transition) const;
    void Begin(int state, float duration);
    void TryTransitions();
    void ApplyPose();
    // The IK pass over the pose just written; false when there is no listener.
    bool RunIK(bool restPoseFirst);
    void ResolveBones(State& state, const Skeleton& skeleton);
    // The rest pose with state `index`'s clip at `time` laid over it, one sample per bone.
    void SamplePose(int index, float time, const Skeleton& skeleton, std::vector<BoneSample>& out);
    // Queues the events of state `index` passed going from `from` to `to` (playing time).
    void CollectEvents(int index, float from, float to);
    void DispatchEvents();

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<Parameter> parameters_;
    std::vector<std::string> warned_;
    bool warnedSkeleton_ = false;
    int current_ = -1;
    int next_ = -1;
    float currentTime_ = 0.0f;
    float nextTime_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
    // Per bone: this frame's pose and the faded-into state's, kept to avoid allocating.
    std::vector<BoneSample> pose_;
    std::vector<BoneSample> incoming_;
    std::string controllerName_;
    // Bumped whenever the machine jumps or is replaced: events queued before belong to a
    // state that is no longer playing.
    unsigned generation_ = 0;
    std::vector<AnimationEvent> pendingEvents_;
    HumanoidIK ik_;
    std::vector<AnimatorIKListener*> listeners_;
};

}  // namespace lurno
