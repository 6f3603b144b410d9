/*
 * Loads project text through the scene library and checks the tags, layer names, collision pairs
 * and time step it yields, then that scenes can use the layer names. Entries that can't be used
 * are logged and left out while the others still apply. The project text has to be loaded before a
 * scene that names its layers. Layer names are global and outlive the harness, so the fixture
 * resets them after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/layer_mask.h"
#include "engine/core/scene_library.h"
#include "engine/core/type_builder.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

class MaskUser : public Component {
    PA_TYPE(MaskUser, Component)
public:
    // Starts with all layers set, so the small masks expected below can only come from the scene's
    // field.
    LayerMask mask = LayerMask::Everything;
};
PA_DEFINE_TYPE(MaskUser, "MaskUser", "enginetest.MaskUser") { b.Field("mask", &MaskUser::mask); }

// A layer's number is its position in the list: the blanks hold places 1 to 7, which makes
// SolidLit 8 and Play Area 9. Collision pairs may use names or numbers.
constexpr const char* kProject = R"({
  "scenes": ["Lit"],
  "tags": ["Player", "CameraFocus"],
  "layers": ["Default", "", "", "", "", "", "", "", "SolidLit", "Play Area"],
  "physics2d": {"gravity": [0, -20], "ignoreCollisions": [["SolidLit", "Play Area"], [9, 9], ["Nowhere", 1]]},
  "physics3d": {"gravity": [0, -30, 0], "ignoreCollisions": [["SolidLit", "SolidLit"]]},
  "time": {"fixedDeltaTime": 0.01}
})";

class ProjectSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterType<MaskUser>(); }
    void TearDown() override { LayerMask::ResetLayerNames(); }
    engine::testing::Harness h;
};

TEST_F(ProjectSettingsTest, TheProjectCarriesTagsLayersPhysicsAndTheFixedStep) {
    ASSERT_TRUE(h.scenes().LoadProjectText(kProject));
    const ProjectSettings& s = h.scenes().settings();
    // "Untagged" is put ahead of the project's own tags.
    EXPECT_EQ(s.tags, (std::vector<std::string>{"Untagged", "Player", "CameraFocus"}));
    EXPECT_TRUE(s.IsTag("CameraFocus"));
    EXPECT_FALSE(s.IsTag("Enemy"));
    EXPECT_EQ(LayerMask::NameToLayer("SolidLit"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Play Area"), 9);
    EXPECT_EQ(LayerMask::GetMask("SolidLit", "Play Area"), (1 << 8) | (1 << 9));
    ASSERT_TRUE(s.physics2d.gravity);
    EXPECT_FLOAT_EQ(s.physics2d.gravity->y, -20);
    // The names are resolved to numbers, and the pair with the unknown "Nowhere" is dropped
    // without affecting the other two.
    EXPECT_EQ(s.physics2d.ignoredLayers, (std::vector<std::pair<int, int>>{{8, 9}, {9, 9}}));
    EXPECT_TRUE(h.Logged("skipped the pair [\"Nowhere\",1]"));
    EXPECT_EQ(s.physics3d.ignoredLayers, (std::vector<std::pair<int, int>>{{8, 8}}));
    EXPECT_FLOAT_EQ(h.world().time().fixedDeltaTime, 0.02f);  // the world takes it when applied
    h.world().ApplyProjectSettings();
    EXPECT_FLOAT_EQ(h.world().time().fixedDeltaTime, 0.01f);
}

TEST_F(ProjectSettingsTest, ScenesNameLayersAndLayerMasks) {
    ASSERT_TRUE(h.scenes().LoadProjectText(kProject));
    h.AddScene("Lit", R"({"objects": [
      {"name": "Block", "layer": "SolidLit", "components": [{"type": "MaskUser", "fields": {"mask": ["SolidLit", "Play Area"]}}]},
      {"name": "One", "layer": 9, "components": [{"type": "MaskUser", "fields": {"mask": "Play Area"}}]},
      {"name": "Bits", "layer": "Nowhere", "components": [{"type": "MaskUser", "fields": {"mask": 5}}]},
      {"name": "Bad", "components": [{"type": "MaskUser", "fields": {"mask": ["SolidLit", "Nowhere"]}}]}]})");
    ASSERT_TRUE(h.LoadScene("Lit"));
    struct Case { const char* object; int layer; int mask; };
    // Block's two names give 256 + 512 = 768. One has a single name instead of a list, and Bits a
    // plain number taken as the mask itself. The unknown layer on Bits falls back to 0, and Bad
    // keeps 256 from the name that is known.
    for (const Case& c : {Case{"Block", 8, (1 << 8) | (1 << 9)}, Case{"One", 9, 1 << 9}, Case{"Bits", 0, 5},
                          Case{"Bad", 0, 1 << 8}}) {
        GameObject* g = h.world().Find(c.object);
        ASSERT_NE(g, nullptr) << c.object;
        EXPECT_EQ(g->layer(), c.layer) << c.object;
        EXPECT_EQ(static_cast<int>(g->GetComponent<MaskUser>()->mask), c.mask) << c.object;
    }
    // This message is about the object's layer; the next is about a name inside a mask field.
    EXPECT_TRUE(h.Logged("Unknown layer \"Nowhere\" on Bits"));
    EXPECT_TRUE(h.Logged("Unknown layer \"Nowhere\" at"));
}

TEST_F(ProjectSettingsTest, BadSettingsAreLoggedAndTheRestStillApplies) {
    // Each setting is wrong in its own way: a string for a list, a number among names, one number
    // for a vector and a negative step.
    ASSERT_TRUE(h.scenes().LoadProjectText(R"({"scenes": [], "tags": "Player", "layers": ["Default", 7, "Water"],
        "physics2d": {"gravity": [0]}, "time": {"fixedDeltaTime": -1}})"));
    const ProjectSettings& s = h.scenes().settings();
    EXPECT_EQ(s.tags, (std::vector<std::string>{"Untagged"}));
    // Left unset rather than zero, so a project without a usable value can be told from one that
    // asks for none.
    EXPECT_FALSE(s.physics2d.gravity);
    EXPECT_FALSE(s.fixedDeltaTime);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 2);  // the bad entry leaves layer 1 unnamed
    EXPECT_TRUE(h.Logged("\"physics2d\".gravity must be 2 numbers"));
    EXPECT_TRUE(h.Logged("fixedDeltaTime"));
}

}  // namespace
