#include "games/solitaire/progress_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "games/solitaire/card.h"

namespace solitaire {
namespace {

constexpr int kColumns = SoliteGameData::NUMBER_COLLUM;
// Six face-down cards under a King-to-Ace run: the longest a column can be.
constexpr int kMaxColumn = 20;
// Tables explored before the search gives up and calls the game live.
constexpr int kMaxTables = 3000;
constexpr int kSeenSlots = 8192;  // power of two, well above kMaxTables

// The table as the search sees it: small and copied without allocating.
struct Table {
    std::array<std::array<int8_t, kMaxColumn>, kColumns> cards{};
    std::array<uint8_t, kColumns> length{};
    std::array<uint8_t, kColumns> faceDown{};
    std::array<uint8_t, 4> foundation{};  // cards on each suit's foundation

    int Top(int c) const { return length[c] == 0 ? -1 : cards[c][length[c] - 1u]; }
    int FoundationTotal() const {
        return foundation[0] + foundation[1] + foundation[2] + foundation[3];
    }
    uint64_t Hash() const {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
        for (int c = 0; c < kColumns; ++c) {
            mix(0xF0u + length[c]);
            for (int k = faceDown[c]; k < length[c]; ++k) mix(static_cast<uint8_t>(cards[c][k]));
        }
        for (uint8_t f : foundation) mix(0xE0u + f);
        return h;
    }
};

// Open-addressed set of table hashes, emptied in O(1) by a new generation.
class SeenTables {
  public:
    void Clear() {
        if (++generation_ == 0) {
            stamp_.fill(0);
            generation_ = 1;
        }
    }
    // False when the hash was already there.
    bool Insert(uint64_t h) {
        for (size_t i = h & (kSeenSlots - 1);; i = (i + 1) & (kSeenSlots - 1)) {
            if (stamp_[i] != generation_) {
                stamp_[i] = generation_;
                hash_[i] = h;
                return true;
            }
            if (hash_[i] == h) return false;
        }
    }

  private:
    std::array<uint64_t, kSeenSlots> hash_{};
    std::array<uint32_t, kSeenSlots> stamp_{};
    uint32_t generation_ = 0;
};

class Search {
  public:
    Search(const Table& start, const std::vector<int>& waste, eModeDraw mode)
        : startTotal_(start.FoundationTotal()) {
        const int n = static_cast<int>(waste.size());
        for (int i = 0; i < n; ++i)
            if (WastePositionReachable(mode, i, n) && IsCardValue(waste[static_cast<size_t>(i)]))
                waste_.push_back(waste[static_cast<size_t>(i)]);
        seen().Clear();
    }

    bool Run(const Table& start) {
        stack_.clear();
        seen().Insert(start.Hash());
        stack_.push_back(start);
        while (!stack_.empty()) {
            const Table t = stack_.back();
            stack_.pop_back();
            if (Expand(t)) return true;
            if (explored_ > kMaxTables) return true;
        }
        return false;
    }

  private:
    static std::vector<Table>& Stack() {
        thread_local std::vector<Table> stack;
        return stack;
    }
    static SeenTables& seen() {
        thread_local SeenTables set;
        return set;
    }

    // For each card, the columns whose top would take it: the two cards one
    // rank below a top, of the other colour, and a King for the first empty
    // column. Built once per table so the move loops test a bit, not a pair.
    struct Accepts {
        std::array<uint8_t, 52> columns{};
    };
    static Accepts AcceptsOf(const Table& t, int firstEmpty) {
        Accepts a;
        for (int d = 0; d < kColumns; ++d) {
            const uint8_t bit = static_cast<uint8_t>(1u << d);
            if (t.length[d] == 0) continue;
            const int top = t.Top(d);
            const int rank = Rank(top);
            if (rank == 0) continue;
            // Suits 0/1 share a colour, 2/3 the other.
            const int otherColourFirstSuit = Colour(top) == 0 ? 2 : 0;
            a.columns[static_cast<size_t>((rank - 1) * 4 + otherColourFirstSuit)] |= bit;
            a.columns[static_cast<size_t>((rank - 1) * 4 + otherColourFirstSuit + 1)] |= bit;
        }
        if (firstEmpty >= 0)
            for (int s = 0; s < 4; ++s) a.columns[static_cast<size_t>(48 + s)] |= static_cast<uint8_t>(1u << firstEmpty);
        return a;
    }

    bool WasteCardPlays(const Table& t, const Accepts& accepts) const {
        for (int w : waste_) {
            if (t.foundation[static_cast<size_t>(Suit(w))] == Rank(w)) return true;
            if (accepts.columns[static_cast<size_t>(w)] != 0) return true;
        }
        return false;
    }

