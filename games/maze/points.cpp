/*
 * Scores hits and shows the result. A hit enters at ComboManager::OnGoodHit, where ScoreHit gives
 * its worth and the new arrow count; the worth, scaled by level, goes to
 * GamePointsManager::AddPoints, which stores it in the PlayerAccount and raises an event that
 * UGamePoints turns into floating text. Separately, PerformCombo ends a run of arrows and
 * announces its length to UPerfect. The managers must exist before the views start, because a view
 * subscribes only in Start and does not try again.
 */
#include "games/maze/points.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_fields.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/tween/tweens.h"
#include "games/maze/player_account.h"
#include "games/maze/player_view.h"
#include "games/maze/world_manager.h"

namespace maze {

PA_DEFINE_TYPE(GamePointsManager, "GamePointsManager", "maze.GamePointsManager") {}
PA_DEFINE_TYPE(ComboManager, "ComboManager", "maze.ComboManager") {
    b.Field("comboArrowClip", &ComboManager::comboArrowClip);
    b.Field("pitchStep", &ComboManager::pitchStep);
    b.Method("OnFeverFire", &ComboManager::OnFeverFire);
}
PA_DEFINE_TYPE(UGamePoints, "UGamePoints", "maze.UGamePoints") {
    b.Field("feverAnimatedTextTemplate", &UGamePoints::feverAnimatedTextTemplate);
    b.Field("comboAnimatedTextTemplate", &UGamePoints::comboAnimatedTextTemplate);
    b.Field("simpleAnimatedTextTemplate", &UGamePoints::simpleAnimatedTextTemplate);
    b.Field("pointsSpawnAnchor", &UGamePoints::pointsSpawnAnchor);
    b.Field("targetText", &UGamePoints::targetText);
}
PA_DEFINE_TYPE(UPerfect, "UPerfect", "maze.UPerfect") {
    b.Field("messageText", &UPerfect::messageText);
    b.Field("Messages", &UPerfect::Messages);
    b.Field("OutOfRangeMessage", &UPerfect::OutOfRangeMessage);
    b.Field("comboPerformedSound", &UPerfect::comboPerformedSound);
    b.Method("OnArrowEvent", &UPerfect::OnArrowEvent);
}
PA_DEFINE_TYPE(UScore, "UScore", "maze.UScore") {
    b.Field("levelCurrent", &UScore::levelCurrent);
    b.Field("levelNext", &UScore::levelNext);
    b.Field("progressImage", &UScore::progressImage);
}
PA_DEFINE_TYPE(FlashCanvas, "FlashCanvas", "maze.FlashCanvas") {
    b.Field("StartAlpha", &FlashCanvas::StartAlpha);
    b.Field("fadeTime", &FlashCanvas::fadeTime);
    b.Field("alpha", &FlashCanvas::alpha);
    b.Method("OnFeverFire", &FlashCanvas::OnFeverFire);
}

// ---- points ----

void GamePointsManager::OnAwake() {
    _playerAccount = PlayerAccount::GetOrCreateInstance();
    if (WorldManager::HasInstance())
        WorldManager::GetInstance()->OnLevelEndEvent.AddListener(this, &GamePointsManager::OnLevelEnd);
}

int GamePointsManager::Points() const { return _playerAccount ? _playerAccount->ActualGamePoints->Value() : 0; }

// A won level keeps the running total, so points add up across wins; a loss sets it to zero. The
// value is stored before the event, so listeners that call Points() read 0.
void GamePointsManager::OnLevelEnd(bool victory) {
    if (victory) return;
    _playerAccount->ActualGamePoints->SetValue(0);
    OnGamePointsChangedEvent.Invoke(0, EGamePointsType::None);
}

void GamePointsManager::AddPoints(int points, EGamePointsType type) {
    int total = _playerAccount->ActualGamePoints->Value() + points;
    _playerAccount->ActualGamePoints->SetValue(total);
    // The best score moves only when it is beaten: with a best of 50, a total of 40 or 50 leaves
    // it alone. Both values are stored before the event goes out, because UGamePoints reads the
    // new total back through Points().
    if (total > _playerAccount->BestGamePoints->Value()) _playerAccount->BestGamePoints->SetValue(total);
    OnGamePointsChangedEvent.Invoke(points, type);
}

// ---- combos ----

ComboHit ScoreHit(int arrows, bool isFire, bool wasFeverHit) {
    // A hit during fire ends the arrow run by returning a count of 0, and a fever hit doubles its
    // worth from 10 to 20.
    if (isFire) return {wasFeverHit ? 20 : 10, EGamePointsType::Fever, 0};
    int after = arrows + 1;
    if (wasFeverHit) return {20, EGamePointsType::Fever, after};
    if (after < 3) return {1, EGamePointsType::Simple, after};
    // The third arrow in a row is the first combo: with 2 arrows before, after is 3 and the hit is
    // worth 2. The next one is worth 3, and so on, while the first two hits are worth 1 each.
    return {after - 1, EGamePointsType::Combo, after};
}

void ComboManager::OnAwake() {
    _comboArrows = 0;
    // Starts the clock at awake, so Delay() gives a sensible span even before the first hit.
    // Unscaled time keeps it independent of the game's time scale.
    _lastCircleRemovedTime = engine::World::Current().time().unscaledTime;
    if (WorldManager::HasInstance()) _worldManager = WorldManager::GetInstance();
    if (GamePointsManager::HasInstance()) _gamePointsManager = GamePointsManager::GetInstance();
}

float ComboManager::Delay() const {
    return static_cast<float>(engine::World::Current().time().unscaledTime - _lastCircleRemovedTime);
}

void ComboManager::OnGoodHit(bool isFire, bool wasFeverHit) {
    _lastCircleRemovedTime = engine::World::Current().time().unscaledTime;
    ComboHit hit = ScoreHit(_comboArrows, isFire, wasFeverHit);
    _comboArrows = hit.arrowsAfter;
    // The pitch climbs with the run: at a pitchStep of 0.3, three arrows give 1.9 and four give
    // 2.2. The count was updated above, so this hit is included.
    if (!isFire && _comboArrows >= 3 && comboArrowClip)
        if (engine::AudioSource* s = AudioPlayerHelper::Play(comboArrowClip)) s->pitch = 1 + pitchStep * static_cast<float>(_comboArrows);
    int level = _worldManager ? _worldManager->CurrentLevel : 0;
    // The points manager may not have existed yet when OnAwake ran, so it is looked up again here;
    // if it is still absent, the combo advances but no points are added.
    if (!_gamePointsManager && GamePointsManager::HasInstance()) _gamePointsManager = GamePointsManager::GetInstance();
    // CurrentLevel counts from 0, hence the + 1: a hit worth 2 at index 4 adds 2 * 5 = 10 points.
    if (_gamePointsManager) _gamePointsManager->AddPoints(hit.worth * (level + 1), hit.type);
}

void ComboManager::PerformCombo() {
    // Once the game has ended the run is neither announced nor cleared. Without a world manager
    // this check is passed over.
    if (_comboArrows <= 0 || (_worldManager && _worldManager->IsGameEnded())) return;
    arrowComboEvent.Invoke(_comboArrows);
    // Reset after the event, so a listener that asks for arrows() still sees the full run.
    _comboArrows = 0;
}

// ---- views ----

void UGamePoints::Start() {
    if (GamePointsManager::HasInstance())
        GamePointsManager::GetInstance()->OnGamePointsChangedEvent.AddListener(this, &UGamePoints::OnPointsChanged);
}

void UGamePoints::OnPointsChanged(int points, EGamePointsType type) {
    if (WorldManager::HasInstance() && WorldManager::GetInstance()->IsGameFailure) return;
    // The total is refreshed before the kind is looked at, so a reset sent as None updates the
    // label but spawns no floating text.
    if (targetText && GamePointsManager::HasInstance())
        targetText->set_text(std::to_string(GamePointsManager::GetInstance()->Points()));
    engine::Handle<engine::GameObject> templ;
    switch (type) {
        case EGamePointsType::Fever: templ = feverAnimatedTextTemplate; break;
        case EGamePointsType::Combo: templ = comboAnimatedTextTemplate; break;
        case EGamePointsType::Simple: templ = simpleAnimatedTextTemplate; break;
        default: return;
    }
    if (!templ || !pointsSpawnAnchor) return;
    engine::World& world = engine::World::Current();
    engine::GameObject* text = world.Instantiate(templ.Get(), pointsSpawnAnchor.Get());
    // The clone is switched on explicitly, so the template itself can stay inactive in the scene.
    text->SetActive(true);
    text->transform()->set_localPosition({0, 0, 0});
    text->transform()->set_localRotation(engine::Quaternion::identity);  // not the all-zero quaternion
    // Shows the points of this one change, with the level factor already applied, not the total.
    if (auto* label = text->GetComponentInChildren<engine::Text>(true)) label->set_text("+" + std::to_string(points));
    world.Destroy(text, 10);
}

// Messages start at a run of 3: with the six default texts, 3 gives "COOL!" and 8 gives
// "FANTASTIC!". A run of 9 has index 6, past the end, and gives "x10 OMG!", since the number shown
// is count + 1. Counts below 3 also land in this fallback, but OnPerfect filters them out first.
std::string UPerfect::MessageFor(int count) const {
    int index = count - 3;
    if (index >= 0 && index < static_cast<int>(Messages.size())) return Messages[static_cast<size_t>(index)];
    return "x" + std::to_string(count + 1) + " " + OutOfRangeMessage;
}

void UPerfect::Start() {
    if (ComboManager::HasInstance()) ComboManager::GetInstance()->arrowComboEvent.AddListener(this, &UPerfect::OnArrowEvent);
}

void UPerfect::OnPerfect(int count) {
    if (count < 3) return;
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->set_enabled(true);
        animator->Play("Perfect");
    }
    if (messageText) messageText->set_text(MessageFor(count));
    if (comboPerformedSound) AudioPlayerHelper::Play(comboPerformedSound);
}

void UScore::Start() {
    // The index counts from 0 and the labels from 1, so index 0 shows 1 and 2. They are set once
    // and do not follow later changes.
    int index = WorldManager::HasInstance() ? WorldManager::GetInstance()->CurrentLevel : 0;
    if (levelCurrent) levelCurrent->set_text(std::to_string(index + 1));
    if (levelNext) levelNext->set_text(std::to_string(index + 2));
}

void FlashCanvas::OnFeverFire() {
    if (!alpha) return;
    alpha->alpha = StartAlpha;
    // The tween callbacks hold their own copy of the handle and test it on each call, so they need
    // nothing from this component and cope with the group being destroyed mid-fade.
    engine::Handle<engine::CanvasGroup> group = alpha;
    // InCirc changes slowly at first and fast at the end: from 0.5, the alpha is still about 0.43
    // at half of fadeTime.
    engine::Tweens::To([group] { return group ? group->alpha : 0.0f; }, [group](float a) { if (group) group->alpha = a; }, 0.0f, fadeTime)
        ->SetEase(engine::Ease::InCirc)
        ->SetTarget(this);
}

}  // namespace maze
