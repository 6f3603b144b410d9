#pragma once
// A key-value store of typed entries: each key holds one int, float or string.
// Reading a key with another type than it holds gives the default.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

using PrefValue = std::variant<int32_t, float, std::string>;

class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual std::optional<PrefValue> Get(const std::string& key) const = 0;
    virtual void Set(const std::string& key, PrefValue value) = 0;
    virtual void Delete(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every change so far durable. Backends without storage do nothing.
    virtual void Commit() {}
    // Every entry, ordered by key.
    virtual std::map<std::string, PrefValue> Entries() const = 0;
};

// In-memory backend for tests and for a store that could not be opened.
class MemoryPrefsStore : public PrefsStore {
public:
    std::optional<PrefValue> Get(const std::string& key) const override;
    void Set(const std::string& key, PrefValue value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    std::map<std::string, PrefValue> Entries() const override { return entries_; }

private:
    std::map<std::string, PrefValue> entries_;
};

}  // namespace engine
