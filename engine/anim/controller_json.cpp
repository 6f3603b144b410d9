/*
 * Turns controller text into a RuntimeAnimatorController. ParseController checks the text, then a
 * Reader fills the controller in a fixed order: parameters, clips, layers, and last Finish. The
 * order matters because later parts name earlier ones: conditions and speed parameters become
 * indices into the parameter list, states look up clips by name, and transitions look up states of
 * their layer. Bad entries are warned about and skipped or given defaults. A null pointer is
 * returned only when the text is not a JSON object or yields no layer.
 */
#include "engine/anim/controller_json.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/clip_json.h"
#include "engine/data/json.h"
#include "engine/log/log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// State shared by the steps of one read. It holds a reference to the controller being built, so it
// must not outlive it.
struct Reader {
    std::string where;
    RuntimeAnimatorController& ctrl;
    // Clips of the controller's "clips" list by name, for states to refer to. A clip written
    // inside a state is not entered here, so no other state can name it.
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;

    void Warn(const std::string& what) const {
        Log::Warning("Animator controller " + where + ": " + what);
    }

    static std::string String(const Json& j, const char* key, const std::string& fallback = "") {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
    }
    // Booleans read as 1 or 0, which lets a bool parameter's "default": true also give a float
    // default of 1. Strings and non-finite numbers give the fallback.
    static float Number(const Json& j, const char* key, float fallback) {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        if (it->is_boolean()) return it->get<bool>() ? 1.0f : 0.0f;
        if (!it->is_number() || !std::isfinite(it->get<double>())) return fallback;
        return it->get<float>();
    }
    // A nonzero number counts as true, so 0.5 is true and 0 is false. A string such as "true" is
    // not converted and gives the fallback.
    static bool Bool(const Json& j, const char* key, bool fallback) {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        if (it->is_boolean()) return it->get<bool>();
        if (it->is_number()) return it->get<double>() != 0;
        return fallback;
    }

