/*
 * Keeps two process-wide lists: the registered draw sources, each tagged with a world, and the
 * sorting-layer names. Callers ask for the sources of one world, and turn a layer name into the
 * integer that items sort by. Sources are held as raw pointers and not owned, so each must be
 * removed before it is destroyed.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

namespace {
struct SourceEntry {
    DrawSource* source;
    const World* world;
};
std::vector<SourceEntry>& Sources() {
    static std::vector<SourceEntry> sources;
    return sources;
}
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
}  // namespace

void AddDrawSource(DrawSource* source) {
    if (!source) return;
    auto& all = Sources();
    // A second add is ignored, and the source keeps the world it was first given.
    for (auto& e : all)
        if (e.source == source) return;
    all.push_back({source, World::CurrentOrNull()});
}

void RemoveDrawSource(DrawSource* source) {
    auto& all = Sources();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [&](const SourceEntry& e) { return e.source == source; }),
              all.end());
}

std::vector<DrawSource*> DrawSourcesOf(const World* world) {
    std::vector<DrawSource*> out;
    // A null world selects the sources that were added while no world was current.
    for (auto& e : Sources())
        if (e.world == world) out.push_back(e.source);
    return out;
}

void SetSortingLayers(const std::vector<std::string>& names) {
    auto& layers = Layers();
    layers.clear();
    for (const auto& n : names)
        if (std::find(layers.begin(), layers.end(), n) == layers.end()) layers.push_back(n);
    // "Default" always exists; listed nowhere, it comes first.
    if (std::find(layers.begin(), layers.end(), "Default") == layers.end())
        layers.insert(layers.begin(), "Default");
}

int SortingLayerOrder(const std::string& name) {
    const auto& layers = Layers();
    // Positions count from "Default": with Back, Default, Front the results are -1, 0 and 1.
    auto def = std::find(layers.begin(), layers.end(), "Default") - layers.begin();
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it == layers.end()) return 0;
    return static_cast<int>((it - layers.begin()) - def);
}

const std::vector<std::string>& SortingLayerNames() { return Layers(); }

}  // namespace engine
