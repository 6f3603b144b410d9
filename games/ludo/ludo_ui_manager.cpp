/*
 * Runs the game screen from seat set-up to the result panel. Awake reads the menu's choices from
 * the preferences, turns the board and reorders the scene's slot lists, so the other methods can
 * index them by seat number. Update steps a single dice animation and handles the Android back
 * key. Wins collect in `winnerList`; when all seats but one have won, or the player leaves, the
 * finishing order is put in the rows and WinUI opens the panel.
 */
#include "games/ludo/ludo_ui_manager.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/platform/application.h"
#include "engine/prefs/prefs.h"
#include "engine/render/asset_field_traits.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/ludo/ludo_score_manager.h"
#include "games/ludo/ludo_sounds_manager.h"
#include "games/ludo/menu_handler.h"
#include "services/ads/ads_all.h"
#include "services/hub/main_all.h"

namespace ludo {

engine::Handle<LudoUIManager> LudoUIManager::instance;

PA_DEFINE_TYPE(LudoUIManager, "LudoUIManager", "ludo.LudoUIManager") {
    using C = LudoUIManager;
    b.Field("board", &C::board);
    b.Field("fourSeatSlots", &C::fourSeatSlots);
    b.Field("dices", &C::dices);
    b.Field("wonTexts", &C::wonTexts);
    b.Field("indicators", &C::indicators);
    b.Field("highlighters", &C::highlighters);
    b.Field("nameTexts", &C::nameTexts);
    b.Field("twoSeatDices", &C::twoSeatDices);
    b.Field("twoSeatWonTexts", &C::twoSeatWonTexts);
    b.Field("twoSeatIndicators", &C::twoSeatIndicators);
    b.Field("twoSeatHighlighters", &C::twoSeatHighlighters);
    b.Field("twoSeatNameTexts", &C::twoSeatNameTexts);
    b.Field("winnerRows", &C::winnerRows);
    b.Field("winPanel", &C::winPanel);
    b.Field("trophy", &C::trophy);
    b.Field("exitPanel", &C::exitPanel);
    b.Field("homeButton", &C::homeButton);
    b.Field("diceAnimSprites", &C::diceAnimSprites);
    b.Field("diceFaces", &C::diceFaces);
    b.Field("coins", &C::coins);
    b.Field("winStatus", &C::winStatus);
    b.Field("shareHeader", &C::shareHeader);
    b.Method("PlayerHighlighter", &C::PlayerHighlighter);
    b.Method("PlayerDiceHighlighter", &C::PlayerDiceHighlighter);
    b.Method("Win", &C::Win);
    b.Method("LeaveGame", &C::LeaveGame);
    b.Method("WinUI", &C::WinUI);
    b.Method("ReturnBackToHome", &C::ReturnBackToHome);
    b.Method("Yes", &C::Yes);
    b.Method("No", &C::No);
    b.Method("RateGame", &C::RateGame);
    b.Method("ShareGame", &C::ShareGame);
    b.Method("SetActiveHomeButton", &C::SetActiveHomeButton);
    b.Method("Back", &C::Back);
}

namespace {

// An empty handle is skipped, so a scene may leave panels unset.
void Show(const engine::Handle<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

bool IsOpen(const engine::Handle<engine::GameObject>& o) { return o.Get() && o.Get()->activeSelf(); }

// Gives null for an index out of range as well as for an empty handle, so callers need one test
// for both.
template <typename T>
T* At(const std::vector<engine::Handle<T>>& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)].Get() : nullptr;
}

// Seat slot i takes the scene's slot (i + shift) mod 4.
template <typename T>
void Remap(std::vector<T>& slots, const BoardTurn& turn) {
    // Only a full list of four can be rotated; other lengths stay as they are. With a shift of 1,
    // seats 0, 1, 2 and 3 take scene slots 1, 2, 3 and 0.
    if (slots.size() != 4 || turn.shift == 0) return;
    std::vector<T> seats(4);
    for (int i = 0; i < 4; ++i) seats[static_cast<size_t>(i)] = slots[static_cast<size_t>(SceneSlot(i, turn))];
    slots = std::move(seats);
}

void ShowInterstitial() {
    if (services::AdsAll* ads = services::AdsAll::Instance.Get()) ads->ShowInterstitial();
}

}  // namespace

void LudoUIManager::Awake() {
    instance = this;
    // The layout is set up at once so that the screen's operations work from the first call.
    SetUpSeats();
}

void LudoUIManager::Start() { ShowInterstitial(); }

