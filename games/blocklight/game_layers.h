#pragma once
// The physics layers of the puzzle. Unlit blocks sit on layer 0, whose
// self-collision the hub switches off before opening the puzzle, so dark
// blocks pass through each other while a lit block ("SolidLit") touches them.
#include <string>

#include "engine/physics2d/layer_mask.h"

namespace blocklight {

inline int LayerOf(const std::string& name, int fallback) {
    int layer = engine::LayerMask::NameToLayer(name);
    return layer >= 0 ? layer : fallback;
}
inline int SolidLitLayer() { return LayerOf("SolidLit", 8); }
inline int CameraFocusLayer() { return LayerOf("CameraFocus", 9); }
inline int PlayAreaLayer() { return LayerOf("Play Area", 10); }

}  // namespace blocklight
