/*
 * Gives TextAnchor and FontStyle their text names by specialising EnumNames. Each table is a
 * function-local static, built on the first call and returned by reference afterwards. A source
 * file has to see these specialisations before anything in it would instantiate EnumNames for the
 * two enums.
 */
#pragma once
// Scene names of the text enums.
#include "engine/core/field_traits.h"
#include "engine/render/text_layout.h"

namespace engine {

template <>
struct EnumNames<TextAnchor> {
    static const std::vector<std::pair<const char*, TextAnchor>>& Table() {
        // Nothing ties the rows to the enum: a value added to TextAnchor still compiles without a
        // row here.
        static const std::vector<std::pair<const char*, TextAnchor>> t = {
            {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
            {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
            {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
            {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
            {"LowerRight", TextAnchor::LowerRight}};
        return t;
    }
};
template <>
struct EnumNames<FontStyle> {
    static const std::vector<std::pair<const char*, FontStyle>>& Table() {
        static const std::vector<std::pair<const char*, FontStyle>> t = {
            {"Normal", FontStyle::Normal},
            {"Bold", FontStyle::Bold},
            {"Italic", FontStyle::Italic},
            {"BoldAndItalic", FontStyle::BoldAndItalic}};
        return t;
    }
};

}  // namespace engine
