#pragma once
// The win rule and the completion figure, over the lit states of a level's
// blocks and explosion parts.
#include <cmath>
#include <vector>

namespace blocklight {

struct LitState {
    bool lit = false;
    bool mustBeLit = true;
};

// Won when no block that must be lit is dark.
inline bool AllRequiredLit(const std::vector<LitState>& blocks) {
    for (const LitState& b : blocks)
        if (!b.lit && b.mustBeLit) return false;
    return true;
}

// ceil(lit x 100 / total); 0 for a level without blocks.
inline int CompletionPercent(int lit, int total) {
    if (total <= 0) return 0;
    return static_cast<int>(std::ceil(static_cast<double>(lit) * 100.0 / total));
}

// The fill of the block-progress bar: lit / total, 0 without blocks.
inline float ProgressFraction(int lit, int total) { return total <= 0 ? 0.0f : static_cast<float>(lit) / total; }

}  // namespace blocklight
