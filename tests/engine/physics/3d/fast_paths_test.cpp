// The 3D physics' shortcuts (boxes and kinematic velocities reused while
// their inputs stand, contact receivers kept while the hierarchy stands, no
// child-pose pass for bodies without offset colliders) give what the full
// computation gives: each scene runs with them off and on, and every step's
// poses, velocities, sleep states, callbacks and ray hits must agree bit for
// bit. A few explicit checks make sure a changed input is seen at all.
#include "engine/physics3d/fast_paths.h"

#include <cctype>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics3d/character_joint.h"
#include "engine/physics3d/physics3d_system.h"
#include "engine/physics3d/physics3d_world.h"
#include "tests/engine/physics/3d/physics3d_fixture.h"
#include "engine/testing/object_dump.h"

namespace engine::test3d {
namespace {

// The overloads turn values into text made from their exact bits, so a difference in the last
// digit, which a rounded decimal would hide, still makes two traces differ.
std::string Bits(float f) { return engine::testing::FloatBits(f); }
std::string Bits(Vector3 v) { return Bits(v.x) + "," + Bits(v.y) + "," + Bits(v.z); }
std::string Bits(Quaternion q) {
    return Bits(q.x) + "," + Bits(q.y) + "," + Bits(q.z) + "," + Bits(q.w);
}

// One run of a scene: a fresh world, the scene built, then `steps` frames of
// one fixed step each, with `each` called before every frame.
class SceneRun : public Physics3DScene {
  public:
    using Build = std::function<void(SceneRun&)>;
    using Each = std::function<void(SceneRun&, int)>;

    // The flag is set before the scene is built, so that building and stepping both run under it.
    // The old value is kept in `was_`, and the destructor puts it back.
    SceneRun(bool fast, const Build& build, const Each& each, int steps)
        : was_(g_physics3dFastPaths) {
        g_physics3dFastPaths = fast;
        build(*this);
        for (int i = 0; i < steps; ++i) {
            // The script acts on the state the previous step left, and its rays go into the trace
            // ahead of the step's own lines.
            each(*this, i);
            h.Step();
            Record();
        }
    }
    ~SceneRun() { g_physics3dFastPaths = was_; }

    // As the fixture's, with the object kept for the trace.
    GameObject* Object(const std::string& name, Vector3 position, GameObject* parent = nullptr) {
        GameObject* g = Physics3DScene::Object(name, position, parent);
        objects.push_back(g);
        return g;
    }
    Physics3DSystem& physics() { return *Physics3DSystem::Of(&h.world()); }

    // A ray cast straight down from above `x, z`, written to the trace.
    void RayDown(float x, float z) {
        RaycastHit hit;
        // The ray starts at y 20 with a length of 100 and a mask with all bits set, so it reaches
        // down to y -80 on every layer.
        bool got = physics().Raycast({x, 20, z}, {0, -1, 0}, 100, ~0, &hit);
        trace.push_back("ray " + (got ? hit.collider->gameObject()->name() + " " + Bits(hit.point) +
                                            " " + Bits(hit.normal)
                                      : std::string("none")));
    }

    std::vector<GameObject*> objects;
    std::vector<std::string> trace;

