/*
 * Answers name lookups for a controller and builds the tables animators blend with. Finish numbers
 * the distinct bindings across all clips and lists each clip's curves by those numbers.
 */
#include "engine/anim/runtime_animator_controller.h"

namespace engine {

int AnimatorControllerLayer::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// Uses the index built by Finish; before that call every name gives -1.
int RuntimeAnimatorController::FindParameter(const std::string& parameterName) const {
    auto it = parameterIndex_.find(parameterName);
    return it == parameterIndex_.end() ? -1 : it->second;
}

namespace {
int RootChannel(const std::string& property) {
    static const char* const names[] = {"RootT.x", "RootT.y", "RootT.z",
                                        "RootR.x", "RootR.y", "RootR.z"};
    for (int i = 0; i < 6; ++i)
        if (property == names[i]) return i;
    return -1;
}
}  // namespace

void RuntimeAnimatorController::Finish() {
    parameterIndex_.clear();
    // emplace keeps the first entry, so of two parameters with the same name the lower index is
    // found.
    for (size_t i = 0; i < parameters.size(); ++i)
        parameterIndex_.emplace(parameters[i].name, static_cast<int>(i));
    channels_ = ControllerChannels();
    std::map<CurveBinding, int> index;
    for (const AnimatorControllerLayer& layer : layers)
        for (const AnimatorState& state : layer.states) {
            const AnimationClip* clip = state.clip.get();
            // A clip shared by several states is listed once.
            if (!clip || channels_.perClip.count(clip)) continue;
            auto& slots = channels_.perClip[clip];
            auto& root = channels_.rootPerClip[clip];
            for (const ClipCurve& c : clip->curves()) {
                if (c.binding.IsRootMotion()) {
                    int ch = RootChannel(c.binding.property);
                    // Root motion stays out of the blended bindings; a root property outside the
                    // six names is dropped.
                    if (ch >= 0) root.emplace_back(ch, &c.curve);
                    continue;
                }
                // A known binding keeps its number. If one clip writes p and q, and the next q and
                // r, they get 0, 1 and 1, 2.
                auto [it, added] =
                    index.emplace(c.binding, static_cast<int>(channels_.bindings.size()));
                if (added) channels_.bindings.push_back(c.binding);
                slots.emplace_back(it->second, &c.curve);
            }
        }
}

}  // namespace engine
