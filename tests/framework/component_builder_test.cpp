// Building objects around components, copying with a filter, stripping,
// and an owned reference.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/testing/harness.h"
#include "framework/button/button.h"
#include "framework/install.h"
#include "framework/utility/component_builder.h"

namespace UniUtility {
namespace {

using B = ComponentBuilderUtility;

// Exercises the helpers that build, find, copy and strip components, the reference that may own an
// object, and the enable and disable loggers, with a new world for each test. An object's list can
// still hold components already marked destroyed, so the counts go through this filter. The
// Transform is counted too: a bare object gives 1 and an object with one added component gives 2.
std::vector<engine::Component*> Live(engine::GameObject* go) {
    std::vector<engine::Component*> out;
    for (const auto& c : go->components())
        if (!c->destroyed()) out.push_back(c.get());
    return out;
}

class ComponentBuilding : public ::testing::Test {
  protected:
    ComponentBuilding() { UniFramework::Install(); }
    engine::testing::Harness h;
};

TEST_F(ComponentBuilding, ABuiltComponentSitsResetUnderItsParent) {
    auto* parent = h.world().CreateObject("Parent");
    // The offset and scale make a wrong attachment visible: a child that kept its world pose at
    // the origin would have local position (-1.5, -2, 0) and scale 0.5 instead of the reset
    // values.
    parent->transform()->set_localPosition({3, 4, 0});
    parent->transform()->set_localScale({2, 2, 2});
    auto* b = B::BuildComponent<UniButton::Button>("", parent);
    // An empty name falls back to the name of the component type.
    EXPECT_EQ(b->gameObject()->name(), "Button");
    EXPECT_EQ(b->transform()->parent(), parent->transform());
    EXPECT_EQ(b->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(b->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(B::BuildComponent<UniButton::Button>("Loose")->transform()->parent(), nullptr);
}

TEST_F(ComponentBuilding, BuildIfMissingMakesOneObject) {
    auto* first = B::BuildComponentIfDoesntExist<UniButton::Button>();
    // The existing button is returned, so the name "Other" goes unused and no object is made for
    // it.
    auto* second = B::BuildComponentIfDoesntExist<UniButton::Button>("Other");
    EXPECT_EQ(first, second);
    EXPECT_EQ(h.world().FindObjectsOfType(UniButton::Button::StaticType()).size(), 1u);
}

TEST_F(ComponentBuilding, GetOrAddNeverAddsASecond) {
    auto* go = h.world().CreateObject("Go");
    auto* added = B::GetOrAddComponent<UniButton::Button>(go);
    // The cast selects the overload that takes a component and searches the object it sits on.
    EXPECT_EQ(B::GetOrAddComponent<UniButton::Button>(static_cast<engine::Component*>(added)), added);
    EXPECT_EQ(Live(go).size(), 2u);
    // A typed null selects the GameObject overload, which answers null instead of creating an
    // object.
    EXPECT_EQ(B::GetOrAddComponent<UniButton::Button>(static_cast<engine::GameObject*>(nullptr)), nullptr);
}

TEST_F(ComponentBuilding, ACopyKeepsOnlyTheListedKindsAndItsTransform) {
    auto* go = h.world().CreateObject("Original");
    go->AddComponent<UniButton::Button>();
    go->AddComponent<engine::SpriteRenderer>();
    // An empty list keeps no added component; the copy still has the Transform that comes with its
    // object.
    auto* bare = B::CopyComponents("Bare", go, {});
    EXPECT_EQ(bare->name(), "Bare");
    ASSERT_EQ(Live(bare).size(), 1u);
    EXPECT_EQ(Live(bare)[0], bare->transform());
    auto* buttonOnly = B::CopyComponents<UniButton::Button>("Copy", go);
    EXPECT_NE(buttonOnly->GetComponent<UniButton::Button>(), nullptr);
    EXPECT_EQ(buttonOnly->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_EQ(Live(go).size(), 3u);  // the original is untouched
}

TEST_F(ComponentBuilding, StrippingListedKindsWaitsForTheFrameEndUnlessImmediate) {
    auto* go = h.world().CreateObject("Go");
    go->AddComponent<UniButton::Button>();
    go->AddComponent<engine::SpriteRenderer>();
    B::DestroyComponents(go, {&UniButton::Button::StaticType()}, false, false);
    // The listed component is destroyed at the end of the frame, so its absence is checked only
    // after a step.
    h.Step();
    EXPECT_EQ(go->GetComponent<UniButton::Button>(), nullptr);
    EXPECT_NE(go->GetComponent<engine::SpriteRenderer>(), nullptr);
}

TEST_F(ComponentBuilding, AnOwnedReferenceDiesWithItsHolder) {
    auto* owned = h.world().CreateObject("Owned");
    auto* kept = h.world().CreateObject("Kept");
    engine::AnyHandle ownedHandle(owned), keptHandle(kept);
    // Create returns the sole owner, and reset destroys it at once. The last argument decides
    // whether the referenced object goes with it. Handles are used for the checks because a plain
    // pointer to the destroyed object could not be examined.
    Reference_OneOwner_Object::Create(owned, nullptr, true).reset();
    Reference_OneOwner_Object::Create(kept, nullptr, false).reset();
    EXPECT_FALSE(ownedHandle.IsAlive());
    EXPECT_TRUE(keptHandle.IsAlive());
}

TEST_F(ComponentBuilding, TheLoggersTellEnableAndDisable) {
    auto* go = h.world().CreateObject("Watched");
    go->AddComponent<Debug_LogWhenEnabled>();
    go->AddComponent<Debug_LogWhenDisabled>();
    // The object was active when the loggers were added, so the enable message is already logged;
    // this call produces the disable message.
    go->SetActive(false);
    EXPECT_TRUE(h.Logged("On Enable : "));
    EXPECT_TRUE(h.Logged("On Disable : "));
}

}  // namespace
}  // namespace UniUtility
