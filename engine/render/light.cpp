/*
 * Binds a light's settings to the names they are known by outside the code, and gives both light
 * enums a table pairing names with values.
 */
#include "engine/render/light.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"

namespace engine {

// This specialisation and the next stand ahead of the type definition below, because C++ requires
// a specialisation to be declared before any use that would instantiate the primary template.
template <>
struct EnumNames<LightType> {
    static const std::vector<std::pair<const char*, LightType>>& Table() {
        static const std::vector<std::pair<const char*, LightType>> t = {
            {"Directional", LightType::Directional},
            {"Point", LightType::Point},
            {"Spot", LightType::Spot}};
        return t;
    }
};
template <>
struct EnumNames<LightShadows> {
    static const std::vector<std::pair<const char*, LightShadows>>& Table() {
        static const std::vector<std::pair<const char*, LightShadows>> t = {
            {"None", LightShadows::None},
            {"Hard", LightShadows::Hard},
            {"Soft", LightShadows::Soft}};
        return t;
    }
};

PA_DEFINE_TYPE(Light, "Light", "engine.Light") {
    b.Field("type", &Light::type);
    b.Field("color", &Light::color, true);
    b.Field("intensity", &Light::intensity, true);
    b.Field("shadows", &Light::shadows);
}

}  // namespace engine
