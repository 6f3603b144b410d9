/*
 * Runs one puzzle level from its text record to the win. Load clears the old objects, creates the
 * player, blocks, walls, star markers and zones, and ends in FinalizeStartLevel, which puts real
 * stars at the markers. Taps are ignored until ConfirmGameLoadFinalized; after that the first one
 * starts play, and a later one brings back a player waiting to be revived. The lists hold handles
 * that go empty when their object is destroyed, so loops test each one before use. Update keeps
 * the kill height current, and LateUpdate places the tutorial texts and reads the taps.
 */
#include "games/blocklight/game_level.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/event_system.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/boosters.h"
#include "games/blocklight/camera_focus.h"
#include "games/blocklight/cinemachine_controller.h"
#include "games/blocklight/effects.h"
#include "games/blocklight/explode_parts_controller.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/blocklight/pelod_game_settings.h"
#include "games/blocklight/pelodu_sound_manager.h"
#include "games/blocklight/pickups.h"
#include "games/blocklight/player_controller.h"
#include "games/blocklight/player_data.h"
#include "games/blocklight/resources.h"
#include "games/blocklight/revive_zone.h"
#include "games/blocklight/singletons.h"
#include "games/blocklight/skins.h"
#include "games/blocklight/ui_game.h"
#include "games/blocklight/wall.h"
#include "games/blocklight/win_condition_checker.h"

