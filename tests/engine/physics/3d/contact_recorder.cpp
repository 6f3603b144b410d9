/*
 * Turns each callback into an entry in one list, in order of arrival, which tests then search by
 * kind. Names and tags are copied as text at that moment, so they stay readable after the other
 * object is gone.
 */
#include "tests/engine/physics/3d/contact_recorder.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace engine::test3d {

PA_DEFINE_TYPE(ContactRecorder, "ContactRecorder3D", "test3d.ContactRecorder") {}

namespace {
// The added half rounds to the nearest step; a plain cast would turn 2.9999 into 2.
int FixedStep() { return static_cast<int>(World::Current().time().fixedTime / 0.02 + 0.5); }
}  // namespace

void ContactRecorder::Add(const std::string& what, const Collision& c) {
    Entry e;
    e.what = what;
    if (c.gameObject) {
        e.other = c.gameObject->name();
        e.otherTag = c.gameObject->tag();
    }
    e.collision = c;
    e.fixedStep = FixedStep();
    entries.push_back(std::move(e));
}

void ContactRecorder::Add(const std::string& what, Collider* other) {
    Entry e;
    e.what = what;
    if (other) {
        e.other = other->gameObject()->name();
        e.otherTag = other->gameObject()->tag();
    }
    e.fixedStep = FixedStep();
    entries.push_back(std::move(e));
}

int ContactRecorder::Count(const std::string& what) const {
    int n = 0;
    for (const Entry& e : entries) n += e.what == what ? 1 : 0;
    return n;
}

// The pointer refers into `entries`, so a later callback that grows the list can invalidate it.
const ContactRecorder::Entry* ContactRecorder::First(const std::string& what) const {
    for (const Entry& e : entries)
        if (e.what == what) return &e;
    return nullptr;
}

std::vector<std::string> ContactRecorder::Kinds() const {
    std::vector<std::string> out;
    // Only neighbours are merged: enter, ten stays and an exit give three kinds.
    for (const Entry& e : entries)
        if (out.empty() || out.back() != e.what) out.push_back(e.what);
    return out;
}

}  // namespace engine::test3d
