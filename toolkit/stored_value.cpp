/*
 * Converts the date-time value between ticks and text on its way to and from storage.
 */
#include "toolkit/stored_value.h"

#include "engine/log/log.h"
#include "engine/platform/clock.h"

namespace toolkit {

StoredDateTimeValue::StoredDateTimeValue(std::string id, DataStorage* storage, int64_t defaultTicks)
    : StoredValue<int64_t>(std::move(id), storage, defaultTicks) {
    // Called here, not in the base constructor, where the virtual Read would not yet reach this
    // class's version.
    ReadInitial();
}

void StoredDateTimeValue::Store(const std::string& key, const int64_t& value) {
    _dataStorage->SetValue(key, engine::Clock::TicksToText(value));
}

int64_t StoredDateTimeValue::Read(const std::string& key, const int64_t& defaultValue) {
    // The default goes through the same text form, so a missing key parses like a stored date.
    std::string text = _dataStorage->GetValue(key, engine::Clock::TicksToText(defaultValue));
    if (auto ticks = engine::Clock::TicksFromText(text)) return *ticks;
    engine::Log::Error("A stored date under " + key + " does not read: " + text);
    return defaultValue;
}

}  // namespace toolkit
