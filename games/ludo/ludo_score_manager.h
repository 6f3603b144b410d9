#pragma once
// The coin account of the second Ludo front-end, kept in the preferences
// store; the object keeps itself across scene loads.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace ludo {

class LudoScoreManager : public engine::Component {
    PA_TYPE(LudoScoreManager, engine::Component)
  public:
    static engine::Handle<LudoScoreManager> instance;
    static inline const std::string kScoreKey = "ludomainscore";
    static constexpr int kStartingCoins = 500;

    void Awake() override;

    int GetCurrentScore() const { return Stored(); }
    void IncreaseCurrentScore(int n) { Add(n); }
    void DecreaseCurrentScore(int n) { Add(-n); }

    // The account without an object, for screens that only read or pay it.
    static int Stored();
    // Adds (or takes, when negative); the account never goes below zero.
    static void Add(int n);
};

}  // namespace ludo
