/*
 * Connects score, money, continue and game state to texts, panels, and ad and rating prompts. Most
 * of these components subscribe to a static event and remove themselves in OnDestroy; the events
 * outlive a single component, so both halves must stay paired. Handlers read the current value
 * from its manager instead of receiving it, apart from the countdown toggle, which passes whether
 * it is running. The countdown text polls every update, and the best-score activator checks only
 * when it starts or is enabled.
 */
#include "games/snake/score/score_widgets.h"

#include <cmath>
#include <string>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "framework/ads/ads_manager.h"
#include "framework/rate/snake_rate_manager.h"
#include "games/snake/score/continue_manager.h"
#include "games/snake/score/score_manager.h"

namespace snake {

PA_DEFINE_TYPE(ScoreCounter, "snake.ScoreCounter", "snake.ScoreCounter") {
    b.Field("textComponent", &ScoreCounter::textComponent);
    b.Field("hideZeroScore", &ScoreCounter::hideZeroScore);
}
PA_DEFINE_TYPE(BestScoreCounter, "snake.BestScoreCounter", "snake.BestScoreCounter") {
    b.Field("textComponent", &BestScoreCounter::textComponent);
}
PA_DEFINE_TYPE(MoneyCounter, "snake.MoneyCounter", "snake.MoneyCounter") {
    b.Field("textComponent", &MoneyCounter::textComponent);
}
PA_DEFINE_TYPE(CountdownCounter, "snake.CountdownCounter", "snake.CountdownCounter") {
    b.Field("textComponent", &CountdownCounter::textComponent);
}
PA_DEFINE_TYPE(ActivateOnlyWhenHaveABestScore, "snake.ActivateOnlyWhenHaveABestScore",
               "snake.ActivateOnlyWhenHaveABestScore") {
    b.Field("activationRoot", &ActivateOnlyWhenHaveABestScore::activationRoot);
}
PA_DEFINE_TYPE(ActivatorController_Continue, "snake.ActivatorController_Continue", "snake.ActivatorController_Continue") {
    b.Field("activator", &ActivatorController_Continue::activator);
}
PA_DEFINE_TYPE(ActivatorController_GameState, "snake.ActivatorController_GameState",
               "snake.ActivatorController_GameState") {
    b.Field("activator", &ActivatorController_GameState::activator);
}
PA_DEFINE_TYPE(InterstitialPlacementAtGameOver, "snake.InterstitialPlacementAtGameOver",
               "snake.InterstitialPlacementAtGameOver") {}
PA_DEFINE_TYPE(InterstitialPlacementOnGameOverConfirmed, "snake.InterstitialPlacementOnGameOverConfirmed",
               "snake.InterstitialPlacementOnGameOverConfirmed") {}
PA_DEFINE_TYPE(RateOpportunityOnGameOverConfirmed, "snake.RateOpportunityOnGameOverConfirmed",
               "snake.RateOpportunityOnGameOverConfirmed") {}

// ---- texts

void ScoreCounter::Awake() { ScoreManager::onScoreChange.Add(this, &ScoreCounter::Refresh); }
void ScoreCounter::OnDestroy() { ScoreManager::onScoreChange.Remove(this, &ScoreCounter::Refresh); }
// Runs on each score change, including the reset to zero when a game loads, which is how the text
// is cleared or hidden for a new play. A missing manager counts as a score of zero.
void ScoreCounter::Refresh() {
    engine::Text* text = textComponent.Get();
    ScoreManager* score = ScoreManager::Instance();
    if (!text) return;
    int value = score ? score->Score() : 0;
    // With hideZeroScore set, zero and negative scores disable the text; the first positive score
    // enables it again.
    bool show = !(value <= 0 && hideZeroScore);
    text->set_enabled(show);
    if (show) text->set_text(std::to_string(value));
}

void BestScoreCounter::Start() {
    started_ = true;
    ScoreManager::onBestScoreChange.Add(this, &BestScoreCounter::Refresh);
    // The event reports only later changes, so the stored best score has to be shown once here.
    Refresh();
}
void BestScoreCounter::OnEnable() {
    // Skipped until Start has run, which does the first refresh itself; later enabling brings the
    // text up to date.
    if (started_) Refresh();
}
void BestScoreCounter::OnDestroy() { ScoreManager::onBestScoreChange.Remove(this, &BestScoreCounter::Refresh); }
void BestScoreCounter::Refresh() {
    if (engine::Text* text = textComponent.Get()) text->set_text(std::to_string(ScoreManager::BestScore()));
}

void MoneyCounter::Awake() { MoneyManager::onMoneyChange.Add(this, &MoneyCounter::Refresh); }
void MoneyCounter::OnDestroy() { MoneyManager::onMoneyChange.Remove(this, &MoneyCounter::Refresh); }
void MoneyCounter::Refresh() {
    if (engine::Text* text = textComponent.Get()) text->set_text(std::to_string(MoneyManager::Money()));
}

void CountdownCounter::Update() {
    engine::Text* text = textComponent.Get();
    ContinueManager* c = ContinueManager::Instance();
    if (!text || !c) return;
    // Rounds up so that the last fraction of a second still reads 1: 4.2 shows 5, and 0 appears
    // only once the time has run out. The clamp below hides a negative remainder after a long
    // frame.
    int shown = static_cast<int>(std::ceil(c->continueCountdownRemainingTime));
    text->set_text(std::to_string(shown < 0 ? 0 : shown));
}

void ActivateOnlyWhenHaveABestScore::Start() {
    started_ = true;
    Apply();
}
void ActivateOnlyWhenHaveABestScore::OnEnable() {
    if (started_) Apply();
}
// Shows the root only once a best score above zero is stored. Nothing here listens for score
// changes, so a first best score takes effect at the next enable.
void ActivateOnlyWhenHaveABestScore::Apply() {
    if (engine::GameObject* root = activationRoot.Get()) root->SetActive(ScoreManager::BestScore() > 0);
}

// ---- panels

void ActivatorController_Continue::Awake() {
    ContinueManager::onContinueCountdownToggle.Add(this, &ActivatorController_Continue::OnToggle);
    // Starts on the panel for no running countdown, since the event fires only when that changes.
    if (UniActivation::Activator* a = activator.Get()) a->SetSelectedIndex(0);
}
void ActivatorController_Continue::OnDestroy() {
    ContinueManager::onContinueCountdownToggle.Remove(this, &ActivatorController_Continue::OnToggle);
}
void ActivatorController_Continue::OnToggle(bool running) {
    // Index 1 is the panel shown while the countdown runs and index 0 the one for any other time,
    // so the activator's entries must keep that order.
    if (UniActivation::Activator* a = activator.Get()) a->SetSelectedIndex(running ? 1 : 0);
}

void ActivatorController_GameState::Awake() {
    Game::onGameStateChange.Add(this, &ActivatorController_GameState::Apply);
    // Applies the present state at once, as the subscription covers only later changes. If there
    // is no game yet, the selection stays as it is until the event arrives.
    Apply();
}
void ActivatorController_GameState::OnDestroy() {
    Game::onGameStateChange.Remove(this, &ActivatorController_GameState::Apply);
}
void ActivatorController_GameState::Apply() {
    UniActivation::Activator* a = activator.Get();
    Game* g = Game::Instance();
    // The numeric value of the state is the panel index, so reordering the states or the
    // activator's entries would show the wrong panel.
    if (a && g) a->SetSelectedIndex(static_cast<int>(g->State()));
}

// ---- placements

void InterstitialPlacementAtGameOver::OnGameOver() {
    // Reports an opportunity at each game over, even one that the player then continues from.
    if (UniAds::AdsManager* ads = UniAds::AdsManager::Instance()) ads->NotifyInterstitialPlacementOpportunity();
}

void InterstitialPlacementOnGameOverConfirmed::Awake() {
    // Waits for the confirmation, so a game over that is continued reports nothing here. If
    // InterstitialPlacementAtGameOver is also present, a confirmed game over reports twice.
    ContinueManager::onGameOverConfirmed.Add(this, &InterstitialPlacementOnGameOverConfirmed::OnConfirmed);
}
void InterstitialPlacementOnGameOverConfirmed::OnDestroy() {
    ContinueManager::onGameOverConfirmed.Remove(this, &InterstitialPlacementOnGameOverConfirmed::OnConfirmed);
}
void InterstitialPlacementOnGameOverConfirmed::OnConfirmed() {
    if (UniAds::AdsManager* ads = UniAds::AdsManager::Instance()) ads->NotifyInterstitialPlacementOpportunity();
}

void RateOpportunityOnGameOverConfirmed::Awake() {
    // Uses the same confirmation event, which keeps the rating prompt from being offered while a
    // continue is still possible.
    ContinueManager::onGameOverConfirmed.Add(this, &RateOpportunityOnGameOverConfirmed::OnConfirmed);
}
void RateOpportunityOnGameOverConfirmed::OnDestroy() {
    ContinueManager::onGameOverConfirmed.Remove(this, &RateOpportunityOnGameOverConfirmed::OnConfirmed);
}
void RateOpportunityOnGameOverConfirmed::OnConfirmed() {
    // Without a rating manager the opportunity is dropped, not kept for later.
    if (UniRate::SnakeRateManager* rate = UniRate::SnakeRateManager::Instance()) rate->NotifyRateOpportunity();
}

}  // namespace snake
