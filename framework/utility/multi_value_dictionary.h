#pragma once
// A map from a key to a set of values that never keeps a key with an empty
// set. Used by the finger-usage registry and offered to other components.
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace UniUtility {

template <typename TKey, typename TValue>
class MultiValueDictionary {
  public:
    void Add(const TKey& key, const TValue& value) { map_[key].insert(value); }
    bool ContainsValue(const TKey& key, const TValue& value) const {
        auto it = map_.find(key);
        return it != map_.end() && it->second.count(value) > 0;
    }
    bool ContainsKey(const TKey& key) const { return map_.count(key) > 0; }
    bool Remove(const TKey& key, const TValue& value) {
        auto it = map_.find(key);
        if (it == map_.end() || it->second.erase(value) == 0) return false;
        if (it->second.empty()) map_.erase(it);
        return true;
    }
    void RemoveWhere(const TKey& key, const std::function<bool(const TValue&)>& predicate) {
        auto it = map_.find(key);
        if (it == map_.end()) return;
        std::erase_if(it->second, predicate);
        if (it->second.empty()) map_.erase(it);
    }
    void Merge(const MultiValueDictionary* toMergeWith) {
        if (!toMergeWith) return;
        for (auto& [k, values] : toMergeWith->map_)
            for (auto& v : values) Add(k, v);
    }
    // The key's set; when absent, an empty set if asked for, else none.
    std::optional<std::set<TValue>> GetValues(const TKey& key, bool returnEmptySet = false) const {
        auto it = map_.find(key);
        if (it != map_.end()) return it->second;
        if (returnEmptySet) return std::set<TValue>{};
        return std::nullopt;
    }
    size_t KeyCount() const { return map_.size(); }

  private:
    std::map<TKey, std::set<TValue>> map_;
};

}  // namespace UniUtility
