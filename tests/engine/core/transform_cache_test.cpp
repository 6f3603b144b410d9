// A transform keeps its world matrix, inverse and world rotation while
// nothing on its parent chain moved or was re-linked. Every case primes the
// kept values, edits the hierarchy, and compares what the transform answers
// bit for bit with the values composed afresh from the local ones.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

// Stricter than ==: 0.0f and -0.0f differ here, and equal NaN bits match. V must have no padding
// bytes, since memcmp would compare those too.
template <typename V>
bool SameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}

// Walks up from t but inserts each step at the front, so the root comes first and t last: for C
// this gives Root, A, B, C.
std::vector<const Transform*> ChainFromRoot(const Transform& t) {
    std::vector<const Transform*> chain;
    for (const Transform* at = &t; at; at = at->parent()) chain.insert(chain.begin(), at);
    return chain;
}

// The world values composed from the local ones, in the order the
// transform composes them.
Matrix4x4 ComposedMatrix(const Transform& t) {
    Matrix4x4 m;
    // The root's matrix is taken as it is instead of being multiplied into an identity, because
    // adding 0 can turn -0 into +0 and fail the bitwise comparison.
    bool first = true;
    for (const Transform* at : ChainFromRoot(t)) {
        Matrix4x4 local = Matrix4x4::TRS(at->localPosition(), at->localRotation(), at->localScale());
        // Groups from the left, ((Root * A) * B) * C. Float products are not associative, so
        // another grouping could differ in the last bits.
        m = first ? local : m * local;
        first = false;
    }
    return m;
}

// Multiplies the local quaternions and never reads a rotation off the matrix, so scales on the
// chain have no part in it.
Quaternion ComposedRotation(const Transform& t) {
    Quaternion q;
    bool first = true;
    for (const Transform* at : ChainFromRoot(t)) {
        q = first ? at->localRotation() : q * at->localRotation();
        first = false;
    }
    return q;
}

// Puts the local position through the parent's matrix; a root answers its local position
// untouched. Any other route to the same point might round differently, which SameBits would
// report.
Vector3 ComposedPosition(const Transform& t) {
    const Transform* p = t.parent();
    return p ? ComposedMatrix(*p).MultiplyPoint3x4(t.localPosition()) : t.localPosition();
}

// Besides checking, these reads make the transform keep its values again, so each call also primes
// the next edit. EXPECT is used so that one mismatch does not hide the other three answers.
void ExpectFresh(const Transform& t, const std::string& where) {
    SCOPED_TRACE(where + " " + t.name());
    const Matrix4x4 world = ComposedMatrix(t);
    EXPECT_TRUE(SameBits(t.localToWorldMatrix(), world));
    EXPECT_TRUE(SameBits(t.worldToLocalMatrix(), world.inverse()));
    EXPECT_TRUE(SameBits(t.rotation(), ComposedRotation(t)));
    EXPECT_TRUE(SameBits(t.position(), ComposedPosition(t)));
}

// Two separate chains: edits act mostly on the first, while the second serves as a bystander and
// as a new parent. The pointers are only good while the world that made the objects lives.
struct Scene {
    GameObject* root;
    GameObject* a;
    GameObject* b;
    GameObject* c;  // root/a/b/c
    GameObject* other;
    GameObject* otherChild;  // other/otherChild
    std::vector<Transform*> all() const {
        return {root->transform(), a->transform(), b->transform(), c->transform(), other->transform(),
                otherChild->transform()};
    }
};

