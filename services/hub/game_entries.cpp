/*
 * Holds the fixed table that says what each hub button loads and which settings go with it, plus a
 * lookup by game index. The table is built on the first call and lives until the program ends, so
 * returned references and pointers stay valid.
 */
#include "services/hub/game_entries.h"

namespace services {

const std::vector<GameEntry>& GameEntries() {
    using P = EntryPhysics;
    using S = EntrySlots;
    // Gated rows use indexes 0 to 6, which are also their positions in the unlock string; a new
    // gated row needs a position there too. Scenes and events may repeat: 110 and 911 load the
    // same scene, and 0 and 13 log the same event.
    static const std::vector<GameEntry> entries = {
        {0, "PlayMordavi", true, "PlayMordavi", "GamePlayScene", P::None, S::HideAll, 0},
        {1, "PlaySTPelodring", true, "Pelodring", "PreloaderScene", P::NoLayer0Collisions, S::HideAll, 0},
        {2, "PlayTavrilBallp", true, "PlayTavrilBallp", "_GameScene", P::None, S::HideAll, 0},
        {3, "PlaySnake", true, "PlaySnake", "scene_Corrilo", P::None, S::HideAll, 0},
        {4, "PlaySolite", true, "PlaySolite", "OneSceneOnly", P::None, S::HideAll, 0},
        {5, "PlayQuintor", true, "PlayQuintor", "menu", P::None, S::HideAll, 0},
        {6, "PlayLudo", true, "Ludo", "LudoMENU", P::None, S::HideAll, 0},
        {13, "PlayPalvoro", false, "PlayMordavi", "Game", P::None, S::HideAll, 0},
        {110, "PlayFennowt", false, nullptr, "Grap1Scene", P::None, S::HideAll, 0},
        {111, "PlayGarrimo", false, nullptr, "Scene", P::None, S::HideAll, 0},
        {311, "PlayHollisk", false, nullptr, "GameMain", P::RaceStepAndGravity, S::ShowDelayed, 0},
        {411, "PlayJastren", false, nullptr, "Jastrelo", P::None, S::ShowDelayed, 1},
        {711, "PlayBootle", false, "PlayBootle", "SampleScene", P::None, S::ShowDelayed, 0},
        {811, "PlaySTACK", false, nullptr, "MainStack", P::None, S::ShowDelayed, 0},
        {911, "PlayKelvarn", false, nullptr, "Grap1Scene", P::None, S::HideAll, 0},
        {2111, "PlayBallMaze", false, nullptr, "BallMaze", P::None, S::HideAll, 0},
    };
    return entries;
}

// Indexes have gaps, so the search compares values instead of using positions: 13 finds the eighth
// row, and 7 gives nullptr.
const GameEntry* FindGameEntry(int index) {
    for (const GameEntry& e : GameEntries())
        if (e.index == index) return &e;
    return nullptr;
}

}  // namespace services
