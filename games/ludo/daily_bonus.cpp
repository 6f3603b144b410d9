/*
 * Runs the daily bonus panel as a two-state machine: either the bonus is available and the panel
 * pulses, or a countdown runs. The stored claim time picks the state at start-up, and after that
 * Update counts left_ down by frame time without reading the clock again. Both claim forms go
 * through BeginClaim, which stores the time and restarts the countdown, then pay the coins and
 * finish with EndClaim. The score label is refreshed from the stored score, so coins have to be
 * added before EndClaim.
 */
#include "games/ludo/daily_bonus.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/asset_field_traits.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/ludo/coin_flight.h"
#include "games/ludo/daily_bonus_clock.h"
#include "games/ludo/ludo_score_manager.h"
#include "games/ludo/ludo_sounds_manager.h"

namespace ludo {

PA_DEFINE_TYPE(DailyBonus, "DailyBonus", "ludo.DailyBonus") {
    using C = DailyBonus;
    b.Field("bonusPanel", &C::bonusPanel);
    b.Field("chestImage", &C::chestImage);
    b.Field("chestOpenSprite", &C::chestOpenSprite);
    b.Field("chestClosedSprite", &C::chestClosedSprite);
    b.Field("claimText", &C::claimText);
    b.Field("claimButton", &C::claimButton);
    b.Field("countdownText", &C::countdownText);
    b.Field("closeButton", &C::closeButton);
    b.Field("scoreText", &C::scoreText);
    b.Field("coinTemplate", &C::coinTemplate);
    b.Field("coinCentre", &C::coinCentre);
    b.Field("coinEndSpot", &C::coinEndSpot);
    b.Method("InitializeDailyBonus", &C::InitializeDailyBonus);
    b.Method("ClaimBonus", &C::ClaimBonus);
    b.Method("ClaimBonusCounting", &C::ClaimBonusCounting);
    b.Method("OpenBonusPanel", &C::OpenBonusPanel);
    b.Method("CloseBonusPanel", &C::CloseBonusPanel);
}

namespace {

// An empty handle is ignored, so a scene may leave any of these objects unassigned.
void Show(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void DailyBonus::Awake() {
    Show(bonusPanel, false);
    InitializeDailyBonus();
}

// Can be called again at any time: it recomputes the state from the stored claim, which also
// discards drift between left_ and the real clock.
void DailyBonus::InitializeDailyBonus() {
    const int left = BonusSecondsLeft(StoredBonusClaim(), engine::Clock::LocalNow());
    if (left <= 0)
        MakeAvailable();
    else
        StartCountdown(left);
    ShowScore();
}

// Does nothing while the bonus is available, so MakeAvailable runs once per countdown and the
// pulse is not restarted every frame.
void DailyBonus::Update() {
    if (available_) return;
    left_ -= engine::World::Current().time().deltaTime;
    if (left_ <= 0) {
        MakeAvailable();
        return;
    }
    ShowCountdown();
}

void DailyBonus::StartCountdown(int secondsLeft) {
    available_ = false;
    left_ = secondsLeft;
    // Without a closed sprite the chest keeps its present picture.
    if (engine::Image* chest = chestImage.Get(); chest && chestClosedSprite) chest->sprite = chestClosedSprite;
    Show(claimText, false);
    Show(claimButton, false);
    if (engine::Text* t = countdownText.Get()) t->gameObject()->SetActive(true);
    if (engine::GameObject* panel = bonusPanel.Get()) {
        // The pulse may be stopped anywhere between scale 1 and 1.05, so the scale is put back to
        // 1 by hand.
        engine::DOKill(panel->transform());
        panel->transform()->set_localScale(engine::Vector3{1, 1, 1});
    }
    ShowCountdown();
}

void DailyBonus::MakeAvailable() {
    available_ = true;
    left_ = 0;
    hours = minutes = seconds = 0;
    if (engine::Image* chest = chestImage.Get(); chest && chestOpenSprite) chest->sprite = chestOpenSprite;
    Show(claimText, true);
    Show(claimButton, true);
    if (engine::Text* t = countdownText.Get()) t->gameObject()->SetActive(false);
    if (engine::GameObject* panel = bonusPanel.Get()) {
        // Any earlier tween is removed first, so repeated calls don't stack several pulses on one
        // panel. The -1 below makes the new one loop until StartCountdown kills it.
        engine::DOKill(panel->transform());
        engine::DOScale(panel->transform(), 1.05f, 0.5f)->SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void DailyBonus::ShowCountdown() {
    // SecondsLeft rounds up, so 3599.4 counts as 3600 and shows 1:0:0, and the display does not
    // reach zero before the bonus is due.
    const int left = SecondsLeft();
    hours = left / 3600;
    minutes = left / 60 % 60;
    seconds = left % 60;
    if (engine::Text* t = countdownText.Get()) t->set_text(FormatBonusCountdown(left));
}

void DailyBonus::ShowScore() {
    if (engine::Text* t = scoreText.Get()) t->set_text(std::to_string(LudoScoreManager::Stored()));
}

// Every call that returns true has to be followed by EndClaim, or the close button stays disabled.
bool DailyBonus::BeginClaim() {
    // A second tap while the coins fly claims nothing more.
    if (!available_) return false;
    const engine::DateTime now = engine::Clock::LocalNow();
    // Saved before any coin is paid, so a restart in the middle of the animation finds the claim
    // already used.
    StoreBonusClaim(now);
    if (engine::Button* close = closeButton.Get()) close->set_interactable(false);
    Show(claimText, false);
    Show(claimButton, false);
    // Counting down from now keeps a counted claim from being claimed again while it runs.
    StartCountdown(BonusSecondsLeft(now, now));
    return true;
}

void DailyBonus::EndClaim() {
    ShowScore();
    if (engine::Button* close = closeButton.Get()) close->set_interactable(true);
}

void DailyBonus::ClaimBonus() {
    if (!BeginClaim()) return;
    // Coins start from this component's own position when no centre is assigned; without an end
    // spot they also end where they start.
    engine::Transform* centre = coinCentre.Get() ? coinCentre.Get() : transform();
    FlyCoins(coinTemplate.Get(), centre, centre->position(),
             coinEndSpot.Get() ? coinEndSpot.Get()->position() : centre->position());
    if (LudoSoundsManager* sounds = LudoSoundsManager::instance.Get())
        sounds->PlayInterfaceSound(LudoSoundsManager::kCoinCollection);
    LudoScoreManager::Add(kBonusCoins);
    EndClaim();
}

// BeginClaim runs before the task starts, so a second tap is refused even before the first coin
// flies.
void DailyBonus::ClaimBonusCounting() {
    if (!BeginClaim()) return;
    engine::StartTask(this, CountCoins());
}

// Only the label counts along; the account changes once, after the loop. From a stored 500 the
// label runs 501 to 600, then 100 is added and EndClaim rewrites the label from the stored score.
engine::Task DailyBonus::CountCoins() {
    const int shownFrom = LudoScoreManager::Stored();
    for (int i = 1; i <= kCountedCoins; ++i) {
        // Looked up anew on each pass, because scene objects may disappear during the wait below.
        engine::Transform* centre = coinCentre.Get() ? coinCentre.Get() : transform();
        FlyCoin(coinTemplate.Get(), centre, centre->position(),
                coinEndSpot.Get() ? coinEndSpot.Get()->position() : centre->position());
        if (engine::Text* t = scoreText.Get()) t->set_text(std::to_string(shownFrom + i));
        // 100 waits of 0.005 seconds make the count last at least about half a second.
        co_await engine::Wait::Seconds(kCountSeconds);
    }
    if (LudoSoundsManager* sounds = LudoSoundsManager::instance.Get())
        sounds->PlayInterfaceSound(LudoSoundsManager::kCoinCollection);
    LudoScoreManager::Add(kCountedCoins);
    EndClaim();
}

void DailyBonus::OpenBonusPanel() { Show(bonusPanel, true); }

void DailyBonus::CloseBonusPanel() { Show(bonusPanel, false); }

}  // namespace ludo
