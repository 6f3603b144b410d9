// The puzzle's presentation in its real scene: the tables come from data
// assets, the skins grid, the pooled effects and tutorial texts, the figure's
// animator, the generic alert, the booster screens (switched on for the
// test) and the rig driver that stays off unless its flag is set.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/camera_rig/target_group.h"
#include "engine/core/layer_mask.h"
#include "engine/core/transform.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/data/files.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/rect_transform.h"
#include "games/blocklight/animation_controller.h"
#include "games/blocklight/aura.h"
#include "games/blocklight/background.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/boosters.h"
#include "games/blocklight/canvas_controller.h"
#include "games/blocklight/cinemachine_controller.h"
#include "games/blocklight/data_displayers.h"
#include "games/blocklight/effects.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/localization.h"
#include "games/blocklight/pickups.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/blocklight/pelod_game_settings.h"
#include "games/blocklight/player_controller.h"
#include "games/blocklight/player_data.h"
#include "games/blocklight/safe_area.h"
#include "games/blocklight/singletons.h"
#include "games/blocklight/skins.h"
#include "games/blocklight/skins_ui.h"
#include "games/blocklight/ui_booster_popups.h"
#include "games/blocklight/ui_game_started.h"
#include "games/blocklight/ui_generic_alert.h"
#include "tests/games/blocklight/blocklight_world.h"

