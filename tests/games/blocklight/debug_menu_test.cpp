// The development aids in a development build: the tuning panel over the
// player record and the one-button switches.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/data/files.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "games/blocklight/boosters.h"
#include "games/blocklight/canvas_controller.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/debug_menu.h"
#include "games/blocklight/debug_tools.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/level_tools.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/blocklight/player_data.h"
#include "tests/games/blocklight/blocklight_world.h"

namespace blocklight {
namespace {

// Checks the debug number parser from a table, then opens a scene for each tool test, fires the
// buttons and fields through their own events and compares labels, static switches and the player
// record. The DevTools fixture finds the tools' root under the canvas's first panel, and its
// helpers reach the children by path. The switches are statics that outlast a scene, so the
// fixture's destructor puts them back for the next test. The last test does without the fixture:
// it adds a level-design component to a started level and compares the blocks before and after
// each call.
TEST(DebugNumber, ParsesDecimalsOnly) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    } cases[] = {{"12.5", true, 12.5f}, {"-3", true, -3}, {"0", true, 0},        {"", false, 0},
                 {"abc", false, 0},     {"4x", false, 0}, {"nan", false, 0},     {"1e99", false, 0}};
    for (const Case& c : cases) {
        // The odd starting value shows that a refused text leaves the output alone: "4x" must
        // return false with v still at -777, not at 4. "1e99" is well formed but beyond a float's
        // range of about 3.4e38, so it is refused too.
        float v = -777;
        EXPECT_EQ(ParseDebugNumber(c.text, v), c.ok) << c.text;
        EXPECT_FLOAT_EQ(v, c.ok ? c.value : -777) << c.text;
    }
}

