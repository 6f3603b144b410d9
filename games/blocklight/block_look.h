#pragma once
// How blocks look: meshes on a child with an unlit colour material, and the
// lit and dark colours of a block.
#include "engine/math/color.h"
#include "games/blocklight/block_geometry.h"

namespace engine {
class GameObject;
}

namespace blocklight {

class BlockController;

// Gives the object a mesh renderer showing the mesh in one colour.
void SetMesh(engine::GameObject* object, const MeshData& mesh, engine::Color color, int sortingOrder);
void SetMeshColor(engine::GameObject* object, engine::Color color);
engine::Color SpikeColor();
// Fill and outline colours for the lit state (or the celebration pulse).
void PaintBlock(BlockController& block, engine::Color color, bool lit);

}  // namespace blocklight
