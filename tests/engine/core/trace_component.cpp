/*
 * Keeps the single trace that recording callbacks append to in call order, and registers the
 * recorder types with the field names scenes use.
 */
#include "trace_component.h"

namespace enginetest {

std::vector<std::string>& Trace() {
    // Lives for the whole process, so a test must clear it before counting.
    static std::vector<std::string> trace;
    return trace;
}
void Note(const std::string& line) { Trace().push_back(line); }

PA_DEFINE_TYPE(Recorder, "Recorder", "enginetest.Recorder") {
    b.Field("label", &Recorder::label);
    b.Field("traceUpdates", &Recorder::traceUpdates);
    b.Field("target", &Recorder::target);
    b.Method("Ping", &Recorder::Ping);
    b.Method("PingWith", &Recorder::PingWith);
}

PA_DEFINE_TYPE(EarlyRecorder, "EarlyRecorder", "enginetest.EarlyRecorder") { b.Order(-100); }

void RegisterTestTypes() {
    engine::RegisterType<Recorder>();
    engine::RegisterType<EarlyRecorder>();
}

}  // namespace enginetest
