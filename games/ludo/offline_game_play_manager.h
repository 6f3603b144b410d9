#pragma once
// The turn engine of a game on the board: whose turn it is, the throw, the
// movable test, token moves with captures and stacks, finishing and ranking,
// and leaving a game. The rules are `LudoRules`; this component shows them
// and paces them with tasks and named calls.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/math/vector.h"
#include "games/ludo/computer_player.h"
#include "games/ludo/ludo_rules.h"

namespace engine {
class SpriteRenderer;
}

namespace ludo {

class OfflinePlayerManager;
class OfflineTokenHandler;

class OfflineGamePlayManager : public engine::Component {
    PA_TYPE(OfflineGamePlayManager, engine::Component)
  public:
    static engine::Handle<OfflineGamePlayManager> instance;
    static engine::Handle<OfflinePlayerManager> currentPlayerTurn;
    static inline int currentPlayerTurnIndex = 0;
    static inline OfflineGamePlayWithLocalOrComputer currentGamePlayWithLocalOrComputer =
        OfflineGamePlayWithLocalOrComputer::NOT_PLAYING;
    static inline OfflineGamePlayMode offlineGamePlayMode = OfflineGamePlayMode::CLASSIC_MODE;
    static inline OfflineGamePlayTokenType currentTokenType =
        OfflineGamePlayTokenType::LOCATION_TYPE_TOKEN;
    static engine::TaskHandle makeTokenMoveTaskRef;

    engine::Handle<engine::GameObject> offlineLudoBoard;
    engine::Handle<engine::SpriteRenderer> boardImage;
    engine::Handle<engine::GameObject> locationTypeTokenPrefab;
    engine::Handle<engine::GameObject> roundTypeTokenPrefab;
    std::vector<engine::Handle<OfflineTokenHandler>> tokensToPutTogetherList;
    std::vector<engine::Handle<OfflinePlayerManager>> allPlayers;
    std::vector<engine::Handle<OfflinePlayerManager>> playerOnBoard;
    std::vector<engine::Handle<OfflinePlayerManager>> winPlayerList;
    engine::Handle<engine::GameObject> removePlayerConfirmationPanelRef;
    OfflineComputerPlayerLogicManager offlineComputerPlayerLogicManagerObj;

    void Awake() override;
    void OnDestroy() override;

    // The board set-up hands over the laid-out state, then starts the game.
    void SetUpGame(LudoBoardState state);
    void StartGame();
    void CheckMovableToken();
    void DoMovableTokenAnimation(const std::vector<int>& tokens);
    void StopMovableTokenAnimation();
    void ChangeTurn();
    void DoCurrentPlayerTurnAgain();
    void CheckGameOver();
    void BackToTheMainMenu();
    void ResetOfflineGamePlayThings();
    void OpenRemovePlayerConfirmationPanel(int playerId);
    void CheckPlayerOnTheBoardForRemoveButtonPerformance();
    void ShowOrHideRequestButtonInOfflineGamePlay() {}
    // The remove-seat flow's rule part: the seat's tokens go home and it leaves play.
    void RemoveSeat(int playerId);

    // A throw of the current seat: the value rule, then the roll.
    void ThrowForCurrentSeat(OfflinePlayerManager& seat);
    // The move of the current seat's token by the dice.
    void MoveToken(OfflineTokenHandler& token);
    void StartMakeTokenMoveTask(TokenMoveOutcome outcome);
    void StopMakeTokenMoveTask();
    engine::Task MakeTokenMove(TokenMoveOutcome outcome);
    engine::Task KillToken(CapturedToken victim);
    // Lays out the tokens of one square (one alone, or a stack).
    void PutTokensTogether(const std::vector<TokenRef>& tokens);
    // The square check without captures, for the layout only.
    void LayOutSquare(int globalId);
    // Lays out every track square that holds a token.
    void RelayTrackSquares();
    void GiveTokenSortingLayerAtTokenMoveTime(OfflineTokenHandler& token, const std::string& layer);
    OfflineTokenHandler* GetToken(int playerId, int tokenId) const;
    OfflinePlayerManager* GetPlayer(int playerId) const;
    // The scale pop of a token object at each step.
    void Anim(engine::GameObject* target);
    void DoTurnIndicatorAnimationForOfflineGamePlay(bool on, engine::GameObject* arrow);

    // A board position in world space, through the board object.
    engine::Vector3 BoardToWorld(const BoardPoint& p) const;
    const LudoRules* rules() const { return rules_.get(); }
    LudoRules* mutableRules() { return rules_.get(); }
    bool IsPlaying() const { return rules_ != nullptr; }
    // Capture walk-backs still running; the throw comes back after the last.
    int runningKillTasks() const { return runningKills_; }

  private:
    // Copies the rules' seat and token state to the components.
    void SyncFromRules();
    void ContinueTurn();
    bool QuitPanelOpen() const;
    std::unique_ptr<LudoRules> rules_;
    int runningKills_ = 0;
};

}  // namespace ludo
