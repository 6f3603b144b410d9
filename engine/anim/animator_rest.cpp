// Passing over an animator at rest. A full evaluation of an animator whose
// state machine only advanced its times, whose clips sampled what they
// sampled the evaluation before and whose pose write changed nothing leaves
// it at rest; from then on an evaluation checks, in a few comparisons, that
// evaluating it in full would again change nothing but its times, and only
// advances those. Anything it cannot prove sends it back to the full path.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/event_window.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

bool IsTransformKind(PropertyAccessor::Kind k) {
    return k == PropertyAccessor::Kind::Position || k == PropertyAccessor::Kind::Euler ||
           k == PropertyAccessor::Kind::Scale;
}

bool SamePose(const Transform& t, Vector3 position, Quaternion rotation, Vector3 scale) {
    Vector3 p = t.localPosition(), s = t.localScale();
    Quaternion r = t.localRotation();
    return std::memcmp(&p, &position, sizeof p) == 0 && std::memcmp(&r, &rotation, sizeof r) == 0 &&
           std::memcmp(&s, &scale, sizeof s) == 0;
}

bool Flag(const Object* o, PropertyAccessor::Kind k) {
    return k == PropertyAccessor::Kind::Active ? static_cast<const GameObject*>(o)->activeSelf()
                                               : static_cast<const Component*>(o)->enabled();
}

}  // namespace

bool Animator::restSkip_ = [] {
    const char* v = std::getenv("PA_ANIM_REST_SKIP");
    return !(v && std::string(v) == "0");
}();

bool Animator::SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool Animator::AdvanceAtRest(float deltaTime) {
    if (!ctrl_ || evaluating_ || layers_.empty()) return false;
    return TryRest(deltaTime, true);
}

void Animator::BuildTraits() {
    const ControllerChannels& channels = ctrl_->channels();
    traits_.assign(ctrl_->layers.size(), {});
    for (size_t l = 0; l < ctrl_->layers.size(); ++l) {
        const auto& states = ctrl_->layers[l].states;
        traits_[l].resize(states.size());
        for (size_t s = 0; s < states.size(); ++s) {
            StateTraits& t = traits_[l][s];
            t.hooks = l < behaviours_.size() && s < behaviours_[l].size() &&
                      !behaviours_[l][s].empty();
            const AnimationClip* clip = states[s].clip.get();
            t.timeInvariant = true;
            if (!clip) continue;
            t.events = !clip->events().empty();
            auto root = channels.rootPerClip.find(clip);
            t.rootMotion = root != channels.rootPerClip.end() && !root->second.empty();
            auto curves = channels.perClip.find(clip);
            if (curves != channels.perClip.end()) t.curves = &curves->second;
            if (t.curves)
                for (const auto& [slot, curve] : *t.curves)
                    if (curve->length() > 1) t.timeInvariant = false;
        }
        for (size_t s = 0; s < states.size(); ++s) {
            std::vector<int>& read = traits_[l][s].transitionParameters;
            auto note = [&](const std::vector<AnimatorStateTransition>& list) {
                for (const AnimatorStateTransition& t : list)
                    for (const AnimatorCondition& c : t.conditions)
                        if (std::find(read.begin(), read.end(), c.parameter) == read.end())
                            read.push_back(c.parameter);
            };
            note(ctrl_->layers[l].anyStateTransitions);
            note(states[s].transitions);
        }
    }
    checked_.assign(ctrl_->layers.size(), {});
    lastClipTime_.assign(ctrl_->layers.size(), 0);
    lastSampledState_.assign(ctrl_->layers.size(), -1);
    restLayers_.assign(ctrl_->layers.size(), {});
}

// Whether this layer's sample can be the rest pose: its curves give what
// they gave at the last sample, and it moves no root.
bool Animator::RestPoseCandidate(int layer, float clipTime) {
    const int state = layers_[layer].current.state;
    const StateTraits& traits = traits_[layer][state];
    bool same = traits.timeInvariant ||
                (lastSampledState_[layer] == state && SameBits(lastClipTime_[layer], clipTime));
    lastSampledState_[layer] = state;
    lastClipTime_[layer] = clipTime;
    return same && !traits.rootMotion;
}

// Before the pose write: what each written target holds. Only writes whose
// repetition provably changes nothing qualify: transform channels (a write
// of the bits a transform holds moves nothing) and active and enabled flags
// that already have the value.
bool Animator::CaptureRestTargets() {
    restScratch_.clear();
    for (int slot : touched_) {
        const PropertyAccessor& a = accessors_[slot];
        if (!a.valid()) continue;
        Object* o = a.target();
        float v = values_[slot];
        if (IsTransformKind(a.kind())) {
            if (std::isnan(v)) continue;  // not written
            bool known = false;
            for (const RestTarget& t : restScratch_) known = known || t.object == o;
            if (known) continue;
            auto* t = static_cast<Transform*>(o);
            restScratch_.push_back({slot, o, a.kind(), t->localPosition(), t->localScale(),
                                    t->localRotation(), false});
        } else if (a.kind() == PropertyAccessor::Kind::Active ||
                   a.kind() == PropertyAccessor::Kind::Enabled) {
            if (std::isnan(v) || (v > 0.5f) != Flag(o, a.kind())) return false;
            restScratch_.push_back({slot, o, a.kind(), {}, {}, {}, v > 0.5f});
        } else {
            return false;
        }
    }
    return true;
}

