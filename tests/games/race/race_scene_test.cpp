// The race scene whole: loading, the menu, the search, the countdown and
// races over the track with two computer racers, to the results screen.
#include "tests/games/race/race_scene_fixture.h"

#include <iostream>

#include "engine/core/layer_mask.h"
#include "engine/log/log.h"
#include "engine/physics3d/physics.h"
#include "games/race/bonus_level.h"
#include "games/race/moves.h"
#include "games/race/tool_scripts.h"

namespace race::testing {
namespace {

// Drives the assembled race scene through the RaceScene fixture. Open() brings it to the main
// menu, StartRace() with RunRace(), StepUntil() or harness.Step() moves it forward, and the checks
// read the manager singletons. Some tests skip the menu's level and hand InitializeLevel a level
// of their own. TuningPanel extends the fixture for the settings panel, which depends on the
// debug-build flag. That flag, OpponentCount and BonusLevelOn are static, so a test that changes
// one puts it back when it is done.
TEST_F(RaceScene, OpensToTheMenuAfterLoading) {
    Open();
    EXPECT_EQ(Panel(), UiPanelType::MainPanel);
    EXPECT_EQ(GameManager::Instance->GoldCount(), 50);
    // ASSERT, not EXPECT: the next line dereferences the instance, so a null one has to end the
    // test here.
    ASSERT_TRUE(LevelManager::Instance);
    EXPECT_EQ(LevelManager::Instance->CurrentLevel.levelId, 101);
    // The bonus crowd is wired and dormant; the touch tracker runs.
    ASSERT_TRUE(GamePlayManager::Instance->bonusLevelCharactersController);
    EXPECT_FALSE(GamePlayManager::Instance->bonusLevelCharactersController->gameObject()->activeSelf());
    EXPECT_FALSE(GamePlayManager::Instance->IsBonusLevel);
    EXPECT_TRUE(TouchManager::Instance);
    ExpectNoWarnings();
}

TEST_F(RaceScene, RacersAndRoadsStandOnTheNamedLayersAndRacersPassThroughEachOther) {
    Open();
    const int racer = engine::LayerMask::NameToLayer("Racer");
    // Layer 0 serves below as the ordinary layer that racers still collide with. Racer must be
    // another index, or the two collision checks would ask about the same pair.
    ASSERT_GT(racer, 0);
    PlayerController* player = PlayerController::Instance.Get();
    ASSERT_TRUE(player && player->SelectedCharacter);
    EXPECT_EQ(player->SelectedCharacter->inner()->gameObject()->layer(), racer);
    // A racer stands on two layers: the selected character's inner object is on Racer, while the
    // player's own object is on RacerBody.
    EXPECT_EQ(player->gameObject()->layer(), engine::LayerMask::NameToLayer("RacerBody"));
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(racer, racer));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(racer, 0));
    // The cast gives null when the move registered under slideRun is of another class, so the
    // ASSERT checks both that the move exists and that it has the right type.
    auto* slide = dynamic_cast<SlideRunAnim*>(player->anim()->MoveOf(MoveType::slideRun));
    ASSERT_TRUE(slide);
    // The field holds a mask, not an index: layer 3, for example, would be the bit value 8. That
    // is why it is compared with GetMask and not with NameToLayer.
    EXPECT_EQ(static_cast<int>(slide->sliderRoadLayer), engine::LayerMask::GetMask("SlideRoad"));
    auto* bounce = dynamic_cast<TrampolineAnim*>(player->anim()->MoveOf(MoveType::trampoline));
    ASSERT_TRUE(bounce);
    // Comparing the whole mask fails if either layer is missing and also if a third one is added.
    EXPECT_EQ(static_cast<int>(bounce->trampolineLayer), engine::LayerMask::GetMask("Default", "Trampoline"));
}

}  // namespace
}  // namespace race::testing

namespace race::testing {
namespace {

TEST_F(RaceScene, HoldingRunsTheFirstLevelToTheResults) {
    Open();
    StartRace();
    ASSERT_TRUE(GamePlayManager::Instance->isGameStarted);
    const bool done = RunRace(90);
    EXPECT_TRUE(done) << Where();
    // Season 1: one computer racer; first of two pays 10.
    EXPECT_EQ(GamePlayManager::Instance->GetActivePlayerCount(), 2);
    // The menu starts at 50 gold, and the 10 for the win makes 60.
    EXPECT_EQ(GameManager::Instance->GoldCount(), 60);
    // Season 1 takes a single race, so one win completes it and moves the ladder to 2.
    EXPECT_EQ(SeasonManager::CurrentSeason(), 2);
    ExpectNoWarnings();
}

}  // namespace
}  // namespace race::testing

