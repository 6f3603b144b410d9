/*
 * Maps layer names to indices and bit masks through one table of 32 strings shared by the whole
 * process. The setters write that table; the lookups, GetMask and the scene reader search it.
 * Names must be in place before a scene that uses them is read, because a mask stores bits and
 * does not follow a later rename.
 */
#include "engine/core/layer_mask.h"

#include <array>

#include "engine/log/log.h"

namespace engine {
namespace {
// The table is built on the first call, so it is ready even for static initialisers in other
// source files.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // unnamed layer.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return "";
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    return GetMask(std::vector<std::string>(names));
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    unsigned mask = 0;
    for (const auto& name : names) {
        int layer = NameToLayer(name);
        // With names on layers 0 and 3 this gives 1 | 8 = 9. The shift is unsigned so that layer
        // 31 reaches the top bit.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 1 || layer > 31) {
        Log::Error(Concat("Layer ", layer, " cannot be named (1 to 31; 0 is \"Default\")"));
        return;
    }
    Names()[layer] = name;
}

void LayerMask::SetLayerNames(const std::vector<std::string>& names) {
    ResetLayerNames();
    // Layers beyond the end of a short list stay unnamed after the reset.
    for (size_t i = 1; i < names.size() && i < 32; ++i) Names()[i] = names[i];
    if (names.size() > 32) Log::Warning("Only 32 layers exist; the extra names are ignored");
}

void LayerMask::ResetLayerNames() {
    auto& names = Names();
    for (auto& n : names) n.clear();
    names[0] = "Default";
}

void FieldTraits<LayerMask>::Read(const nlohmann::json& j, LayerMask& out, LoadContext& ctx) {
    // A number is taken as raw bits, not as a layer index: 12 selects layers 2 and 3.
    if (j.is_number_integer()) {
        out = LayerMask(j.get<int>());
        return;
    }
    std::vector<nlohmann::json> names;
    if (j.is_string()) names.push_back(j);
    else if (j.is_array()) names.assign(j.begin(), j.end());
    else {
        Log::Warning("Expected a layer mask (a number or layer names) at " + ctx.where);
        // The field keeps the value it had.
        return;
    }
    unsigned bits = 0;
    for (const auto& n : names) {
        int layer = n.is_string() ? LayerMask::NameToLayer(n.get<std::string>()) : -1;
        // Skipping here also keeps a negative index out of the shift below.
        if (layer < 0) {
            Log::Warning("Unknown layer " + n.dump() + " at " + ctx.where);
            continue;
        }
        bits |= 1u << layer;
    }
    out = LayerMask(static_cast<int>(bits));
}

nlohmann::json FieldTraits<LayerMask>::Write(const LayerMask& v) { return v.value; }

}  // namespace engine
