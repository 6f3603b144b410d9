/*
 * Keeps the score in memory and the best score and money in the preferences, raising a static
 * event after each write. Score changes go through SetScore, which also raises the best score when
 * it is passed.
 */
#include "games/snake/score/score_manager.h"

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/prefs/prefs.h"

namespace snake {

engine::Event<> ScoreManager::onScoreChange;
engine::Event<> ScoreManager::onBestScoreChange;
engine::Handle<ScoreManager> ScoreManager::instance;
engine::Event<> MoneyManager::onMoneyChange;
engine::Handle<MoneyManager> MoneyManager::instance;

PA_DEFINE_TYPE(ScoreManager, "snake.ScoreManager", "snake.ScoreManager") {
    b.Method("AddScore", &ScoreManager::AddScore);
}
PA_DEFINE_TYPE(MoneyManager, "snake.MoneyManager", "snake.MoneyManager") { b.Method("AddMoney", &MoneyManager::AddMoney); }

void ScoreManager::OnAwake() { ClaimInstance(instance, this); }
void ScoreManager::OnAwakeEnd() { ReleaseInstance(instance, this); }

int ScoreManager::BestScore() { return engine::Prefs::GetInt(bestScore_saveKey, 0); }

void ScoreManager::SetBestScore(int value) {
    engine::Prefs::SetInt(bestScore_saveKey, value);
    onBestScoreChange.Raise();
}

void ScoreManager::SetScore(int value) {
    score_ = value;
    // Only a strictly higher score counts: with a best of 30, reaching 30 changes nothing, while
    // 31 is stored and sets the flag. Each later gain then moves the best along with it.
    if (BestScore() < value) {
        SetBestScore(score_);
        highScoreBeaten_ = true;
    }
    onScoreChange.Raise();
}

void ScoreManager::OnLoadGame() {
    SetScore(0);
    // Cleared after SetScore, which could itself set the flag if the stored best were negative.
    highScoreBeaten_ = false;
}

void MoneyManager::Awake() { ClaimInstance(instance, this); }
void MoneyManager::OnDestroy() { ReleaseInstance(instance, this); }

int MoneyManager::Money() { return engine::Prefs::GetInt(money_saveKey, 0); }

void MoneyManager::AddMoney(int value) {
    engine::Prefs::SetInt(money_saveKey, Money() + value);
    onMoneyChange.Raise();
}

}  // namespace snake
