// Input mapping: competing axes, a key that repeats while held, and a
// scheme activated before its manager exists.
#include <gtest/gtest.h>

#include <map>

#include "engine/testing/harness.h"
#include "framework/input/input_mapping.h"
#include "framework/install.h"

namespace UniInput {
namespace {

// Each test builds its own Harness, installs the framework and feeds the mappings by hand: the
// axis test swaps in its own reader, the key tests press keys on the harness and step frames.
// Results are read straight from the mapping or, in the last test, by name through InputManager.
// The axis reader and the active scheme names are static and outlive a test, so the tests that set
// them also clear them.
TEST(InputMapping, AStrongerCompetingAxisTakesThePress) {
    engine::testing::Harness h;
    UniFramework::Install();
    std::map<std::string, float> axes{{"h", 0.3f}, {"v", 0.45f}};
    NamedInputs::axis = [&](const std::string& n) { return axes[n]; };
    auto* m = h.world().CreateObject("Right")->AddComponent<InputButtonMapping_Axis>();
    m->axisName = "h";
    m->deadZone = 0.2f;
    m->concurentialAxes = {{"v"}};
    EXPECT_FALSE(m->GetButton());
    EXPECT_FLOAT_EQ(m->GetAxisValue(), 0);
    // At 0.35 v is still larger than h at 0.3, yet the press now goes through. Being larger is not
    // enough for a competitor to block, as 0.45 did above.
    axes["v"] = 0.35f;
    EXPECT_TRUE(m->GetButton());
    EXPECT_FLOAT_EQ(m->GetAxisValue(), 0.3f);
    // The lambda refers to the local map, so it must not stay installed after the test returns.
    NamedInputs::axis = nullptr;
}

TEST(InputMapping, AHeldRepeatingKeyReportsEveryDelay) {
    engine::testing::Harness h;
    UniFramework::Install();
    auto* m = h.world().CreateObject("Jump")->AddComponent<InputButtonMapping_KeyCode>();
    m->keyCode = "Space";
    m->repeat = true;
    m->repeatDelay = 0.25f;
    h.KeyDown(engine::KeyCode::Space);
    int presses = 0;
    for (int i = 0; i < 60; ++i) {  // 0.6 s at 100 frames a second
        h.dt = 0.01f;
        h.Step();
        if (m->GetButtonDown()) ++presses;
    }
    EXPECT_EQ(presses, 3);  // the press itself, then at 0.25 s and 0.5 s
}

TEST(InputMapping, ASchemeActivatedBeforeTheManagerJoinsIt) {
    engine::testing::Harness h;
    UniFramework::Install();
    InputManager::ForgetActiveNames();
    InputManager::ActivateScheme("Keyboard", true);
    auto* schemeObject = h.world().CreateObject("Keyboard");
    auto* listObject = h.world().CreateObject("Jump", schemeObject);
    auto* key = listObject->AddComponent<InputButtonMapping_KeyCode>();
    key->keyCode = "Space";
    auto* list = listObject->AddComponent<InputButtonMappingList>();
    list->inputButtonMappings.emplace_back(key);
    // The object is off while the scheme is added and filled, so it first becomes active with its
    // list in place.
    schemeObject->SetActive(false);
    auto* scheme = schemeObject->AddComponent<InputMappingScheme>();
    scheme->inputButtonMappingLists.emplace_back(list);
    schemeObject->SetActive(true);
    auto* managerObject = h.world().CreateObject("Input");
    managerObject->SetActive(false);
    managerObject->AddComponent<InputManager>()->inputMappingSchemes.emplace_back(scheme);
    managerObject->SetActive(true);
    h.KeyDown(engine::KeyCode::Space);
    h.Step();
    // "Jump" is set nowhere but as the name of the object that holds the list, so that is the name
    // the lookup uses.
    EXPECT_TRUE(InputManager::GetButton("Jump"));
    EXPECT_FALSE(InputManager::GetButton("Fire"));
    InputManager::ActivateScheme("Keyboard", false);
    // Space is still held here, so the false comes from the scheme going inactive.
    EXPECT_FALSE(InputManager::GetButton("Jump"));
    InputManager::ForgetActiveNames();
}

}  // namespace
}  // namespace UniInput
