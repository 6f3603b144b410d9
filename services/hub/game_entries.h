#pragma once
// The sixteen hub entries: game index, handler, analytics event, scene and
// what happens around the load.
#include <string>
#include <vector>

namespace services {

enum class EntryPhysics { None, NoLayer0Collisions, RaceStepAndGravity };
enum class EntrySlots { HideAll, ShowDelayed };

struct GameEntry {
    int index;
    const char* handler;
    bool gated;
    const char* eventName;  // nullptr: no event
    const char* scene;
    EntryPhysics physics;
    EntrySlots slots;
    int slot;  // for ShowDelayed
};

const std::vector<GameEntry>& GameEntries();
const GameEntry* FindGameEntry(int index);

}  // namespace services