// Meant to run once per object: the lists are reordered in place and the names are appended, so a
// second run would rotate the slots again and double the names.
void LudoUIManager::SetUpSeats() {
    computerGame_ = engine::Prefs::GetInt(MenuHandler::kGameTypeKey, 1) == 1;
    // A stored player count outside 2 to 4 is pulled to the nearest limit, so the seat loops stay
    // within four slots.
    seats_ = std::clamp(engine::Prefs::GetInt(MenuHandler::kPlayersKey, 2), 2, 4);
    turn_ = TurnForColor(engine::Prefs::GetString(MenuHandler::kColorKey, "R"));
    if (engine::Transform* b = board.Get())
        b->set_localRotation(engine::Quaternion::Euler(0, 0, turn_.degrees));
    // The slots go round with the board's corners, a quarter per quarter turn,
    // upright, so seat i's slot lands at its colour's yard.
    const int quarters = (4 - turn_.shift) % 4;
    if (engine::Transform* slots = fourSeatSlots.Get();
        slots && seats_ > 2 && quarters != 0 && slots->childCount() == 4) {
        // All four positions are copied before any is written, as each child takes the place of
        // another. With 1 quarter, child 0 goes to where child 1 stood and child 3 to where child
        // 0 stood.
        engine::Vector3 spots[4];
        for (int n = 0; n < 4; ++n) spots[n] = slots->GetChild(n)->localPosition();
        for (int n = 0; n < 4; ++n) slots->GetChild(n)->set_localPosition(spots[(n + quarters) % 4]);
    }
    Remap(dices, turn_);
    Remap(wonTexts, turn_);
    Remap(indicators, turn_);
    Remap(highlighters, turn_);
    Remap(nameTexts, turn_);
    if (seats_ == 2) {
        // The unused indicators must be hidden before the two-seat lists replace the four-seat
        // ones, because afterwards `indicators` no longer reaches them.
        for (int i = 2; i < 4; ++i)
            if (engine::GameObject* g = At(indicators, i)) g->SetActive(false);
        dices = twoSeatDices;
        wonTexts = twoSeatWonTexts;
        indicators = twoSeatIndicators;
        highlighters = twoSeatHighlighters;
        nameTexts = twoSeatNameTexts;
    } else if (seats_ == 3) {
        if (engine::GameObject* g = At(indicators, 3)) g->SetActive(false);
    }
    for (int i = 0; i < seats_; ++i) {
        // A seat without a stored name is shown by number counted from 1, so seat 0 is "Player 1".
        names_.push_back(engine::Prefs::GetString(MenuHandler::NameKey(i), "Player " + std::to_string(i + 1)));
        if (engine::Text* t = At(nameTexts, i)) t->set_text(names_.back());
    }
    Show(winPanel, false);
    Show(exitPanel, false);
    Show(homeButton, false);
    for (const auto& t : wonTexts)
        if (t.Get()) t.Get()->gameObject()->SetActive(false);
}

std::string LudoUIManager::NameOf(int seat) const {
    return seat >= 0 && static_cast<size_t>(seat) < names_.size() ? names_[static_cast<size_t>(seat)]
                                                                   : "Player " + std::to_string(seat + 1);
}

void LudoUIManager::Update() {
    if (engine::Application::IsAndroid() && engine::World::Current().input().GetKeyDown(engine::KeyCode::Escape))
        Back();
    // A negative seat means no dice is rolling. The back key is handled above this return so that
    // it works at any time.
    if (diceSeat_ < 0) return;
    diceTimer_ += engine::World::Current().time().deltaTime;
    // A slow frame may cover several dice frames, so the loop catches up and carries the
    // remainder: after 2.5 frame times it shows two steps and keeps half a frame for the next
    // update.
    while (diceSeat_ >= 0 && diceTimer_ >= kDiceFrameSeconds) {
        diceTimer_ -= kDiceFrameSeconds;
        engine::Image* dice = At(dices, diceSeat_);
        if (static_cast<size_t>(diceFrame_) < diceAnimSprites.size()) {
            if (dice) dice->sprite = diceAnimSprites[static_cast<size_t>(diceFrame_)];
            ++diceFrame_;
        } else {
            // When the animation sprites run out, the thrown face is shown and the seat is
            // cleared, which ends the loop. Faces count from 1 and sprites from 0, so a 6 uses
            // entry 5.
            const int face = std::clamp(diceFace_, 1, 6);
            if (dice && static_cast<size_t>(face) <= diceFaces.size()) dice->sprite = diceFaces[static_cast<size_t>(face - 1)];
            diceSeat_ = -1;
        }
    }
}

// There is one set of animation fields, so a new throw replaces one still running, whose final
// face is then not shown.
void LudoUIManager::PlayDiceAnimation(int playerindex, int diceindex) {
    if (playerindex < 0 || playerindex >= seats_) return;
    PlayerDiceHighlighter(playerindex);
    if (LudoSoundsManager* sounds = LudoSoundsManager::instance.Get())
        sounds->PlayGamePlaySound(LudoSoundsManager::kDiceThrow);
    diceSeat_ = playerindex;
    diceFace_ = diceindex;
    diceFrame_ = 0;
    diceTimer_ = kDiceFrameSeconds;  // the first frame shows at once
}

void LudoUIManager::PlayerHighlighter(int index) {
    // An index that matches no seat turns all the highlighters off.
    for (int i = 0; i < static_cast<int>(highlighters.size()); ++i)
        if (engine::GameObject* g = At(highlighters, i)) g->SetActive(i == index);
}

void LudoUIManager::PlayerDiceHighlighter(int index) {
    // The other dice are hidden by an alpha of 0 while their objects stay active.
    for (int i = 0; i < static_cast<int>(dices.size()); ++i)
        if (engine::Image* dice = At(dices, i)) dice->color = engine::Color{1, 1, 1, i == index ? 1.0f : 0.0f};
}

