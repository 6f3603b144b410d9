/*
 * Checks that adding a second Canvas to an object returns null, logs a message and leaves the
 * object with one.
 */
#include "tests/engine/ui/ui_fixture.h"

namespace engine::uitest {
namespace {

class SingleCanvas : public UiFixture {};

TEST_F(SingleCanvas, AnObjectCarriesOneCanvas) {
    GameObject* go = MakeCanvas("Root");
    EXPECT_EQ(go->AddComponent<Canvas>(), nullptr);
    EXPECT_TRUE(harness.Logged("already added"));
    EXPECT_EQ(go->GetComponents<Canvas>().size(), 1u);
}

}  // namespace
}  // namespace engine::uitest
