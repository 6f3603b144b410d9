#pragma once
// Tests that build a world two ways compare them as text: every object of a
// subtree with its transform (exact bits), and every component with its fields.
#include <string>

#include "engine/core/object.h"

namespace engine::testing {

// Appends g and everything under it to out, one line an object and one a
// component, indented by depth.
void DumpObject(const GameObject& g, std::string& out, int depth = 0);

// A float written with every bit ("%a"), for both-ways comparisons.
std::string FloatBits(float v);

}  // namespace engine::testing
