/*
 * Turns a game into one line of text and back. Nine sections are separated by asterisks: arcade
 * level, deck, columns, undo history, face-down counts, time, moves, stock and waste; dashes part
 * the items of a section and underscores the numbers of an item. ReadSavedGame checks each
 * section's form as it parses, then hands the filled game to CheckTable, which judges the piles as
 * a whole. Writer and reader depend on the same section order and separators, so a change to one
 * needs the other.
 */
#include "games/solitaire/saved_game.h"

#include <charconv>

#include "engine/data/json.h"
#include "games/solitaire/card.h"

namespace solitaire {
namespace {

// Keeps empty parts, so the number of parts is one more than the number of separators, and empty
// text gives one empty part. That lets empty columns and piles hold their position. The parts are
// views into the text, which has to outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// An empty container gives an empty string, which ParseCards reads back as an empty list.
template <typename Container>
std::string Join(const Container& values, const char* separator) {
    std::string out;
    bool first = true;
    for (const auto& v : values) {
        if (!first) out += separator;
        out += std::to_string(v);
        first = false;
    }
    return out;
}

// A plain decimal integer: digits only, or a leading '-' where allowed.
std::optional<int> ParseInt(std::string_view s, bool allowMinus = false) {
    // Ten characters are enough for 2147483647. A larger ten-digit number such as 9999999999
    // passes here but is refused by from_chars as out of range.
    if (s.empty() || s.size() > 10) return std::nullopt;
    // from_chars accepts a leading minus by itself, so it has to be refused beforehand.
    if (s[0] == '-' && !allowMinus) return std::nullopt;
    if (s[0] == '+') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end test rejects trailing characters: 12x would otherwise be read as 12.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<std::vector<int>> ParseCards(std::string_view s) {
    std::vector<int> cards;
    // Split would return one empty item here and ParseInt would refuse it, so an empty pile needs
    // its own answer. An empty item among others, as in 3__5, still fails.
    if (s.empty()) return cards;
    for (std::string_view item : Split(s, '_')) {
        const auto v = ParseInt(item);
        if (!v || !IsCardValue(*v)) return std::nullopt;
        cards.push_back(*v);
    }
    return cards;
}

std::optional<int> JsonInt(const engine::json::Value& v, int lowest, int highest) {
    if (!v.is_number_integer()) return std::nullopt;
    // The range is tested on 64 bits before narrowing, so 4294967296 is refused and does not
    // become 0.
    const int64_t n = v.get<int64_t>();
    if (n < lowest || n > highest) return std::nullopt;
    return static_cast<int>(n);
}

std::optional<SoluteUndo> ParseUndoRecord(std::string_view text) {
    const auto doc = engine::json::Parse(text);
    // Exactly five members, together with the five names looked up below, leaves no room for an
    // unknown key.
    if (!doc || !doc->is_object() || doc->size() != 5) return std::nullopt;
    // Has to run before the lookups by key, which rely on the members being there.
    for (const char* key : {"Index", "Collum", "CollumDes", "ListCard", "IsFlip"}) {
        if (!doc->contains(key)) return std::nullopt;
    }
    SoluteUndo r;
    const auto index = JsonInt((*doc)["Index"], 0, kRecycleIndex);
    const auto collum = JsonInt((*doc)["Collum"], 0, kWasteCollum);
    const auto collumDes = JsonInt((*doc)["CollumDes"], 0, kStockCollum);
    const auto& list = (*doc)["ListCard"];
    const auto& flip = (*doc)["IsFlip"];
    if (!index || !collum || !collumDes || !list.is_array() || !flip.is_boolean())
        return std::nullopt;
    r.Index = *index;
    r.Collum = *collum;
    r.CollumDes = *collumDes;
    r.IsFlip = flip.get<bool>();
    for (const auto& item : list) {
        const auto v = JsonInt(item, 0, kRecycleIndex);
        if (!v) return std::nullopt;
        r.ListCard.push_back(*v);
    }
    return r;
}

// Returns false so that a check can report and leave in one statement. The error pointer may be
// null, in which case the message is dropped.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// The table a save describes must be one that play can reach.
bool CheckTable(const SavedGame& g, std::string* error) {
    std::array<int, SoliteGameData::NUMBER_CARD> seen{};
    auto count = [&](const std::vector<int>& cards) {
        // The value is used as an index without a test, so these lists must already have passed
        // ParseCards.
        for (int v : cards) ++seen[static_cast<size_t>(v)];
    };
    for (const auto& c : g.Collums) count(c);
    count(g.stock);
    count(g.waste);
    for (int v = 0; v < SoliteGameData::NUMBER_CARD; ++v) {
        // Catches both a lost card, counted 0 times, and a repeated one, counted twice or more.
        if (seen[static_cast<size_t>(v)] != 1)
            return Fail(error, "card " + std::to_string(v) + " appears " +
                                   std::to_string(seen[static_cast<size_t>(v)]) + " times");
    }
    for (int c = kFirstFoundation; c < SoliteGameData::TOTAL_COLLUM; ++c) {
        const auto& f = g.Collums[static_cast<size_t>(c)];
        for (size_t k = 0; k < f.size(); ++k) {
            // Any suit may lie on any foundation; what counts is that the pile starts with an Ace
            // and each card follows the one below.
            const bool ok = k == 0 ? IsAce(f[0]) : FitsOnFoundation(f[k - 1], f[k]);
            if (!ok) return Fail(error, "foundation " + std::to_string(c) + " out of order");
        }
    }
    for (int c = 0; c < SoliteGameData::NUMBER_COLLUM; ++c) {
        const auto& column = g.Collums[static_cast<size_t>(c)];
        const int n = static_cast<int>(column.size());
        // Column 3, for example, may hide 0 to 3 cards, but with only 3 cards left in it at most
        // 2, and when empty none.
        const int flip = g.CardFlip[static_cast<size_t>(c)];
        // A column never holds more face-down cards than it was dealt, and its
        // top card is face up.
        if (flip < 0 || flip > c || (n == 0 ? flip != 0 : flip >= n))
            return Fail(error, "face-down count of column " + std::to_string(c) + " impossible");
        // Starts one past the first face-up card, since that card may lie on any face-down one.
        // With 2 face down in a column of 5, the pairs 2-3 and 3-4 are tested.
        for (int k = flip + 1; k < n; ++k) {
            if (!FitsOnTableau(column[static_cast<size_t>(k - 1)], column[static_cast<size_t>(k)]))
                return Fail(error, "column " + std::to_string(c) + " is not a run");
        }
    }
    return true;
}

}  // namespace

// The keys must match those ParseUndoRecord expects. The record is placed between dashes in the
// save, so its numbers must not be negative: a minus sign would cut it in two on reading.
std::string WriteUndoRecord(const SoluteUndo& record) {
    engine::json::Value v = engine::json::Value::object();
    v["Index"] = record.Index;
    v["Collum"] = record.Collum;
    v["CollumDes"] = record.CollumDes;
    v["ListCard"] = engine::json::Value::array();
    for (int card : record.ListCard) v["ListCard"].push_back(card);
    v["IsFlip"] = record.IsFlip;
    return engine::json::WriteCompact(v);
}

std::string WriteSavedGame(const SavedGame& g) {
    // Any negative level is written as -1, the only negative value the reader accepts.
    std::string out = std::to_string(g.arcadeLevel < 0 ? -1 : g.arcadeLevel);
    out += '*';
    for (int k = 0; k < SoliteGameData::NUMBER_CARD; ++k) {
        if (k > 0) out += '-';
        const size_t i = static_cast<size_t>(k);
        // Each deck item is value, face-up flag and touch flag: card 12, face up and not
        // interactable, becomes 12_1_0.
        out += std::to_string(g.CardValues[i]) + '_' + (g.faceUp[i] ? '1' : '0') + '_' +
               (g.interactable[i] ? '1' : '0');
    }
    out += '*';
    for (size_t c = 0; c < g.Collums.size(); ++c) {
        // The dash is written even beside an empty column, so the reader finds the same number of
        // columns and each keeps its index.
        if (c > 0) out += '-';
        out += Join(g.Collums[c], "_");
    }
    out += '*';
    for (size_t k = 0; k < g.history.size(); ++k) {
        if (k > 0) out += '-';
        out += WriteUndoRecord(g.history[k]);
    }
    out += '*';
    out += Join(g.CardFlip, "_");
    out += '*' + std::to_string(g.time) + '*' + std::to_string(g.moves) + '*';
    out += Join(g.stock, "_");
    out += '*';
    out += Join(g.waste, "_");
    return out;
}

// Stops at the first problem, describes it through the error pointer if there is one, and returns
// nothing, so a half-filled game never reaches the caller.
std::optional<SavedGame> ReadSavedGame(std::string_view text, std::string* error) {
    SavedGame g;
    const auto sections = Split(text, '*');
    if (sections.size() != 9) {
        Fail(error, "expected 9 sections, found " + std::to_string(sections.size()));
        return std::nullopt;
    }
    // The only number in the text sections allowed a minus sign, and the next test leaves -1 as
    // the sole negative.
    const auto level = ParseInt(sections[0], true);
    if (!level || *level < -1) {
        Fail(error, "bad arcade level");
        return std::nullopt;
    }
    g.arcadeLevel = *level;

    const auto deck = Split(sections[1], '-');
    if (deck.size() != SoliteGameData::NUMBER_CARD) {
        Fail(error, "deck does not hold 52 items");
        return std::nullopt;
    }
    // Refusing repeats is enough to prove the deck complete: 52 items, all valid and all
    // different, must be all 52 cards.
    std::array<bool, SoliteGameData::NUMBER_CARD> inDeck{};
    for (size_t k = 0; k < deck.size(); ++k) {
        const auto numbers = Split(deck[k], '_');
        if (numbers.size() != 3) {
            Fail(error, "deck item " + std::to_string(k) + " is not three numbers");
            return std::nullopt;
        }
        const auto value = ParseInt(numbers[0]);
        const auto up = ParseInt(numbers[1]);
        const auto touch = ParseInt(numbers[2]);
        // The value is checked before it indexes inDeck. The flags need only an upper limit,
        // because ParseInt has refused negatives.
        if (!value || !IsCardValue(*value) || inDeck[static_cast<size_t>(*value)] || !up ||
            *up > 1 || !touch || *touch > 1) {
            Fail(error, "deck item " + std::to_string(k) + " is not a card and two flags");
            return std::nullopt;
        }
        inDeck[static_cast<size_t>(*value)] = true;
        g.CardValues[k] = *value;
        g.faceUp[k] = *up == 1;
        g.interactable[k] = *touch == 1;
    }

    const auto columns = Split(sections[2], '-');
    if (columns.size() != SoliteGameData::TOTAL_COLLUM) {
        Fail(error, "expected 11 columns");
        return std::nullopt;
    }
    for (size_t c = 0; c < columns.size(); ++c) {
        auto cards = ParseCards(columns[c]);
        if (!cards) {
            Fail(error, "column " + std::to_string(c) + " holds a bad card");
            return std::nullopt;
        }
        g.Collums[c] = std::move(*cards);
    }

    // With no history the section is empty. Empty items between dashes are skipped too, so a
    // trailing dash does no harm.
    if (!sections[3].empty()) {
        for (std::string_view item : Split(sections[3], '-')) {
            if (item.empty()) continue;
            auto record = ParseUndoRecord(item);
            if (!record) {
                Fail(error, "bad undo record");
                return std::nullopt;
            }
            g.history.push_back(std::move(*record));
        }
    }

    const auto flips = Split(sections[4], '_');
    if (flips.size() != SoliteGameData::NUMBER_COLLUM) {
        Fail(error, "expected 7 face-down counts");
        return std::nullopt;
    }
    for (size_t c = 0; c < flips.size(); ++c) {
        const auto f = ParseInt(flips[c]);
        if (!f) {
            Fail(error, "bad face-down count");
            return std::nullopt;
        }
        // Only the form is checked here; CheckTable compares the count with the column's length
        // and number.
        g.CardFlip[c] = *f;
    }

    const auto time = ParseInt(sections[5]);
    const auto moves = ParseInt(sections[6]);
    auto stock = ParseCards(sections[7]);
    auto waste = ParseCards(sections[8]);
    if (!time || !moves || !stock || !waste) {
        Fail(error, "bad clock, move count, stock or waste");
        return std::nullopt;
    }
    g.time = *time;
    g.moves = *moves;
    g.stock = std::move(*stock);
    g.waste = std::move(*waste);

    // Comes last because counting the cards needs the columns, stock and waste all filled in.
    if (!CheckTable(g, error)) return std::nullopt;
    return g;
}

}  // namespace solitaire
