#pragma once
// The pieces of an exploding box, cut along its cracks and waiting out of
// play (under an inactive pivot) until the box bursts.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "games/blocklight/block_geometry.h"

namespace blocklight {

class BlockController;

class ExplodePartsController : public engine::Component {
    PA_TYPE(ExplodePartsController, engine::Component)
public:
    std::vector<engine::Handle<BlockController>> parts;
    std::vector<engine::Vector2> points;
    engine::Vector2 size;

    void SetPoints(const std::vector<engine::Vector2>& p) { points = p; }
    // Cuts the box and builds one polygon piece per cut polygon.
    void SetSize(engine::Vector2 boxSize, int colorIdx);
    void SetExplosionParts();
    std::vector<CrackEdge> GetEdges() const { return CrackEdges(size, points); }
    engine::GameObject* PartsPivot();
};

}  // namespace blocklight
