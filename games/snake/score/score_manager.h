/*
 * Declares two managers, each reached through a static handle and announcing changes through
 * static events. The events carry no value, so listeners read the new one back through Score,
 * BestScore or Money.
 */
#pragma once
// The score of the current play, the best score and the money across plays
// (both in the preferences).
#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "games/snake/lifecycle/game_behaviour.h"

namespace snake {

class ScoreManager : public GameBehaviour {
    PA_TYPE(ScoreManager, GameBehaviour)
  public:
    static constexpr const char* bestScore_saveKey = "BestScore";
    static engine::Event<> onScoreChange;
    static engine::Event<> onBestScoreChange;
    static engine::Handle<ScoreManager> instance;
    static ScoreManager* Instance() { return instance.Get(); }

    int Score() const { return score_; }
    // Static and read from the preferences on each call, so it works without a live manager.
    static int BestScore();
    bool HighScoreBeaten() const { return highScoreBeaten_; }
    // Adds to the current score and notifies listeners even when `value` is zero.
    void AddScore(int value) { SetScore(score_ + value); }

  protected:
    void OnLoadGame() override;
    void OnAwake() override;
    void OnAwakeEnd() override;

  private:
    void SetScore(int value);
    static void SetBestScore(int value);
    int score_ = 0;
    // Stays set for the rest of the play once the best score has been passed.
    bool highScoreBeaten_ = false;
};

class MoneyManager : public engine::Component {
    PA_TYPE(MoneyManager, engine::Component)
  public:
    static constexpr const char* money_saveKey = "Money";
    static engine::Event<> onMoneyChange;
    static engine::Handle<MoneyManager> instance;
    static MoneyManager* Instance() { return instance.Get(); }

    // Returns 0 when nothing has been saved yet.
    static int Money();
    void AddMoney(int value);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace snake
