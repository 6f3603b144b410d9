#pragma once
// Engine and test use: the switch of the 3D physics' exact shortcuts (boxes
// and kinematic velocities reused while nothing they are computed from
// changed, handler lookups kept while the hierarchy stands, parts of the sync
// that have nothing to do). Each gives what the full computation gives; off,
// every step computes everything, which is how the tests compare both paths.
namespace engine {

inline bool g_physics3dFastPaths = true;

}  // namespace engine
