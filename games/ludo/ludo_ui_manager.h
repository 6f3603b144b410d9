#pragma once
// The game screen of the second front-end ("MAIN"): the board turned to the
// player's colour, the seats in play with their names, dice animation and
// highlighters, winners, the win panel, the exit panel and the back key.
// Nothing in the system plays the rules on it; its operations are the
// screen's whole interface.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "games/ludo/seat_layout.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ludo {

class LudoUIManager : public engine::Component {
    PA_TYPE(LudoUIManager, engine::Component)
  public:
    static engine::Handle<LudoUIManager> instance;
    static constexpr float kDiceFrameSeconds = 0.05f;

    engine::Handle<engine::Transform> board;
    // The parent of the four seat slots, in corner order (lower left, upper
    // left, upper right, lower right): with three or four seats the slots move
    // round with the board's turn, so each seat's slot lands at its colour's
    // yard; the two-seat slots stay where they are.
    engine::Handle<engine::Transform> fourSeatSlots;
    // Four-seat arrays by scene slot, and the two-seat ones used instead with two seats.
    std::vector<engine::Handle<engine::Image>> dices;
    std::vector<engine::Handle<engine::Text>> wonTexts;
    std::vector<engine::Handle<engine::GameObject>> indicators;
    std::vector<engine::Handle<engine::GameObject>> highlighters;
    std::vector<engine::Handle<engine::Text>> nameTexts;
    std::vector<engine::Handle<engine::Image>> twoSeatDices;
    std::vector<engine::Handle<engine::Text>> twoSeatWonTexts;
    std::vector<engine::Handle<engine::GameObject>> twoSeatIndicators;
    std::vector<engine::Handle<engine::GameObject>> twoSeatHighlighters;
    std::vector<engine::Handle<engine::Text>> twoSeatNameTexts;
    // Rows of the win panel: child 0 is the name text.
    std::vector<engine::Handle<engine::GameObject>> winnerRows;
    engine::Handle<engine::GameObject> winPanel;
    engine::Handle<engine::Transform> trophy;
    engine::Handle<engine::GameObject> exitPanel;
    engine::Handle<engine::GameObject> homeButton;
    std::vector<engine::SpritePtr> diceAnimSprites;
    std::vector<engine::SpritePtr> diceFaces;  // faces 1 to 6

    int coins = 100;
    int firstWinner = 11;
    std::vector<std::string> winStatus = {"Player 1 Won", "Player 2 Won", "Player 3 Won", "Player 4 Won"};
    std::vector<int> winnerList;
    std::string shareHeader = "LUDO Game";
    bool playerLeft = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void PlayDiceAnimation(int playerindex, int diceindex);
    void PlayerHighlighter(int index);
    void PlayerDiceHighlighter(int index);
    void Win(int playerIndex);
    void LeaveGame();
    void WinUI();
    void ReturnBackToHome();
    void Yes();
    void No();
    void RateGame();
    void ShareGame() {}
    void SetActiveHomeButton();
    void Back();

    int Seats() const { return seats_; }
    bool ComputerGame() const { return computerGame_; }
    const BoardTurn& Turn() const { return turn_; }
    // The names in the win panel's rows, top to bottom.
    std::vector<std::string> RowNames() const;

  private:
    void SetUpSeats();
    std::string NameOf(int seat) const;
    void FillRows(const std::vector<int>& order);
    std::vector<std::string> names_;
    std::vector<int> order_;
    BoardTurn turn_;
    int seats_ = 4;
    bool computerGame_ = false;
    int diceSeat_ = -1, diceFace_ = 1, diceFrame_ = 0;
    float diceTimer_ = 0;
};

}  // namespace ludo
