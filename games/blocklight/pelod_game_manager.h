#pragma once
// The block-lighting puzzle's root, as far as the hub uses it so far: a
// rewarded video revives the player, a video closed without reward opens
// the game-ended popup as lost. The hub only ever looks up a live one.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "services/hooks/game_hooks.h"

namespace blocklight {

class PelodGameManager : public engine::Component, public services::BlocklightRewardHook {
    PA_TYPE(PelodGameManager, engine::Component)
public:
    // The live manager or none; never creates one.
    static PelodGameManager* Existing();

    void RevivePlayer() override;
    void OpenGameEnded(bool won) override;

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Handle<PelodGameManager> instance_;
};

void Install();

}  // namespace blocklight
