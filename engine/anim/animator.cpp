/*
 * Runs the layered state machine of an animator controller on an object tree. Setting a controller
 * rebuilds the state behaviours and resets the run state, and a later evaluation binds the
 * channels to properties. Evaluate then advances the layers and their transitions, calls state
 * hooks on the way, blends the pose, applies root motion and delivers events at the end. Hooks may
 * reset the animator midway: generation_ tells of such a reset and ends the state loop, while
 * version_ also counts smaller changes that rule out resting.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/anim/event_delivery.h"
#include "engine/anim/event_window.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

PA_DEFINE_TYPE(Animator, "Animator", "engine.Animator") {
    b.Single();
    b.Field("controller", &Animator::controller);
    b.Field("updateMode", &Animator::updateMode);
    b.Field("applyRootMotion", &Animator::applyRootMotion);
    b.Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable);
}

Animator::Animator() = default;
Animator::~Animator() = default;

// ---- set-up ----

void Animator::Awake() {
    // A controller set from code before this point takes precedence over the serialised path.
    if (!ctrl_ && !controller.empty()) {
        AnimationSystem* system = AnimationSystem::For(World::CurrentOrNull());
        if (!system)
            Log::Error("Animator on " + ToString() + ": the animation module is not installed");
        else if (auto loaded = system->LoadController(controller))
            set_runtimeAnimatorController(loaded);
    }
    // Layers that already exist may hold a Play issued before Awake, which another reset would
    // drop.
    if (ctrl_ && layers_.empty()) ResetState();
}

void Animator::OnEnable() {
    if (AnimationSystem* system = AnimationSystem::For(World::CurrentOrNull())) system->Add(this);
}

void Animator::OnDisable() {
    if (AnimationSystem* system = AnimationSystem::For(World::CurrentOrNull()))
        system->Remove(this);
    // Reset now rather than at the next enable, so that a Play issued while
    // inactive or by a sibling's enable hook survives the re-activation.
    if (!keepAnimatorStateOnDisable) ResetState();
}

void Animator::set_runtimeAnimatorController(
    std::shared_ptr<const RuntimeAnimatorController> value) {
    // Behaviours and run state are indexed by the controller's layers and states, so both are
    // rebuilt with it; parameter values and pending plays are lost.
    ctrl_ = std::move(value);
    BuildBehaviours();
    ResetState();
}

void Animator::BuildBehaviours() {
    behaviours_.clear();
    hooks_ = false;
    if (!ctrl_) return;
    // Indexed by layer, then state, in step with the controller. An unknown behaviour name
    // shortens its state's list but shifts no other index.
    behaviours_.resize(ctrl_->layers.size());
    for (size_t l = 0; l < ctrl_->layers.size(); ++l) {
        const auto& states = ctrl_->layers[l].states;
        behaviours_[l].resize(states.size());
        for (size_t s = 0; s < states.size(); ++s)
            for (const std::string& name : states[s].behaviours) {
                auto b = StateMachineBehaviours::Create(name);
                if (b) {
                    behaviours_[l][s].push_back(std::move(b));
                    // One behaviour anywhere is enough to make Evaluate go through its update
                    // hooks.
                    hooks_ = true;
                } else {
                    Log::Warning("Animator on " + ToString() + ": no state behaviour named '" +
                                 name + "'");
                }
            }
    }
}

void Animator::ResetState() {
    // Raised even without a controller: an evaluation or hook loop further up the stack compares
    // it to learn that its references into layers_ no longer hold.
    ++generation_;
    ++version_;
    bound_ = false;
    params_.clear();
    layers_.clear();
    checked_.clear();
    deltaPosition_ = Vector3::zero;
    deltaRotation_ = Quaternion::identity;
    if (!ctrl_) return;
    for (const auto& p : ctrl_->parameters)
        params_.push_back(ParamValue{p.defaultFloat, p.defaultInt, p.defaultBool});
    paramChangedAt_.assign(params_.size(), version_);
    for (size_t l = 0; l < ctrl_->layers.size(); ++l) {
        LayerRun run;
        run.current.state = ctrl_->layers[l].defaultState;
        // The base layer weighs 1 whatever the controller says, and SetLayerWeight keeps it there.
        run.weight = l == 0 ? 1.0f : ctrl_->layers[l].defaultWeight;
        // The default state's Enter hook waits for an evaluation, so a reset runs no callbacks.
        run.enterPending = run.current.state >= 0;
        layers_.push_back(run);
    }
}

// Resolves the controller's channels against the object tree as it stands now. A channel's index,
// its slot, is shared by accessors_ and the value buffers below, so this has to run before any
// sampling.
void Animator::Bind() {
    accessors_.clear();
    // Accessors that found no target are kept too, which keeps slots aligned with the channels;
    // ApplyPose skips them when it writes.
    for (const CurveBinding& b : ctrl_->channels().bindings)
        accessors_.push_back(PropertyAccessor::Resolve(gameObject(), b));
    size_t n = accessors_.size();
    values_.assign(n, 0);
    layerValues_.assign(n, 0);
    sourceValues_.assign(n, 0);
    destValues_.assign(n, 0);
    has_.assign(n, 0);
    layerHas_.assign(n, 0);
    sourceHas_.assign(n, 0);
    destHas_.assign(n, 0);
    BuildTraits();
    bound_ = true;
}

// ---- parameters ----

int Animator::Param(const std::string& name, AnimatorControllerParameterType want,
                    const char* op) const {
    // Having no controller gives -1 without a warning, unlike an unknown name or a wrong type.
    if (!ctrl_) return -1;
    int i = ctrl_->FindParameter(name);
    if (i < 0) {
        Log::Warning("Animator on " + ToString() + ": parameter '" + name + "' does not exist");
        return -1;
    }
    if (ctrl_->parameters[i].type != want) {
        Log::Warning(Concat("Animator on ", ToString(), ": ", op, " on parameter '", name,
                            "' of another type"));
        return -1;
    }
    return i;
}

void Animator::SetFloat(const std::string& name, float value) {
    int i = Param(name, AnimatorControllerParameterType::Float, "SetFloat");
    if (i < 0) return;
    // Setting the value it already has reports no change, so a setter called every frame does not
    // look like new input.
    if (!SameBits(params_[i].f, value)) NoteParameterChanged(i);
    params_[i].f = value;
}
float Animator::GetFloat(const std::string& name) const {
    int i = Param(name, AnimatorControllerParameterType::Float, "GetFloat");
    return i >= 0 ? params_[i].f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    int i = Param(name, AnimatorControllerParameterType::Int, "SetInteger");
    if (i < 0) return;
    if (params_[i].i != value) NoteParameterChanged(i);
    params_[i].i = value;
}
int Animator::GetInteger(const std::string& name) const {
    int i = Param(name, AnimatorControllerParameterType::Int, "GetInteger");
    return i >= 0 ? params_[i].i : 0;
}
void Animator::SetBool(const std::string& name, bool value) {
    int i = Param(name, AnimatorControllerParameterType::Bool, "SetBool");
    if (i < 0) return;
    if (params_[i].b != value) NoteParameterChanged(i);
    params_[i].b = value;
}
bool Animator::GetBool(const std::string& name) const {
    // Reads a trigger as well: whether it is still waiting to be consumed.
    if (ctrl_) {
        int t = ctrl_->FindParameter(name);
        if (t >= 0 && ctrl_->parameters[t].type == AnimatorControllerParameterType::Trigger)
            return params_[t].b;
    }
    int i = Param(name, AnimatorControllerParameterType::Bool, "GetBool");
    return i >= 0 && params_[i].b;
}
void Animator::SetTrigger(const std::string& name) {
    int i = Param(name, AnimatorControllerParameterType::Trigger, "SetTrigger");
    if (i < 0) return;
    // Setting a waiting trigger again changes nothing: two calls before a transition consumes it
    // count as one.
    if (!params_[i].b) NoteParameterChanged(i);
    params_[i].b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    int i = Param(name, AnimatorControllerParameterType::Trigger, "ResetTrigger");
    if (i < 0) return;
    if (params_[i].b) NoteParameterChanged(i);
    params_[i].b = false;
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    // The result is a reference, so the case without a controller needs an empty list that
    // outlives the call.
    static const std::vector<AnimatorControllerParameter> none;
    return ctrl_ ? ctrl_->parameters : none;
}

// ---- layers and states ----

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    return layers_[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        Log::Warning(Concat("Animator on ", ToString(), ": no layer ", layer));
        return;
    }
    // A NaN would pass through the clamp below and spread into every blended value.
    if (layer == 0 || std::isnan(weight)) return;
    ++version_;
    layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Merely records a request, which is carried out when Evaluate reaches the layer; a second Play
// before then replaces the first. A negative layer means the first layer that has a state of this
// name.
void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!ctrl_) {
        Log::Warning("Animator on " + ToString() + " has no controller; Play('" + stateName +
                     "') ignored");
        return;
    }
    int found = -1, state = -1;
    if (layer < 0) {
        for (size_t l = 0; l < ctrl_->layers.size() && found < 0; ++l)
            if ((state = ctrl_->layers[l].FindState(stateName)) >= 0) found = static_cast<int>(l);
    } else if (layer < layerCount() && (state = ctrl_->layers[layer].FindState(stateName)) >= 0) {
        found = layer;
    }
    if (found < 0 || static_cast<size_t>(found) >= layers_.size()) {
        Log::Warning(Concat("Animator on ", ToString(), ": state '", stateName,
                            "' not found on layer ", layer));
        return;
    }
    LayerRun& run = layers_[found];
    ++version_;
    run.hasPendingPlay = true;
    run.pendingState = state;
    // Infinities are let through on purpose: Evaluate reads negative infinity as a wish to leave
    // the state running if it already does.
    run.pendingTime = std::isnan(normalizedTime) ? 0.0f : normalizedTime;
}

// The result is above zero in every case, because Step divides by it.
float Animator::StateLength(const AnimatorState& s) const {
    float len = s.clip ? s.clip->length() : 0.0f;
    return len > 0 ? len : 1.0f;  // empty states run a one-second cycle
}

// Read afresh at every step, so a changed parameter alters the speed from the next step on.
float Animator::Multiplier(const AnimatorState& s) const {
    if (s.speedParameter < 0 || static_cast<size_t>(s.speedParameter) >= params_.size()) return 1;
    return params_[s.speedParameter].f;
}

AnimatorStateInfo Animator::Info(int layer, const Playback& p) const {
    AnimatorStateInfo info;
    if (!ctrl_ || p.state < 0) return info;
    const AnimatorState& s = StateOf(layer, p.state);
    info.name = s.name;
    info.layerName = ctrl_->layers[layer].name;
    info.tag = s.tag;
    // Counts whole cycles as well: 2.5 is halfway through the third.
    info.normalizedTime = static_cast<float>(p.time);
    info.length = StateLength(s);
    info.speed = s.speed;
    info.speedMultiplier = Multiplier(s);
    info.loop = s.clip && s.clip->looping();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        Log::Warning(Concat("Animator on ", ToString(), ": no layer ", layer));
        return {};
    }
    return Info(layer, layers_[layer].current);
}

// Steps the animator by hand. A negative or NaN step counts as 0, which moves no time and fires no
// events but can still carry out a pending Play.
void Animator::Update(float deltaTime) {
    if (std::isnan(deltaTime) || deltaTime < 0) deltaTime = 0;
    Evaluate(deltaTime, deltaTime > 0);
}

// ---- evaluation ----

bool Animator::CallHook(int layer, int state, const Playback& p, Hook hook) {
    // True means that the evaluation may go on; with no state or no behaviours nothing can have
    // stopped it.
    if (state < 0 || static_cast<size_t>(layer) >= behaviours_.size()) return true;
    auto& list = behaviours_[layer][state];
    if (list.empty()) return true;
    uint64_t generation = generation_;
    // Taken once before the loop, so the behaviours of one call see the same info even when an
    // earlier one sets a parameter.
    AnimatorStateInfo info = Info(layer, p);
    for (size_t i = 0; i < list.size(); ++i) {
        StateMachineBehaviour* b = list[i].get();
        World::Guard(this, "state behaviour", [&] {
            if (hook == Hook::Enter)
                b->OnStateEnter(*this, info, layer);
            else if (hook == Hook::Update)
                b->OnStateUpdate(*this, info, layer);
            else
                b->OnStateExit(*this, info, layer);
        });
        // A behaviour that swapped the controller or reset the animator ends this evaluation.
        if (generation != generation_ || destroyed()) return false;
    }
    return true;
}

// Inline, as the transition check below: the evaluation calls both for every
// layer of every animator, every frame.
inline void Animator::Step(int layer, Playback& p, float dt, bool fireEvents) {
    const AnimatorState& s = StateOf(layer, p.state);
    float len = StateLength(s);
    // The pair previous and time is this step's window; RootDelta reads it again for the travel.
    p.previous = p.time;
    // Playback time is in cycles, not seconds: 0.5 s at speed 2 and multiplier 1 in a 4 s clip
    // adds 0.25.
    p.time += static_cast<double>(dt) * s.speed * Multiplier(s) / len;
    // Leaves before startPending is cleared, so the start stays pending for the first step that
    // does fire events.
    if (!fireEvents) return;
    // Events lie at clip seconds, hence the factor len: going from 0.9 to 1.1 cycles of a 2 s clip
    // searches from 1.8 to 2.2.
    if (s.clip && !s.clip->events().empty())
        CollectCrossedEvents(*s.clip, p.previous * len, p.time * len, p.startPending, events_);
    p.startPending = false;
}

// The conditions are joined by "and", so a transition without conditions holds at once. Exit times
// are left to the caller, and triggers are read here but not consumed.
bool Animator::ParametersHold(const AnimatorStateTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const ParamValue& v = params_[c.parameter];
        auto type = ctrl_->parameters[c.parameter].type;
        float number = type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Equality compares the integer member with the rounded threshold, so 2.6 matches
                // 3.
                ok = v.i == static_cast<int>(std::lround(c.threshold));
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v.i != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!ok) return false;
    }
    return true;
}

inline bool Animator::CheckTransitions(int layer) {
    // None went at the last check: with the same state and the same values
    // of the parameters its transitions read, none goes before an exit time.
    const LayerRun& run = layers_[layer];
    const TransitionsChecked& kept = checked_[layer];
    // exitBefore is the nearest exit time that was still ahead: with 0.75 the shortcut serves
    // until the playback reaches 0.75 cycles, and with infinity time alone does not end it.
    if (restSkip_ && kept.state == run.current.state && run.current.time < kept.exitBefore) {
        bool stands = true;
        // A parameter stamped later than the kept check may have turned a condition; one stamped
        // at or before it was already taken into account.
        for (int p : traits_[layer][kept.state].transitionParameters)
            if (paramChangedAt_[p] > kept.at) {
                stands = false;
                break;
            }
        if (stands) return false;
    }
    return CheckTransitionsInFull(layer);
}

// Tries the any-state transitions before the state's own, and within a list the first that goes
// wins. When none goes, the state, version and nearest exit time are kept for the shortcut in
// CheckTransitions.
bool Animator::CheckTransitionsInFull(int layer) {
    LayerRun& run = layers_[layer];
    const AnimatorControllerLayer& def = ctrl_->layers[layer];
    const AnimatorStateTransition* taken = nullptr;
    double exitBefore = std::numeric_limits<double>::infinity();
    // As ConditionsHold, noting the exit times still ahead of those whose
    // parameters hold.
    auto goes = [&](const AnimatorStateTransition& t) {
        // Tested first, so that exitBefore counts just the transitions waiting on time alone. The
        // others need a parameter change, which voids the kept check by itself.
        if (!ParametersHold(t)) return false;
        // Compared with the running cycle count, not the place within a cycle: at 1.2 an exit time
        // of 0.9 is already past, and the transition does not wait for 1.9.
        if (t.hasExitTime && run.current.time < t.exitTime) {
            exitBefore = std::min(exitBefore, static_cast<double>(t.exitTime));
            return false;
        }
        return true;
    };
    for (const AnimatorStateTransition& t : def.anyStateTransitions) {
        if (t.destination == run.current.state && !t.canTransitionToSelf) continue;
        if (goes(t)) {
            taken = &t;
            break;
        }
    }
    if (!taken)
        for (const AnimatorStateTransition& t : def.states[run.current.state].transitions)
            if (goes(t)) {
                taken = &t;
                break;
            }
    TransitionsChecked& kept = checked_[layer];
    if (!taken) {
        kept = {run.current.state, version_, exitBefore};
        return false;
    }
    // No running state has index -1, so the layer's next check is made in full.
    kept.state = -1;
    // Raised before the triggers are stamped, so that a check another layer kept earlier notices
    // the consumed trigger.
    ++version_;
    // The transition that takes a trigger consumes it, so no other sees it.
    for (const AnimatorCondition& c : taken->conditions)
        if (ctrl_->parameters[c.parameter].type == AnimatorControllerParameterType::Trigger) {
            params_[c.parameter].b = false;
            paramChangedAt_[c.parameter] = version_;
        }
    // Comes last because its hooks may reset the animator and with it the layer that run refers
    // to.
    StartTransition(layer, *taken);
    return true;
}

void Animator::StartTransition(int layer, const AnimatorStateTransition& t) {
    LayerRun& run = layers_[layer];
    Playback dest;
    dest.state = t.destination;
    // Starting with previous equal to time keeps the skipped part before the offset out of events
    // and root travel.
    dest.time = dest.previous = t.offset;
    // A fixed duration is in seconds, any other a share of the current state's length: 0.25 of a 2
    // s state gives 0.5 s.
    float duration = t.hasFixedDuration
                         ? t.duration
                         : t.duration * StateLength(StateOf(layer, run.current.state));
    if (duration <= 0) {
        Playback old = run.current;
        // An instant change switches before the hooks run, so they find the new state current; the
        // old playback reaches its Exit hook as a copy.
        run.current = dest;
        if (!CallHook(layer, old.state, old, Hook::Exit)) return;
        CallHook(layer, dest.state, dest, Hook::Enter);
        return;
    }
    // The old state stays current and plays on during the fade. Evaluate promotes the new one and
    // calls the old one's Exit when the duration is up.
    run.next = dest;
    run.inTransition = true;
    run.transitionElapsed = 0;
    run.transitionDuration = duration;
    CallHook(layer, dest.state, dest, Hook::Enter);
}

void Animator::Evaluate(float dt, bool fireEvents) {
    // evaluating_ turns away a nested call, such as a hook that calls Update, which would disturb
    // the buffers in use.
    if (!ctrl_ || evaluating_ || layers_.empty()) return;
    if (TryRest(dt, fireEvents)) return;
    // Keeps the clips alive even if a callback swaps the controller.
    std::shared_ptr<const RuntimeAnimatorController> keep = ctrl_;
    evaluating_ = true;
    restedLast_ = false;
    atRest_ = false;
    const uint64_t generation = generation_;
    // True once a callback has reset or destroyed the animator. The state loop has to end there,
    // because its reference into layers_ no longer holds.
    auto stopped = [&] { return generation != generation_ || destroyed(); };
    if (!bound_) Bind();
    events_.clear();
    // Whether this evaluation may leave the animator at rest: nothing but
    // time moved its state machine, with the parameters it started with.
    const uint64_t version = version_;
    bool settled = true;

    for (int l = 0; l < static_cast<int>(layers_.size()) && !stopped(); ++l) {
        LayerRun& run = layers_[l];
        if (run.current.state < 0) continue;
        if (run.hasPendingPlay) {
            // Cleared before any hook runs, so a Play issued by one of the hooks below is kept for
            // the next evaluation.
            run.hasPendingPlay = false;
            // Negative infinity lets a state that already runs alone carry on; in other cases an
            // infinite time starts the state from 0.
            bool keepCurrent = std::isinf(run.pendingTime) && run.pendingTime < 0 &&
                               run.current.state == run.pendingState && !run.inTransition;
            if (!keepCurrent) {
                settled = false;
                Playback old = run.current, oldNext = run.next;
                // A state whose Enter hook has not run yet gets no Exit hook either.
                bool oldEntered = !run.enterPending;
                bool wasInTransition = run.inTransition;
                run.inTransition = false;
                run.current = Playback();
                run.current.state = run.pendingState;
                run.current.time = run.current.previous =
                    std::isinf(run.pendingTime) ? 0.0 : run.pendingTime;
                // Enter is left to the block below, which puts it after the Exit hooks of what was
                // playing.
                run.enterPending = true;
                if (oldEntered && !CallHook(l, old.state, old, Hook::Exit)) break;
                // The destination of the interrupted fade had its Enter when the fade began, so it
                // is owed an Exit too.
                if (wasInTransition && !CallHook(l, oldNext.state, oldNext, Hook::Exit)) break;
            }
        }
        if (run.enterPending) {
            settled = false;
            run.enterPending = false;
            if (!CallHook(l, run.current.state, run.current, Hook::Enter)) break;
        }
        Step(l, run.current, dt, fireEvents);
        if (run.inTransition) {
            settled = false;
            Step(l, run.next, dt, fireEvents);
            // Counts plain seconds, so state speeds do not shorten or stretch a fade.
            run.transitionElapsed += dt;
            if (run.transitionElapsed >= run.transitionDuration) {
                // The new state becomes current before the old one's Exit. Its own Enter ran when
                // the fade began, so it is not called again, and its transitions are first checked
                // at the next evaluation.
                Playback old = run.current;
                run.current = run.next;
                run.inTransition = false;
                if (!CallHook(l, old.state, old, Hook::Exit)) break;
            }
        } else {
            // Checked after the step, so a destination found here still stands at its offset when
            // this pose is made.
            if (CheckTransitions(l)) settled = false;
            if (stopped()) break;
        }
        // Without behaviours every hook call returns at once.
        if (!hooks_) continue;
        if (traits_[l][run.current.state].hooks) settled = false;
        // Comes after the transition check, so a state entered by a transition just now gets its
        // Update in the same evaluation.
        if (!CallHook(l, run.current.state, run.current, Hook::Update)) break;
        if (run.inTransition && !CallHook(l, run.next.state, run.next, Hook::Update)) break;
    }
    // A stopped evaluation gives up its pose, root motion and events; the next full one empties
    // events_.
    if (stopped()) {
        evaluating_ = false;
        return;
    }

    ApplyPose(settled && version == version_ && restSkip());
    float root[6] = {0, 0, 0, 0, 0, 0};
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        const LayerRun& run = layers_[l];
        float w = run.weight;
        if (run.current.state < 0 || w <= 0) continue;
        float layerRoot[6];
        RootDelta(run.current, l, layerRoot);
        if (run.inTransition) {
            float dest[6];
            RootDelta(run.next, l, dest);
            // The divisor is above zero, as StartTransition carries out shorter transitions at
            // once without a fade.
            float p = std::clamp(run.transitionElapsed / run.transitionDuration, 0.0f, 1.0f);
            for (int i = 0; i < 6; ++i) layerRoot[i] += (dest[i] - layerRoot[i]) * p;
        }
        // A layer pulls the running total towards its own travel by its weight: 2 from the base
        // layer and 4 at weight 0.5 give 3.
        for (int i = 0; i < 6; ++i) root[i] += (layerRoot[i] - root[i]) * w;
    }
    ApplyRootMotion(root);
    // Follows the pose and the root motion, so handlers find the object as this step leaves it.
    if (fireEvents && !events_.empty() && !stopped()) DispatchEvents();
    events_.clear();
    // Stays set until the events are delivered, so a handler that calls Update is turned away as
    // well.
    evaluating_ = false;
    // Callbacks of the pose, the root motion or the events may have changed
    // what the rest stands on; the next evaluation sees that in full.
    if (restPose_ && version == version_ && !stopped()) EnterRest();
}

// Evaluates a state's curves into out by slot and appends newly set slots to touched, so callers
// can later clear just those flags. Returns the wrapped clip time, or 0 without a clip.
float Animator::Sample(const Playback& p, int layer, std::vector<float>& out,
                       std::vector<char>& has, std::vector<int>& touched) const {
    const AnimatorState& s = StateOf(layer, p.state);
    if (!s.clip) return 0;
    // Uses the clip's own length rather than StateLength, so a clip of length 0 is sampled at time
    // 0.
    float t = s.clip->WrapTime(p.time * s.clip->length());
    // The state's curves as found when the animator bound.
    const auto* curves = traits_[layer][p.state].curves;
    if (!curves) return t;
    for (const auto& [slot, curve] : *curves) {
        out[slot] = curve->Evaluate(t);
        if (!has[slot]) {
            has[slot] = 1;
            touched.push_back(slot);
        }
    }
    return t;
}

// Blends the layers in order into values_, where has_ marks the slots that have a value, then
// writes them all in one go. mayRest arrives as the state machine's verdict and can be withdrawn
// here, but not granted.
void Animator::ApplyPose(bool mayRest) {
    restPose_ = false;
    // Goes by the list of slots set last time, which spares clearing the flags of every channel
    // each frame.
    for (int slot : touched_) has_[slot] = 0;
    touched_.clear();
    // What lies beneath a layer: the result of the layers below, or else the property's present
    // value.
    auto base = [&](int slot) { return has_[slot] ? values_[slot] : accessors_[slot].Get(); };
    // One layer alone that weighs in full and cross-fades nothing gives the
    // pose its sample as it is: sampled straight into the pose, in the same
    // order, it skips the blending buffers.
    int only = -1;
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        const LayerRun& run = layers_[l];
        if (run.current.state < 0 || run.weight <= 0) continue;
        // Ends as the index of the one contributing layer, -1 when there is none, or -2 when there
        // are several.
        only = only == -1 ? l : -2;
    }
    const bool alone = only >= 0 && !layers_[only].inTransition && !(layers_[only].weight < 1);
    if (alone && restSkip_) {
        float t = Sample(layers_[only].current, only, values_, has_, touched_);
        mayRest = mayRest && RestPoseCandidate(only, t);
    }
    for (int l = 0; l < static_cast<int>(layers_.size()) && !(alone && restSkip_); ++l) {
        const LayerRun& run = layers_[l];
        if (run.current.state < 0 || run.weight <= 0) continue;
        for (int slot : layerTouched_) layerHas_[slot] = 0;
        layerTouched_.clear();
        if (!run.inTransition) {
            float t = Sample(run.current, l, layerValues_, layerHas_, layerTouched_);
            bool candidate = RestPoseCandidate(l, t);
            mayRest = mayRest && candidate;
        } else {
            for (int slot : sourceTouched_) sourceHas_[slot] = 0;
            for (int slot : destTouched_) destHas_[slot] = 0;
            sourceTouched_.clear();
            destTouched_.clear();
            Sample(run.current, l, sourceValues_, sourceHas_, sourceTouched_);
            Sample(run.next, l, destValues_, destHas_, destTouched_);
            float p = std::clamp(run.transitionElapsed / run.transitionDuration, 0.0f, 1.0f);
            // The two states may drive different channels, so a side without the slot takes part
            // with the base value. A slot in both lists is blended once, thanks to the flag test.
            auto blend = [&](int slot) {
                if (layerHas_[slot]) return;
                float a = sourceHas_[slot] ? sourceValues_[slot] : base(slot);
                float b = destHas_[slot] ? destValues_[slot] : base(slot);
                // From 2 to 6 at a quarter of the fade this gives 3.
                layerValues_[slot] = a + (b - a) * p;
                layerHas_[slot] = 1;
                layerTouched_.push_back(slot);
            };
            for (int slot : sourceTouched_) blend(slot);
            for (int slot : destTouched_) blend(slot);
        }
        for (int slot : layerTouched_) {
            float v = layerValues_[slot];
            // Below full weight the layer is mixed with what lies beneath: 10 over 2 at weight
            // 0.25 gives 4.
            if (run.weight < 1) {
                float b = base(slot);
                v = b + (v - b) * run.weight;
            }
            values_[slot] = v;
            if (!has_[slot]) {
                has_[slot] = 1;
                touched_.push_back(slot);
            }
        }
    }
    if (mayRest) mayRest = CaptureRestTargets();
    for (int slot : touched_)
        if (accessors_[slot].valid()) writer_.Write(accessors_[slot], values_[slot]);
    writer_.Flush();
    if (mayRest && RestTargetsStand(restScratch_) && RotationFinite()) {
        restPose_ = true;
        // Read after the flush, so any count that this pose's own writes raised is already
        // included.
        restPoseAt_ = epochs::Pose();
        restHierarchyAt_ = epochs::Hierarchy();
    }
}

// Gives the root travel of one playback over its last step, as the difference between two
// positions along each curve. Channels the clip lacks stay 0.
void Animator::RootDelta(const Playback& p, int layer, float out[6]) const {
    for (int i = 0; i < 6; ++i) out[i] = 0;
    // Bound to this controller (no callback swapped it since): its states
    // without root curves are known.
    if (bound_ && !traits_[layer][p.state].rootMotion) return;
    const AnimatorState& s = StateOf(layer, p.state);
    if (!s.clip) return;
    auto it = ctrl_->channels().rootPerClip.find(s.clip.get());
    if (it == ctrl_->channels().rootPerClip.end() || it->second.empty()) return;
    const AnimationClip& clip = *s.clip;
    double len = clip.length();
    // Root channels accumulate over loops: each completed cycle adds its full travel.
    auto motion = [&](const AnimationCurve& c, double normalized) {
        double t = normalized * len;
        if (clip.wrapMode == WrapMode::Loop && len > 0) {
            // A clip of length 2 that moves evenly from 0 to 3 gives 2.7 at 0.9 cycles and 3 + 0.3
            // at 1.1, a step of 0.6; the local value alone would jump back by 2.4.
            double cycles = std::floor(t / len);
            double local = t - cycles * len;
            return cycles * (c.Evaluate(static_cast<float>(len)) - c.Evaluate(0)) +
                   c.Evaluate(static_cast<float>(local));
        }
        // The other modes follow the wrapped time: ping-pong travels back again, and a clip past
        // its end stands still.
        return static_cast<double>(c.Evaluate(clip.WrapTime(t)));
    };
    for (const auto& [channel, curve] : it->second)
        out[channel] = static_cast<float>(motion(*curve, p.time) - motion(*curve, p.previous));
}

void Animator::ApplyRootMotion(const float delta[6]) {
    Transform* t = transform();
    if (!t) return;
    // The move is given in the object's own axes, so it is turned by the rotation held before this
    // step's turn is added.
    deltaPosition_ = t->rotation() * Vector3{delta[0], delta[1], delta[2]};
    // No turn (positive zeros, as a still clip gives) is the same quaternion
    // every time: spare the three sines and cosines.
    static const Quaternion kNoTurn = Quaternion::Euler(0, 0, 0);
    // A negative zero takes the full path, since its sine is a negative zero too and could alter
    // the bits of the result.
    auto zero = [](float v) { return v == 0 && !std::signbit(v); };
    deltaRotation_ = zero(delta[3]) && zero(delta[4]) && zero(delta[5])
                         ? kNoTurn
                         : Quaternion::Euler(delta[3], delta[4], delta[5]);
    // Both deltas stay stored even when they are not applied to the transform.
    if (!applyRootMotion) return;
    // A component that takes the root motion itself moves the object.
    if (rootMotionTakersAt_ != epochs::Hierarchy()) {
        // The list holds raw component pointers, so it is good just for the hierarchy count it was
        // built at.
        rootMotionTakers_.clear();
        for (const auto& c : gameObject()->components())
            if (const MethodInfo* m = c->Type().FindMethod("OnAnimatorMove"))
                rootMotionTakers_.push_back({c.get(), m});
        rootMotionTakersAt_ = epochs::Hierarchy();
    }
    for (const RootMotionTaker& taker : rootMotionTakers_) {
        Component* c = taker.component;
        if (c->destroyed() || !c->awoken()) continue;
        World::Guard(c, "OnAnimatorMove", [&] { taker.method->call(*c, MethodArg{}); });
        // The first live taker gets the call alone, and the built-in move below is skipped.
        return;
    }
    if (deltaPosition_ == Vector3::zero && delta[3] == 0 && delta[4] == 0 && delta[5] == 0) return;
    t->set_position(t->position() + deltaPosition_);
    // Multiplying on the right turns the object about its own axes.
    t->set_rotation(t->rotation() * deltaRotation_);
}

void Animator::DispatchEvents() {
    std::vector<const AnimationEvent*> events;
    // Swapped out first, so delivery walks a list that a handler cannot change through events_.
    // The pointers lead into clips that Evaluate keeps alive through its copy of the controller.
    events.swap(events_);
    DeliverAnimationEvents(*this, events);
}

}  // namespace engine
