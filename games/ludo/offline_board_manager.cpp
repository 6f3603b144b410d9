/*
 * Sets up an offline game in the scene. SetBoard chooses the board picture, fits and paints the
 * board, then has the rules build a state, hands it to the game manager and dresses each seat from
 * it before the game starts. The board index, player count, opponents and mode are static fields,
 * so they must be set before SetBoard runs. Each seat receives its own copy of the yard places and
 * path, and tokens are placed from those copies, so the tables have to be filled before the tokens
 * are made.
 */
#include "games/ludo/offline_board_manager.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/input_field.h"
#include "games/ludo/board_setup.h"
#include "games/ludo/global_storage.h"
#include "games/ludo/offline_game_play_manager.h"
#include "games/ludo/offline_main_menu_canvas.h"
#include "games/ludo/offline_player_manager.h"
#include "games/ludo/offline_token_handler.h"

namespace ludo {
namespace {

engine::Vector3 ToVector(const BoardPoint& p) { return engine::Vector3{p.x, p.y, p.z}; }

// Gathers the settings into one value for the rules. Names are copied as far as both lists reach;
// without a menu, or with a field missing, the choice keeps its default name for that seat.
OfflineBoardChoice CurrentChoice() {
    OfflineBoardChoice choice;
    choice.boardSpriteIndex = OfflineBoardManager::boardSpriteIndex;
    choice.playerSize = OfflineBoardManager::playerSize;
    choice.currentGamePlayWithLocalOrComputer =
        OfflineGamePlayManager::currentGamePlayWithLocalOrComputer;
    choice.offlineGamePlayMode = OfflineGamePlayManager::offlineGamePlayMode;
    if (OfflineMainMenuCanvas* menu = OfflineMainMenuCanvas::instance.Get())
        for (size_t k = 0; k < choice.localPlayerNames.size() && k < menu->localPlayerNames.size(); ++k)
            if (engine::InputField* field = menu->localPlayerNames[k].Get())
                choice.localPlayerNames[k] = field->text();
    return choice;
}

}  // namespace

void OfflineBoardManager::SetBoard() {
    OfflineGamePlayManager* manager = OfflineGamePlayManager::instance.Get();
    GlobalStorage* storage = GlobalStorage::instance.Get();
    if (!manager) {
        engine::Log::Error("SetBoard: no OfflineGamePlayManager in the scene");
        return;
    }
    // An index outside the seats falls back to board 0 for the picture and the paint.
    const int colour = boardSpriteIndex >= 0 && boardSpriteIndex < kSeatCount ? boardSpriteIndex : 0;
    if (engine::SpriteRenderer* image = manager->boardImage.Get())
        if (storage && static_cast<size_t>(colour) < storage->differentBoardSprites.size())
            image->sprite = storage->differentBoardSprites[static_cast<size_t>(colour)];
    ScreenAdaption();
    PaintSeatColours(colour);
    InitializePlayerOnBoard(playerSize);
}

// Parts are looked up by name under the board object, so the scene's names must match the ones
// built here; a part that is not found is passed over without a message. For seat 2 these are
// "Yard_2", the square numbered twice kSquaresPerQuarter, and "Home_2_0" to "Home_2_5".
void OfflineBoardManager::PaintSeatColours(int boardColour) {
    GlobalStorage* storage = GlobalStorage::instance.Get();
    engine::GameObject* board = engine::World::Current().Find("OfflineLudoBoard");
    if (!storage || !board) return;
    auto paint = [board](const std::string& name, engine::Color colour) {
        if (engine::Transform* part = board->transform()->Find(name))
            if (auto* r = part->GetComponent<engine::SpriteRenderer>()) r->color = colour;
    };
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const engine::Color colour = storage->PlayerColor(SeatColorIndex(boardColour, seat));
        paint(engine::Concat("Yard_", seat), colour);
        paint(engine::Concat("Square_", seat * kSquaresPerQuarter), colour);
        for (int k = 0; k < 6; ++k) paint(engine::Concat("Home_", seat, "_", k), colour);
    }
}

void OfflineBoardManager::ScreenAdaption() {
    engine::GameObject* board = engine::World::Current().Find("OfflineLudoBoard");
    if (!board) return;
    const auto& screen = engine::World::Current().input().screen;
    // One factor is used on all three axes, which keeps the board's proportions. It is worked out
    // from the screen size at the time of the call.
    const float s = BoardFitScale(screen.width, screen.height);
    board->transform()->set_localScale(engine::Vector3{s, s, s});
}

