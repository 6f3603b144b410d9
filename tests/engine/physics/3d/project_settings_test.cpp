/*
 * Checks that installing 3D physics into a world whose project text is already loaded takes over
 * that text's gravity and ignored layer pairs.
 */
#include <gtest/gtest.h>

#include "engine/core/layer_mask.h"
#include "engine/physics3d/install.h"
#include "engine/physics3d/physics.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

TEST(Physics3DProjectSettings, InstallTakesTheProjectGravityAndIgnoredPairs) {
    engine::testing::Harness h;
    ASSERT_TRUE(h.scenes().LoadProjectText(R"({"scenes": [], "layers": ["Default", "Car", "Track"],
        "physics3d": {"gravity": [0, -20, 0], "ignoreCollisions": [["Car", "Car"]]}})"));
    InstallPhysics3D(h.world());
    EXPECT_FLOAT_EQ(Physics::gravity().y, -20);
    // Layer numbers are positions in the layers list, so Car is 1 and Track is 2.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(1, 1));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(1, 2));
    LayerMask::ResetLayerNames();
}

}  // namespace
