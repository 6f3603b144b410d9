#pragma once
// Counters that move whenever something a cache depends on changes. A cache
// keeps the count it was computed at and holds while the count stands:
// - pose: a transform's local values, or any hierarchy change;
// - layout: a rect transform's layout values, any serialised field written
//   (scene loads, instantiation, animation), or any hierarchy change;
// - hierarchy: objects and components made or destroyed, re-parented,
//   re-ordered, activated or deactivated, enabled or disabled.
#include <atomic>
#include <cstdint>

namespace engine::epochs {

inline std::atomic<uint64_t> g_pose{1};
inline std::atomic<uint64_t> g_layout{1};
inline std::atomic<uint64_t> g_hierarchy{1};
// A move of a transform that carries a layout rect (a subset of the pose).
inline std::atomic<uint64_t> g_rectPose{1};

inline uint64_t Pose() { return g_pose.load(std::memory_order_relaxed); }
inline uint64_t Layout() { return g_layout.load(std::memory_order_relaxed); }
inline uint64_t Hierarchy() { return g_hierarchy.load(std::memory_order_relaxed); }

inline uint64_t RectPose() { return g_rectPose.load(std::memory_order_relaxed); }

// Returns the count after the move, for a transform to keep as its stamp.
inline uint64_t PoseChanged() { return g_pose.fetch_add(1, std::memory_order_relaxed) + 1; }
inline void RectPoseChanged() { g_rectPose.fetch_add(1, std::memory_order_relaxed); }
inline void LayoutChanged() { g_layout.fetch_add(1, std::memory_order_relaxed); }
inline void HierarchyChanged() {
    g_hierarchy.fetch_add(1, std::memory_order_relaxed);
    PoseChanged();
    RectPoseChanged();
    LayoutChanged();
}

// All three at once, for a cache that depends on everything.
struct Stamp {
    uint64_t pose = 0, layout = 0, hierarchy = 0;
    static Stamp Now() { return {Pose(), Layout(), Hierarchy()}; }
    bool operator==(const Stamp&) const = default;
};

}  // namespace engine::epochs