Scene Build(World& w) {
    Scene s;
    s.root = w.CreateObject("Root");
    s.a = w.CreateObject("A", s.root);
    s.b = w.CreateObject("B", s.a);
    s.c = w.CreateObject("C", s.b);
    s.other = w.CreateObject("Other");
    s.otherChild = w.CreateObject("OtherChild", s.other);
    s.root->transform()->set_localPosition({1, 2, 3});
    s.root->transform()->set_localRotation(Quaternion::Euler(10, 20, 30));
    s.a->transform()->set_localPosition({0.5f, -1, 4});
    // An uneven scale above the turned B shears the world matrices of B and C, so their rotation
    // and inverse cannot come out right through shortcuts that assume an even scale.
    s.a->transform()->set_localScale({2, 1, 0.5f});
    s.b->transform()->set_localRotation(Quaternion::Euler(0, 45, 0));
    s.b->transform()->set_localPosition({3, 0, -2});
    s.c->transform()->set_localPosition({0.25f, 0.75f, 1.5f});
    s.c->transform()->set_localRotation(Quaternion::Euler(5, 0, -15));
    s.other->transform()->set_localPosition({-7, 1, 0});
    s.other->transform()->set_localRotation(Quaternion::Euler(0, 0, 90));
    s.otherChild->transform()->set_localPosition({1, 1, 1});
    return s;
}

// The edit runs twice on the same scene, so it must still be valid the second time. The name
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct EditCase {
    const char* name;
    std::function<void(World&, Scene&)> edit;
};

class TransformKeptValues : public ::testing::TestWithParam<EditCase> {};

TEST_P(TransformKeptValues, MatchTheValuesComposedAfresh) {
    engine::testing::Harness h;
    World& w = h.world();
    Scene s = Build(w);
    // This pass primes the kept values. Without it the reads after the edit would have nothing
    // stale to return, and a missed invalidation would pass.
    for (Transform* t : s.all()) ExpectFresh(*t, "before");
    GetParam().edit(w, s);
    for (Transform* t : s.all()) ExpectFresh(*t, "after");
    // A second edit of the same kind after the values were kept again.
    GetParam().edit(w, s);
    // Catches an invalidation that works once but is not armed again by the reads in between.
    for (Transform* t : s.all()) ExpectFresh(*t, "after again");
}

