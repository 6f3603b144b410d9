#pragma once
// Nested records of the 2D joints, as scenes write them.
namespace engine {

struct JointMotor2D {
    using IsRecord = void;
    float motorSpeed = 0.0f;  // degrees per second (units per second for sliders)
    float maxMotorTorque = 10000.0f;
    template <typename V>
    void Visit(V&& v) {
        v("motorSpeed", motorSpeed);
        v("maxMotorTorque", maxMotorTorque);
    }
};

struct JointAngleLimits2D {
    using IsRecord = void;
    float min = 0.0f;  // degrees
    float max = 359.0f;
    template <typename V>
    void Visit(V&& v) {
        v("min", min);
        v("max", max);
    }
};

struct JointTranslationLimits2D {
    using IsRecord = void;
    float min = 0.0f;
    float max = 0.0f;
    template <typename V>
    void Visit(V&& v) {
        v("min", min);
        v("max", max);
    }
};

struct JointSuspension2D {
    using IsRecord = void;
    float dampingRatio = 0.7f;
    float frequency = 2.0f;
    float angle = 90.0f;  // degrees
    template <typename V>
    void Visit(V&& v) {
        v("dampingRatio", dampingRatio);
        v("frequency", frequency);
        v("angle", angle);
    }
};

}  // namespace engine
