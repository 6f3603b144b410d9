#pragma once
#include <string>

namespace engine {

// A snapshot of a layer's current state.
struct AnimatorStateInfo {
    std::string name;
    std::string layerName;
    std::string tag;
    // The integer part counts completed loops.
    float normalizedTime = 0;
    float length = 0;  // seconds of the state's clip
    float speed = 1;
    float speedMultiplier = 1;
    bool loop = false;

    // The state's own name or "Layer.State".
    bool IsName(const std::string& n) const { return n == name || n == layerName + "." + name; }
    bool IsTag(const std::string& t) const { return t == tag; }
};

}  // namespace engine
