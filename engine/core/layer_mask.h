#pragma once
// Layer names and masks. The table is a project setting: project.json or
// code names layers 1-31; "Default" is layer 0. A LayerMask value is a set of
// layer bits that converts to and from int; scene fields of this type accept
// a number, a layer name or a list of layer names.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/field_traits.h"

namespace engine {

class LayerMask {
  public:
    static constexpr int Everything = -1;

    int value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }

    // -1 for an unknown name.
    static int NameToLayer(const std::string& name);
    // "" for an unnamed layer.
    static std::string LayerToName(int layer);
    // The bits of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string> names);
    static int GetMask(const std::vector<std::string>& names);
    template <typename... Names>
    static int GetMask(const Names&... names) {
        return GetMask(std::vector<std::string>{std::string(names)...});
    }

    static void SetLayerName(int layer, const std::string& name);
    // Names by layer index; entry 0 is kept as "Default".
    static void SetLayerNames(const std::vector<std::string>& names);
    static void ResetLayerNames();
};

// A layer mask in scenes: 12, "Ground" or ["Ground", "Wall"].
template <>
struct FieldTraits<LayerMask> {
    static void Read(const nlohmann::json& j, LayerMask& out, LoadContext& ctx);
    static nlohmann::json Write(const LayerMask& v);
    static void Remap(LayerMask&, const CopyContext&) {}
};

}  // namespace engine