void OfflineBoardManager::InitializePlayerOnBoard(int size) {
    OfflineGamePlayManager* manager = OfflineGamePlayManager::instance.Get();
    if (!manager) return;
    OfflineBoardChoice choice = CurrentChoice();
    // The argument takes precedence over the static player count that CurrentChoice has just read.
    choice.playerSize = size;
    // The namespace has to be written out: inside this class a plain SetBoard would find the
    // member function, which takes no choice.
    LudoBoardState state = ludo::SetBoard(choice);
    // The rules hold the game; the seats show it.
    manager->SetUpGame(state);
    const BoardTables& tables = GlobalStorage::Tables();
    GlobalStorage* storage = GlobalStorage::instance.Get();
    // Two numbers are in use: k is the place in the order of play and id is the seat in the scene.
    // If playerOnBoard held 0 and 2, the second pass would have k = 1 and id = 2. Tables and state
    // go by id, and only the profile's number goes by k.
    for (size_t k = 0; k < state.playerOnBoard.size(); ++k) {
        const int id = state.playerOnBoard[k];
        OfflinePlayerManager* seat = manager->GetPlayer(id);
        // A seat absent from the scene is reported and skipped, and the remaining seats are still
        // set up.
        if (!seat) {
            engine::Log::Error(engine::Concat("SetBoard: the scene has no seat ", id));
            continue;
        }
        const OfflinePlayerState& s = state.allPlayers[static_cast<size_t>(id)];
        const auto& yard = tables.playerInitialPositions[static_cast<size_t>(id)];
        const auto& path = tables.playersPathPositions[static_cast<size_t>(id)];
        // These fields come before the two calls below: placing tokens reads the yard places, the
        // colour dots take the token colour, and the profile depends on the player mode.
        seat->myTokenInitialPosition.assign(yard.begin(), yard.end());
        seat->myLocalPath.assign(path.begin(), path.end());
        seat->myTokensColor = storage ? storage->PlayerColor(s.colorIndex) : engine::Color::white;
        seat->playerMode = s.playerMode;
        if (storage && static_cast<size_t>(s.colorIndex) <
                           storage->diceHolderBackGroundSpritesForOfflineGamePlayMode.size())
            if (engine::GameObject* back = seat->ProfileChild("Image_DiceHandlerBackImage"))
                if (auto* r = back->GetComponent<engine::SpriteRenderer>())
                    r->sprite = storage->diceHolderBackGroundSpritesForOfflineGamePlayMode
                        [static_cast<size_t>(s.colorIndex)];
        seat->ShowProfileChild("Button_RemovePlayerFromBoard", false);
        InitializeTokenToPlayer(*seat);
        seat->gameObject()->SetActive(true);
        if (engine::GameObject* profile = seat->myProfileParent.Get()) profile->SetActive(true);
        SetPlayerProfileOnTheBoard(*seat, static_cast<int>(k), s.playerName);
    }
    manager->StartGame();
}

// Replaces the seat's tokens with fresh copies of the chosen template. Without a template it
// returns before touching the old ones.
void OfflineBoardManager::InitializeTokenToPlayer(OfflinePlayerManager& seat) {
    OfflineGamePlayManager* manager = OfflineGamePlayManager::instance.Get();
    if (!manager) return;
    engine::GameObject* prefab =
        OfflineGamePlayManager::currentTokenType == OfflineGamePlayTokenType::ROUND_TYPE_TOKEN
            ? manager->roundTypeTokenPrefab.Get()
            : manager->locationTypeTokenPrefab.Get();
    if (!prefab) {
        engine::Log::Error("InitializeTokenToPlayer: no token template");
        return;
    }
    // Tokens of an earlier game are destroyed and their handles dropped, so setting up again does
    // not pile new tokens on old.
    for (const auto& token : seat.myTokens)
        if (engine::GameObject* t = token.Get()) engine::Destroy(t);
    seat.myTokens.clear();
    for (int i = 0; i < kTokensPerSeat; ++i) {
        engine::GameObject* token = engine::Instantiate(prefab, seat.myTokenParent.Get());
        if (!token) continue;
        token->set_name(engine::Concat(seat.gameObject()->name(), "_Token", i));
        seat.myTokens.emplace_back(token);
        if (token->transform()->childCount() > 0) {
            // The template's first child carries the picture and the handler, while the outer
            // object is the one that gets moved.
            engine::Transform* sprite = token->transform()->GetChild(0);
            sprite->gameObject()->set_name(engine::Concat("Token ", i, "_Sprite"));
            if (auto* handler = sprite->GetComponent<OfflineTokenHandler>()) {
                handler->myId = i;
                handler->myPlayer = &seat;
                handler->SetColliderOn(false);
                handler->ResetStackLook();
            }
            if (engine::Transform* dot = sprite->Find("ColorDot"))
                if (auto* r = dot->GetComponent<engine::SpriteRenderer>()) r->color = seat.myTokensColor;
        }
        // The handler's id must be set by now, because it decides which yard place the token
        // takes.
        SetTokenAtThePosition(seat.playerId, i, START_POSITION);
        token->SetActive(true);
    }
}

