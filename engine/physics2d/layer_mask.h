#pragma once
// Layer names and masks. The table is a project setting: content or code
// names layers 1-31; "Default" is layer 0.
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

class LayerMask {
  public:
    static constexpr int Everything = -1;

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

}  // namespace engine
