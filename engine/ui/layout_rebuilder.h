#pragma once
// Layout groups are rebuilt every frame at the layout step; code that needs
// the positions sooner rebuilds a subtree at once.
namespace engine {

class RectTransform;

namespace LayoutRebuilder {

// Every layout group in the subtree (parents before children), then every
// RectTransform's position in it.
void ForceRebuildLayoutImmediate(RectTransform& root);
// Only the layout groups of the subtree.
void RebuildGroups(RectTransform& root);

}  // namespace LayoutRebuilder
}  // namespace engine
