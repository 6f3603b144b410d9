/*
 * Gathers events as JSON lines in one string and appends them in a single write per flush.
 */
#include "engine/analytics/analytics_file_sink.h"

#include <fstream>

#include "engine/data/json.h"
#include "engine/log/log.h"

namespace engine {

std::string AnalyticsFileSink::Line(const AnalyticsEvent& event) {
    json::Value line = json::Value::object();
    line["frame"] = event.frame;
    line["event"] = event.name;
    line["parameter"] = event.parameter;
    line["value"] = event.value;
    return json::WriteCompact(line);
}

void AnalyticsFileSink::Flush() {
    if (pending_.empty()) return;
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    if (out) out << pending_;
    if (!out) {
        // Logged at the first failure only; a later success arms the message again.
        if (!failed_) Log::Error(Concat("Analytics: cannot append to ", path_));
        failed_ = true;
    } else {
        failed_ = false;
    }
    // Cleared after a failure too, so an unwritable file cannot make the buffer grow.
    pending_.clear();
}

}  // namespace engine