INSTANTIATE_TEST_SUITE_P(
    Edits, TransformKeptValues,
    ::testing::Values(
        EditCase{"Nothing", [](World&, Scene&) {}},
        EditCase{"SameValuesWritten",
                 [](World&, Scene& s) {
                     // The local values end up as they were, so the transform may keep or
                     // recompute; the answers must be right either way.
                     Transform* t = s.b->transform();
                     t->set_localPosition(t->localPosition());
                     t->set_localRotation(t->localRotation());
                     t->set_localScale(t->localScale());
                 }},
        EditCase{"OwnLocalPosition",
                 [](World&, Scene& s) {
                     s.c->transform()->set_localPosition(s.c->transform()->localPosition() + Vector3{1, 0, 0});
                 }},
        EditCase{"OwnWorldPosition",
                 [](World&, Scene& s) {
                     // The expected values come from whatever local position the setter leaves, so
                     // this checks that the answers agree with each other, not that C rose by 0.5.
                     s.c->transform()->set_position(s.c->transform()->position() + Vector3{0, 0.5f, 0});
                 }},
        EditCase{"OwnWorldRotation",
                 [](World&, Scene& s) {
                     s.c->transform()->set_rotation(Quaternion::Euler(0, 10, 0) * s.c->transform()->rotation());
                 }},
        EditCase{"OwnScale",
                 [](World&, Scene& s) {
                     s.c->transform()->set_localScale(s.c->transform()->localScale() * 1.5f);
                 }},
        EditCase{"ParentMoved",
                 [](World&, Scene& s) {
                     // C is not written itself, yet its world values change with B's.
                     s.b->transform()->set_localPosition(s.b->transform()->localPosition() + Vector3{0, 0, 1});
                 }},
        EditCase{"RootTurned",
                 [](World&, Scene& s) {
                     // The longest reach: one write at the top must show in A, B and C, three
                     // levels down.
                     s.root->transform()->Rotate({0, 30, 0});
                 }},
        EditCase{"MiddleScaled",
                 [](World&, Scene& s) {
                     // Doubles on each run: {2, 1, 0.5} becomes {4, 2, 1}, then {8, 4, 2}.
                     s.a->transform()->set_localScale(s.a->transform()->localScale() * 2.0f);
                 }},
        EditCase{"UnrelatedMoved",
                 [](World&, Scene& s) {
                     // OtherChild has to follow, while the four transforms under Root must still
                     // answer correctly.
                     s.other->transform()->Translate({1, 2, 3}, Space::World);
                 }},
        EditCase{"CopiedFromAnother",
                 [](World&, Scene& s) { s.b->transform()->CopyLocalFrom(*s.otherChild->transform()); }},
        EditCase{"ReparentedKeepingWorld",
                 [](World& w, Scene& s) {
                     // Picks whichever parent C does not have: the first run moves it from B to
                     // OtherChild and the second moves it back, so both runs really re-link.
                     GameObject* to = s.c->parent() == s.b ? s.otherChild : s.b;
                     w.SetParent(s.c, to, true);
                 }},
        EditCase{"ReparentedKeepingLocal",
                 [](World& w, Scene& s) {
                     GameObject* to = s.b->parent() == s.a ? s.other : s.a;
                     // Local values stay as they are, so the world values of B, and of C below it,
                     // change through the link alone.
                     w.SetParent(s.b, to, false);
                 }},
        EditCase{"DetachedToTheRoot",
                 [](World& w, Scene& s) {
                     // The first run makes A a root, where its local values are its world values;
                     // the second puts it back under Root.
                     GameObject* to = s.a->parent() ? nullptr : s.root;
                     w.SetParent(s.a, to, false);
                 }},
        EditCase{"ReparentedThenOldParentMoved",
                 [](World& w, Scene& s) {
                     // Must be read before SetParent, after which parent() would give the new one.
                     // The write below then moves an object that C no longer hangs from.
                     GameObject* from = s.c->parent();
                     GameObject* to = from == s.b ? s.otherChild : s.b;
                     w.SetParent(s.c, to, false);
                     from->transform()->set_localPosition(from->transform()->localPosition() + Vector3{2, 0, 0});
                 }},
        EditCase{"SiblingOrderChanged",
                 [](World& w, Scene& s) {
                     // Each run adds one more child in front of C. That shifts C's sibling index,
                     // which has no part in the composed values.
                     GameObject* extra = w.CreateObject("Extra", s.b);
                     extra->transform()->SetAsFirstSibling();
                 }},
        EditCase{"AnotherObjectDestroyed",
                 [](World& w, Scene& s) {
                     // Created and destroyed within one run, so the second run starts from the
                     // same hierarchy.
                     GameObject* extra = w.CreateObject("Doomed", s.a);
                     extra->transform()->set_localPosition({9, 9, 9});
                     w.DestroyImmediate(extra);
                     (void)s;
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Values read between edits in several places of the chain: each read keeps
// values, so a stale one would show on the next read.
TEST(TransformKeptValues, InterleavedReadsAndEditsAlongTheChain) {
    engine::testing::Harness h;
    World& w = h.world();
    Scene s = Build(w);
    // The order matters, as a link decides whom the later edits reach. After edit 2 B hangs under
    // OtherChild, so edit 3 changes B and C, while edit 4 moves A without them. Edit 5 puts B back
    // under A, and edit 6 on Root reaches all three again.
    const std::vector<std::function<void()>> edits = {
        [&] { s.b->transform()->Rotate({0, 0, 12}); },
        [&] { s.other->transform()->set_localPosition({3, 3, 3}); },
        [&] { w.SetParent(s.b, s.otherChild, true); },
        [&] { s.otherChild->transform()->set_localScale({1, 3, 1}); },
        [&] { s.a->transform()->set_localPosition({0, 0, 0}); },
        [&] { w.SetParent(s.b, s.a, false); },
        [&] { s.root->transform()->set_position({-4, 0, 2}); },
        [&] { s.c->transform()->LookAt({10, 0, 10}); },
    };
    for (size_t i = 0; i < edits.size(); ++i) {
        edits[i]();
        // The deepest transform is read first, so it has to notice a change above it before A or B
        // has been read again.
        ExpectFresh(*s.c->transform(), "edit " + std::to_string(i));
        ExpectFresh(*s.a->transform(), "edit " + std::to_string(i));
        ExpectFresh(*s.b->transform(), "edit " + std::to_string(i));
    }
}

}  // namespace
