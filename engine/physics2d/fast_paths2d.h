#pragma once
// Engine and test use: the switch of the 2D physics' exact shortcuts (a step
// of a world that holds nothing to move, touch or report is left out). Each
// gives what the full computation gives; off, every step runs in full, which
// is how the tests compare both paths.
namespace engine {

inline bool g_physics2dFastPaths = true;

}  // namespace engine
