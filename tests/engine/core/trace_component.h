#pragma once
// Test components that record their callbacks into one shared trace.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace enginetest {

std::vector<std::string>& Trace();
void Note(const std::string& line);

class Recorder : public engine::Component {
    PA_TYPE(Recorder, engine::Component)
public:
    std::string label = "r";
    int awakeValue = 0;
    int privateFlag = 0;  // not serialised: clones start at 0
    engine::Handle<engine::GameObject> target;
    void Awake() override { awakeValue = 42; Note(label + ".Awake"); }
    void OnEnable() override { Note(label + ".OnEnable"); }
    void Start() override { Note(label + ".Start"); }
    void Update() override { if (traceUpdates) Note(label + ".Update"); }
    void LateUpdate() override { if (traceUpdates) Note(label + ".LateUpdate"); }
    void FixedUpdate() override { if (traceUpdates) Note(label + ".FixedUpdate"); }
    void OnDisable() override { Note(label + ".OnDisable"); }
    void OnDestroy() override { Note(label + ".OnDestroy"); }
    void Ping() { Note(label + ".Ping"); }
    void PingWith(int v) { Note(label + ".Ping" + std::to_string(v)); }
    bool traceUpdates = false;
};

// Another type with a lower execution order, to check ordering.
class EarlyRecorder : public Recorder {
    PA_TYPE(EarlyRecorder, Recorder)
};

void RegisterTestTypes();

}  // namespace enginetest