// A profile has two name labels and shows one of them. A computer seat ignores the given name and
// is numbered by its place in the order, so indexNo 1 becomes "Computer 1"; other seats show the
// name as passed.
void OfflineBoardManager::SetPlayerProfileOnTheBoard(OfflinePlayerManager& seat, int indexNo,
                                                     const std::string& name) {
    if (seat.playerMode == OfflinePlayerMode::COMPUTER_PLAYER) {
        seat.ShowProfileChild("Text_PlayerName", false);
        seat.ShowProfileChild("Text_ComputerName", true);
        seat.playerName = engine::Concat("Computer ", indexNo);
        seat.SetProfileText("Text_ComputerName", seat.playerName);
    } else {
        seat.ShowProfileChild("Text_ComputerName", false);
        seat.ShowProfileChild("Text_PlayerName", true);
        seat.playerName = name;
        seat.SetProfileText("Text_PlayerName", name);
    }
    seat.ShowProfileChild("Image_DiceHandlerBackImage", true);
    SetHomePathBlockImageActiveOrDeactiveForOfflineGamePlayMode(seat.playerId);
}

// Moves the token and records its index together, so the picture and the number agree.
// START_POSITION means the yard, where the token's own id picks the place: token 2 takes yard
// entry 2. Any other index is an entry of the seat's path. An index with no entry is logged and
// changes neither.
void OfflineBoardManager::SetTokenAtThePosition(int playerId, int tokenId, int index) {
    OfflineGamePlayManager* manager = OfflineGamePlayManager::instance.Get();
    OfflinePlayerManager* seat = manager ? manager->GetPlayer(playerId) : nullptr;
    OfflineTokenHandler* token = seat ? seat->Token(tokenId) : nullptr;
    if (!token || !token->TokenObject()) return;
    const auto& spots = index == START_POSITION ? seat->myTokenInitialPosition : seat->myLocalPath;
    const size_t at = static_cast<size_t>(index == START_POSITION ? token->myId : index);
    if (index < START_POSITION || at >= spots.size()) {
        engine::Log::Error(engine::Concat("SetTokenAtThePosition: no place ", index));
        return;
    }
    token->TokenObject()->transform()->set_localPosition(ToVector(spots[at]));
    token->currentPositionIndex = index;
}

// In quick mode the seat starts with its home path closed and the turning block image shown; in
// other modes the path is open and the image hidden.
void OfflineBoardManager::SetHomePathBlockImageActiveOrDeactiveForOfflineGamePlayMode(int playerId) {
    OfflineGamePlayManager* manager = OfflineGamePlayManager::instance.Get();
    OfflinePlayerManager* seat = manager ? manager->GetPlayer(playerId) : nullptr;
    if (!seat) return;
    const bool quick = OfflineGamePlayManager::offlineGamePlayMode == OfflineGamePlayMode::QUICK_MODE;
    seat->isAllowToEnterTokenIntoHomePath = !quick;
    if (engine::GameObject* block = seat->myPathBlockImage.Get()) block->SetActive(quick);
    DoHomePathBlockImageRotateAnimation(playerId, quick);
}

// Stops any turning and straightens the image before anything else, so a restart begins from the
// same angle and two spins never add up. With on false that is all it does.
void OfflineBoardManager::DoHomePathBlockImageRotateAnimation(int playerId, bool on) {
    OfflineGamePlayManager* manager = OfflineGamePlayManager::instance.Get();
    OfflinePlayerManager* seat = manager ? manager->GetPlayer(playerId) : nullptr;
    engine::GameObject* block = seat ? seat->myPathBlockImage.Get() : nullptr;
    if (!block) return;
    engine::DOKill(block->transform());
    block->transform()->set_localRotation(engine::Quaternion::identity);
    if (!on) return;
    // Each loop adds half a turn in one second to where the last one ended: 180, 360, 540 degrees.
    // Starting every loop over from 0 would make the image jump back each second.
    engine::DOLocalRotate(block->transform(), {0, 0, 180}, 1.0f, engine::RotateMode::FastBeyond360)
        ->SetRelative()
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Incremental);
}

}  // namespace ludo
