/*
 * Checks that KeepAcrossScenes carries its object, children included, through a scene load.
 */
#include <gtest/gtest.h>

#include "tests/services/hub_fixture.h"

namespace services::testing {
namespace {

class KeepAcrossScenesTest : public HubFixture {};

TEST_F(KeepAcrossScenesTest, KeepsItsObjectAndChildrenThroughSceneLoads) {
    harness.AddScene("First", R"({"objects": [
      {"name": "Services", "components": [{"type": "KeepAcrossScenes"}], "children": [{"name": "Toast"}]},
      {"name": "Scenery"}]})");
    ASSERT_TRUE(harness.LoadScene("First"));
    world().LoadScene("MainMenu");
    harness.Step();
    ASSERT_EQ(Scene(), "MainMenu");
    EXPECT_NE(world().Find("Services/Toast"), nullptr);
    // Scenery has no such component and must disappear, which proves the first scene was really
    // unloaded.
    EXPECT_EQ(world().Find("Scenery"), nullptr);
}

}  // namespace
}  // namespace services::testing
