/*
 * Loads a count from the preferences on Awake, adds one per Update and writes it back through
 * Save. Periodic saving, pause, quit and reset all share that one method; a change of focus only
 * logs.
 */
#include "app/demo/counter.h"

#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"

namespace demo {

PA_DEFINE_TYPE(Counter, "Counter", "demo.Counter") {
    b.Field("count", &Counter::count);
    b.Field("saveEvery", &Counter::saveEvery);
    b.Field("prefKey", &Counter::prefKey);
    b.Method("Add", &Counter::Add);
    b.Method("ResetCount", &Counter::ResetCount);
}

void Counter::Awake() {
    count = engine::Prefs::GetInt(prefKey, 0);
    engine::Log::Info(engine::Concat("Counter starts at ", count));
}

void Counter::Update() {
    ++count;
    // With saveEvery at 30, the 30th Update since the last save writes. Zero or less turns
    // periodic saving off.
    if (saveEvery > 0 && ++sinceSave_ >= saveEvery) Save();
}

void Counter::OnApplicationQuit() { Save(); }

void Counter::OnApplicationPause(bool paused) {
    engine::Log::Info(engine::Concat("Counter ", paused ? "paused" : "resumed", " at ", count));
    if (paused) Save();
}

void Counter::OnApplicationFocus(bool focused) {
    engine::Log::Info(engine::Concat("Counter ", focused ? "gained" : "lost", " focus"));
}

// Changes only the count in memory; the preference follows at the next Save.
void Counter::Add(int amount) { count += amount; }

void Counter::ResetCount() {
    count = 0;
    Save();
}

void Counter::Save() {
    // Any save restarts the frame count, so one made at pause also puts off the next periodic one.
    sinceSave_ = 0;
    engine::Prefs::SetInt(prefKey, count);
}

}  // namespace demo