    // Must run before Clips and Layer finish their work on states, since Param can only find what
    // is already in the list and its indices are stored in states and conditions.
    void Parameters(const Json& list) {
        if (!list.is_array()) {
            Warn("\"parameters\" is not a list");
            return;
        }
        for (const Json& p : list) {
            std::string name = p.is_object() ? String(p, "name") : "";
            std::string type = p.is_object() ? String(p, "type") : "";
            AnimatorControllerParameter param;
            param.name = name;
            if (type == "float")
                param.type = AnimatorControllerParameterType::Float;
            else if (type == "int")
                param.type = AnimatorControllerParameterType::Int;
            else if (type == "bool")
                param.type = AnimatorControllerParameterType::Bool;
            else if (type == "trigger")
                param.type = AnimatorControllerParameterType::Trigger;
            else
                name.clear();
            // An unknown type has cleared the name above, so this one test refuses bad types,
            // missing names and duplicates alike. Has scans the list as it grows, so of two
            // entries with one name the first stays.
            if (name.empty() || ctrl.FindParameter(name) >= 0 || Has(name)) {
                Warn(
                    "parameter skipped (needs a new name and a type of float, int, bool or "
                    "trigger)");
                continue;
            }
            // The default is read as a number whatever the type, and the int is rounded from it,
            // halves away from zero: 2.5 keeps the float 2.5 and gives the int 3, and -2.5 gives
            // -3.
            param.defaultFloat = Number(p, "default", 0);
            param.defaultInt = static_cast<int>(std::lround(param.defaultFloat));
            // Only a bool parameter can start true. A trigger with "default": true still starts
            // with defaultBool false.
            param.defaultBool =
                param.type == AnimatorControllerParameterType::Bool && Bool(p, "default", false);
            ctrl.parameters.push_back(param);
        }
    }
    bool Has(const std::string& name) const {
        for (auto& p : ctrl.parameters)
            if (p.name == name) return true;
        return false;
    }
    // The index is what conditions and states store, so parameters must not be reordered or
    // removed once layers are read. Gives -1 for an unknown name.
    int Param(const std::string& name) const {
        for (size_t i = 0; i < ctrl.parameters.size(); ++i)
            if (ctrl.parameters[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // Must run before Layer, which resolves state clips by name through the map filled here.
    void Clips(const Json& list) {
        if (!list.is_array()) {
            Warn("\"clips\" is not a list");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            std::string name = list[i].is_object() ? String(list[i], "name") : "";
            if (name.empty() || clips.count(name)) {
                Warn("clip " + std::to_string(i) + " skipped (needs a new name)");
                continue;
            }
            // The label passed on names both the controller and the clip, so warnings from inside
            // the clip can be traced to it.
            auto clip = ReadClip(list[i], where + ":" + name);
            if (!clip) continue;
            clips[name] = clip;
            ctrl.clips.push_back(clip);
        }
    }

    // A state may have no clip: a missing or null "clip" gives an empty state without a warning,
    // while an unknown name or a wrong type gives one with a warning. A string shares the listed
    // clip among all states naming it, and an object makes a new clip for this state.
    std::shared_ptr<const AnimationClip> StateClip(const Json& state) {
        auto it = state.find("clip");
        if (it == state.end() || it->is_null()) return nullptr;
        if (it->is_string()) {
            auto found = clips.find(it->get<std::string>());
            if (found != clips.end()) return found->second;
            Warn("state clip '" + it->get<std::string>() + "' not found; the state is empty");
            return nullptr;
        }
        if (it->is_object()) {
            auto clip = ReadClip(*it, where + ":" + String(state, "name"));
            // An inline clip joins the controller's clip list like a named one, so that list holds
            // the clips from both sources.
            if (clip) ctrl.clips.push_back(clip);
            return clip;
        }
        Warn("state clip is neither a name nor a clip; the state is empty");
        return nullptr;
    }

    // Returns false for an unknown parameter, an unknown mode or a mode that does not fit the
    // parameter's type. The output may be partly filled by then, so it must be discarded.
    bool Condition(const Json& c, AnimatorCondition& out) const {
        if (!c.is_object()) return false;
        out.parameter = Param(String(c, "parameter"));
        if (out.parameter < 0) return false;
        // A missing mode means "if", which fits only bool and trigger parameters. A condition on a
        // float or int must therefore name its mode or it is refused below.
        std::string mode = String(c, "mode", "if");
        auto type = ctrl.parameters[out.parameter].type;
        bool boolish = type == AnimatorControllerParameterType::Bool ||
                       type == AnimatorControllerParameterType::Trigger;
        if (mode == "if")
            out.mode = AnimatorConditionMode::If;
        else if (mode == "ifNot")
            out.mode = AnimatorConditionMode::IfNot;
        else if (mode == "greater")
            out.mode = AnimatorConditionMode::Greater;
        else if (mode == "less")
            out.mode = AnimatorConditionMode::Less;
        else if (mode == "equals")
            out.mode = AnimatorConditionMode::Equals;
        else if (mode == "notEqual")
            out.mode = AnimatorConditionMode::NotEqual;
        else
            return false;
        bool modeIsBool =
            out.mode == AnimatorConditionMode::If || out.mode == AnimatorConditionMode::IfNot;
        // One comparison refuses both mismatches: "greater" on a bool (false against true) and
        // "if" on a float (true against false).
        if (modeIsBool != boolish) return false;
        // Equality is allowed only on ints. A float parameter can use only "greater" and "less".
        if ((out.mode == AnimatorConditionMode::Equals ||
             out.mode == AnimatorConditionMode::NotEqual) &&
            type != AnimatorControllerParameterType::Int)
            return false;
        out.threshold = Number(c, "threshold", 0);
        return true;
    }

    // Appends the valid transitions to out in file order. The layer must already hold its states,
    // because destinations are stored as indices into them. fromAny marks the any-state list, the
    // only one that may allow a transition to the current state.
    void Transitions(const Json& list, const AnimatorControllerLayer& layer, bool fromAny,
                     std::vector<AnimatorStateTransition>& out, const std::string& from) {
        if (!list.is_array()) {
            Warn("transitions of " + from + " are not a list");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& t = list[i];
            std::string label = "transition " + std::to_string(i) + " of " + from;
            if (!t.is_object()) {
                Warn(label + " skipped");
                continue;
            }
            AnimatorStateTransition tr;
            tr.destination = layer.FindState(String(t, "to"));
            if (tr.destination < 0) {
                Warn(label + " skipped: unknown destination '" + String(t, "to") + "'");
                continue;
            }
            // One bad condition drops the whole transition, since keeping it with fewer conditions
            // would let it fire when it was not meant to. An absent or empty list is fine and
            // gives a transition without conditions.
            bool ok = true;
            if (auto c = t.find("conditions"); c != t.end()) {
                if (!c->is_array())
                    ok = false;
                else
                    for (const Json& cond : *c) {
                        AnimatorCondition condition;
                        if (!Condition(cond, condition))
                            ok = false;
                        else
                            tr.conditions.push_back(condition);
                    }
            }
            if (!ok) {
                Warn(label + " skipped: a condition names no parameter or does not fit its type");
                continue;
            }
            tr.hasExitTime = Bool(t, "hasExitTime", false);
            // Exit time is in normalized time, where 1 is one full pass of the state, so the
            // default waits for the end of the first pass. Number refuses non-finite values, so
            // the result is finite here.
            tr.exitTime = Number(t, "exitTime", 1);
            // A negative duration becomes 0 instead of skipping the transition.
            tr.duration = std::max(0.0f, Number(t, "duration", 0));
            tr.hasFixedDuration = Bool(t, "fixedDuration", true);
            tr.offset = Number(t, "offset", 0);
            tr.canTransitionToSelf = fromAny && Bool(t, "canTransitionToSelf", false);
            out.push_back(std::move(tr));
        }
    }

    // The index is the position in the file and serves only for labels and default names. If entry
    // 0 is skipped, entry 1 becomes layer 0 of the controller but is still reported as layer 1.
    void Layer(const Json& j, size_t index) {
        std::string label = "layer " + std::to_string(index);
        if (!j.is_object()) {
            Warn(label + " skipped");
            return;
        }
        AnimatorControllerLayer layer;
        layer.name = String(j, "name", "Layer " + std::to_string(index));
        // The first layer kept has weight 1 whatever the file says. Later ones default to 0 and
        // are clamped, so 1.5 becomes 1.
        layer.defaultWeight =
            ctrl.layers.empty() ? 1.0f : std::clamp(Number(j, "weight", 0), 0.0f, 1.0f);
        std::string blending = String(j, "blending", "override");
        if (blending != "override") Warn(label + ": only override blending exists; using it");
        // Points into the parsed JSON, which outlives this call. It stays null without a state
        // list, and the layer is then still added, with no states.
        const Json* states = nullptr;
        if (auto it = j.find("states"); it != j.end() && it->is_array())
            states = &*it;
        else
            Warn(label + " has no state list");
        if (states)
            for (const Json& s : *states) {
                std::string name = s.is_object() ? String(s, "name") : "";
                // The first state of a name wins, because transitions and the default state find
                // states by name alone.
                if (name.empty() || layer.FindState(name) >= 0) {
                    Warn(label + ": a state without a new name skipped");
                    continue;
                }
                AnimatorState state;
                state.name = name;
                state.tag = String(s, "tag");
                state.clip = StateClip(s);
                state.speed = Number(s, "speed", 1);
                if (auto sp = s.find("speedParameter"); sp != s.end() && sp->is_string()) {
                    // Only a float parameter may scale the speed. Any other name is put back to
                    // -1, the value Param gives for no parameter, and the state keeps its plain
                    // speed.
                    state.speedParameter = Param(sp->get<std::string>());
                    if (state.speedParameter < 0 || ctrl.parameters[state.speedParameter].type !=
                                                        AnimatorControllerParameterType::Float) {
                        Warn("state " + name +
                             ": speed parameter is not a float parameter; ignored");
                        state.speedParameter = -1;
                    }
                }
                // Entries that are not strings are dropped without a warning.
                if (auto b = s.find("behaviours"); b != s.end() && b->is_array())
                    for (const Json& n : *b)
                        if (n.is_string()) state.behaviours.push_back(n.get<std::string>());
                layer.states.push_back(std::move(state));
            }
        // Transitions name states, so they are read once every state exists.
        if (states)
            for (const Json& s : *states) {
                // The first pass skipped bad entries but left them in the JSON list, so this pass
                // meets them again and must pass over them too.
                if (!s.is_object()) continue;
                int from = layer.FindState(String(s, "name"));
                auto t = s.find("transitions");
                if (from < 0 || t == s.end()) continue;
                std::vector<AnimatorStateTransition> list;
                Transitions(*t, layer, false, list, layer.states[from].name);
                // A repeated name resolves to the state that was kept, so its transitions would
                // land there. The test stops them from replacing transitions already read.
                if (layer.states[from].transitions.empty())
                    layer.states[from].transitions = std::move(list);
            }
        if (auto any = j.find("anyStateTransitions"); any != j.end())
            Transitions(*any, layer, true, layer.anyStateTransitions, "any state");
        std::string def = String(j, "defaultState");
        layer.defaultState = layer.FindState(def);
        // An unknown default falls back to the first state with a warning, and an absent one does
        // so silently. A layer without states keeps the negative index FindState gave, so code
        // using it must check before indexing.
        if (layer.defaultState < 0 && !layer.states.empty()) {
            if (!def.empty())
                Warn(label + ": default state '" + def + "' not found; using the first");
            layer.defaultState = 0;
        }
        ctrl.layers.push_back(std::move(layer));
    }
};

}  // namespace

std::shared_ptr<RuntimeAnimatorController> ParseController(const std::string& text,
                                                           const std::string& where) {
    std::string error;
    // The engine parser refuses nesting deep enough to exhaust the stack.
    if (!json::Parse(text, &error)) {
        Log::Error("Animator controller " + where + " is damaged: " + error);
        return nullptr;
    }
    // The first parse only vets the text, and this one makes the value that is read. With
    // exceptions turned off, a failure comes back as a discarded value, which is tested next.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Animator controller " + where + " is damaged: not a JSON object");
        return nullptr;
    }
    auto layers = j.find("layers");
    if (layers == j.end() || !layers->is_array() || layers->empty()) {
        Log::Error("Animator controller " + where + " is damaged: no layers");
        return nullptr;
    }
    auto ctrl = std::make_shared<RuntimeAnimatorController>();
    // The reader writes straight into the new controller, so the calls below need no result to
    // collect.
    Reader reader{where, *ctrl, {}};
    ctrl->name = Reader::String(j, "name", where);
    // Parameters and clips are optional, but when present they must be read in full before the
    // first layer.
    if (auto p = j.find("parameters"); p != j.end()) reader.Parameters(*p);
    if (auto c = j.find("clips"); c != j.end()) reader.Clips(*c);
    for (size_t i = 0; i < layers->size(); ++i) reader.Layer((*layers)[i], i);
    // Reached when no entry of "layers" was an object, since Layer adds one for every object it is
    // given.
    if (ctrl->layers.empty()) {
        Log::Error("Animator controller " + where + " is damaged: no usable layer");
        return nullptr;
    }
    // Runs once everything has been added, as nothing here changes the controller's lists
    // afterwards.
    ctrl->Finish();
    return ctrl;
}

}  // namespace engine
