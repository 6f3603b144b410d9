/*
 * Builds a 2D physics world for tests, fills it with bodies and colliders, and keeps a record of
 * the callbacks that its objects receive. The collision and trigger handlers both end in a Note
 * overload, which appends one entry to received, so arrival order is kept for Kinds and Count to
 * read. Entries pile up until Clear is called.
 */
#include "physics2d_fixture.h"

#include <algorithm>

namespace p2dtest {

using namespace engine;

PA_DEFINE_TYPE(ContactLog, "ContactLog", "p2dtest.ContactLog") {}

int ContactLog::Count(const std::string& kind) const {
    return static_cast<int>(std::count_if(received.begin(), received.end(),
                                          [&](const Received& r) { return r.kind == kind; }));
}

std::vector<std::string> ContactLog::Kinds() const {
    std::vector<std::string> out;
    for (const Received& r : received) out.push_back(r.kind);
    return out;
}

void ContactLog::Note(const char* kind, const Collision2D& c) {
    Received r;
    r.kind = kind;
    r.other = c.gameObject ? c.gameObject->name() : "<none>";
    r.contacts = c.contactCount();
    // GetContact(0) needs at least one contact; without any, normal keeps its default.
    if (r.contacts > 0) r.normal = c.GetContact(0).normal;
    r.relativeVelocity = c.relativeVelocity;
    received.push_back(r);
}

// Triggers carry no contact data, so contacts stays 0 and both vectors keep their defaults.
void ContactLog::Note(const char* kind, Collider2D* other) {
    Received r;
    r.kind = kind;
    r.other = other ? other->gameObject()->name() : "<none>";
    received.push_back(r);
}

Physics2DTest::Physics2DTest() {
    InstallPhysics2D(w);
    // Scene JSON can name "ContactLog" as a component type, so it is registered before a test
    // loads one.
    RegisterType<ContactLog>();
    h.dt = w.time().fixedDeltaTime;
}

Physics2DTest::~Physics2DTest() = default;

GameObject* Physics2DTest::Object(const std::string& name, Vector3 position, GameObject* parent) {
    GameObject* g = w.CreateObject(name, parent);
    g->transform()->set_position(position);
    return g;
}

Rigidbody2D* Physics2DTest::Body(GameObject* g, RigidbodyType2D type) {
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->bodyType = type;
    return rb;
}

CircleCollider2D* Physics2DTest::Circle(GameObject* g, float radius) {
    auto* c = g->AddComponent<CircleCollider2D>();
    c->radius = radius;
    return c;
}

BoxCollider2D* Physics2DTest::Box(GameObject* g, Vector2 size) {
    auto* c = g->AddComponent<BoxCollider2D>();
    c->size = size;
    return c;
}

ContactLog* Physics2DTest::Log(GameObject* g) { return g->AddComponent<ContactLog>(); }

// At the default height of 1.2 the ball's underside is at 0.7 and the block's top at 0.5, so it
// falls 0.2 and rests with its centre near y = 1. The block gets no Rigidbody2D, which keeps it
// static.
Physics2DTest::BallAndBlock Physics2DTest::MakeBallAndBlock(float height) {
    BallAndBlock s;
    s.block = Object("Block", {0, 0, 0});
    Box(s.block, {4, 1});
    s.blockLog = Log(s.block);
    s.ball = Object("Ball", {0, height, 0});
    Body(s.ball);
    Circle(s.ball, 0.5f);
    s.ballLog = Log(s.ball);
    return s;
}

}  // namespace p2dtest
