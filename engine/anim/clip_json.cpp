/*
 * Builds an AnimationClip from JSON, keeping what can be read. ParseClip turns text into a JSON
 * value and hands it to ReadClip, which fills a new clip field by field: name, length, wrap mode,
 * then curves and events. ReadEvent checks one event and picks its argument, asking ObjectArgument
 * when that is an asset or template. Damage inside a clip costs only the field, curve or event it
 * sits in, with a warning, while text that fails to parse or a value that is not an object gives a
 * null pointer.
 */
#include "engine/anim/clip_json.h"

#include <cmath>

#include "engine/anim/curve_json.h"
#include "engine/core/resources.h"
#include "engine/data/json.h"
#include "engine/log/log.h"

namespace engine {

namespace {

// A value of another type counts as missing, so a numeric name falls back just as an absent one
// does.
std::string StringOr(const nlohmann::json& j, const char* key, const std::string& fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Leaves out untouched when it returns false, so the caller's clip keeps the mode it was
// constructed with.
bool ReadWrapMode(const nlohmann::json& j, WrapMode& out) {
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "once" || s == "Once")
        out = WrapMode::Once;
    else if (s == "loop" || s == "Loop")
        out = WrapMode::Loop;
    else if (s == "pingPong" || s == "PingPong" || s == "pingpong")
        out = WrapMode::PingPong;
    else if (s == "clampForever" || s == "ClampForever")
        out = WrapMode::ClampForever;
    else
        return false;
    return true;
}

// {"data": PATH} a data asset that names its type, {"template": PATH} a template.
MethodArg ObjectArgument(const nlohmann::json& j) {
    // When both keys hold strings, "data" wins and "template" is not looked at. The ternary gives
    // end() for a non-object, which then falls through to the warning.
    auto data = j.is_object() ? j.find("data") : j.end();
    if (j.is_object() && data != j.end() && data->is_string()) {
        if (DataAssetPtr asset = Resources::Load(data->get<std::string>())) return asset;
        // A path that fails to load yields an empty argument, with nothing logged here. The event
        // is still kept and fires without its object.
        return {};
    }
    auto tpl = j.is_object() ? j.find("template") : j.end();
    if (j.is_object() && tpl != j.end() && tpl->is_string()) {
        if (GameObject* g = Resources::LoadTemplate(tpl->get<std::string>())) return AnyHandle(g);
        return {};
    }
    Log::Warning("An animation event's object must be {\"data\": path} or {\"template\": path}");
    return {};
}

// Time and function are required. On false the event may be half filled (a time but no name, for
// example), so the caller must drop it.
bool ReadEvent(const nlohmann::json& j, AnimationEvent& e) {
    if (!j.is_object()) return false;
    auto time = j.find("time");
    auto fn = j.find("function");
    if (time == j.end() || !time->is_number() || fn == j.end() || !fn->is_string()) return false;
    double t = time->get<double>();
    if (!std::isfinite(t) || t < 0) return false;
    e.time = static_cast<float>(t);
    e.functionName = fn->get<std::string>();
    if (e.functionName.empty()) return false;
    // The first key with a fitting type wins, in the order int, float, string, object. A key of
    // the wrong type is passed over: {"int": 2.5, "float": 1} gives the float 1. With no fitting
    // key the argument stays as constructed and the event is still valid.
    if (auto it = j.find("int"); it != j.end() && it->is_number_integer())
        e.argument = it->get<int>();
    else if (auto f = j.find("float"); f != j.end() && f->is_number())
        e.argument = f->get<float>();
    else if (auto s = j.find("string"); s != j.end() && s->is_string())
        e.argument = s->get<std::string>();
    else if (auto o = j.find("object"); o != j.end())
        e.argument = ObjectArgument(*o);
    return true;
}

}  // namespace

// Null comes back only for a non-object, so callers can treat any other result as a usable clip,
// even one with no curves or events.
std::shared_ptr<AnimationClip> ReadClip(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) {
        Log::Error("Animation clip " + where + " is not an object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = StringOr(j, "name", where);
    if (auto it = j.find("length"); it != j.end()) {
        // Zero is accepted. A negative, non-finite or non-numeric length leaves the clip's own
        // length as it was.
        if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0)
            clip->set_length(it->get<float>());
        else
            Log::Warning("Animation clip " + where + ": bad length ignored");
    }
    // The condition does the reading: ReadWrapMode stores the mode as it is tested. An absent key
    // skips the call and so gives no warning.
    if (auto it = j.find("wrapMode"); it != j.end() && !ReadWrapMode(*it, clip->wrapMode))
        Log::Warning("Animation clip " + where + ": unknown wrap mode, using once");
    if (auto it = j.find("curves"); it != j.end()) {
        if (!it->is_array())
            Log::Warning("Animation clip " + where + ": \"curves\" is not a list");
        else
            for (size_t i = 0; i < it->size(); ++i) {
                const nlohmann::json& c = (*it)[i];
                std::string error = "not an object";
                AnimationCurve curve;
                // The order matters: operator[] on a const JSON value needs an object that has the
                // key, so is_object and contains must come before each lookup.
                bool ok = c.is_object() && c.contains("type") && c["type"].is_string() &&
                          c.contains("property") && c["property"].is_string() && c.contains("keys");
                if (ok)
                    ok = ReadCurve(c["keys"], curve, error);
                else
                    error = "needs \"type\", \"property\" and \"keys\"";
                if (!ok) {
                    Log::Warning("Animation clip " + where + ": curve " + std::to_string(i) +
                                 " skipped: " + error);
                    continue;
                }
                // The curve is moved, so it must not be used after this call. It is declared
                // inside the loop, so the next entry starts with a fresh one.
                clip->SetCurve(StringOr(c, "path", ""), c["type"].get<std::string>(),
                               c["property"].get<std::string>(), std::move(curve));
            }
    }
    if (auto it = j.find("events"); it != j.end()) {
        if (!it->is_array())
            Log::Warning("Animation clip " + where + ": \"events\" is not a list");
        else
            for (size_t i = 0; i < it->size(); ++i) {
                AnimationEvent e;
                // Each entry gets its own event, so fields left by a rejected one cannot leak into
                // the next.
                if (!ReadEvent((*it)[i], e)) {
                    Log::Warning("Animation clip " + where + ": event " + std::to_string(i) +
                                 " skipped");
                    continue;
                }
                clip->AddEvent(std::move(e));
            }
    }
    return clip;
}

std::shared_ptr<AnimationClip> ParseClip(const std::string& text, const std::string& where) {
    std::string error;
    // The engine parser refuses nesting deep enough to exhaust the stack.
    auto j = json::ParseContent(text, &error);
    if (!j) {
        Log::Error("Animation clip " + where + " is damaged: " + error);
        return nullptr;
    }
    return ReadClip(*j, where);
}

}  // namespace engine
