/*
 * Collects the events that test components receive into two process-wide lists, one of texts and
 * one of frame numbers, and registers the probe types under the names that controllers written as
 * JSON use. Receive appends to both lists, so their entries line up as long as both are cleared
 * together.
 */
#include "anim_probe.h"

#include "engine/core/world.h"

namespace animtest {

std::vector<int64_t>& ReceivedFrames() {
    static std::vector<int64_t> frames;
    return frames;
}

void Receive(const std::string& what) {
    Received().push_back(what);
    engine::World* w = engine::World::CurrentOrNull();
    // With no current world, -1 keeps the lists in step.
    ReceivedFrames().push_back(w ? w->time().frameCount : -1);
}

std::vector<std::string>& Received() {
    static std::vector<std::string> received;
    return received;
}

PA_DEFINE_TYPE(EventLog, "EventLog", "animtest.EventLog") {
    b.Method("Mark", &EventLog::Mark);
    b.Method("Ping", &EventLog::Ping);
    b.Method("Count", &EventLog::Count);
    b.Method("OpenAnimationComplete", &EventLog::OpenAnimationComplete);
    b.Method("CloseAnimationComplete", &EventLog::CloseAnimationComplete);
}

PA_DEFINE_TYPE(Gauge, "Gauge", "animtest.Gauge") {
    b.Field("level", &Gauge::level, true);
    b.Field("index", &Gauge::index, true);
    b.Field("lit", &Gauge::lit, true);
    b.Field("tint", &Gauge::tint, true);
}

void RegisterProbeTypes() {
    engine::RegisterType<EventLog>();
    engine::RegisterType<Gauge>();
}

}  // namespace animtest
