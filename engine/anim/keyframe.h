#pragma once

namespace engine {

// One key of a curve. An infinite tangent holds the key's value until the
// next key (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

}  // namespace engine
