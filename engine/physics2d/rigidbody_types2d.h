/*
 * Defines the choices for 2D bodies and pairs each value with its text name through a
 * specialisation of EnumNames. Each Table() builds its list on the first call and returns the same
 * one afterwards, so a reference to it stays valid. Nothing ties a table to its enumeration: a new
 * value needs a new row by hand.
 */
#pragma once
// The enumerations of 2D bodies, with the names scenes use for them.
#include <utility>
#include <vector>

#include "engine/core/field_traits.h"

namespace engine {

// The values count up from 0 in the order written, so inserting one in the middle renumbers those
// after it.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class RigidbodyInterpolation2D { None, Interpolate, Extrapolate };
// Bit flags; only FreezeRotation changes the simulation (the position bits
// are accepted from content and warned about).
enum class RigidbodyConstraints2D {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    // Both position bits together: 1 | 2 = 3.
    FreezePosition = 3,
    FreezeRotation = 4,
    // Position and rotation bits together: 3 | 4 = 7.
    FreezeAll = 7,
};

// Kept beside the enumeration because a specialisation must be declared before the first use that
// would instantiate the general template.
template <>
struct EnumNames<RigidbodyType2D> {
    static const std::vector<std::pair<const char*, RigidbodyType2D>>& Table() {
        // A static local is built when first needed, so other static initialisers can call this
        // without depending on the order in which source files are initialised.
        static const std::vector<std::pair<const char*, RigidbodyType2D>> t = {
            {"Dynamic", RigidbodyType2D::Dynamic},
            {"Kinematic", RigidbodyType2D::Kinematic},
            {"Static", RigidbodyType2D::Static},
        };
        return t;
    }
};
template <>
struct EnumNames<ForceMode2D> {
    static const std::vector<std::pair<const char*, ForceMode2D>>& Table() {
        static const std::vector<std::pair<const char*, ForceMode2D>> t = {
            {"Force", ForceMode2D::Force},
            {"Impulse", ForceMode2D::Impulse},
        };
        return t;
    }
};
template <>
struct EnumNames<CollisionDetectionMode2D> {
    static const std::vector<std::pair<const char*, CollisionDetectionMode2D>>& Table() {
        static const std::vector<std::pair<const char*, CollisionDetectionMode2D>> t = {
            {"Discrete", CollisionDetectionMode2D::Discrete},
            {"Continuous", CollisionDetectionMode2D::Continuous},
        };
        return t;
    }
};
template <>
struct EnumNames<RigidbodyInterpolation2D> {
    static const std::vector<std::pair<const char*, RigidbodyInterpolation2D>>& Table() {
        static const std::vector<std::pair<const char*, RigidbodyInterpolation2D>> t = {
            {"None", RigidbodyInterpolation2D::None},
            {"Interpolate", RigidbodyInterpolation2D::Interpolate},
            {"Extrapolate", RigidbodyInterpolation2D::Extrapolate},
        };
        return t;
    }
};
template <>
struct EnumNames<RigidbodyConstraints2D> {
    // Only named values have a row. A mix such as FreezePositionX | FreezeRotation, 1 | 4 = 5, is
    // a valid set of flags but matches no entry.
    static const std::vector<std::pair<const char*, RigidbodyConstraints2D>>& Table() {
        static const std::vector<std::pair<const char*, RigidbodyConstraints2D>> t = {
            {"None", RigidbodyConstraints2D::None},
            {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
            {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
            {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
            {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
            {"FreezeAll", RigidbodyConstraints2D::FreezeAll},
        };
        return t;
    }
};

}  // namespace engine
