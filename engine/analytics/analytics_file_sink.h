#pragma once
// Appends one JSON line per event to a file. Lines are buffered and written
// once a frame, so logging an event never touches the disk.
#include <string>

#include "engine/analytics/analytics_event.h"

namespace engine {

class AnalyticsFileSink {
  public:
    explicit AnalyticsFileSink(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

    // {"frame":N,"event":"...","parameter":"...","value":"..."}
    static std::string Line(const AnalyticsEvent& event);
    void Add(const AnalyticsEvent& event) { pending_ += Line(event) + "\n"; }
    // Appends what is pending; a failing file is logged once and its lines dropped.
    void Flush();
    bool HasPending() const { return !pending_.empty(); }

  private:
    std::string path_;
    std::string pending_;
    bool failed_ = false;
};

}  // namespace engine