namespace race::testing {
namespace {

// Interrupts a computer racer in the middle of its wait at a decision point. A wait cut short must
// not mark the point as completed, or the racer would run past it without deciding after it comes
// back.
TEST_F(RaceScene, AComputerRacerThatFallsWhileWaitingDecidesThePointAnew) {
    Open();
    GamePlayManager::OpponentCount = 1;
    Level level;
    level.levelId = -701;
    level.obstacleIds = {2};  // one hammer with a decision point before it
    GamePlayManager::Instance->InitializeLevel(0, level);
    StartRace();
    AIController* ai = nullptr;
    // The active actors include the player, so the cast picks out the computer racer. With
    // OpponentCount at 1 there is just one to find.
    for (auto& a : GamePlayManager::Instance->GetActiveActors())
        if (auto* c = dynamic_cast<AIController*>(a.Get())) ai = c;
    ASSERT_NE(ai, nullptr);
    ASSERT_TRUE(StepUntil([ai] { return ai->waiting; }, 20)) << Where();
    // Remembered before the failure, because currentPoint changes afterwards and the later checks
    // need the point of the interrupted wait.
    const engine::Handle<AiDecisionPoint> point = ai->currentPoint;
    ASSERT_TRUE(point);
    ai->Fail({0, 3, 0});
    ASSERT_TRUE(StepUntil([ai] { return ai->IsActive; }, 3));
    harness.Step(2);
    // The old wait ended with its point no longer current: it completed
    // nothing, so the point is handled again on the next run.
    EXPECT_TRUE(ai->completedPoints.empty());
    // Waiting at the same point again is allowed near the start of the stage. Only a wait that
    // still holds there beyond a distance of 1 counts as left over from before the fall.
    EXPECT_FALSE(ai->waiting && ai->currentPoint == point && ai->CurrentDistanceInStage > 1.0f);
    // The point becoming current a second time shows that it was not skipped as already done.
    ASSERT_TRUE(StepUntil([ai, point] { return ai->currentPoint == point; }, 20)) << Where();
    GamePlayManager::OpponentCount = -1;
}

// The handler is added before Open() so that it hears the gold raised during loading. Starting
// shown at -1 tells an event carrying 0 from no event at all.
TEST_F(RaceScene, AStageIdWithNoTemplateIsSkippedAndTheGoldShowsEvenWhenZero) {
    engine::Prefs::SetInt("GoldCount", 0);
    int shown = -1;
    GameManager::GoldCountChanged.Add([&](int gold) { shown = gold; });
    Open();
    EXPECT_EQ(shown, 0);
    Level level;
    level.levelId = -702;
    level.obstacleIds = {1, 99};
    GamePlayManager::Instance->InitializeLevel(0, level);
    // Id 99 adds no stage. Of the three counted, one comes from id 1 and the other two from the
    // level itself; a stage for 99 would make four.
    EXPECT_EQ(LevelManager::Instance->StageCount(), 3);
    EXPECT_TRUE(harness.Logged("No stage template with id 99; skipped"));
}

}  // namespace
}  // namespace race::testing

#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "games/race/settings_panel.h"
#include "games/race/sound.h"

namespace race::testing {
namespace {

// Adds access to the settings panel and restores the debug-build flag. A test that needs a
// development build sets the flag before Open(), so that it is already on while the scene loads.
class TuningPanel : public RaceScene {
  protected:
    // Runs even when an ASSERT has ended the test early, so the flag does not leak into the next
    // one.
    void TearDown() override {
        engine::Application::SetDebugBuild(false);
        RaceScene::TearDown();
    }
    // Hides the base fixture's Panel(), which gives the UI panel type; in these tests the name
    // means the settings panel object. A null result passes through the cast, so callers check it
    // first.
    SettingsPanel* Panel() {
        return static_cast<SettingsPanel*>(harness.world().FindObjectOfType(SettingsPanel::StaticType(), true));
    }
};

TEST_F(TuningPanel, ItsOpenButtonShowsOnlyInADevelopmentBuild) {
    Open();
    ASSERT_TRUE(Panel() && Panel()->openSettingsPanel);
    EXPECT_FALSE(Panel()->openSettingsPanel->gameObject()->activeSelf());
}

// Follows one picker through two slots. Choosing a slot loads its colour into the picker, and from
// then on a change of the picker writes to that slot's material properties and to no other slot.
TEST_F(TuningPanel, ThePickerRecoloursTheChosenSlotOnly) {
    engine::Application::SetDebugBuild(true);
    Open();
    SettingsPanel* p = Panel();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->openSettingsPanel->gameObject()->activeSelf());
    ThemeManager* theme = ThemeManager::Instance.Get();
    ASSERT_TRUE(theme && theme->waterMaterial && theme->skyBoxMaterial);
    ASSERT_TRUE(p->colorPicker && p->waterFar && p->skyBoxTop && p->hueSlider && p->huePlate);
    // Taken before any edit, as the values that recolouring the water must leave alone.
    const engine::Color waterDeep = theme->waterMaterial->GetColor("_DeepColor");
    const engine::Color sky = theme->skyBoxMaterial->GetColor("_SkyColor");