namespace blocklight {
namespace {

using Popups = CanvasController::Popups;
using Panels = CanvasController::Panels;

// Opens the game's scene for each test, drives it through level starts, taps, button clicks and
// popup calls, and reads the resulting objects back. Popups and effects take time, so actions are
// followed by stepping the world before their end state is checked. Many checks come in pairs, an
// object taken and the same object given back, because pools, listeners and the animation count
// are shared across the scene. The booster switch is static and has to be put back after use.
class Presentation : public ::testing::Test {
protected:
    Presentation() {
        // The path is set before the scene opens, so files used while it opens belong to the
        // test's own directory.
        engine::Files::SetDataPath(w.h.dataDir());
        w.OpenScene();
    }
    // A failed ASSERT leaves a test early, so the switch is turned off here, where it happens in
    // either case.
    ~Presentation() override { BoosterABTestConfig::AreBoostersActive = false; }
    // The default of 0.6 seconds lets a popup finish opening or closing; checks for a zero
    // animation count rely on it.
    void Settle(float seconds = 0.6f) { w.h.StepSeconds(seconds); }
    BlocklightWorld w;
};

TEST_F(Presentation, TheTablesComeFromTheirDataAssets) {
    EXPECT_FLOAT_EQ(PelodGameSettings::Block().lineThickness, 0.45f);  // the asset's value, not the default 0.8
    EXPECT_FALSE(PelodGameSettings::InGame().tutorialDoubleJumpText.empty());
    EXPECT_EQ(SkinsData::Instance().Count(), 12);
    EXPECT_EQ(Localization::Instance().GetString(TextIds::Game_CurrenLevel), "LEVEL {0}");
    EXPECT_EQ(BoostersConfiguration::Instance().boosters.size(), 3u);
    EXPECT_EQ(w.Manager()->Catalogue().allLevels.front().name, "GameLevels/level01");
    // Some counts above would also hold for built-in defaults, since a repaired booster table has
    // three entries too. The missing log line shows that the assets were found.
    EXPECT_FALSE(w.h.Logged("Could not find singleton asset"));
}

TEST_F(Presentation, TextDisplaysTakeTheirFormatFromLocalization) {
    // Level index 2 is shown to the player as "LEVEL 3": the {0} of the localized format takes the
    // index plus one.
    w.StartLevel(2);
    engine::Transform* title = CanvasController::Instance()->panels[1]->transform()->Find("LevelName");
    ASSERT_NE(title, nullptr);
    w.h.Step(2);
    EXPECT_EQ(title->gameObject()->GetComponent<engine::Text>()->text(), "LEVEL 3");
    auto* shown = title->gameObject()->GetComponent<TextDataDisplayer>();
    shown->localizerId = "NoSuchText";  // a missing text is its id, logged once
    // Several frames pass with the unknown id, so a warning written on each refresh would be
    // counted more than once below.
    w.h.Step(3);
    EXPECT_EQ(title->gameObject()->GetComponent<engine::Text>()->text(), "NoSuchText");
    int warnings = 0;
    // Each comparison adds 1 or 0, which makes the sum the number of matching log lines.
    for (const auto& r : w.h.logs()) warnings += r.message.find("No text for id: NoSuchText") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(Presentation, SkinsGridChoosesOnlyUnlockedSkins) {
    CanvasController::Open(Panels::Skins);
    w.h.Step(2);
    auto* manager = CanvasController::Instance()->panels[2]->GetComponent<SkinsManager>();
    ASSERT_NE(manager, nullptr);
    const auto& views = manager->Views();
    ASSERT_EQ(views.size(), 12u);
    // Cells stand in the same order as the skins list. The rest of the test uses one index for
    // both and depends on this.
    EXPECT_EQ(views[10]->gameObject()->name(), SkinsData::Instance().list[10]->id);
    EXPECT_TRUE(views[10]->gameObject()->transform()->Find("Badge"));  // the promoted cell
    EXPECT_FALSE(views[9]->gameObject()->transform()->Find("Badge"));
    EXPECT_TRUE(views[0]->Selected);  // the first skin, though locked
    // The first skin is selected without being unlocked, and the progress counts unlocked skins,
    // so it starts at 0.
    EXPECT_EQ(manager->progressDisplay->current, 0);

    views[3]->OnClick();  // locked: the information popup
    EXPECT_TRUE(manager->skinInfoView->gameObject()->activeSelf());
    // A click on a locked cell must not change the current skin.
    EXPECT_EQ(SkinsData::CurrentSkinId(), "pelodu");
    Settle();
    manager->skinInfoView->ClosePopup();
    Settle();
    EXPECT_FALSE(manager->skinInfoView->gameObject()->activeSelf());
    // Opening and closing both animate; a zero here means that neither left its count behind.
    EXPECT_EQ(CanvasController::AnimationCount(), 0);

    // The same cell is clicked in three states: locked it opened the popup, unlocked it is chosen,
    // and chosen it starts the level. The order of these steps matters.
    SkinsData::Instance().list[3]->SetUnlocked(true);
    views[3]->OnClick();  // unlocked: it becomes the current skin
    EXPECT_EQ(SkinsData::CurrentSkinId(), SkinsData::Instance().list[3]->id);
    EXPECT_TRUE(views[3]->Selected);
    EXPECT_FALSE(views[0]->Selected);
    views[3]->OnClick();  // selected: it plays
    EXPECT_NE(w.Level(), nullptr);
    // The sprite path is built from the skin's id, so this proves that the choice reached the
    // figure made for the new level.
    auto* body = w.Player()->figure->transform()->Find("Body")->gameObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(engine::AssetPathOf(body->sprite.get()), "blocklight/skins/" + SkinsData::Instance().list[3]->id + "_body");
}

TEST_F(Presentation, EffectPoolsGrowAndTakeTheirObjectsBack) {
    w.StartLevel(0);
    ObjectPool* pool = ObjectPool::Instance();
    ASSERT_NE(pool, nullptr);
    // These are the numbers of objects ready before any effect has been asked for; the counts
    // further down start from them.
    EXPECT_EQ(pool->peloduFXs.unusedObjects.size(), 10u);
    EXPECT_EQ(pool->celebrationFXs.unusedObjects.size(), 2u);
    EXPECT_EQ(pool->tutorialTexts.unusedObjects.size(), 4u);
    EXPECT_EQ(pool->starPickupFXs.unusedObjects.size(), 3u);
    BlockController* block = w.Level()->blocks.front().Get();
    for (int i = 0; i < 11; ++i) Effects::BlockLit(*block, false);  // an eleventh while ten play
    // The pool makes another object when none is free and does not cut short one that is playing.
    // It keeps the extra one, so eleven are free afterwards.
    EXPECT_EQ(pool->peloduFXs.usedObjects.size(), 11u);
    EXPECT_TRUE(pool->peloduFXs.unusedObjects.empty());
    PeloduFX* fx = pool->peloduFXs.usedObjects.front().Get();
    EXPECT_GT(fx->ps()->particleCount(), 0);
    EXPECT_EQ(fx->transform()->parent(), block->transform());  // the burst rides on its block
    // Nothing in the test returns the bursts; they go back on their own once they have played out.
    Settle(2);
    EXPECT_EQ(pool->peloduFXs.unusedObjects.size(), 11u);
    EXPECT_TRUE(pool->peloduFXs.usedObjects.empty());
    // A second return of the same object is refused and logged.
    pool->ReturnPeloduFX(fx);
    EXPECT_TRUE(w.h.Logged("Returned object already in unused?"));
    // Were the object listed twice, two blocks could later be given the same burst, so the count
    // must stay at 11.
    EXPECT_EQ(pool->peloduFXs.unusedObjects.size(), 11u);

    Effects::BlockLit(*block, true);  // the last block: a celebration too, left where the block was
    ASSERT_EQ(pool->celebrationFXs.usedObjects.size(), 1u);
    // Having no parent, the celebration does not move or vanish with its block, so something else
    // has to collect it: the next level start.
    EXPECT_EQ(pool->celebrationFXs.usedObjects.front()->transform()->parent(), nullptr);
    w.Manager()->StartLevel(0);  // a level start sends celebrations back
    EXPECT_TRUE(pool->celebrationFXs.usedObjects.empty());
}

TEST_F(Presentation, ALightWaveLightsWhatItReachesAndGoesBack) {
    w.StartLevel(0);
    ObjectPool* pool = ObjectPool::Instance();
    EXPECT_EQ(pool->litAreas.unusedObjects.size(), 10u);
    // One tap to the right leaves the portal, and 1.5 seconds are enough to come to rest on the
    // first block.
    ReplayResult r = w.Replay({Tap{0.05f, 1}}, 1.5f);  // onto the first block, which lights
    ASSERT_EQ(r.outcome, Outcome::Running);
    BlockController* second = w.Level()->blocks[1].Get();
    // This has to hold beforehand, or the later check would not prove that the wave lit the block.
    ASSERT_FALSE(second->IsLit());
    w.Player()->ActivateCollectible(CollectibleEffect::LightWave);
    ASSERT_EQ(pool->litAreas.usedObjects.size(), 1u);
    // 0.8 seconds cover the wave's whole life, from its start through reaching the block to its
    // return to the pool.
    w.h.StepSeconds(0.8f);
    EXPECT_TRUE(second->IsLit());  // 7 units away, inside the wave's reach
    EXPECT_TRUE(pool->litAreas.usedObjects.empty());
    EXPECT_EQ(pool->litAreas.unusedObjects.size(), 10u);
}

TEST_F(Presentation, TutorialTextsComeFromThePool) {
    w.StartLevel(0);
    ObjectPool* pool = ObjectPool::Instance();
    BlockController* a = w.Level()->blocks[0].Get();
    BlockController* b = w.Level()->blocks[1].Get();
    // Texts belong to blocks. Three calls for two blocks therefore take two objects, as the second
    // call for the first block reuses its text.
    w.Level()->ShowTutorial("Tap right", 5, 0, 2, 0.5f, 0, TutorialImages::RightTap, a);
    w.Level()->ShowTutorial("Again", 5, 0, 2, 0.5f, 0, TutorialImages::None, a);  // replaces, takes no second
    w.Level()->ShowTutorial("Left", 5, 0, 2, 0.5f, 0, TutorialImages::LeftTap, b);
    EXPECT_EQ(pool->tutorialTexts.usedObjects.size(), 2u);
    // Hiding by block returns that block's text alone; the other stays in use until the level is
    // cleaned up.
    w.Level()->HideTutorial(a);
    EXPECT_EQ(pool->tutorialTexts.usedObjects.size(), 1u);
    w.Manager()->CleanupScene();  // the level's texts go back with it
    EXPECT_TRUE(pool->tutorialTexts.usedObjects.empty());
    // All four are free again, so the pool neither lost a text nor had to make another.
    EXPECT_EQ(pool->tutorialTexts.unusedObjects.size(), 4u);
}

TEST_F(Presentation, TheFigureFollowsItsLandingsAndJumps) {
    w.StartLevel(0);
    ReplayResult r = w.Replay({Tap{0.05f, 1}}, 1.5f);  // out of the portal, onto the first block
    ASSERT_EQ(r.outcome, Outcome::Running);
    PelodPlayerController* p = w.Player();
    ASSERT_TRUE(p->Standing());
    auto* figure = p->figure->GetComponent<AnimationController>();
    ASSERT_NE(figure, nullptr);
    engine::Animator* anim = figure->anim.Get();
    ASSERT_NE(anim, nullptr);
    // Land is set while the figure stands and must drop once the jump begins, which the check
    // after the tap shows.
    EXPECT_TRUE(anim->GetBool("Land"));
    w.TapSide(1);
    w.h.StepSeconds(0.1f);
    EXPECT_FALSE(anim->GetBool("Land"));
    // With zero at straight down and 90 level to the right, a value above 90 means still climbing;
    // equal speeds right and up would give 135.
    EXPECT_GT(anim->GetFloat("PlayerDir"), 90);  // rising to the right
    // This tap has to come before the next landing; from a block it would start an ordinary jump
    // and not the spin.
    w.TapSide(1);  // in the air: the double jump's spin
    w.h.StepSeconds(0.05f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Spin"));
    // The eyes keep their colour when the figure takes a block's.
    figure->SetColor(engine::Color(1, 0, 0, 1));
    auto* eye = p->figure->transform()->Find("Body")->Find("EyeL")->gameObject()->GetComponent<engine::SpriteRenderer>();
    // The figure was just given full red, so a red part below one half shows that the eye did not
    // take it.
    EXPECT_LT(eye->color.r, 0.5f);
}

TEST_F(Presentation, TheAlertShowsItsRecordAndGivesTheCountBack) {
    UI_GenericAlert* alert = CanvasController::GenericAlert();
    ASSERT_NE(alert, nullptr);
    bool second = false;
    // The record supplies the text and the captions, the call supplies the actions. The "7" fills
    // the record's {0}, and the empty function is the cancel action that makes the close button
    // appear.
    alert->Open(AlertTypes{}, AlertButton{}, AlertButton{[&] { second = true; }}, [] {}, true, {}, {"7"});
    EXPECT_EQ(alert->Shown().body, "Level 7 is not unlocked yet.");
    EXPECT_TRUE(alert->btn2->gameObject()->activeSelf());
    EXPECT_FALSE(alert->btn3->gameObject()->activeSelf());  // no third caption
    EXPECT_TRUE(alert->closeBtn->gameObject()->activeSelf());
    // The count is above zero from the moment of opening, before a frame has passed, so code
    // asking for it at once already sees the popup as busy.
    EXPECT_GT(CanvasController::AnimationCount(), 0);
    Settle();
    alert->btn2->onClick.Invoke();
    EXPECT_TRUE(second);
    Settle();
    EXPECT_FALSE(alert->gameObject()->activeSelf());
    // Closing has to give back both the animation count and the blocker; either one left behind
    // would outlast the popup.
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
    EXPECT_FALSE(CanvasController::Instance()->interactionBlocker->activeSelf());
    // A shown second button without an action is reported; it then only closes.
    alert->Open(AlertTypes{}, AlertButton{}, AlertButton{});
    // The caption alone decides whether the button is shown, so a caller can forget its action.
    // This is logged and the alert still opens.
    EXPECT_TRUE(w.h.Logged("action count does not match btn text count??"));
    EXPECT_FALSE(alert->closeBtn->gameObject()->activeSelf());  // no cancel action
    Settle();
    alert->btn2->onClick.Invoke();
    Settle();
    EXPECT_FALSE(alert->gameObject()->activeSelf());
}

TEST_F(Presentation, BoostersSwitchedOnGoThroughTheirPopups) {
    // The switch has to be on before the pre-game popup is asked for, since the whole path below
    // depends on it.
    BoosterABTestConfig::AreBoostersActive = true;
    auto* pre = CanvasController::GetPopup<UI_PreLevelPopup>();
    ASSERT_NE(pre, nullptr);
    w.Manager()->OpenPreGamePopup();  // index 0: no booster unlocks there
    EXPECT_TRUE(CanvasController::IsOpen(Popups::PreLevelPopup));
    Settle();
    // Selected and unlocked index are both 0, so there is no level to move to in either direction.
    EXPECT_FALSE(pre->selectLevelPrevious->interactable());  // at level 0
    EXPECT_FALSE(pre->selectLevelNext->interactable());      // at the unlocked level
    // The first button belongs to the magic hat, which is still locked at this point.
    EXPECT_EQ(pre->boosterButtons[0]->CurrentLook(), UI_BoosterButton::Look::Disabled);
    pre->RequestBoosterStore();  // the shop, then back to the pre-level popup
    EXPECT_TRUE(CanvasController::IsOpen(Popups::BoosterShop));
    Settle();
    // Going back from the shop must return to the popup that opened it, not to the bare screen.
    CanvasController::GetPopup<UI_BoosterShopPopup>()->OnBackButton();
    Settle();
    EXPECT_TRUE(CanvasController::IsOpen(Popups::PreLevelPopup));
    Settle();
    pre->OnConfirmLevelStart();
    Settle();
    ASSERT_NE(w.Level(), nullptr);
    EXPECT_EQ(CanvasController::AnimationCount(), 0);

    // At the first booster's unlock level the unlock popup comes first.
    w.Manager()->CleanupScene();
    // Selecting index 4 also raises the unlocked index, so the level can be played, and 4 is where
    // the first booster is due.
    PlayerData::Instance().set_selectedLevelIdx(4);
    w.Manager()->OpenPreGamePopup();
    EXPECT_TRUE(CanvasController::IsOpen(Popups::BoosterUnlocked));
    Settle();
    // Accepting unlocks the hat with one mandatory and two regular charges, then leads on to the
    // pre-level popup, as the checks below follow.
    CanvasController::GetPopup<UI_BoosterUnlocked>()->OnTryItNowSelected();
    Settle();
    PlayerData& d = PlayerData::Instance();
    EXPECT_TRUE(d.IsBoosterUnlocked(BoosterType::MagicHat));
    EXPECT_EQ(d.GetMandatoryBoosterAmmount(BoosterType::MagicHat), 1);
    EXPECT_EQ(d.GetRegularBoosterAmmount(BoosterType::MagicHat), 2);
    EXPECT_TRUE(CanvasController::IsOpen(Popups::PreLevelPopup));
    EXPECT_EQ(pre->boosterButtons[0]->CurrentLook(), UI_BoosterButton::Look::Selected);  // forced by its charge
    Settle();
    // Starting the level spends the mandatory charge and turns the selected booster into an active
    // hat on the player.
    pre->OnConfirmLevelStart();
    Settle();
    ASSERT_NE(w.Player(), nullptr);
    EXPECT_TRUE(w.Player()->magicHatActive);
    EXPECT_EQ(d.GetMandatoryBoosterAmmount(BoosterType::MagicHat), 0);
    // The player has taken the booster over by now. Were it still listed as active, the next level
    // would find it there too.
    EXPECT_TRUE(BoosterService::Current().GetCurrentActiveBoosters().empty());

    // The hat's aura: made with the level, shown when the player leaves its
    // portal, hidden at its death; it lights only plain dark blocks.
    PeloduAura* aura = w.Player()->Aura();
    ASSERT_NE(aura, nullptr);
    EXPECT_FALSE(aura->isActivated);
    w.h.Step(10);
    w.TapSide(1);
    w.h.StepSeconds(0.8f);
    EXPECT_TRUE(aura->isActivated);
    // Each condition is changed alone: a kinematic block is refused, the same block is accepted
    // once it is not, and refused again while it is set to move.
    BlockController* far = w.Level()->blocks.back().Get();  // this level's blocks are kinematic
    ASSERT_FALSE(far->IsLit());
    EXPECT_FALSE(AuraMayLight(*far));
    far->isKinematic = false;
    EXPECT_TRUE(AuraMayLight(*far));
    far->useMove = true;
    EXPECT_FALSE(AuraMayLight(*far));
    far->useMove = false;
    // The collision is reported by hand, so the last block can be used although the player is
    // nowhere near it.
    w.Player()->OnAuraCollision(aura, far->col());
    EXPECT_TRUE(far->IsLit());
    EXPECT_FALSE(AuraMayLight(*far));  // lit already
    w.Player()->GameOver("Spikes");
    EXPECT_FALSE(aura->isActivated);
}

TEST_F(Presentation, TheRigDriverActsOnlyWhenSwitchedOn) {
    CinemachineController* rig = Singleton<CinemachineController>::Find();
    ASSERT_NE(rig, nullptr);
    w.StartLevel(0);
    EXPECT_FALSE(rig->isInit);  // the scene's flag is off
    // Announcing to a rig that is off must be harmless, as play can then report lit blocks without
    // asking about the flag.
    rig->AnnounceBlockLit(w.Level()->blocks.front().Get());
    EXPECT_TRUE(rig->validTargets.empty());

    // The flag is read when a level starts, so it has to be set before StartLevel and not after.
    rig->ISENABLED = true;
    w.StartLevel(0);
    w.h.Step(2);
    ASSERT_TRUE(rig->isInit);
    GameLevel* level = w.Level();
    // In the wide view the blocks come first and the player last, which is why back() holds the
    // weight of 3.
    EXPECT_EQ(rig->validTargets.size(), level->blocks.size() + 1);  // every block and the player
    EXPECT_FLOAT_EQ(rig->validTargets.back().weight, 3);
    // The camera's target group has to mirror the rig's own list, entry for entry.
    EXPECT_EQ(rig->targetGroup->members.size(), rig->validTargets.size());
    rig->AnnounceGameState(CinemachineController::GameState::FollowingPlayer);
    // While following, the order is the other way round: the player is entry 0 with weight 2.5 and
    // the block entry 1. Code that looks for the player by position must know the state.
    ASSERT_EQ(rig->validTargets.size(), 2u);  // the player and the nearest unlit block
    EXPECT_FLOAT_EQ(rig->validTargets[0].weight, 2.5f);
    EXPECT_EQ(rig->validTargets[1].target.Get(), level->blocks.front()->transform());
    // The end of a level returns to the wide view, so the list grows back to every block and the
    // player.
    rig->AnnounceGameState(CinemachineController::GameState::EndLevel);
    EXPECT_EQ(rig->validTargets.size(), level->blocks.size() + 1);
    w.Manager()->CleanupScene();
    // Cleanup clears the flag along with the level, so the next start sets the targets up again
    // from its own blocks.
    EXPECT_FALSE(rig->isInit);
    rig->ISENABLED = false;
}

TEST_F(Presentation, TheBackgroundFitsTheViewAndTheSizerMakesTriggers) {
    engine::World& world = w.h.world();
    engine::GameObject* bg = world.Find("Background");
    ASSERT_NE(bg, nullptr);
    // The background takes its size during a frame, so one step is needed before it is read.
    w.h.Step();
    EXPECT_FLOAT_EQ(bg->GetComponent<engine::SpriteRenderer>()->size.y, 20);  // orthographic size 10
    auto* scaler = bg->GetComponent<BGScaler>();
    engine::GameObject* edge = world.CreateObject("Edge");
    auto* left = edge->AddComponent<engine::BoxCollider2D>();
    scaler->lCollider = left;
    w.h.Step();
    EXPECT_FLOAT_EQ(left->size.y, 20);
    // The offset is half the view's width plus half a unit, 11.25 / 2 + 0.5 = 6.125. The 11.25
    // holds for a 540 by 960 view with orthographic size 10.
    EXPECT_FLOAT_EQ(left->offset.x, 11.25f / 2 + 0.5f);

    engine::GameObject* o = world.CreateObject("Focus");
    o->AddComponent<engine::BoxCollider2D>();
    auto* sizer = o->AddComponent<CameraTriggerSizer>();
    // Besides adding the circle, this call makes it a trigger, removes the box given above and
    // moves the object to the camera focus layer.
    sizer->SetCircle(2);
    auto* circle = o->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->isTrigger);
    EXPECT_EQ(o->GetComponent<engine::BoxCollider2D>(), nullptr);  // the other kind is replaced
    EXPECT_EQ(o->layer(), engine::LayerMask::NameToLayer("CameraFocus"));
}

TEST_F(Presentation, TheSafeAreaFitsAndSqueezesOnEachEnabling) {
    engine::World& world = w.h.world();
    // The safe area leaves out 102 units below and 30 above, which gives the anchors 102 / 2436
    // and 2406 / 2436 expected below.
    world.input().screen = {1125, 2436, 160, {0, 102, 1125, 2304}, true};
    engine::GameObject* o = world.CreateObject("Fitter");
    engine::GameObject* hud = world.CreateObject("Hud", o);
    auto* rt = hud->AddComponent<engine::RectTransform>();
    engine::GameObject* item = world.CreateObject("Item", o);
    auto* squeeze = item->AddComponent<SqueezeForIphoneX>();
    squeeze->scaleValue = {0.9f, 0.8f};
    // The object is switched off while the component is added and its lists are filled. Fitting
    // happens on enabling, so on an active object it would run with empty lists.
    o->SetActive(false);
    auto* fit = o->AddComponent<IphoneXSupport>();
    fit->hudParents = {engine::Handle<engine::RectTransform>(rt)};
    fit->squeezeItems = {engine::Handle<SqueezeForIphoneX>(squeeze)};
    o->SetActive(true);
    EXPECT_NEAR(rt->anchorMin().y, 0.04187f, 1e-4f);
    EXPECT_NEAR(rt->anchorMax().y, 0.98768f, 1e-4f);
    EXPECT_NEAR(item->transform()->localScale().x, 0.9f, 1e-5f);
    o->SetActive(false);
    o->SetActive(true);  // a second enabling squeezes again
    // The squeeze multiplies the scale it finds and does not start from the original: 0.8 * 0.8 =
    // 0.64. Whoever switches the object on repeatedly shrinks its items each time.
    EXPECT_NEAR(item->transform()->localScale().y, 0.64f, 1e-5f);
    // The log rounds to two places, so 0.04187 appears as 0.04.
    EXPECT_TRUE(w.h.Logged("Set safe area anchorMin: x=0.00 y=0.04"));
}

TEST_F(Presentation, TheGameStartedPopupListensToBoosterSelectionUntilDestroyed) {
    auto& selected = UI_BoosterButton::UI_BoosterButtonSelected();
    // The event is shared and the scene may already have listeners, so later counts are compared
    // with this one and not with zero.
    const size_t before = selected.Count();
    engine::GameObject* o = engine::World::Current().CreateObject("GameStarted");
    auto* popup = o->AddComponent<UI_GameStarted>();
    // Listening begins as soon as the component is added, with no frame in between.
    EXPECT_EQ(selected.Count(), before + 1);
    // The event is raised without a button, so each listener has to cope with null.
    selected.Raise(nullptr);  // its handler does nothing
    popup->Destroy();
    popup->Destroy();  // once removed, a second call changes nothing
    EXPECT_EQ(selected.Count(), before);

    engine::GameObject* other = engine::World::Current().CreateObject("GameStarted2");
    other->AddComponent<UI_GameStarted>();
    EXPECT_EQ(selected.Count(), before + 1);
    engine::World::Current().Destroy(other);  // destroyed without Destroy(): no listener left behind
    // This object's listener was already removed by Destroy(). Destroying it now must not take the
    // count below where it began.
    engine::World::Current().Destroy(o);
    // Time passes before the last count, so removals that wait for a frame are included.
    Settle();
    EXPECT_EQ(selected.Count(), before);
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
}

}  // namespace
}  // namespace blocklight
