#pragma once
// Tells whether what a result was worked out from can still be the same:
// the same lists of handles, no object made, destroyed, activated or
// re-parented (hierarchy count), no serialised field written (layout count),
// no shape written by the level (KeptBounds::ShapesChanged) and none of the
// watched transforms or their ancestors moved. Values the owner reads
// directly (a lit flag, a setting) it compares itself.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace engine {
class Transform;
}

namespace blocklight {

class LevelWatch {
public:
    // Off, nothing holds and every result is worked out the long way: tests
    // compare both.
    static inline bool enabled = true;

    template <typename... Lists>
    bool Holds(const Lists&... lists) const {
        if (!enabled || !valid_ || !CountersStand()) return false;
        size_t at = 0;
        if (!(SameList(lists, at) && ...) || at != handles_.size()) return false;
        return PosesStand();
    }
    // Starts a new record: the counts are taken before anything is read, so
    // whatever moves while the result is worked out counts as a later move.
    void Begin();
    void Watch(const engine::Transform* transform) { transforms_.push_back(transform); }
    template <typename... Lists>
    void End(const Lists&... lists) {
        handles_.clear();
        (Record(lists), ...);
        valid_ = true;
    }
    void Forget() { valid_ = false; }

private:
    bool CountersStand() const;
    bool PosesStand() const;
    template <typename List>
    bool SameList(const List& list, size_t& at) const {
        for (const engine::AnyHandle& h : list) {
            if (at >= handles_.size() || handles_[at] != std::pair(h.slot(), h.generation())) return false;
            ++at;
        }
        // A marker between lists: moving a handle from one to the next shows.
        if (at >= handles_.size() || handles_[at] != std::pair(0u, 0u)) return false;
        ++at;
        return true;
    }
    template <typename List>
    void Record(const List& list) {
        for (const engine::AnyHandle& h : list) handles_.emplace_back(h.slot(), h.generation());
        handles_.emplace_back(0u, 0u);
    }
    bool valid_ = false;
    uint64_t pose_ = 0, hierarchy_ = 0, layout_ = 0, shapes_ = 0;
    // The pose count when the watched poses were last found standing: while
    // it stands no transform anywhere moved, so they still do.
    mutable uint64_t standingAt_ = 0;
    std::vector<std::pair<uint32_t, uint32_t>> handles_;
    std::vector<const engine::Transform*> transforms_;
};

}  // namespace blocklight
