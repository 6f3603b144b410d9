/*
 * Converts curves between JSON and AnimationCurve. ReadCurve finds the key list, has ReadKey parse
 * each entry through the number and tangent readers, and builds the curve once the whole list has
 * parsed. WriteCurve emits the object form of each key, which ReadKey accepts back.
 */
#include "engine/anim/curve_json.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

bool ReadNumber(const nlohmann::json& j, float& out) {
    if (j.is_number()) {
        double d = j.get<double>();
        if (!std::isfinite(d)) return false;
        out = static_cast<float>(d);
        return true;
    }
    return false;
}

// Tangents may also be infinite, written as text.
bool ReadTangent(const nlohmann::json& j, float& out) {
    if (ReadNumber(j, out)) return true;
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "Infinity" || s == "inf")
        out = std::numeric_limits<float>::infinity();
    else if (s == "-Infinity" || s == "-inf")
        out = -std::numeric_limits<float>::infinity();
    else
        return false;
    return true;
}

// On failure k may be half filled, for instance with a time but no value, so the caller must drop
// it.
bool ReadKey(const nlohmann::json& j, Keyframe& k) {
    if (j.is_array()) {
        // Three elements are refused: tangents come as a pair or not at all.
        if (j.size() != 2 && j.size() != 4) return false;
        if (!ReadNumber(j[0], k.time) || !ReadNumber(j[1], k.value)) return false;
        if (j.size() == 4) return ReadTangent(j[2], k.inTangent) && ReadTangent(j[3], k.outTangent);
        return true;
    }
    if (j.is_object()) {
        auto time = j.find("time");
        auto value = j.find("value");
        if (time == j.end() || value == j.end()) return false;
        if (!ReadNumber(*time, k.time) || !ReadNumber(*value, k.value)) return false;
        auto in = j.find("inTangent");
        auto out = j.find("outTangent");
        // A missing tangent keeps the Keyframe default of 0, but one that is present and malformed
        // rejects the key.
        if (in != j.end() && !ReadTangent(*in, k.inTangent)) return false;
        if (out != j.end() && !ReadTangent(*out, k.outTangent)) return false;
        return true;
    }
    return false;
}

nlohmann::json WriteTangent(float t) {
    // JSON has no literal for infinity, so a step is written as the text ReadTangent understands.
    if (std::isinf(t)) return t > 0 ? "Infinity" : "-Infinity";
    return t;
}

}  // namespace

bool ReadCurve(const nlohmann::json& j, AnimationCurve& out, std::string& error) {
    const nlohmann::json* keys = &j;
    if (j.is_object()) {
        auto it = j.find("keys");
        if (it == j.end()) {
            error = "no \"keys\"";
            return false;
        }
        keys = &*it;
    }
    // The wrapper is opened once: a "keys" that is itself an object ends here. An empty list
    // passes and gives a curve without keys.
    if (!keys->is_array()) {
        error = "keys are not a list";
        return false;
    }
    std::vector<Keyframe> read;
    for (size_t i = 0; i < keys->size(); ++i) {
        Keyframe k;
        if (!ReadKey((*keys)[i], k)) {
            error = "key " + std::to_string(i) + " is not a key";
            return false;
        }
        read.push_back(k);
    }
    // Assigned last, so that a bad key halfway through leaves the caller's curve as it was.
    out = AnimationCurve(std::move(read));
    return true;
}

nlohmann::json WriteCurve(const AnimationCurve& curve) {
    nlohmann::json a = nlohmann::json::array();
    for (const Keyframe& k : curve.keys())
        a.push_back({{"time", k.time},
                     {"value", k.value},
                     {"inTangent", WriteTangent(k.inTangent)},
                     {"outTangent", WriteTangent(k.outTangent)}});
    return a;
}

}  // namespace engine