  private:
    // The broadphase's own state: which proxies each stage holds in which
    // order, with their boxes, and its counters.
    std::string Broadphase() {
        // Comparing the inner state shows a difference at the step where it begins, possibly long
        // before it shows in a pose.
        Broadphase3D& bp = *physics().simulation().broadphase;
        std::string s = "broadphase stage " + std::to_string(bp.m_stageCurrent) + " calls " +
                        std::to_string(bp.m_updates_call) + " done " +
                        std::to_string(bp.m_updates_done) + " leaves " +
                        std::to_string(bp.m_sets[0].m_leaves) + "/" +
                        std::to_string(bp.m_sets[1].m_leaves);
        // The bound is inclusive because Bullet keeps one more list than it has dynamic stages,
        // for the proxies that have come to rest in the fixed set.
        for (int stage = 0; stage <= btDbvtBroadphase::STAGECOUNT; ++stage) {
            s += " [";
            // `links[1]` leads to the next proxy, so the text keeps the list order. The leaf's box
            // is written besides the proxy's own, since the tree can hold a wider one.
            for (btDbvtProxy* p = bp.m_stageRoots[stage]; p; p = p->links[1])
                s += " " + std::to_string(p->m_uniqueId) + ":" +
                     Bits(Vector3{p->m_aabbMin.x(), p->m_aabbMin.y(), p->m_aabbMin.z()}) + "/" +
                     Bits(Vector3{p->m_aabbMax.x(), p->m_aabbMax.y(), p->m_aabbMax.z()}) + "/" +
                     Bits(Vector3{p->leaf->volume.Mins().x(), p->leaf->volume.Mins().y(),
                                  p->leaf->volume.Mins().z()});
            s += " ]";
        }
        return s;
    }

