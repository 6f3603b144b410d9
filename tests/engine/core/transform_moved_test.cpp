// Transform::PoseUnchangedSince: what lets a cache over one object's world
// pose hold while other objects move.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/transform.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

// The last field is the answer expected for the child, whichever of the four objects the case
// writes to.
struct MoveCase {
    const char* name;
    // Acts on parent, child (the one asked about), grandchild, sibling.
    std::function<void(Transform&, Transform&, Transform&, Transform&)> act;
    bool unchanged;
};

class PoseUnchangedSince : public ::testing::TestWithParam<MoveCase> {};

// The stamp marks a moment, one action follows, and the child is asked whether its world pose
// still holds from that moment.
TEST_P(PoseUnchangedSince, ReflectsWritesOnTheChainAbove) {
    engine::testing::Harness h;
    World& w = h.world();
    GameObject* parent = w.CreateObject("Parent");
    GameObject* child = w.CreateObject("Child", parent);
    GameObject* grandchild = w.CreateObject("Grandchild", child);
    GameObject* sibling = w.CreateObject("Sibling", parent);
    child->transform()->set_localPosition({1, 2, 3});
    child->transform()->set_localRotation(Quaternion::Euler(0, 0, 30));
    child->transform()->set_localScale({2, 2, 2});
    // Taken after the setup writes, so that they do not count as changes.
    const uint64_t stamp = epochs::Pose();
    // Stops here if the stamp is already out of date; otherwise the cases that expect false would
    // pass without their action doing anything.
    ASSERT_TRUE(child->transform()->PoseUnchangedSince(stamp));

    GetParam().act(*parent->transform(), *child->transform(), *grandchild->transform(),
                   *sibling->transform());
    EXPECT_EQ(child->transform()->PoseUnchangedSince(stamp), GetParam().unchanged);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, PoseUnchangedSince,
    ::testing::Values(
        MoveCase{"Nothing", [](Transform&, Transform&, Transform&, Transform&) {}, true},
        MoveCase{"SameValuesWritten",
                 [](Transform&, Transform& c, Transform&, Transform&) {
                     // These repeat the setup values exactly, so a write that changes nothing must
                     // not count as a move.
                     c.set_localPosition({1, 2, 3});
                     c.set_localRotation(Quaternion::Euler(0, 0, 30));
                     c.set_localScale({2, 2, 2});
                 },
                 true},
        MoveCase{"GrandchildMoved",
                 [](Transform&, Transform&, Transform& g, Transform&) {
                     // The grandchild hangs below the child, and a pose depends only on the object
                     // itself and its ancestors.
                     g.set_localPosition({5, 0, 0});
                 },
                 true},
        MoveCase{"SiblingTurned",
                 [](Transform&, Transform&, Transform&, Transform& s) {
                     // Shares the parent but is not on the child's chain. A check that only asked
                     // whether anything had moved since the stamp would answer false here.
                     s.set_rotation(Quaternion::Euler(0, 0, 10));
                 },
                 true},
        MoveCase{"OwnPosition",
                 [](Transform&, Transform& c, Transform&, Transform&) {
                     // One differing component is enough: z goes from 3 to 4.
                     c.set_localPosition({1, 2, 4});
                 },
                 false},
        MoveCase{"OwnWorldRotation",
                 [](Transform&, Transform& c, Transform&, Transform&) {
                     // Goes through the world setter, which must count as a write just like the
                     // local ones: the turn about z goes from 30 to 45 degrees.
                     c.set_rotation(Quaternion::Euler(0, 0, 45));
                 },
                 false},
        MoveCase{"OwnScale",
                 [](Transform&, Transform& c, Transform&, Transform&) {
                     // Only x changes, from 2 to 1; scale counts as part of the pose.
                     c.set_localScale({1, 2, 2});
                 },
                 false},
        MoveCase{"ParentWorldPosition",
                 [](Transform& p, Transform&, Transform&, Transform&) {
                     // The child's own local values are untouched, so the answer has to come from
                     // looking up the chain.
                     p.set_position({0, 1, 0});
                 },
                 false},
        MoveCase{"ParentScale",
                 [](Transform& p, Transform&, Transform&, Transform&) {
                     // A parent's scale also stretches the child's offset from it, so it counts
                     // too.
                     p.set_localScale({3, 1, 1});
                 },
                 false},
        MoveCase{"CopiedFromAnother",
                 [](Transform&, Transform& c, Transform&, Transform& s) { c.CopyLocalFrom(s); },
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
