/*
 * Converts a saved board between BoardSnapshot and JSON. Writing builds the board part first and
 * then adds the score and counters. Reading checks the sizes, then the two grids whose shape
 * depends on them, then the grids against each other, and last the score and counters. It stops at
 * the first fault with a reason, so the caller gets a complete snapshot or none.
 */
#include "games/lines/board_snapshot.h"

#include <limits>

#include "games/lines/lines_ball.h"
#include "games/lines/stored_number.h"

namespace lines {
namespace {

using engine::json::Value;

// A string keeps every digit of a 64-bit score, whatever number type a JSON reader would use.
Value Decimal(int64_t v) { return Value(std::to_string(v)); }

Value WriteColumns(const std::vector<std::vector<int>>& columns) {
    Value out = Value::array();
    for (const auto& column : columns) {
        Value entries = Value::array();
        for (int v : column) entries.push_back(Decimal(v));
        out.push_back(std::move(entries));
    }
    return out;
}

// Returns false so that a check can report and leave in one statement. A null error pointer just
// drops the reason.
bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

// An integer member in [low, high]; `fallback` when the key is missing and a
// fallback is allowed.
bool ReadRanged(const Value& doc, const char* key, int64_t low, int64_t high,
                std::optional<int64_t> fallback, int64_t& out, std::string* error) {
    const auto it = doc.find(key);
    if (it == doc.end()) {
        // The fallback covers a missing key only; a key that is present with a malformed or
        // out-of-range value still fails.
        if (!fallback) return Fail(error, std::string("missing \"") + key + "\"");
        out = *fallback;
        return true;
    }
    const auto value = ReadStoredInteger(*it);
    if (!value) return Fail(error, std::string("\"") + key + "\" is not an integer");
    // Both ends are allowed: with the limits 1 and 32, a size of 32 passes and 33 is refused.
    if (*value < low || *value > high) {
        return Fail(error, std::string("\"") + key + "\" out of range: " + std::to_string(*value));
    }
    out = *value;
    return true;
}

bool ReadColumns(const Value& doc, const char* key, int sizeX, int sizeY, int low, int high,
                 std::vector<std::vector<int>>& out, std::string* error) {
    const auto it = doc.find(key);
    if (it == doc.end()) return Fail(error, std::string("missing \"") + key + "\"");
    // The outer array runs along x, so its length must be sizeX, and each inner array must have
    // sizeY entries. The type is tested before the size, since an object or a string is no column
    // list.
    if (!it->is_array() || it->size() != static_cast<size_t>(sizeX)) {
        return Fail(error,
                    std::string("\"") + key + "\" is not " + std::to_string(sizeX) + " columns");
    }
    out.assign(static_cast<size_t>(sizeX), {});
    for (size_t x = 0; x < out.size(); ++x) {
        const Value& column = (*it)[x];
        if (!column.is_array() || column.size() != static_cast<size_t>(sizeY)) {
            return Fail(error, std::string("\"") + key + "\" column " + std::to_string(x) +
                                   " is not " + std::to_string(sizeY) + " entries");
        }
        for (const Value& entry : column) {
            const auto v = ReadStoredInteger(entry);
            if (!v || *v < low || *v > high) {
                return Fail(error, std::string("\"") + key + "\" column " + std::to_string(x) +
                                       " has a bad entry");
            }
            // Entries are appended in order, so an entry's place in its column becomes y. The
            // range check above is what makes the narrowing to int lossless.
            out[x].push_back(static_cast<int>(*v));
        }
    }
    return true;
}

}  // namespace

// Sizes and grids are written as they stand, without comparing them. The caller must keep them in
// step, because ReadBoardSnapshot refuses a text whose column count or length differs from sizeX
// and sizeY.
Value WriteGridState(const BoardSnapshot& snapshot) {
    Value out = Value::object();
    out["sizeX"] = Decimal(snapshot.sizeX);
    out["sizeY"] = Decimal(snapshot.sizeY);
    out["ballColorsNumber"] = Decimal(snapshot.ballColorsNumber);
    out["pointsState"] = WriteColumns(snapshot.pointsState);
    out["pointsType"] = WriteColumns(snapshot.pointsType);
    return out;
}

Value WriteBoardSnapshot(const BoardSnapshot& snapshot) {
    Value out = WriteGridState(snapshot);
    out["score"] = Decimal(snapshot.score);
    out["undoCounter"] = Decimal(snapshot.undoCounter);
    // The key is spelled with a space, and the reader looks for the same text. Changing it would
    // make counts already stored read as missing and turn into the default of 3.
    out["teleport counter"] = Decimal(snapshot.teleportCounter);
    return out;
}

std::string BoardSnapshotText(const BoardSnapshot& snapshot) {
    return engine::json::WriteSpaced(WriteBoardSnapshot(snapshot));
}

std::optional<BoardSnapshot> ReadBoardSnapshot(const Value& document, std::string* error) {
    if (!document.is_object()) {
        Fail(error, "not a JSON object");
        return std::nullopt;
    }
    // This is the upper limit for both counters, so the casts to int at the end cannot overflow.
    constexpr int64_t kIntMax = std::numeric_limits<int>::max();
    BoardSnapshot s;
    int64_t sizeX = 0, sizeY = 0, colours = 0, undo = 0, teleports = 0;
    // The sizes have no fallback and must be read before the grids, which are measured against
    // them. Capping a side at kMaxBoardSide also limits how many columns are allocated for a
    // damaged save.
    if (!ReadRanged(document, "sizeX", 1, kMaxBoardSide, std::nullopt, sizeX, error) ||
        !ReadRanged(document, "sizeY", 1, kMaxBoardSide, std::nullopt, sizeY, error) ||
        !ReadRanged(document, "ballColorsNumber", 1, kBallTypeCount, std::nullopt, colours,
                    error)) {
        return std::nullopt;
    }
    s.sizeX = static_cast<int>(sizeX);
    s.sizeY = static_cast<int>(sizeY);
    s.ballColorsNumber = static_cast<int>(colours);
    // A `Destroy` ball never stands in a cell, so 4 cannot be a stored state.
    if (!ReadColumns(document, "pointsState", s.sizeX, s.sizeY, kEmptyCell,
                     ToInt(LinesBallState::Selected), s.pointsState, error) ||
        !ReadColumns(document, "pointsType", s.sizeX, s.sizeY, kEmptyCell, kBallTypeCount - 1,
                     s.pointsType, error)) {
        return std::nullopt;
    }
    for (int x = 0; x < s.sizeX; ++x) {
        for (int y = 0; y < s.sizeY; ++y) {
            const auto ux = static_cast<size_t>(x);
            const auto uy = static_cast<size_t>(y);
            // The check goes one way: state 1 with type -1 is refused, while an empty cell that
            // still carries a type is accepted.
            if (s.pointsState[ux][uy] != kEmptyCell && s.pointsType[ux][uy] == kEmptyCell) {
                Fail(error,
                     "ball without a type at " + std::to_string(x) + ", " + std::to_string(y));
                return std::nullopt;
            }
        }
    }

    // A missing score keeps the struct's 0. One that is present must be a whole number from 0 to
    // kMaxStoredScore, or the entire snapshot is refused.
    const auto scoreIt = document.find("score");
    if (scoreIt != document.end()) {
        const auto score = ReadStoredWhole(*scoreIt);
        if (!score || *score < 0 || *score > kMaxStoredScore) {
            Fail(error, "\"score\" is not a score");
            return std::nullopt;
        }
        s.score = *score;
    }
    if (!ReadRanged(document, "undoCounter", 0, kIntMax, 0, undo, error) ||
        !ReadRanged(document, "teleport counter", 0, kIntMax, kDefaultTeleports, teleports,
                    error)) {
        return std::nullopt;
    }
    s.undoCounter = static_cast<int>(undo);
    s.teleportCounter = static_cast<int>(teleports);
    return s;
}

std::optional<BoardSnapshot> ParseBoardSnapshot(std::string_view text, std::string* error) {
    std::string parseError;
    const auto document = engine::json::Parse(text, &parseError);
    if (!document) {
        // The prefix tells text that would not parse apart from valid JSON that ReadBoardSnapshot
        // turns down.
        if (error) *error = "not JSON: " + parseError;
        return std::nullopt;
    }
    return ReadBoardSnapshot(*document, error);
}

}  // namespace lines