class DevTools : public ::testing::Test {
protected:
    // The member w is already built when this body runs, but its scene is not open yet. The build
    // flag and the data folder are set before OpenScene so that the scene comes up with both in
    // place.
    DevTools() {
        engine::Application::SetDebugBuild(true);
        engine::Files::SetDataPath(w.h.dataDir());
        w.OpenScene();
        // Relies on the scene having a canvas with at least one panel. A missing tools root leaves
        // the pointer null, which the first panel test asserts against.
        tools = CanvasController::Instance()->panels[0]->transform()->Find("DebugTools");
    }
    // Runs before w is destroyed, as members go after the destructor's body, so the statics are
    // reset while the scene still stands. Leaving one out would let the switch test's first label
    // depend on which test ran before it.
    ~DevTools() override {
        engine::Application::SetDebugBuild(false);
        BoosterABTestConfig::AreBoostersActive = false;
        NativeCampaignConfig::isOn = NativeCampaignConfig::defaultValue;
        DebugToggleLevelsMode::shouldOverrideLevelsMode = false;
        DebugToggleLevelsMode::overrideLevelsMode = LevelsMode::Levels_Default;
    }
    // Gives null for a missing root or path, so a caller can test for it.
    engine::GameObject* Child(const char* path) const {
        engine::Transform* t = tools ? tools->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    // A missing object or text comes back as "?", which makes a label comparison fail with a
    // readable value instead of crashing.
    std::string Label(const char* path) const {
        engine::GameObject* o = Child(path);
        auto* t = o ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
        return t ? t->text() : "?";
    }
    // Runs the button's handlers directly, with no pointer event. The path must exist and carry a
    // Button, as neither is checked.
    void Click(const char* path) { Child(path)->GetComponent<engine::Button>()->onClick.Invoke(); }
    BlocklightWorld w;
    engine::Transform* tools = nullptr;
};

TEST_F(DevTools, TheTuningPanelStartsHiddenAndShowsAndHidesAsOne) {
    ASSERT_NE(tools, nullptr);
    ASSERT_TRUE(tools->gameObject()->activeSelf());
    DebugMenu* menu = Child("Tuning")->GetComponent<DebugMenu>();
    ASSERT_NE(menu, nullptr);
    engine::GameObject* panel = Child("Tuning/Panel");
    EXPECT_FALSE(panel->activeSelf());

    engine::GameObject* extra = w.h.world().CreateObject("Extra");
    menu->gos.emplace_back(extra);  // a second panel object in its own state
    extra->SetActive(false);
    Click("Tuning/ShowHide");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(extra->activeSelf());
    // The two objects now disagree, and one click must still hide both. If each object flipped its
    // own state, the panel would go off but extra would come on.
    panel->SetActive(true);
    extra->SetActive(false);
    Click("Tuning/ShowHide");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(extra->activeSelf());
}

TEST_F(DevTools, TheTuningPanelEditsThePlayerRecordWithOneHandlerEach) {
    DebugMenu* menu = Child("Tuning")->GetComponent<DebugMenu>();
    ASSERT_NE(menu, nullptr);
    menu->set_enabled(false);
    menu->set_enabled(true);  // enabled twice
    PlayerData& d = PlayerData::Instance();
    engine::InputField* dampX = menu->followDampeningX.Get();
    engine::Toggle* straight = menu->linearJumping.Get();
    ASSERT_TRUE(dampX && straight && menu->toggleDebug);
    // A count of 1 after the off and on means that enabling again does not stack handlers; with
    // two, each edit would be applied twice. The persistent list is empty as well, so this one
    // handler is all that answers the field.
    EXPECT_EQ(dampX->onValueChanged.RuntimeCount(), 1u);
    EXPECT_TRUE(dampX->onValueChanged.persistent().empty());
    EXPECT_EQ(straight->onValueChanged.RuntimeCount(), 1u);
    EXPECT_EQ(menu->toggleDebug->onClick.RuntimeCount(), 1u);
    // No edit has been made yet, so these texts were filled in from the menu's side. Whole values
    // are written without decimals.
    EXPECT_EQ(dampX->text(), "0.5");
    EXPECT_EQ(menu->orthoMin->text(), "25");

    // Setting the text is enough to reach the record; no submit or apply step follows.
    dampX->set_text("0.8");
    EXPECT_FLOAT_EQ(d.game_DampeningX, 0.8f);
    dampX->set_text("fast");  // not a number: unchanged
    EXPECT_FLOAT_EQ(d.game_DampeningX, 0.8f);
    menu->orthoZoomSpeed->set_text("7.5");
    EXPECT_FLOAT_EQ(d.game_OrthographicZoomSpeed, 7.5f);

    // Checked first because a value that was already true would let the later expectation pass
    // without the handler having run.
    EXPECT_FALSE(d.useStraightJumping);
    straight->set_isOn(true);
    EXPECT_TRUE(d.useStraightJumping);
    menu->jumpThroughWalls->set_isOn(true);
    EXPECT_TRUE(d.useJumpThroughWalls);
    // Tested by switching off, the opposite way to the two toggles above.
    menu->toggleAutoZoomToFit->set_isOn(false);
    EXPECT_FALSE(d.autoZoomToShow);
}

TEST_F(DevTools, TheSwitchesShowAndFlipTheirValues) {
    // Each label is read before its first click too, so it must show the real value from the
    // start, not only after a change.
    EXPECT_EQ(Label("Boosters"), "Boosters: False");
    Click("Boosters");
    EXPECT_EQ(Label("Boosters"), "Boosters: True");
    EXPECT_TRUE(BoosterABTestConfig::AreBoostersActive);

    EXPECT_EQ(Label("NativeCampaign"), "Native campaign: True");
    Click("NativeCampaign");
    EXPECT_EQ(Label("NativeCampaign"), "Native campaign: False");
    EXPECT_FALSE(NativeCampaignConfig::isOn);

    EXPECT_EQ(Label("LevelsMode"), "Levels: Levels_Default");
    // Two clicks go from Levels_Default to Levels_New and back, so the choice wraps round. The
    // override flag must be up after the first.
    Click("LevelsMode");
    EXPECT_EQ(Label("LevelsMode"), "Levels: Levels_New");
    EXPECT_TRUE(DebugToggleLevelsMode::shouldOverrideLevelsMode);
    Click("LevelsMode");
    EXPECT_EQ(Label("LevelsMode"), "Levels: Levels_Default");
    EXPECT_GE(w.Manager()->Catalogue().Count(), 12);  // reloaded from the same folder

    PlayerData& d = PlayerData::Instance();
    d.SetBoosterUnlock(BoosterType::MagicHat, true);
    // The gain is measured from the stock at this moment, so the starting amount does not matter:
    // 3 before means 13 after.
    int before = d.GetRegularBoosterAmmount(BoosterType::MagicHat);
    Click("Add boosters");
    EXPECT_EQ(d.GetRegularBoosterAmmount(BoosterType::MagicHat), before + 10);
}

TEST_F(DevTools, TheLevelIdShowsTheCurrentLevelsBareUid) {
    // The lookup goes by runtime type and returns a more general pointer, hence the cast. A null
    // passes through the cast and is caught by the assertion.
    auto* display = static_cast<LevelIdDisplay*>(w.h.world().FindObjectOfType(LevelIdDisplay::StaticType(), true));
    ASSERT_NE(display, nullptr);
    auto shown = [display] { return display->GetComponent<engine::Text>()->text(); };
    w.StartLevel(0);
    ASSERT_NE(w.Level(), nullptr);
    w.h.Step(1);
    EXPECT_EQ(shown(), w.Level()->uid);
    w.StartLevel(1);
    // No step is taken between this start and the check, unlike above, so the text must be current
    // once StartLevel returns.
    EXPECT_EQ(shown(), w.Level()->uid);
}

// The level-design tool on the busiest shipped level, whose blocks move,
// turn and explode, so both eligible and other blocks are there.
TEST(LevelTools, RandomiseOnlyPlainBlocksWithinTheirRanges) {
    BlocklightWorld w;
    engine::Files::SetDataPath(w.h.dataDir());
    w.OpenScene();
    // StartLevel counts from 0, so with 12 levels shipped this is index 11.
    w.StartLevel(ShippedLevelCount() - 1);
    ASSERT_NE(w.Level(), nullptr);
    auto* tool = w.Level()->gameObject()->AddComponent<SetBlockColors>();
    // Explosion parts are left out and the order is kept, because the checks below pair blocks[k]
    // with the tool's k-th colour and k-th remembered place.
    std::vector<BlockController*> blocks;
    for (BlockController* b : w.Level()->gameObject()->GetComponentsInChildren<BlockController>(true))
        if (!b->isExplosionPart) blocks.push_back(b);
    int eligible = 0;
    for (BlockController* b : blocks) eligible += SetBlockColors::IsEligible(*b);
    // Without at least one block of each kind, a branch in the loops below would never be
    // exercised.
    ASSERT_GT(eligible, 0);
    ASSERT_LT(eligible, static_cast<int>(blocks.size()));

    tool->SetColours();
    // Colours go to every listed block, eligible or not, in a cycle of five: seven blocks get 0,
    // 1, 2, 3, 4, 0, 1.
    for (size_t k = 0; k < blocks.size(); ++k) EXPECT_EQ(blocks[k]->colorIdx, static_cast<int>(k % 5));

    std::vector<engine::Vector3> before;
    for (BlockController* b : blocks) before.push_back(b->transform()->position());
    tool->SetRandomOffsets();
    tool->SetRandomOffsets();  // again from the remembered places
    ASSERT_EQ(tool->startPositions().size(), blocks.size());
    for (size_t k = 0; k < blocks.size(); ++k) {
        engine::Vector3 d = blocks[k]->transform()->position() - tool->startPositions()[k];
        if (!SetBlockColors::IsEligible(*blocks[k])) {
            EXPECT_EQ(blocks[k]->transform()->position(), before[k]);
            continue;
        }
        // Two calls were made, yet the distance must fit one offset of 7 to 15. Adding to the
        // current place each time would give 14 to 30.
        EXPECT_GE(d.x, 7.f);
        EXPECT_LE(d.x, 15.f);
        EXPECT_GE(d.y, 7.f);
        EXPECT_LE(d.y, 15.f);
    }

    tool->SetRandomRotation();
    for (BlockController* b : blocks) {
        if (!SetBlockColors::IsEligible(*b)) continue;
        float z = b->transform()->eulerAngles().z;
        // Whole degrees from 0 to 359 are expected. The small margins allow for rounding when an
        // angle is read back from a rotation: 45.01 passes, 45.3 does not.
        EXPECT_GE(z, -0.01f);
        EXPECT_LT(z, 359.5f);
        EXPECT_NEAR(z, std::round(z), 0.02f);
    }

    // Recorded beforehand because an eligible block is judged by the shape it has after the call,
    // while the others must still have the one noted here.
    std::vector<ShapeType> shapes;
    for (BlockController* b : blocks) shapes.push_back(b->shape);
    tool->SetRandomSizes();
    for (size_t k = 0; k < blocks.size(); ++k) {
        BlockController* b = blocks[k];
        if (!SetBlockColors::IsEligible(*b)) {
            EXPECT_EQ(b->shape, shapes[k]);
        } else if (b->shape == ShapeType::Circle) {
            EXPECT_GE(b->circleRadius, 1.f);
            EXPECT_LE(b->circleRadius, 2.f);
        } else if (b->shape == ShapeType::Box) {
            EXPECT_FLOAT_EQ(b->boxSize.x, 3.f);
            EXPECT_GE(b->boxSize.y, 1.5f);
            EXPECT_LE(b->boxSize.y, 3.f);
        }
    }
}

}  // namespace
}  // namespace blocklight
