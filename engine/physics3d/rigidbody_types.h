/*
 * Defines the force modes and axis locks of a rigid body, and the name tables that pair each
 * enumerator with its text. The lock values are single bits and sums of them, which HasConstraint
 * tests by masking. A new enumerator needs an entry in its table as well.
 */
#pragma once
// Enumerations of the 3D rigid body, with their scene names.
#include "engine/core/field_traits.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit flags; combinations are written as numbers in scenes.
enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    // The combined values are sums of the bits above: 2 + 4 + 8 = 14, 16 + 32 + 64 = 112, and 14 +
    // 112 = 126.
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

// True when at least one bit is shared, not when all are: FreezePositionX against FreezePosition
// gives 2 & 14 = 2, so true. None as the flag gives false.
inline bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

template <>
struct EnumNames<ForceMode> {
    static const std::vector<std::pair<const char*, ForceMode>>& Table() {
        static const std::vector<std::pair<const char*, ForceMode>> t = {
            {"Force", ForceMode::Force},
            {"Acceleration", ForceMode::Acceleration},
            {"Impulse", ForceMode::Impulse},
            {"VelocityChange", ForceMode::VelocityChange}};
        return t;
    }
};

template <>
struct EnumNames<RigidbodyConstraints> {
    static const std::vector<std::pair<const char*, RigidbodyConstraints>>& Table() {
        using C = RigidbodyConstraints;
        static const std::vector<std::pair<const char*, C>> t = {
            {"None", C::None},
            {"FreezePositionX", C::FreezePositionX},
            {"FreezePositionY", C::FreezePositionY},
            {"FreezePositionZ", C::FreezePositionZ},
            {"FreezeRotationX", C::FreezeRotationX},
            {"FreezeRotationY", C::FreezeRotationY},
            {"FreezeRotationZ", C::FreezeRotationZ},
            {"FreezePosition", C::FreezePosition},
            {"FreezeRotation", C::FreezeRotation},
            {"FreezeAll", C::FreezeAll}};
        return t;
    }
};

}  // namespace engine
