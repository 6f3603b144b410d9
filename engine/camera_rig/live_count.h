#pragma once
// Counts the instances of a component type that exist (made and not yet
// freed, in any world), so that the rig system can tell in one read that a
// world holds none and its search would find nothing.
#include <atomic>

namespace engine {

template <typename T>
class LiveCount {
  public:
    LiveCount() { ++count_; }
    LiveCount(const LiveCount&) { ++count_; }
    LiveCount& operator=(const LiveCount&) = default;
    ~LiveCount() { --count_; }
    static int now() { return count_.load(std::memory_order_relaxed); }

  private:
    static inline std::atomic<int> count_{0};
};

}  // namespace engine