    p->waterFar->set_isOn(true);
    // The picker has to take over the slot's colour when the slot is chosen; otherwise it would
    // show a colour the material does not have.
    EXPECT_EQ(p->colorPicker->CurrentColor(), theme->waterMaterial->GetColor("_Color"));
    p->colorPicker->set_CurrentColor(engine::Color{1, 0, 0, 1});
    EXPECT_EQ(theme->waterMaterial->GetColor("_Color"), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(theme->waterMaterial->GetColor("_DeepColor"), waterDeep);
    EXPECT_EQ(theme->skyBoxMaterial->GetColor("_SkyColor"), sky);

    // The slots are one group: the sky's top takes over from the water.
    p->skyBoxTop->set_isOn(true);
    EXPECT_FALSE(p->waterFar->isOn());
    EXPECT_EQ(p->colorPicker->CurrentColor(), sky);
    p->colorPicker->set_CurrentColor(engine::Color{0, 1, 0, 1});
    EXPECT_EQ(theme->skyBoxMaterial->GetColor("_SkyColor"), (engine::Color{0, 1, 0, 1}));
    // This one slot drives two properties of the sky, so both must follow the picker.
    EXPECT_EQ(theme->skyBoxMaterial->GetColor("_CloudsShadowColor"), (engine::Color{0, 1, 0, 1}));
    // The water is still red. Had its slot stayed bound to the picker, it would have turned green
    // with the sky.
    EXPECT_EQ(theme->waterMaterial->GetColor("_Color"), (engine::Color{1, 0, 0, 1}));

    // The hue slider turns the picked colour and the plate under the picker.
    p->hueSlider->set_value(2.0f / 3.0f);
    const engine::Color plate = p->huePlate->color;
    EXPECT_NEAR(plate.b, 1, 1e-3f);
    EXPECT_NEAR(plate.r, 0, 1e-3f);
    EXPECT_NEAR(theme->skyBoxMaterial->GetColor("_SkyColor").b, 1, 1e-3f);
}

}  // namespace
}  // namespace race::testing

namespace race::testing {
namespace {

TEST_F(RaceScene, WithTheBonusSwitchOnTheCrowdTakesOverTheLevel) {
    Open();
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    BonusLevelCharactersController* crowd = gm->bonusLevelCharactersController.Get();
    ASSERT_TRUE(crowd);
    // Set after Open() because SeasonManager::OnGameLoaded turns this switch off. InitializeLevel
    // then chooses the bonus level from it and RestartBonusLevel.
    FirebaseController::BonusLevelOn = true;
    SeasonManager::Instance().RestartBonusLevel = true;
    gm->InitializeLevel(0, *GameManager::Instance->GetCurrentLevelData());
    EXPECT_TRUE(gm->IsBonusLevel);
    EXPECT_TRUE(crowd->gameObject()->activeSelf());
    // The racers are switched off, not destroyed, so that a later normal level can bring the same
    // ones back.
    for (auto& a : gm->actors) EXPECT_FALSE(a->gameObject()->activeSelf()) << a->gameObject()->name();
    // activeSelf reads an object's own flag only. The rig is switched off at the camera's parent,
    // so the parent is the one to ask.
    EXPECT_FALSE(gm->gameCamera->transform()->parent()->gameObject()->activeSelf());
    harness.Step(2);
    EXPECT_TRUE(PositionFinder::instance);

    // Back off: the next level is a normal one with the racers and the rig.
    FirebaseController::BonusLevelOn = false;
    SeasonManager::Instance().RestartBonusLevel = false;
    gm->InitializeLevel(0, *GameManager::Instance->GetCurrentLevelData());
    EXPECT_FALSE(gm->IsBonusLevel);
    EXPECT_FALSE(crowd->gameObject()->activeSelf());
    EXPECT_TRUE(gm->gameCamera->transform()->parent()->gameObject()->activeSelf());
    EXPECT_TRUE(gm->PlayerActor()->gameObject()->activeSelf());
    // The level is the one shown at the menu, so the bonus round has not moved the ladder on.
    EXPECT_EQ(LevelManager::Instance->CurrentLevel.levelId, 101);
}

}  // namespace
}  // namespace race::testing
