/*
 * Remembers which numbered items of a pack have been used, as one JSON object per itemsName in the
 * preferences. Packs are keys of that object, beside "name" and "last uploaded", and each holds a
 * count and a list of items. Nothing is cached: every call reads the record again, and the setters
 * write it back whole. The queries build on the small readers above them, which tolerate missing
 * or malformed entries.
 */
#include "toolkit/used_items_saver.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/json.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/prefs/prefs.h"

namespace toolkit {
namespace {

using Json = nlohmann::json;

// None when the key is missing or its text is no JSON object (logged).
std::optional<Json> Read(const std::string& key) {
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
    // A parse failure becomes a null value, so it fails the object check below along with arrays
    // and plain numbers.
    Json j = engine::json::ParseContent(engine::Prefs::GetString(key, "")).value_or(Json());
    if (!j.is_object()) {
        engine::Log::Error("Used Items: the record " + key + " is damaged");
        return std::nullopt;
    }
    return j;
}

// Saves at once, so each recorded item reaches the preferences without a later flush.
void Write(const std::string& key, const Json& j) {
    engine::Prefs::SetString(key, j.dump());
    engine::Prefs::Save();
}

// Accepts numbers and numeric text, since this code writes its numbers as strings. Anything else
// gives -1, which matches no item number counted from 0.
int AsInt(const Json& v) {
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_string()) {
        try {
            return std::stoi(v.get<std::string>());
        } catch (...) {
        }
    }
    return -1;
}

std::vector<int> Items(const Json& record, const std::string& pack) {
    std::vector<int> out;
    if (!record.contains(pack) || !record[pack].is_object()) return out;
    const Json& p = record[pack];
    if (p.contains("items") && p["items"].is_array())
        for (const Json& v : p["items"]) out.push_back(AsInt(v));
    return out;
}

bool HasPack(const Json& record, const std::string& pack) { return record.contains(pack) && record[pack].is_object(); }

// A missing pack or count gives 0 and an unreadable count -1; callers see no items in either case.
int Count(const Json& record, const std::string& pack) {
    return HasPack(record, pack) && record[pack].contains("count") ? AsInt(record[pack]["count"]) : 0;
}

}  // namespace

// Adds num to the pack once. Storing item 3 of 20 for a new pack "A" gives "A": {"count": "20",
// "items": ["3"]}. A number already present changes neither the list nor the count.
void UsedItemsSaver::SetUsedItemNum(const std::string& itemsName, const std::string& pack, int num, int count) {
    // A missing or damaged record is replaced by a fresh one that holds only the name.
    Json record = Read(itemsName).value_or(Json{{"name", itemsName}});
    std::vector<int> used = Items(record, pack);
    if (std::find(used.begin(), used.end(), num) == used.end()) {
        if (!HasPack(record, pack)) record[pack] = Json{{"items", Json::array()}};
        record[pack]["count"] = std::to_string(count);
        if (!record[pack].contains("items") || !record[pack]["items"].is_array()) record[pack]["items"] = Json::array();
        record[pack]["items"].push_back(std::to_string(num));
    }
    Write(itemsName, record);
}

void UsedItemsSaver::SetLastUploaded(const std::string& itemsName, const std::string& pack) {
    Json record = Read(itemsName).value_or(Json::object());
    record["last uploaded"] = pack;
    Write(itemsName, record);
}

// Returns the word "none" when nothing was recorded, so callers compare against that and not
// against an empty string.
std::string UsedItemsSaver::GetLastUploaded(const std::string& itemsName) {
    auto record = Read(itemsName);
    if (!record || !record->contains("last uploaded") || !(*record)["last uploaded"].is_string()) return "none";
    return (*record)["last uploaded"].get<std::string>();
}

bool UsedItemsSaver::IsReached(const std::string& itemsName) { return IsReached(itemsName, GetLastUploaded(itemsName)); }

// True once more than 85 percent of the pack is used: with 20 items, 17 used is not enough and 18
// is.
bool UsedItemsSaver::IsReached(const std::string& itemsName, const std::string& pack) {
    auto record = Read(itemsName);
    if (!record || !HasPack(*record, pack)) return false;
    int used = static_cast<int>(Items(*record, pack).size());
    int total = Count(*record, pack);
    if (total <= 0) return false;  // no size to measure against
    float percent = static_cast<float>(used) / static_cast<float>(total);
    engine::Log::Info("Used Items: Is Reached, countReaded = " + std::to_string(used) + ", count = " +
                      std::to_string(total) + ", percent: " + std::to_string(percent));
    return percent > 0.85f;
}

// Picks a random number not used so far. The candidates come from the stored count, not the
// argument: with a stored count of 5 and items 0 and 2 used, it draws from 1, 3 and 4. The count
// argument serves only when there is no record or pack, or when everything is used. Indexing with
// the result relies on Range excluding its upper bound.
int UsedItemsSaver::GetNotUsedItemNum(const std::string& itemsName, const std::string& pack, int count) {
    auto record = Read(itemsName);
    if (!record) return count > 0 ? engine::Random::Range(0, count) : 0;
    engine::Log::Info(record->dump());
    if (!HasPack(*record, pack)) return count > 0 ? engine::Random::Range(0, count) : 0;
    std::vector<int> used = Items(*record, pack);
    std::vector<int> left;
    for (int n = 0; n < Count(*record, pack); ++n)
        if (std::find(used.begin(), used.end(), n) == used.end()) left.push_back(n);
    if (!left.empty()) return left[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(left.size())))];
    // Nothing left and nothing used means that the stored count is zero or less.
    if (used.empty()) return 0;
    // Every number is used: one of them again, picked among those stored.
    int upper = std::min(count, static_cast<int>(used.size()));
    // The inner max keeps the range at one entry at least, so a count of zero still selects the
    // first stored item.
    return used[static_cast<size_t>(engine::Random::Range(0, std::max(upper, 1)))];
}

// Returns -1 for an unknown pack, which sets it apart from a finished one at 0. A count of 20 with
// 3 items used gives 17.
int UsedItemsSaver::GetNumOfItemssLeft(const std::string& itemsName, const std::string& pack) {
    auto record = Read(itemsName);
    if (!record || !HasPack(*record, pack)) return -1;
    return Count(*record, pack) - static_cast<int>(Items(*record, pack).size());
}

}  // namespace toolkit