void LudoUIManager::Win(int playerIndex) {
    if (playerIndex < 0 || playerIndex >= seats_) return;
    // A seat can win only once; a repeated call must not add it again, since the length and order
    // of this list decide the end of the game and the places.
    if (std::find(winnerList.begin(), winnerList.end(), playerIndex) != winnerList.end()) return;
    // The home button appears with the first win, while the other seats may still be playing.
    if (winnerList.empty()) SetActiveHomeButton();
    winnerList.push_back(playerIndex);
    if (engine::Text* t = At(wonTexts, playerIndex)) {
        t->gameObject()->SetActive(true);
        if (static_cast<size_t>(playerIndex) < winStatus.size()) t->set_text(winStatus[static_cast<size_t>(playerIndex)]);
    }
    if (AllButOneWon(winnerList, seats_)) {
        // The rows and `order_` are filled before the delay, so they are ready when WinUI reads
        // them a second later. Invoke takes the method by name, so the text must stay equal to the
        // registered name.
        FillRows(FinishingOrder(winnerList, seats_));
        engine::World::Current().Invoke(this, "WinUI", 1.0f);
    }
}

void LudoUIManager::LeaveGame() {
    // Set before WinUI runs, because WinUI reads it when it decides on the coins.
    playerLeft = true;
    FillRows(FinishingOrder(winnerList, seats_));
    WinUI();
}

void LudoUIManager::FillRows(const std::vector<int>& order) {
    order_ = order;
    for (size_t i = 0; i < winnerRows.size(); ++i) {
        engine::GameObject* row = winnerRows[i].Get();
        if (!row) continue;
        // Rows beyond the finishing order are hidden: with three seats in the order and four rows,
        // the last one is switched off.
        row->SetActive(i < order.size());
        if (i >= order.size() || row->transform()->childCount() == 0) continue;
        if (auto* t = row->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>())
            t->set_text(NameOf(order[i]));
    }
}

// Follows the order last given to FillRows, and is empty until then.
std::vector<std::string> LudoUIManager::RowNames() const {
    std::vector<std::string> out;
    for (int seat : order_) out.push_back(NameOf(seat));
    return out;
}

void LudoUIManager::WinUI() {
    // An open panel ends the call, so leaving during the one-second delay does not run the
    // animations and rewards a second time.
    if (IsOpen(winPanel)) return;
    if (engine::GameObject* panel = winPanel.Get()) {
        panel->SetActive(true);
        engine::Transform* t = panel->transform();
        // The panel starts at half size and grows to full size, running slightly past it because
        // of the easing.
        t->set_localScale(engine::Vector3{0.5f, 0.5f, 1});
        engine::DOScale(t, 1.0f, 0.3f)->SetEase(engine::Ease::OutBack);
    }
    if (engine::Transform* t = trophy.Get()) {
        // The scene's own size is kept as the target; the trophy starts 2 larger in x and y, so a
        // scale of 1 starts at 3 and springs back to 1.
        const engine::Vector3 size = t->localScale();
        t->set_localScale(engine::Vector3{size.x + 2, size.y + 2, size.z});
        engine::DOScale(t, size, 1.0f)->SetEase(engine::Ease::OutElastic);
    }
    const auto place = [&](int seat) {
        const auto it = std::find(order_.begin(), order_.end(), seat);
        return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
    };
    // The cheer is for seat 0 finishing first against the computer; games between local players
    // end without it.
    if (computerGame_ && !winnerList.empty() && winnerList.front() == 0)
        if (LudoSoundsManager* sounds = LudoSoundsManager::instance.Get())
            sounds->PlayInterfaceSound(LudoSoundsManager::kCheer);
    const bool playerWon = std::find(winnerList.begin(), winnerList.end(), 0) != winnerList.end();
    if (computerGame_ && seats_ == 4 && !playerLeft && playerWon && (place(0) == 1 || place(0) == 2))
        LudoScoreManager::Add(coins);
}

void LudoUIManager::ReturnBackToHome() {
    // The exit panel stops time, so it must run again before the menu loads.
    engine::World::Current().SetTimeScale(1);
    engine::World::Current().LoadScene("MENU");
    ShowInterstitial();
}

void LudoUIManager::Yes() { ReturnBackToHome(); }

void LudoUIManager::No() {
    engine::World::Current().SetTimeScale(1);
    Show(exitPanel, false);
}

void LudoUIManager::RateGame() { services::MainAll::Rating2(); }

void LudoUIManager::SetActiveHomeButton() { Show(homeButton, true); }

// The key acts by what is open: with the exit panel up it does nothing, on the result panel it
// goes to the menu, and during play it opens the exit panel and stops time until Yes or No
// restores it.
void LudoUIManager::Back() {
    if (IsOpen(exitPanel)) return;
    if (IsOpen(winPanel)) {
        ReturnBackToHome();
        return;
    }
    Show(exitPanel, true);
    engine::World::Current().SetTimeScale(0);
}

}  // namespace ludo
