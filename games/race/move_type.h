/*
 * Names the kinds of path section a racer can cross and gives the engine a text name for each
 * value. The two EnumNames specialisations hold tables that pair a string with a MoveType or a
 * StageDirection, so a value can be looked up from either side.
 */
#pragma once
#include <vector>
#include <utility>

#include "engine/core/field_traits.h"
#include "games/race/level.h"

namespace race {

enum class MoveType {
    run = 0,
    unbalancedRun = 1,
    climbForward = 2,
    climbUp = 3,
    dance = 4,
    rope = 5,
    swing = 6,
    ramp = 7,
    zipline = 8,
    ladder = 9,
    slideRun = 10,
    trampoline = 11
};

}  // namespace race

namespace engine {
template <>
struct EnumNames<race::MoveType> {
    static const std::vector<std::pair<const char*, race::MoveType>>& Table() {
        using M = race::MoveType;
        // Built once, on the first call, and shared by reference afterwards. A new MoveType needs
        // its own row here, since nothing ties the table to the enum.
        static const std::vector<std::pair<const char*, M>> t{
            {"run", M::run},         {"unbalancedRun", M::unbalancedRun}, {"climbForward", M::climbForward},
            {"climbUp", M::climbUp}, {"dance", M::dance},                 {"rope", M::rope},
            {"swing", M::swing},     {"ramp", M::ramp},                   {"zipline", M::zipline},
            {"ladder", M::ladder},   {"slideRun", M::slideRun},           {"trampoline", M::trampoline}};
        return t;
    }
};
template <>
struct EnumNames<race::StageDirection> {
    static const std::vector<std::pair<const char*, race::StageDirection>>& Table() {
        using D = race::StageDirection;
        static const std::vector<std::pair<const char*, D>> t{
            {"Straight", D::Straight}, {"Right", D::Right}, {"Left", D::Left}};
        return t;
    }
};
}  // namespace engine
