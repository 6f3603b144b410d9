// What clip curves can write: transform channels, registered fields (also
// channels inside a field), enabled flags, the active flag of a child, and
// fast accessors registered by other modules.
#include <gmock/gmock.h>

#include "anim_fixture.h"
#include "engine/anim/animatable_properties.h"
#include "engine/core/transform.h"

using namespace engine;
using namespace animtest;

namespace {

class Bindings : public AnimFixture {};

// A one-second clip whose curves hold `value` on every listed channel.
std::string Holding(const std::string& curves) {
    // Callers pass the curve objects separated by commas, without the surrounding brackets. The
    // single state S is the default, so the clip plays without any Play call.
    return R"({"clips": [{"name": "C", "length": 1, "curves": [)" + curves +
           R"(]}], "layers": [{"name": "Base", "defaultState": "S", "states": [{"name": "S", "clip": "C"}]}]})";
}

// The sampled floats are converted to the type of each target. The values are chosen so that a
// wrong conversion shows, such as truncating an int or treating every non-zero number as true.
TEST_F(Bindings, WritesTransformFieldsFlagsAndChildren) {
    Animator* a = Animated(Holding(R"(
        {"type": "Transform", "property": "localPosition.y", "keys": [[0, 2], [1, 2]]},
        {"type": "Transform", "property": "localScale.x", "keys": [[0, 3], [1, 3]]},
        {"type": "Transform", "property": "localEulerAngles.z", "keys": [[0, 90], [1, 90]]},
        {"type": "Transform", "property": "localEulerAngles.x", "keys": [[0, 10], [1, 10]]},
        {"type": "Gauge", "property": "level", "keys": [[0, 4.5], [1, 4.5]]},
        {"type": "Gauge", "property": "index", "keys": [[0, 6.7], [1, 6.7]]},
        {"type": "Gauge", "property": "lit", "keys": [[0, 0.6], [1, 0.6]]},
        {"type": "Gauge", "property": "tint.a", "keys": [[0, 0.25], [1, 0.25]]},
        {"type": "EventLog", "property": "enabled", "keys": [[0, 0.4], [1, 0.4]]},
        {"path": "Child", "type": "GameObject", "property": "active", "keys": [[0, 0], [1, 0]]})"));
    // Created after the animator, yet before the first evaluation, so that the path "Child" can be
    // resolved when the curves are applied.
    GameObject* child = w.CreateObject("Child", a->gameObject());
    // A zero-length update is enough, as the curves are constant and are sampled at time 0.
    a->Update(0);
    Transform* t = a->transform();
    auto* gauge = a->GetComponent<Gauge>();
    EXPECT_EQ(t->localPosition().y, 2.0f);
    EXPECT_EQ(t->localScale().x, 3.0f);
    EXPECT_NEAR(t->localEulerAngles().z, 90.0f, 1e-3f);
    // The x and z angles come from separate curves but end up in one rotation, so writing one must
    // not wipe out the other.
    EXPECT_NEAR(t->localEulerAngles().x, 10.0f, 1e-3f);
    EXPECT_EQ(gauge->level, 4.5f);
    // 6.7 is rounded to the nearest integer; truncation would give 6.
    EXPECT_EQ(gauge->index, 7);
    // Flags switch between 0.4 and 0.6: 0.6 counts as on here, and 0.4 turns the EventLog off
    // below, though it is not zero.
    EXPECT_TRUE(gauge->lit);
    EXPECT_EQ(gauge->tint.a, 0.25f);
    EXPECT_EQ(gauge->tint.r, 1.0f);  // the other channels keep their values
    EXPECT_FALSE(a->GetComponent<EventLog>()->enabled());
    EXPECT_FALSE(child->activeSelf());
}

// Four curves fail for different reasons: path, component type, field and channel. Each is dropped
// by itself, so the last one still reaches the gauge.
TEST_F(Bindings, MissingTargetsWarnOnceAndTheRestStillAnimates) {
    Animator* a = Animated(Holding(R"(
        {"path": "Nowhere", "type": "Gauge", "property": "level", "keys": [[0, 1], [1, 1]]},
        {"type": "NoSuchType", "property": "x", "keys": [[0, 1], [1, 1]]},
        {"type": "Gauge", "property": "nothing", "keys": [[0, 1], [1, 1]]},
        {"type": "Transform", "property": "localPosition.q", "keys": [[0, 1], [1, 1]]},
        {"type": "Gauge", "property": "level", "keys": [[0, 8], [1, 8]]})"));
    h.Step(5);
    EXPECT_EQ(a->GetComponent<Gauge>()->level, 8.0f);
    // Five steps but one line: a failed lookup is reported once, not on every evaluation.
    EXPECT_EQ(h.LogCount("Animation path 'Nowhere' not found"), 1);
    EXPECT_TRUE(h.Logged("unknown component type"));
    EXPECT_TRUE(h.Logged("Gauge.nothing"));
    EXPECT_TRUE(h.Logged("localPosition.q"));
}

// An accessor registered for a type and property takes precedence over writing the registered
// field. Registering the same pair again replaces it, which the end of this test relies on, as the
// table outlives the test.
TEST_F(Bindings, FastAccessorIsPreferredOverTheFieldForm) {
    // Static, so the lambda can count without capturing anything.
    static int writes = 0;
    AnimatableProperties::Register(
        "Gauge", "level",
        {[](const Component& c) { return static_cast<const Gauge&>(c).level; },
         [](Component& c, float v) {
             ++writes;
             // Doubling tells the two routes apart: 3 becomes 6 through the accessor but would
             // stay 3 through the field.
             static_cast<Gauge&>(c).level = v * 2;
         }});
    Animator* a =
        Animated(Holding(R"({"type": "Gauge", "property": "level", "keys": [[0, 3], [1, 3]]})"));
    a->Update(0);
    EXPECT_EQ(a->GetComponent<Gauge>()->level, 6.0f);
    EXPECT_EQ(writes, 1);
    // Leave the table as other tests expect it.
    AnimatableProperties::Register(
        "Gauge", "level",
        {[](const Component& c) { return static_cast<const Gauge&>(c).level; },
         [](Component& c, float v) { static_cast<Gauge&>(c).level = v; }});
}

}  // namespace