    // Queues a table not met before.
    void Push(const Table& t) {
        if (seen().Insert(t.Hash())) {
            ++explored_;
            stack_.push_back(t);
        }
    }

    // True when `t` already allows progress; otherwise queues its successors.
    bool Expand(const Table& t) {
        if (t.FoundationTotal() > startTotal_) return true;
        int firstEmpty = -1;
        for (int c = 0; c < kColumns; ++c)
            if (t.length[c] == 0) {
                firstEmpty = c;
                break;
            }
        const Accepts accepts = AcceptsOf(t, firstEmpty);
        if (WasteCardPlays(t, accepts)) return true;
        for (int c = 0; c < kColumns; ++c) {
            const int n = t.length[c];
            if (n == 0) continue;
            // A top card with only face-down cards under it would be turned up.
            if (t.faceDown[c] >= n) return true;
            // The face-up run that may be picked up from each index.
            int lowest = n - 1;
            while (lowest > t.faceDown[c] && FitsOnTableau(t.cards[c][lowest - 1], t.cards[c][lowest]))
                --lowest;
            const int top = t.cards[c][n - 1];
            const size_t topSuit = static_cast<size_t>(Suit(top));
            if (t.foundation[topSuit] == Rank(top)) {
                // Beyond what the foundations held at the start: progress.
                if (t.FoundationTotal() + 1 > startTotal_) return true;
                if (n - 1 == t.faceDown[c] && n > 1) return true;  // uncovers a face-down card
                Table next = t;
                --next.length[c];
                ++next.foundation[topSuit];
                Push(next);
            }
            for (int i = lowest; i < n; ++i) {
                const int card = t.cards[c][i];
                unsigned targets = accepts.columns[static_cast<size_t>(card)] & ~(1u << c);
                // A King already at the bottom of its column gains nothing from an empty one.
                if (i == 0 && firstEmpty >= 0) targets &= ~(1u << firstEmpty);
                for (; targets != 0; targets &= targets - 1) {
                    const int d = std::countr_zero(targets);
                    if (i == t.faceDown[c] && i > 0) return true;  // uncovers a face-down card
                    Table next = t;
                    for (int k = i; k < n; ++k) next.cards[d][next.length[d]++] = t.cards[c][k];
                    next.length[c] = static_cast<uint8_t>(i);
                    Push(next);
                }
            }
        }
        // A foundation card taken back down onto the tableau.
        for (int s = 0; s < 4; ++s) {
            if (t.foundation[s] == 0) continue;
            const int card = (t.foundation[s] - 1) * 4 + s;
            for (unsigned targets = accepts.columns[static_cast<size_t>(card)]; targets != 0; targets &= targets - 1) {
                const int d = std::countr_zero(targets);
                Table next = t;
                next.cards[d][next.length[d]++] = static_cast<int8_t>(card);
                --next.foundation[s];
                Push(next);
            }
        }
        return false;
    }

    const int startTotal_;
    std::vector<int> waste_;
    std::vector<Table>& stack_ = Stack();
    int explored_ = 0;
};

}  // namespace

bool WastePositionReachable(eModeDraw mode, int index, int wasteLength) {
    return mode == eModeDraw::OneCard || index % 3 == 2 ||
           (wasteLength % 3 != 0 && index >= wasteLength - 2);
}

bool CanStillProgress(const TableColumns& table, const std::vector<int>& waste, eModeDraw mode) {
    Table start;
    for (int c = 0; c < kColumns; ++c) {
        const auto& column = table.Collums[static_cast<size_t>(c)];
        // A column longer than any deal can make is beyond this search: call it live.
        if (column.size() > static_cast<size_t>(kMaxColumn)) return true;
        for (size_t k = 0; k < column.size(); ++k) {
            if (!IsCardValue(column[k])) return true;
            start.cards[static_cast<size_t>(c)][k] = static_cast<int8_t>(column[k]);
        }
        start.length[static_cast<size_t>(c)] = static_cast<uint8_t>(column.size());
        const int down = table.CardFlip[static_cast<size_t>(c)];
        start.faceDown[static_cast<size_t>(c)] =
            static_cast<uint8_t>(down < 0 ? 0 : std::min<int>(down, static_cast<int>(column.size())));
    }
    for (int f = kFirstFoundation; f < SoliteGameData::TOTAL_COLLUM; ++f) {
        const auto& pile = table.Collums[static_cast<size_t>(f)];
        if (pile.empty() || !IsCardValue(pile.back())) continue;
        const size_t suit = static_cast<size_t>(Suit(pile.back()));
        start.foundation[suit] = static_cast<uint8_t>(std::max<int>(start.foundation[suit], Rank(pile.back()) + 1));
    }
    Search search(start, waste, mode);
    return search.Run(start);
}

}  // namespace solitaire
