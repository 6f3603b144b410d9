/*
 * Decides what happens between a game over and its confirmation. OnGameOver either starts a
 * countdown or confirms at once; Update confirms when the time runs out, while AskForContinue ends
 * the countdown and marks a continue as awaited. Continue then spends that mark, either called
 * directly or through the registered hook, and revives the game. Listeners follow along through
 * the static events.
 */
#include "games/snake/score/continue_manager.h"

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "framework/ads/ads_manager.h"
#include "services/ads/ads_all.h"
#include "services/hooks/race_reward_selector.h"

namespace snake {

engine::Event<> ContinueManager::onContinue;
engine::Event<bool> ContinueManager::onContinueCountdownToggle;
engine::Event<> ContinueManager::onGameOverConfirmed;
engine::Handle<ContinueManager> ContinueManager::instance;

PA_DEFINE_TYPE(ContinueManager, "snake.ContinueManager", "snake.ContinueManager") {
    b.Field("maxContinueByPlay", &ContinueManager::maxContinueByPlay);
    b.Field("continueCountdownDuration", &ContinueManager::continueCountdownDuration);
    b.Method("AskForContinue", &ContinueManager::AskForContinue);
    b.Method("Continue", &ContinueManager::Continue);
    b.Method("StopCountdown", &ContinueManager::StopCountdown);
}

void ContinueManager::OnAwake() {
    // An instance that fails to claim the slot does not register for the reward hook either.
    if (!ClaimInstance(instance, this)) return;
    services::GameHooks::snake().Register(this, this);
}

void ContinueManager::OnAwakeEnd() {
    ReleaseInstance(instance, this);
    services::GameHooks::snake().Unregister(this);
}

bool ContinueManager::CanContinue() const {
    // Without an ads manager the continue is free, so no video has to be available.
    if (!UniAds::AdsManager::Instance()) return true;
    services::AdsAll* ads = services::AdsAll::Instance.Get();
    return ads && ads->CheckVideoAvailable();
}

void ContinueManager::OnGameOver() {
    // Drops a request left from an earlier game over, so its reward cannot answer this one.
    awaitingContinue_ = false;
    if (continueUsedThisPlay < maxContinueByPlay && CanContinue()) {
        continueCountdownInProgress = true;
        continueCountdownRemainingTime = continueCountdownDuration;
        onContinueCountdownToggle.Raise(true);
    } else {
        onGameOverConfirmed.Raise();
    }
}

void ContinueManager::Update() {
    if (!continueCountdownInProgress) return;
    continueCountdownRemainingTime -= engine::World::Current().time().deltaTime;
    if (continueCountdownRemainingTime <= 0) {
        // Cleared before the events are raised, so a listener that calls AskForContinue or
        // StopCountdown finds no countdown and returns.
        continueCountdownInProgress = false;
        onContinueCountdownToggle.Raise(false);
        onGameOverConfirmed.Raise();
    }
}

// A free continue (no ad-placement manager) is granted at once and asks for
// no video; otherwise the continue waits for the hub's reward.
void ContinueManager::AskForContinue() {
    if (!continueCountdownInProgress) return;
    continueCountdownInProgress = false;
    onContinueCountdownToggle.Raise(false);
    // Must be set before Continue is called or a video is shown, as Continue ignores calls without
    // it.
    awaitingContinue_ = true;
    if (!UniAds::AdsManager::Instance()) {
        Continue();
        return;
    }
    services::RaceRewardSelector::_indexVideoReward = 0;
    if (services::AdsAll* ads = services::AdsAll::Instance.Get()) ads->ShowVideo();
}

// Acts only while a continue is awaited: a late or repeated reward must not
// relaunch a snake that is alive.
void ContinueManager::Continue() {
    Game* game = Game::Instance();
    if (!awaitingContinue_ || !game || !game->IsGameOver()) {
        engine::Log::Info("Continue ignored: no continue is awaited");
        return;
    }
    awaitingContinue_ = false;
    continueCountdownInProgress = false;
    // Counted when granted, not when asked for, so a request without a reward uses up nothing.
    // With a limit of 1, the next game over in this play is confirmed at once.
    ++continueUsedThisPlay;
    onContinueCountdownToggle.Raise(false);
    // Comes before onContinue so that its listeners run after the game over has been cancelled.
    game->CancelGameOver();
    engine::Log::Info("Continue");
    if (onContinue.Count() > 0) onContinue.Raise();
}

// Ends the offer without confirming the game over, unlike running out of time.
void ContinueManager::StopCountdown() {
    if (!continueCountdownInProgress) return;
    continueCountdownInProgress = false;
    onContinueCountdownToggle.Raise(false);
}

void ContinueManager::OnRewardedAdEnd(bool success) {
    if (success) Continue();
    else onGameOverConfirmed.Raise();
}

void ContinueManager::OnLoadGame() {
    // A countdown still running is dropped without a confirmation here, whereas OnLoadGameEnd
    // confirms it. Both tell listeners that it stopped.
    if (continueCountdownInProgress) {
        continueCountdownInProgress = false;
        onContinueCountdownToggle.Raise(false);
    }
    // Resetting the count here is what makes the limit apply per play.
    continueUsedThisPlay = 0;
    continueCountdownInProgress = false;
    awaitingContinue_ = false;
}

void ContinueManager::OnLoadGameEnd() {
    awaitingContinue_ = false;
    if (continueCountdownInProgress) {
        continueCountdownInProgress = false;
        onContinueCountdownToggle.Raise(false);
        onGameOverConfirmed.Raise();
    }
}

}  // namespace snake
