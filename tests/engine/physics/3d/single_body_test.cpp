#include "tests/engine/physics/3d/physics3d_fixture.h"

namespace engine::test3d {
namespace {

class SingleBody : public Physics3DTest {};

TEST_F(SingleBody, ASecondBodyIsRefusedAndTheFirstKeepsWorking) {
    GameObject* g = Object("Car", {0, 5, 0});
    Box(g, {1, 1, 1});
    auto* body = g->AddComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(g->AddComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(h.Logged("already added"));
    EXPECT_EQ(g->GetComponents<Rigidbody>().size(), 1u);
    // "Add a body when missing" finds the one there.
    Rigidbody* again = g->GetComponent<Rigidbody>();
    if (!again) again = g->AddComponent<Rigidbody>();
    EXPECT_EQ(again, body);
    h.Step(10);
    EXPECT_LT(g->transform()->position().y, 5.0f);
    // Once the first is destroyed, a new one may be added.
    h.world().Destroy(body);
    h.Step();
    EXPECT_NE(g->AddComponent<Rigidbody>(), nullptr);
}

}  // namespace
}  // namespace engine::test3d
