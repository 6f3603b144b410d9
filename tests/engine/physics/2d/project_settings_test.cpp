/*
 * Loads project settings from JSON, then installs 2D physics and checks that it took them over;
 * the settings have to be loaded before the install.
 */
#include <gtest/gtest.h>

#include "engine/core/layer_mask.h"
#include "engine/physics2d/install.h"
#include "engine/physics2d/physics2d.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

TEST(Physics2DProjectSettings, InstallTakesTheProjectGravityAndIgnoredPairs) {
    engine::testing::Harness h;
    ASSERT_TRUE(h.scenes().LoadProjectText(R"({"scenes": [], "layers": ["Default", "Player", "Ghost"],
        "physics2d": {"gravity": [1, -5], "ignoreCollisions": [["Player", "Ghost"]]}})"));
    InstallPhysics2D(h.world());
    EXPECT_FLOAT_EQ(Physics2D::gravity().x, 1);
    EXPECT_FLOAT_EQ(Physics2D::gravity().y, -5);
    // Indexes follow the list, so Player is 1 and Ghost 2; asking in reverse shows that pair order
    // does not matter.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(2, 1));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(1, 1));
    LayerMask::ResetLayerNames();
}

}  // namespace
