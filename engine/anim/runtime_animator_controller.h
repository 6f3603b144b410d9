#pragma once
// A state machine description shared by every animator that uses it:
// parameters, layers, states and transitions. Content files describe it
// (docs/animation.md); animators keep their own run-time state.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;  // index into the controller's parameters
    float threshold = 0;
};

struct AnimatorStateTransition {
    int destination = -1;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source
    float duration = 0;  // seconds, or a fraction of the source's length
    bool hasFixedDuration = true;
    float offset = 0;                  // normalised start time of the destination
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::string tag;
    std::shared_ptr<const AnimationClip> clip;  // may be none: an empty state
    float speed = 1;
    int speedParameter = -1;  // a float parameter that multiplies the speed
    std::vector<std::string> behaviours;
    std::vector<AnimatorStateTransition> transitions;
};

enum class AnimatorLayerBlendingMode { Override };

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 0;
    AnimatorLayerBlendingMode blendingMode = AnimatorLayerBlendingMode::Override;
    int defaultState = -1;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;

    int FindState(const std::string& name) const;
};

// The unique property channels the clips of a controller write, and per
// clip the (channel, curve) pairs, so that animators blend into flat arrays.
struct ControllerChannels {
    std::vector<CurveBinding> bindings;
    std::map<const AnimationClip*, std::vector<std::pair<int, const AnimationCurve*>>> perClip;
    std::map<const AnimationClip*, std::vector<std::pair<int, const AnimationCurve*>>>
        rootPerClip;  // 0-2 T, 3-5 R
};

class RuntimeAnimatorController {
  public:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;
    std::vector<std::shared_ptr<const AnimationClip>> clips;

    int FindParameter(const std::string& name) const;
    // Builds the channel tables; call once the layers are complete.
    void Finish();
    const ControllerChannels& channels() const { return channels_; }

  private:
    std::unordered_map<std::string, int> parameterIndex_;  // looked up by name every frame
    ControllerChannels channels_;
};

}  // namespace engine
