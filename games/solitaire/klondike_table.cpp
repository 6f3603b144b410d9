/*
 * Keeps the deck order of a deal and the game state dealt from it in step. A new game reshuffles
 * the held order, shapes it and deals; a save copies both into one SavedGame, and a load checks a
 * restored copy before either member changes. Resuming from preferences builds on the load and
 * falls back to a new game when the text cannot be used.
 */
#include "games/solitaire/klondike_table.h"

#include <utility>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"

namespace solitaire {

KlondikeTable::KlondikeTable(const TableLayout& layout, RandomRange range)
    : m_Range(std::move(range)), m_State(layout) {
    // Must come before Restart, whose shuffle works on the order already held in m_CardValues.
    CardControl(m_CardValues, eCardControl::Init, m_Range);
    Restart();
}

void KlondikeTable::Restart() {
    CardControl(m_CardValues, eCardControl::Shuffer, m_Range);
    ShapeDeal(m_CardValues);
    m_State.Deal(m_CardValues);
}

void KlondikeTable::DealFrom(const CardArray& cardValues) {
    m_CardValues = cardValues;
    m_State.Deal(m_CardValues);
}

SavedGame KlondikeTable::Snapshot(int arcadeLevel) const {
    SavedGame g;
    g.arcadeLevel = arcadeLevel < 0 ? -1 : arcadeLevel;
    g.CardValues = m_CardValues;
    for (int v = 0; v < SoliteGameData::NUMBER_CARD; ++v) {
        // Written from the table's logic, not from a card picture that may be
        // in the middle of turning.
        g.faceUp[static_cast<size_t>(v)] = m_State.IsFaceUp(v);
        // The same for every card; LoadDataGame itself takes neither this array nor faceUp from
        // the save.
        g.interactable[static_cast<size_t>(v)] = true;
    }
    const TableColumns& table = m_State.Table();
    g.Collums = table.Collums;
    g.CardFlip = table.CardFlip;
    g.history = m_State.History();
    g.time = m_State.Time;
    g.moves = m_State.MoveCount;
    g.stock = m_State.CardDraw().GetListCardResult();
    g.waste = m_State.CardDraw().GetListCardDrawed();
    return g;
}

std::string KlondikeTable::SaveGame(int arcadeLevel) const {
    return WriteSavedGame(Snapshot(arcadeLevel));
}

void KlondikeTable::SaveToPrefs(int arcadeLevel) const {
    engine::Prefs::SetString(kDataGameKey, SaveGame(arcadeLevel));
}

bool KlondikeTable::LoadDataGame(std::string_view data, int* arcadeLevel, std::string* error) {
    auto saved = ReadSavedGame(data, error);
    if (!saved) return false;
    TableColumns table;
    table.Collums = saved->Collums;
    table.CardFlip = saved->CardFlip;
    // Restoring into a copy lets a history that fails the check leave the running game and its
    // deck order as they were.
    GameState restored = m_State;
    restored.Restore(table, saved->stock, saved->waste, saved->history, saved->time, saved->moves);
    if (!restored.CheckHistory()) {
        if (error) *error = "undo history does not match the table";
        return false;
    }
    m_CardValues = saved->CardValues;
    m_State = std::move(restored);
    if (arcadeLevel) *arcadeLevel = saved->arcadeLevel;
    return true;
}

ResumeResult KlondikeTable::ResumeFromPrefs(int levelCount) {
    ResumeResult out;
    if (!engine::Prefs::HasKey(kDataGameKey)) {
        engine::Prefs::SetString(kDataGameKey, "");
        return out;
    }
    const std::string data = engine::Prefs::GetString(kDataGameKey);
    if (data.empty()) return out;
    std::string error;
    int level = -1;
    bool loaded = LoadDataGame(data, &level, &error);
    // By now the load has already replaced the table, so refusing the level relies on the Restart
    // below. With 50 levels, 49 is the last one accepted.
    if (loaded && level >= levelCount) {
        loaded = false;
        error = engine::Concat("arcade level ", level, " is beyond the map");
    }
    if (!loaded) {
        engine::Log::Warning(engine::Concat("Saved solitaire game is damaged and was discarded (",
                                            error, "); dealing a new game"));
        // With the key emptied, the next start takes the early return above instead of warning
        // again.
        engine::Prefs::SetString(kDataGameKey, "");
        Restart();
        return out;
    }
    out.resumed = true;
    out.arcadeLevel = level;
    return out;
}

}  // namespace solitaire