namespace blocklight {

PA_DEFINE_TYPE(GameLevel, "GameLevel", "blocklight.GameLevel") {
    b.Field("playerStart", &GameLevel::playerStart);
    b.Field("levelIdx", &GameLevel::levelIdx);
    b.Field("hasStarted", &GameLevel::hasStarted);
    b.Field("reviveOnTap", &GameLevel::reviveOnTap);
    b.Field("isLoadFinalized", &GameLevel::isLoadFinalized);
    b.Field("lowestY", &GameLevel::lowestY);
    b.Field("uid", &GameLevel::uid);
}

// The manager's level comes first; without one the world is searched. The result is null when
// there is no world or no level in it, so callers have to test it.
GameLevel* GameLevel::Current() {
    if (PelodGameManager* m = PelodGameManager::Existing())
        if (m->currentLevel) return m->currentLevel.Get();
    engine::World* w = engine::World::CurrentOrNull();
    return w ? dynamic_cast<GameLevel*>(w->FindObjectOfType(StaticType())) : nullptr;
}

void GameLevel::Awake() {
    PlayerData& data = PlayerData::Instance();
    data.starsCollectedInLevel = 0;
    data.set_jumpCount(0);
    // Rebuilt from the blocks already in the list, which covers a level whose blocks were there
    // before any Load.
    explodeParts.clear();
    for (auto& b : blocks)
        if (b) AdoptParts(b.Get());
    // Removed again when the level goes, so no later raise reaches it.
    engine::Handle<GameLevel> self(this);
    // The callback holds a handle instead of `this`, so it can tell when the level is gone.
    litToken_ = WinConditionChecker::OnLitChanged().Add([self] {
        if (self) self.Get()->DropDestroyed();
    });
    ZoomOutCamera();
    if (engine::Transform* setup = transform()->Find("CameraSetup")) engine::World::Current().Destroy(setup->gameObject());
}

void GameLevel::OnDestroy() {
    WinConditionChecker::OnLitChanged().Remove(litToken_);
    // The texts are borrowed from the pool, so they are handed back before the maps that track
    // them disappear.
    CleanTutorials();
}

void GameLevel::DropDestroyed() {
    blocks.erase(std::remove_if(blocks.begin(), blocks.end(), [](auto& b) { return !b; }), blocks.end());
}

// Takes a block's pieces into the level and registers each with the win check. Awake and Load both
// come through here, and the search keeps a piece that is already listed from being registered a
// second time.
void GameLevel::AdoptParts(BlockController* block) {
    ExplodePartsController* e = block->explodeController();
    if (!e) return;
    for (auto& part : e->parts)
        if (part && std::find(explodeParts.begin(), explodeParts.end(), part) == explodeParts.end()) {
            WinConditionChecker::Add(part.Get());
            explodeParts.push_back(part);
        }
}

// Replaces the level's contents with those of the given number. Finalized is cleared first, so
// taps stay ignored until ConfirmGameLoadFinalized is called for the new contents.
void GameLevel::Load(int level) {
    isLoadFinalized = false;
    stars.erase(std::remove_if(stars.begin(), stars.end(), [](auto& s) { return !s; }), stars.end());
    reviveZones.erase(std::remove_if(reviveZones.begin(), reviveZones.end(), [](auto& z) { return !z; }), reviveZones.end());
    explodeParts.clear();
    levelIdx = level;
    engine::World& world = engine::World::Current();
    for (auto& b : blocks)
        if (b) world.Destroy(b->gameObject());
    for (auto& w : walls)
        if (w) world.Destroy(w->gameObject());
    for (auto& s : stars)
        if (s) world.Destroy(s.Get());
    for (auto& z : reviveZones)
        if (z) world.Destroy(z->gameObject());
    blocks.clear(), walls.clear(), stars.clear(), reviveZones.clear();

    PelodGameManager* manager = PelodGameManager::Existing();
    const LevelText* text = manager ? manager->Catalogue().ByNumber(level) : nullptr;
    // The old objects are already destroyed by now, so an unknown number leaves the level empty
    // and not finalized.
    if (!text) {
        engine::Log::Error(engine::Concat("No level with idx: ", level));
        return;
    }
    loadedLevelData = ReadLevel(text->text, text->name);
    if (!loadedLevelData) {
        engine::Log::Error(engine::Concat("No level with idx: ", level));
        return;
    }
    const GameLevelData& data = *loadedLevelData;
    // Has to come before LoadPlayer, which creates the player at this marker's position.
    if (playerStart) playerStart->transform()->set_localPosition({data.player.x, data.player.y, 0});
    jumps1Star = data.jumps1Star;
    jumps2Star = data.jumps2Star;
    uid = data.uid;
    version = data.version;
    LoadPlayer();

    const TemplateAssets& t = TemplateAssets::Instance();
    engine::GameObject* blockT = TemplateAt(t.block);
    for (const BlockData& rec : data.blockData) {
        // With no template a bare object stands in, and the component is added where it is
        // lacking, so the record still gets its block. Walls and zones below follow the same
        // pattern.
        engine::GameObject* o = blockT ? world.Instantiate(blockT, gameObject()) : world.CreateObject("Block", gameObject());
        auto* block = o->GetComponent<BlockController>();
        if (!block) block = o->AddComponent<BlockController>();
        blocks.push_back(engine::Handle<BlockController>(block));
        block->Load(rec);
        WinConditionChecker::Add(block);
        // Comes after the block's Load, so that pieces made there are found.
        if (block->useExplode) AdoptParts(block);
    }
    engine::GameObject* wallT = TemplateAt(t.wall);
    for (const WallData& rec : data.wallData) {
        engine::GameObject* o = wallT ? world.Instantiate(wallT, gameObject()) : world.CreateObject("Wall", gameObject());
        auto* wall = o->GetComponent<Wall>();
        if (!wall) wall = o->AddComponent<Wall>();
        walls.push_back(engine::Handle<Wall>(wall));
        wall->Load(rec);
    }
    engine::GameObject* starT = TemplateAt(t.starDummy);
    // Records past kMaxStars are ignored. These objects are just markers; the stars to collect are
    // created from them in FinalizeStartLevel.
    for (size_t i = 0; i < data.starData.size() && i < GameLevelData::kMaxStars; ++i) {
        engine::GameObject* marker = starT ? world.Instantiate(starT, gameObject()) : world.CreateObject("StarDummy", gameObject());
        marker->transform()->set_localPosition({data.starData[i].x, data.starData[i].y, 0});
        stars.push_back(engine::Handle<engine::GameObject>(marker));
    }
    engine::GameObject* zoneT = TemplateAt(t.reviveZone);
    for (const ReviveZoneData& rec : data.noReviveZonesData) {
        engine::GameObject* o = zoneT ? world.Instantiate(zoneT, gameObject()) : world.CreateObject("ReviveZone", gameObject());
        auto* zone = o->GetComponent<ReviveZone>();
        if (!zone) zone = o->AddComponent<ReviveZone>();
        reviveZones.push_back(engine::Handle<ReviveZone>(zone));
        zone->Load(rec);
    }
    // The text's own name, without its folder.
    gameObject()->set_name(text->name.substr(text->name.rfind('/') + 1));
    // Comes last because it measures the blocks and walls and reads the star markers made above.
    FinalizeStartLevel();
}

void GameLevel::LoadPlayer() {
    engine::World& world = engine::World::Current();
    std::string path = "SkinModels/" + SkinsData::Instance().GetCurrentSkinResourcePath();
    engine::GameObject* tmpl = TemplateAt(path);
    // Without a template for the current skin, or without a controller on it, the method stops and
    // `player` keeps its earlier value.
    if (!tmpl) return;
    engine::Vector3 at = playerStart ? playerStart->transform()->position() : transform()->position();
    // Posed, so the player's components see their start position when they wake.
    engine::GameObject* o = world.Instantiate(tmpl, at, engine::Quaternion::identity, gameObject());
    auto* p = o->GetComponent<PelodPlayerController>();
    if (!p) return;
    player = p;
    p->canInteract = false;
    if (engine::GameObject* dummyT = TemplateAt(TemplateAssets::Instance().playerDummy)) {
        engine::GameObject* d = world.Instantiate(dummyT, at, engine::Quaternion::identity, gameObject());
        if (auto* dummy = d->GetComponent<PlayerDummy>()) {
            // Player and dummy are linked both ways before the dummy is switched off. The object
            // is switched off even when it has no PlayerDummy component.
            playerDummy = dummy;
            p->dummyPlayer = d;
            dummy->player = p;
        }
        d->SetActive(false);
    }
}

void GameLevel::FinalizeStartLevel() {
    UpdateKillHeight();
    spawnedStars.clear();
    engine::GameObject* starT = TemplateAt(TemplateAssets::Instance().star);
    for (auto& marker : stars) {
        if (!marker || !starT) continue;
        // Uses the marker's world position, as the marker itself was placed in the level's local
        // space.
        engine::GameObject* o = engine::World::Current().Instantiate(starT, marker->transform()->position(),
                                                                     engine::Quaternion::identity, gameObject());
        if (auto* c = o->GetComponent<CollectibleController>()) spawnedStars.push_back(engine::Handle<CollectibleController>(c));
    }
    if (player && player->camFocus) player->camFocus->Init();
}

// Opens the level to taps. The active boosters are handed to the player before they are consumed,
// since the list is read from the same service that consumes them.
void GameLevel::ConfirmGameLoadFinalized() {
    isLoadFinalized = true;
    BoosterService service = BoosterService::Current();
    if (player) player->ActivateBoosters(service.GetCurrentActiveBoosters());
    service.ConsumeCurrentActiveBoostres();
}

void GameLevel::Start() {
    PlayerData::Instance().set_ingamePoints(0);
    DropDestroyed();
    UpdateKillHeight();
    // The rig is given the level before the first state is announced to it; with no rig in the
    // scene both steps are skipped.
    if (CinemachineController* rig = Singleton<CinemachineController>::Find()) {
        rig->InitController(this);
        rig->AnnounceGameState(CinemachineController::GameState::WaitingInput);
    }
}

// Finds the height below the lowest block or wall and stores it in lowestY. It runs every frame,
// so the last result is reused while killPlayerY has the same bits and killWatch_ still holds for
// the same lists. Whatever else the result comes to depend on has to join that test, or changes to
// it would go unnoticed.
void GameLevel::UpdateKillHeight() {
    const float killY = PelodGameSettings::Player().killPlayerY;
    // With the same lists over the same hierarchy, no handle in them died,
    // so dropping the destroyed ones would drop none.
    if (std::memcmp(&killY, &killFrom_, sizeof killY) == 0 && killWatch_.Holds(blocks, walls)) {
        // lowestY is a public, registered field, so it is written again from the private copy,
        // which undoes a change made elsewhere.
        lowestY = killHeight_;
        return;
    }
    DropDestroyed();
    // Each transform that is measured is also watched, between Begin and End, so that a later
    // change to one leads to a new measurement.
    killWatch_.Begin();
    float lowest = std::numeric_limits<float>::max();
    for (auto& b : blocks) {
        if (!b) continue;
        killWatch_.Watch(b->transform());
        engine::Collider2D* c = b->col();
        // Extents are half sizes, so this is the distance from the middle to the bottom edge. A
        // block without a collider counts as a point.
        float half = c ? b->colliderBounds(*c).extents.y : 0;
        lowest = std::min(lowest, b->transform()->localPosition().y - half);
    }
    for (auto& w : walls) {
        if (!w) continue;
        killWatch_.Watch(w->transform());
        auto* c = w->GetComponent<engine::Collider2D>();
        float half = c ? w->colliderBounds(*c).extents.y : 0;
        lowest = std::min(lowest, w->transform()->localPosition().y - half);
    }
    // A block at y -3 with half height 1 has its bottom at -4; with killPlayerY 5 the result is
    // -9. With no blocks or walls the value stays at the largest float.
    lowestY = lowest == std::numeric_limits<float>::max() ? lowest : lowest - killY;
    killFrom_ = killY;
    killHeight_ = lowestY;
    killWatch_.End(blocks, walls);
}

int GameLevel::LitBlockCount() const {
    return static_cast<int>(std::count_if(blocks.begin(), blocks.end(), [](auto& b) { return b && b->IsLit(); }));
}

// Counts live blocks, which can be fewer than blocks.size() until DropDestroyed has run.
int GameLevel::BlockCount() const {
    return static_cast<int>(std::count_if(blocks.begin(), blocks.end(), [](auto& b) { return static_cast<bool>(b); }));
}

// Returns handles to the stars still alive and not yet collected; spawnedStars itself is left
// unchanged.
std::vector<engine::Handle<CollectibleController>> GameLevel::GetSpawnedStars() const {
    std::vector<engine::Handle<CollectibleController>> out;
    for (auto& s : spawnedStars)
        if (s && !s->collected) out.push_back(s);
    return out;
}

void GameLevel::ZoomOutCamera() {
    if (player && player->camFocus) player->camFocus->zoomOut = true;
}

void GameLevel::Update() { UpdateKillHeight(); }

void GameLevel::LateUpdate() {
    engine::World& world = engine::World::Current();
    // Placed ahead of the early returns, so the texts follow their blocks even while taps are
    // being ignored.
    PlaceTutorials();
    if (world.time().timeSinceLevelLoad < 0.1 || !isLoadFinalized) return;
    const engine::InputSystem& input = world.input();
    if (input.pointerCaptured) return;
    bool down = false;
    engine::Vector2 at;
    // Touch wins over the mouse, and just the first finger counts, in the frame it lands. A held
    // finger therefore does not start or revive again.
    if (input.touchCount() > 0) {
        engine::Touch t = input.GetTouch(0);
        down = t.phase == engine::TouchPhase::Began;
        at = t.position;
    } else {
        down = input.GetMouseButtonDown(0);
        at = input.mousePosition();
    }
    if (!down) return;
    const engine::EventSystem* events = engine::EventSystem::current();
    // A press that hits something in the UI belongs to the UI and must not start play as well.
    if (events && !events->RaycastAll(at).empty()) return;
    // One tap does one thing: the first starts the level, and later ones matter only while
    // reviveOnTap is set.
    if (!hasStarted) {
        if (UI_Game* hud = UI_Game::Find()) {
            hud->ShowUI();
            hud->HideHand();
        }
        engine::StartTask(this, EntryAfterTap());
        PeloduSoundManager::PlaySound("Spawn");
        if (player && player->camFocus) player->camFocus->zoomOut = false;
        hasStarted = true;
        if (CinemachineController* rig = Singleton<CinemachineController>::Find())
            rig->AnnounceGameState(CinemachineController::GameState::FollowingPlayer);
    } else if (reviveOnTap) {
        if (UI_Game* hud = UI_Game::Find()) hud->HideHand();
        // Cleared at once, so further taps do not repeat the revive.
        reviveOnTap = false;
        if (player) player->DelayPortalAnim(0.1f);
        // The sound's delay is shorter than the portal's 0.1, so it leads the animation slightly.
        InvokePlaySpawnSound(0.06f);
    }
}

engine::Task GameLevel::EntryAfterTap() {
    co_await engine::Wait::Seconds(0.4f);
    // Tested after the wait, because the player may have been destroyed in the meantime.
    if (player) player->PlayPortalAnimation();
}

void GameLevel::InvokePlaySpawnSound(float delay) { engine::StartTask(this, SpawnSoundAfter(delay)); }

engine::Task GameLevel::SpawnSoundAfter(float delay) {
    co_await engine::Wait::RealSeconds(delay);
    PeloduSoundManager::PlaySound("Spawn");
}

// Does the first half of a revive: it shows the hand and arms reviveOnTap. The next accepted tap
// in LateUpdate starts the portal and the sound.
void GameLevel::RevivePlayer() {
    if (UI_Game* hud = UI_Game::Find()) hud->ShowHand();
    if (player) player->RevivePlayer(false);
    reviveOnTap = true;
    if (CinemachineController* rig = Singleton<CinemachineController>::Find())
        rig->AnnounceGameState(CinemachineController::GameState::FollowingPlayer);
}

void GameLevel::Win() {
    // The flag is set before any other call, so a second Win, even one raised from inside
    // ChangeState, returns here and the end sequence starts once.
    if (winning_) return;
    winning_ = true;
    WinConditionChecker::gameOver = true;
    if (player) player->ChangeState(PlayerState::Win);
    if (CinemachineController* rig = Singleton<CinemachineController>::Find())
        rig->AnnounceGameState(CinemachineController::GameState::EndLevel);
    ZoomOutCamera();
    PlayerData::Instance().wonLastGame = true;
    engine::Log::Info("Win!!!!=");
    engine::StartTask(this, WinSequence());
}

engine::Task GameLevel::WinSequence() {
    // Leaves the zoom-out time to finish, plus one second: a duration of 2 waits 3.
    co_await engine::Wait::Seconds(PelodGameSettings::CameraFocus().zoomOutGameOverDuration + 1);
    engine::Log::Info("Win!!!!=2222");
    // Started as its own task and not awaited, so the end screen opens while the bursts go on.
    PlayCelebration();
    if (UI_Game* hud = UI_Game::Find()) hud->Hide();
    if (PelodGameManager* m = PelodGameManager::Existing()) m->OpenGameEnded(true);
}

void GameLevel::PlayCelebration() { engine::StartTask(this, Celebration()); }

// Replays the lit effect across the level for about 60 seconds. It adds up unscaled frame time, so
// a changed time scale does not slow it.
engine::Task GameLevel::Celebration() {
    float pulse = 0, total = 0;
    while (total < 60) {
        co_await engine::Wait::NextFrame();
        float dt = engine::World::Current().time().unscaledDeltaTime;
        pulse += dt;
        total += dt;
        // At 0.04 seconds a frame the sum reaches 0.12 on the third frame and fires. Going back to
        // 0 drops the excess, so a long frame gives one burst and not several.
        if (pulse > 0.1f) {
            pulse = 0;
            for (auto& b : blocks) {
                if (!b) continue;
                // A block cut into pieces shows the effect on its pieces, and one without pieces
                // shows it on itself.
                ExplodePartsController* e = b->explodeController();
                if (e && !e->parts.empty()) {
                    for (auto& part : e->parts)
                        if (part) part->PlayLitEffect();
                } else {
                    b->PlayLitEffect();
                }
            }
        }
    }
}

// Shows a text beside a block, or changes the one already there, since each block has one entry.
// The finger hint appears for the two tap images; other images leave it as it was.
void GameLevel::ShowTutorial(const std::string& text, float fontSize, float offsetX, float offsetY, float pivotX,
                             float pivotY, TutorialImages image, BlockController* block) {
    if (UI_Game* hud = UI_Game::Find()) {
        if (image == TutorialImages::RightTap) hud->ShowFinger(1);
        else if (image == TutorialImages::LeftTap) hud->ShowFinger(-1);
    }
    TutorialTextData& data = tutorialTexts_[block];
    // The raw pointer serves as the map key, while the handle kept beside it tells whether the
    // block still exists. Both maps must gain and lose their entries together.
    tutorialBlocks_[block] = engine::Handle<BlockController>(block);
    if (!data.textObj)
        if (ObjectPool* pool = ObjectPool::Instance()) data.textObj = pool->GetTutorialText();
    if (data.textObj) data.textObj->Set(text, fontSize, {pivotX, pivotY});
    data.offset = {offsetX, offsetY};
    // Placed right away, so that a text fresh from the pool does not wait for the next LateUpdate
    // to reach its block.
    PlaceTutorials();
}

void GameLevel::HideTutorial(BlockController* block) {
    auto it = tutorialTexts_.find(block);
    if (it != tutorialTexts_.end()) {
        // Goes back to the pool before the entry is erased, as the entry holds the level's handle
        // to it.
        if (it->second.textObj) it->second.textObj->Return();
        tutorialTexts_.erase(it);
        tutorialBlocks_.erase(block);
    }
    // Runs even when the block had no text, so the finger hint goes in either case.
    if (UI_Game* hud = UI_Game::Find()) hud->HideFingers();
}

// Returns every text at once for a level that is going away, and leaves the HUD's fingers alone.
void GameLevel::CleanTutorials() {
    for (auto& [block, data] : tutorialTexts_)
        if (data.textObj) data.textObj->Return();
    tutorialTexts_.clear();
    tutorialBlocks_.clear();
}

void GameLevel::PlaceTutorials() {
    for (auto& [block, data] : tutorialTexts_) {
        auto b = tutorialBlocks_.find(block);
        // A text whose block was destroyed stays where it was until HideTutorial or CleanTutorials
        // returns it.
        if (b == tutorialBlocks_.end() || !b->second || !data.textObj) continue;
        engine::Vector3 p = b->second->transform()->position();
        // The offset is in world units and z is fixed: a block at (3, 4) with offset (0, 1.5) puts
        // the text at (3, 5.5, -1).
        data.textObj->transform()->set_position({p.x + data.offset.x, p.y + data.offset.y, -1});
    }
}

}  // namespace blocklight
