#pragma once
// Layout groups are rebuilt every frame at the layout step; code that needs
// the positions sooner rebuilds a subtree at once.
namespace engine {

class RectTransform;

namespace LayoutRebuilder {

// Every layout group in the subtree (parents before children), then every
// RectTransform's position in it.
void ForceRebuildLayoutImmediate(RectTransform& root);
// Only the layout groups of the subtree; those that would write nothing are
// passed over, unless `all`.
void RebuildGroups(RectTransform& root, bool all = false);

}  // namespace LayoutRebuilder
}  // namespace engine