    void Record() {
        trace.push_back(Broadphase());
        for (GameObject* g : objects) {
            // `objects` still holds pointers to objects a scene has destroyed, so this check has
            // to come before anything else is read from them.
            if (g->destroyed()) continue;
            std::string line = g->name() + " " + Bits(g->transform()->position()) + " " +
                               Bits(g->transform()->rotation());
            if (auto* rb = g->GetComponent<Rigidbody>())
                line += " v " + Bits(rb->velocity()) + " w " + Bits(rb->angularVelocity()) +
                        (rb->IsSleeping() ? " asleep" : " awake");
            // An object can have several recorders, and each one's entries are written. They are
            // cleared afterwards, so a line holds the callbacks of one step only.
            for (ContactRecorder* r : g->GetComponents<ContactRecorder>()) {
                for (const auto& e : r->entries) {
                    line += " | " + e.what + " " + e.other;
                    for (const auto& p : e.collision.contacts)
                        line +=
                            " " + Bits(p.point) + " " + Bits(p.normal) + " " + Bits(p.separation);
                }
                r->entries.clear();
            }
            trace.push_back(line);
        }
    }
    bool was_;
};

// One scene for both runs. `build` and `each` must do the same thing every time, as the two traces
// are compared line by line.
struct Case {
    const char* name;
    SceneRun::Build build;
    SceneRun::Each each;
    int steps;
};

const Case kCases[] = {
    {"a static box moved by a script, with rays right after each move",
     [](SceneRun& r) {
         // The ground is one unit thick and centred at y -0.5, so its top is at y 0. The other
         // scenes with a ground use the same height.
         r.Box(r.Object("Ground", {0, -0.5f, 0}), {20, 1, 20});
         GameObject* mover = r.Object("Mover", {0, 1, 0});
         r.Box(mover, {2, 0.5f, 2});
         GameObject* rider = r.Object("Rider", {0, 3, 0});
         r.Box(rider, {0.5f, 0.5f, 0.5f});
         r.Body(rider);
         r.Recorder(rider);
     },
     [](SceneRun& r, int i) {
         // True at frames 24, 49 and so on up to 199: eight moves, with 24 quiet frames before
         // each in which a box can be reused. The ray comes before the step, so the query has to
         // notice the move by itself.
         if (i % 25 == 24) {
             GameObject* mover = r.h.world().Find("Mover");
             mover->transform()->set_position(mover->transform()->position() +
                                              Vector3{0.7f, 0.1f, 0});
             r.RayDown(mover->transform()->position().x, 0);
         }
         r.RayDown(0.3f, 0);
     },
     200},
    {"a kinematic body moved, stopped, and moved again, pushing a box",
     [](SceneRun& r) {
         r.Box(r.Object("Ground", {0, -0.5f, 0}), {40, 1, 40});
         GameObject* pusher = r.Object("Pusher", {-4, 0.5f, 0});
         r.Box(pusher, {1, 1, 1});
         r.Body(pusher, true);
         GameObject* crate = r.Object("Crate", {-1, 0.5f, 0});
         r.Box(crate, {1, 1, 1});
         r.Body(crate);
         r.Recorder(crate);
     },
     [](SceneRun& r, int i) {
         GameObject* pusher = r.h.world().Find("Pusher");
         Rigidbody* rb = pusher->GetComponent<Rigidbody>();
         // 60 moves of 0.05 take the pusher from x -4 to -1. The gap to the crate is 2 units, so
         // it is closed after about 40 frames and the rest is pushing.
         if (i < 60) rb->MovePosition(rb->position() + Vector3{0.05f, 0, 0});
         // After 60 frames at rest the pusher moves again, this time through its transform instead
         // of its body, which is the other way a kinematic velocity can arise.
         if (i >= 120 && i < 150)
             pusher->transform()->set_position(pusher->transform()->position() +
                                               Vector3{0.04f, 0, 0});
         // A turn without a change of position, after a second rest.
         if (i == 170) rb->MoveRotation(Quaternion::Euler({0, 30, 0}));
         r.RayDown(0, 0);
     },
     240},
    {"bodies falling asleep, a sleeping one moved by a script, another woken by a force",
     [](SceneRun& r) {
         r.Box(r.Object("Ground", {0, -0.5f, 0}), {20, 1, 20});
         // The boxes are one unit high and set 1.05 apart, so each falls through a small gap
         // before the stack settles.
         for (int k = 0; k < 3; ++k) {
             GameObject* g = r.Object("Stack" + std::to_string(k),
                                      {0, 0.5f + 1.05f * static_cast<float>(k), 0});
             r.Box(g, {1, 1, 1});
             r.Body(g);
             r.Recorder(g);
         }
         GameObject* lone = r.Object("Lone", {5, 0.6f, 0});
         r.Box(lone, {1, 1, 1});
         r.Body(lone);
     },
     [](SceneRun& r, int i) {
         // By now more than four seconds have passed for the bodies to fall asleep. The new place
         // is above x 5, z 2, where the ray below is aimed, so the trace shows the move at once.
         if (i == 220) r.h.world().Find("Lone")->transform()->set_position({5, 3, 2});
         // The force is given for one frame only, to the lowest box of the stack, so the two above
         // it are disturbed through their contacts.
         if (i == 300) r.h.world().Find("Stack0")->GetComponent<Rigidbody>()->AddForce({0, 0, 400});
         r.RayDown(5, 2);
     },
     420},
    {"a collider under a sleeping body moved by a script",
     [](SceneRun& r) {
         r.Box(r.Object("Ground", {0, -0.5f, 0}), {20, 1, 20});
         GameObject* cart = r.Object("Cart", {0, 0.5f, 0});
         r.Box(cart, {2, 1, 2});
         r.Body(cart);
         // The flag has a collider but no body, so it is part of the cart's body, one unit above
         // its centre.
         GameObject* flag = r.Object("Flag", {0, 1.5f, 0}, cart);
         r.Box(flag, {0.2f, 1, 0.2f});
     },
     [](SceneRun& r, int i) {
         // Out past the cart's own box.
         if (i == 200) r.h.world().Find("Flag")->transform()->set_localPosition({3, 1, 0.5f});
         r.RayDown(3, 0.5f);
     },
     260},
    {"a hammer turned through a trigger, with receivers added and removed on the way",
     [](SceneRun& r) {
         GameObject* pivot = r.Object("Pivot", {0, 2, 0});
         r.Body(pivot, true);
         // Head and arm sit away from the pivot that carries their body, so their poses have to be
         // worked out again whenever it turns.
         GameObject* head = r.Object("Head", {0, 0, 2}, pivot);
         r.Box(head, {0.6f, 0.6f, 0.6f});
         GameObject* arm = r.Object("Arm", {0, 0, 1}, pivot);
         r.Box(arm, {0.2f, 0.2f, 2});
         GameObject* gate = r.Object("Gate", {2, 2, 0});
         r.Box(gate, {0.5f, 3, 3}, true);
         r.Recorder(gate);
         GameObject* ball = r.Object("Ball", {2, 4, 0.5f});
         r.Box(ball, {0.5f, 0.5f, 0.5f});
         r.Body(ball);
         r.Recorder(ball);
     },
     [](SceneRun& r, int i) {
         Rigidbody* rb = r.h.world().Find("Pivot")->GetComponent<Rigidbody>();
         // Four degrees a frame make a full turn in 90 frames. The head passes the gate around
         // frame 22 and again around frame 112.
         rb->MoveRotation(Quaternion::Euler({0, 4.0f * static_cast<float>(i), 0}));
         GameObject* gate = r.h.world().Find("Gate");
         // At 120 degrees the head is still within the gate, so this receiver joins in the middle
         // of an overlap.
         if (i == 30) r.Recorder(gate);
         // Only the component goes, not the gate. The second pass of the head then meets a set of
         // receivers different from the first.
         if (i == 60) r.h.world().Destroy(gate->GetComponents<ContactRecorder>().front());
         r.RayDown(2, 0);
     },
     150},
    {"a joint whose connected body is switched off, back on, then swapped for another",
     [](SceneRun& r) {
         r.Box(r.Object("Ground", {0, -0.5f, 0}), {20, 1, 20});
         GameObject* anchor = r.Object("Anchor", {0, 4, 0});
         r.Box(anchor, {1, 0.2f, 1});
         r.Body(anchor, true);
         GameObject* other = r.Object("Other", {2, 4, 0});
         r.Box(other, {1, 0.2f, 1});
         r.Body(other, true);
         GameObject* link = r.Object("Link", {0, 3, 0});
         r.Box(link, {0.2f, 1, 0.2f});
         r.Body(link);
         r.Recorder(link);
         auto* joint = link->AddComponent<CharacterJoint>();
         // The link is one unit long, so 0.6 above its centre puts the joint just over its top
         // end, at y 3.6.
         joint->anchor = {0, 0.6f, 0};
         joint->connectedBody = anchor->GetComponent<Rigidbody>();
     },
     [](SceneRun& r, int i) {
         World& w = r.h.world();
         Rigidbody* anchor = w.Find("Anchor")->GetComponent<Rigidbody>();
         auto* joint = w.Find("Link")->GetComponent<CharacterJoint>();
         // The body is off for 15 frames while the joint still names it, so both losing the
         // partner and getting it back are covered.
         if (i == 30) anchor->set_enabled(false);
         if (i == 45) anchor->set_enabled(true);
         if (i == 70) {
             // The new body is assigned first, so that it is already in the field when `Refresh`
             // runs.
             joint->connectedBody = w.Find("Other")->GetComponent<Rigidbody>();
             joint->Refresh();
         }
         // This destroys the body and not its object, so the joint loses its partner while the
         // object "Other" lives on.
         if (i == 100) w.Destroy(w.Find("Other")->GetComponent<Rigidbody>());
         r.RayDown(0, 0);
     },
     160},
};

// GoogleTest picks this up when it prints a parameter. Without it a failure would show the raw
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FastPaths3D : public ::testing::TestWithParam<Case> {};

TEST_P(FastPaths3D, EveryStepIsTheSameWithAndWithoutTheShortcuts) {
    const Case& c = GetParam();
    // Each run is a temporary that ends with its statement, so the flag is restored and the first
    // world is gone before the second run starts.
    std::vector<std::string> full = SceneRun(false, c.build, c.each, c.steps).trace;
    std::vector<std::string> fast = SceneRun(true, c.build, c.each, c.steps).trace;
    // Equal lengths are asserted first, which keeps the index below valid for both. The loop stops
    // at the first line that differs, as later ones would mostly follow from it.
    ASSERT_EQ(full.size(), fast.size());
    for (size_t i = 0; i < full.size(); ++i) ASSERT_EQ(full[i], fast[i]) << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(Scenes, FastPaths3D, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             // Test names may not hold spaces or punctuation, so only letters and
                             // digits are kept; what remains must still be unique. The cast is
                             // needed because `isalnum` is undefined for negative values.
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// The inputs of a reused box that must be seen: a static collider's move, a
// child collider's move under a body that sleeps, each seen by the very next ray.
TEST(FastPaths3DInputs, ARayRightAfterAMoveSeesTheNewPlace) {
    SceneRun r(
        true,
        [](SceneRun& run) {
            run.Box(run.Object("Ground", {0, -0.5f, 0}), {20, 1, 20});
            run.Box(run.Object("Post", {0, 1, 0}), {1, 2, 1});
            GameObject* cart = run.Object("Cart", {6, 0.5f, 0});
            run.Box(cart, {2, 1, 2});
            run.Body(cart);
            run.Box(run.Object("Flag", {6, 1.5f, 0}, cart), {0.2f, 1, 0.2f});
        },
        [](SceneRun&, int) {}, 200);
    // The part with the flag depends on a sleeping cart, so the 200 steps, four seconds, have to
    // be enough for it. An awake body could have its box refreshed for other reasons.
    ASSERT_TRUE(r.h.world().Find("Cart")->GetComponent<Rigidbody>()->IsSleeping());
    RaycastHit hit;
    ASSERT_TRUE(r.physics().Raycast({0, 20, 0}, {0, -1, 0}, 100, ~0, &hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Post");

    // No step follows before the rays. The old place has to show the ground again and the new one
    // the post, so a box left behind fails as surely as one not yet moved.
    r.h.world().Find("Post")->transform()->set_position({3, 1, 0});
    ASSERT_TRUE(r.physics().Raycast({0, 20, 0}, {0, -1, 0}, 100, ~0, &hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Ground");
    ASSERT_TRUE(r.physics().Raycast({3, 20, 0}, {0, -1, 0}, 100, ~0, &hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Post");

    // Out past the cart's own box, which the box kept for the cart must not hide.
    ASSERT_TRUE(r.physics().Raycast({9, 20, 0.5f}, {0, -1, 0}, 100, ~0, &hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Ground");
    // The offset is relative to the cart at x 6, so the flag lands at x 9, z 0.5, just where the
    // ray before this found only the ground.
    r.h.world().Find("Flag")->transform()->set_localPosition({3, 1, 0.5f});
    ASSERT_TRUE(r.physics().Raycast({9, 20, 0.5f}, {0, -1, 0}, 100, ~0, &hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Flag");
}

// A kinematic body at rest reports no speed, and speed again once it moves.
TEST(FastPaths3DInputs, AKinematicBodyStoppedAndMovedAgainReportsItsSpeed) {
    SceneRun r(
        true,
        [](SceneRun& run) {
            GameObject* g = run.Object("Lift", {0, 0, 0});
            run.Box(g, {1, 1, 1});
            run.Body(g, true);
        },
        [](SceneRun&, int) {}, 5);
    Rigidbody* rb = r.h.world().Find("Lift")->GetComponent<Rigidbody>();
    // Compared exactly: a body at rest must have a velocity of zero, not a small remainder.
    EXPECT_EQ(rb->velocity(), Vector3::zero);
    rb->MovePosition({0, 0.1f, 0});
    r.h.Step();
    // 0.1 units in one step of 0.02 s is a speed of 5.
    EXPECT_NEAR(rb->velocity().y, 5.0f, 1e-3f);
    // With no new target the speed has to return to zero, and not keep the 5 of the last move.
    r.h.Step(3);
    EXPECT_EQ(rb->velocity(), Vector3::zero);
    // y keeps its 0.1, so this move is along x alone: 0.2 / 0.02 = 10.
    rb->MovePosition({0.2f, 0.1f, 0});
    r.h.Step();
    EXPECT_NEAR(rb->velocity().x, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::test3d