// After the write (and until something else writes): the targets hold what
// they held before it.
bool Animator::RestTargetsStand(const std::vector<RestTarget>& targets) const {
    for (const RestTarget& t : targets) {
        if (accessors_[t.slot].target() != t.object) return false;
        if (IsTransformKind(t.kind)) {
            if (!SamePose(*static_cast<const Transform*>(t.object), t.position, t.rotation,
                          t.scale))
                return false;
        } else if (Flag(t.object, t.kind) != t.flag) {
            return false;
        }
    }
    return true;
}

// A zero root delta through a finite rotation is a zero delta, as the last
// full evaluation left it; through any other it moves the object.
bool Animator::RotationFinite() const {
    const Transform* self = transform();
    if (!self) return true;
    Quaternion q = self->rotation();
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

void Animator::EnterRest() {
    for (size_t l = 0; l < layers_.size(); ++l) {
        RestLayer& rest = restLayers_[l];
        rest.clipTime = lastClipTime_[l];
        rest.exitBefore = std::numeric_limits<double>::infinity();
        const LayerRun& run = layers_[l];
        if (run.current.state < 0) continue;
        const AnimatorState& s = StateOf(static_cast<int>(l), run.current.state);
        rest.speed = s.speed;
        rest.multiplier = Multiplier(s);
        rest.length = StateLength(s);
        rest.clip = s.clip.get();
        rest.clipLength = rest.clip ? rest.clip->length() : 0;
        rest.heldAtEnd = rest.clip && !rest.clip->looping() && SameBits(rest.clipTime, rest.clipLength);
        // The full evaluation took no transition; with the same parameters
        // only an exit-time transition whose conditions hold can fire, once
        // the time reaches its exit time.
        const AnimatorControllerLayer& def = ctrl_->layers[l];
        auto consider = [&](const AnimatorStateTransition& t) {
            if (!t.hasExitTime || !ParametersHold(t)) return;
            double at = t.exitTime;  // no time is below a NaN exit time: it fires at once
            rest.exitBefore = std::isnan(at) ? -std::numeric_limits<double>::infinity()
                                             : std::min(rest.exitBefore, at);
        };
        for (const AnimatorStateTransition& t : def.anyStateTransitions)
            if (t.destination != run.current.state || t.canTransitionToSelf) consider(t);
        for (const AnimatorStateTransition& t : def.states[run.current.state].transitions)
            consider(t);
    }
    restTargets_.swap(restScratch_);
    restVersion_ = version_;
    atRest_ = true;
}

bool Animator::TryRest(float dt, bool fireEvents) {
    if (!atRest_ || version_ != restVersion_ || !restSkip_) return false;
    const uint64_t pose = epochs::Pose(), hierarchy = epochs::Hierarchy();
    if (pose != restPoseAt_ || hierarchy != restHierarchyAt_) {
        if (!RotationFinite() || !RestTargetsStand(restTargets_)) return false;
        restPoseAt_ = pose;
        restHierarchyAt_ = hierarchy;
    }
    // A component that takes the root motion is called every evaluation.
    if (applyRootMotion) {
        if (rootMotionTakersAt_ != hierarchy) return false;
        for (const RootMotionTaker& taker : rootMotionTakers_)
            if (!taker.component->destroyed() && taker.component->awoken()) return false;
    }
    for (size_t l = 0; l < layers_.size(); ++l) {
        const LayerRun& run = layers_[l];
        if (run.current.state < 0) continue;
        RestLayer& rest = restLayers_[l];
        // As Step advances it, with what it reads kept.
        rest.next = run.current.time +
                    static_cast<double>(dt) * rest.speed * rest.multiplier / rest.length;
        // Compared as the transition check does: a NaN time lets the transition go.
        if (!(rest.next < rest.exitBefore)) return false;
        const StateTraits& traits = traits_[l][run.current.state];
        if (fireEvents && traits.events) {
            restEvents_.clear();
            CollectCrossedEvents(*rest.clip, run.current.time * rest.length,
                                 rest.next * rest.length, run.current.startPending, restEvents_);
            if (!restEvents_.empty()) return false;
        }
        if (run.weight > 0 && !traits.timeInvariant) {
            // The clip time as Sample takes it; WrapTime clamps a play-once clip.
            double t = rest.next * rest.clipLength;
            bool held = rest.heldAtEnd && t >= rest.clipLength;
            if (!held && !SameBits(rest.clip->WrapTime(t), rest.clipTime)) return false;
        }
    }
    // Nothing but the times changes: advance them as a full step would.
    for (size_t l = 0; l < layers_.size(); ++l) {
        Playback& p = layers_[l].current;
        if (p.state < 0) continue;
        p.previous = p.time;
        p.time = restLayers_[l].next;
        if (fireEvents) p.startPending = false;
    }
    // The write of the unchanged pose still marks each transform changed;
    // the root deltas stay the zeros the last full evaluation left.
    for (const RestTarget& t : restTargets_)
        if (IsTransformKind(t.kind)) static_cast<Transform*>(t.object)->set_hasChanged(true);
    restedLast_ = true;
    return true;
}

}  // namespace engine
