// Finds a tap list that wins a level, for recording beside the level tests:
//   BL_SOLVE_LEVEL=3 build/tests/blocklight_tests --gtest_also_run_disabled_tests --gtest_filter=*Solve*

// It searches landing by landing: from each landing it tries single and
// double jumps either way and keeps the few that lit the most, never a death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "engine/core/transform.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/blocklight/player_controller.h"
#include "games/blocklight/player_data.h"
#include "tests/games/blocklight/blocklight_world.h"

namespace blocklight {
namespace {

// Each candidate tap list is replayed in a new BlocklightWorld by PlayTo, which returns a Probe
// holding the taps, how the run stood at its end and what was lit. Solve keeps up to four probes,
// extends each with one or two more taps, replays the longer lists whole and stops at the first
// win, printing and writing its taps. The other test runs PlayTo once on a hand-written list. Both
// take their input from environment variables.
struct Probe {
    std::vector<Tap> taps;
    Outcome outcome = Outcome::Running;
    bool landed = false;
    float landedAt = 0;
    int lit = 0;
    int stars = 0;
    std::string dark, where;
};

// Plays the taps, then waits for the next landing (or the end).
Probe PlayTo(int level, const std::vector<Tap>& taps) {
    BlocklightWorld w;
    w.OpenScene();
    // Levels are counted from one outside and from zero inside, so BL_SOLVE_LEVEL=3 starts index
    // 2.
    w.StartLevel(level - 1);
    Probe p;
    p.taps = taps;
    ReplayResult r = w.Replay(taps, 0);
    // The clock goes on from the replay's own seconds, so landedAt can be compared with tap times
    // and Solve can add to it directly.
    float t = r.seconds;
    p.outcome = r.outcome;
    int standingFrames = 0;
    // The wait is at most 240 frames. When they run out, landed stays false with the outcome still
    // Running, and Solve drops that probe.
    for (int i = 0; i < 240 && p.outcome == Outcome::Running; ++i) {
        w.h.Step();
        t += w.h.dt;
        p.outcome = w.Current();
        PelodPlayerController* player = w.Player();
        // A frame without standing or without control sets the count back to zero, so brushing a
        // block for one or two frames is not a landing.
        standingFrames = player && player->Standing() && player->canInteract ? standingFrames + 1 : 0;
        if (standingFrames >= 3) {
            p.landed = true;
            p.landedAt = t;
            break;
        }
    }
    if (GameLevel* l = w.Level()) {
        p.lit = l->LitBlockCount();
        p.dark.clear();
        for (auto& b : l->blocks)
            if (b && !b->IsLit()) p.dark += b->gameObject()->name() + "@" + std::to_string(b->transform()->position().x) + "," + std::to_string(b->transform()->position().y) + " ";
        if (PelodPlayerController* pl = w.Player()) p.where = std::to_string(pl->transform()->position().x) + "," + std::to_string(pl->transform()->position().y);
    }
    p.stars = PlayerData::Instance().starsCollectedInLevel;
    return p;
}

TEST(LevelSolver, DISABLED_Solve) {
    const char* env = std::getenv("BL_SOLVE_LEVEL");
    ASSERT_NE(env, nullptr) << "set BL_SOLVE_LEVEL";
    int level = std::atoi(env);
    std::vector<Probe> beam = {PlayTo(level, {Tap{0.05f, 1}})};
    ASSERT_TRUE(beam[0].landed) << "the player never reached a block";
    for (int step = 0; step < 40; ++step) {
        std::vector<Probe> next;
        for (const Probe& from : beam) {
            for (int dir : {1, -1}) {
                std::vector<std::vector<Tap>> moves = {{Tap{from.landedAt + 0.05f, dir}}};
                // The second tap comes 0.14 to 0.63 seconds after the first. For a landing at 1.00
                // the first tap is at 1.05 and the second between 1.19 and 1.68.
                for (int k = 2; k <= 9; ++k)
                    for (int dir2 : {dir, -dir})
                        moves.push_back({Tap{from.landedAt + 0.05f, dir}, Tap{from.landedAt + 0.05f + 0.07f * k, dir2}});
                for (auto& m : moves) {
                    std::vector<Tap> taps = from.taps;
                    taps.insert(taps.end(), m.begin(), m.end());
                    Probe p = PlayTo(level, taps);
                    if (p.outcome == Outcome::Won) {
                        std::cout << "SOLVED level " << level << "\n" << WriteTaps(p.taps);
                        std::ofstream(SolutionPath(level)) << WriteTaps(p.taps);
                        return;
                    }
                    if (p.outcome == Outcome::Died || !p.landed) continue;
                    // One lit block weighs as much as ten stars. A move that gains nothing is
                    // dropped, except on steps 2, 5, 8 and so on, where the player may cross lit
                    // blocks to reach dark ones.
                    if (p.lit * 10 + p.stars <= from.lit * 10 + from.stars && step % 3 != 2) continue;
                    next.push_back(p);
                }
            }
        }
        // The beam still holds the previous step here, so the message shows the best position the
        // search got stuck at.
        ASSERT_FALSE(next.empty()) << "stuck after step " << step << "; dark: " << beam[0].dark << " player at " << beam[0].where;
        std::stable_sort(next.begin(), next.end(), [](const Probe& a, const Probe& b) {
            if (a.lit != b.lit) return a.lit > b.lit;
            if (a.landedAt != b.landedAt) return a.landedAt < b.landedAt;
            return a.stars > b.stars;
        });
        // The minimum matters because resize would otherwise fill a shorter list with empty
        // probes.
        next.resize(std::min<size_t>(next.size(), 4));
        beam = next;
        std::cout << "step " << step << ": lit " << beam[0].lit << " stars " << beam[0].stars << " at " << beam[0].landedAt << "\n";
    }
    FAIL() << "no solution found";
}

}  // namespace
}  // namespace blocklight

namespace blocklight {
namespace {

// Plays BL_PROBE ("0.05 R,0.9 L") on BL_SOLVE_LEVEL and tells what happened.
TEST(LevelSolver, DISABLED_Probe) {
    const char* level = std::getenv("BL_SOLVE_LEVEL");
    const char* probe = std::getenv("BL_PROBE");
    ASSERT_TRUE(level && probe);
    std::vector<Tap> taps;
    std::string s = probe;
    for (size_t at = 0; at < s.size();) {
        size_t end = s.find(',', at);
        std::string item = s.substr(at, end == std::string::npos ? std::string::npos : end - at);
        Tap t;
        // std::stof reads the leading number and ignores the rest, so "0.9 L" gives 0.9; an item
        // that does not begin with a number throws.
        t.time = std::stof(item);
        // An item without an L counts as a right tap, even a bare number.
        t.side = item.find('L') != std::string::npos ? -1 : 1;
        taps.push_back(t);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    Probe p = PlayTo(std::atoi(level), taps);
    std::cout << "outcome " << static_cast<int>(p.outcome) << " landed " << p.landed << " at " << p.landedAt << " lit "
              << p.lit << " dark " << p.dark << " stars " << p.stars << " player " << p.where << "\n";
}

}  // namespace
}  // namespace blocklight
