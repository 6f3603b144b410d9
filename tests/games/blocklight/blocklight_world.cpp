/*
 * Builds the puzzle on the headless engine and plays lists of taps against it. The constructor
 * installs the engine modules and the game and resets state that outlives a world; OpenScene has
 * to come before StartLevel, which uses the manager without a null check. Replay then advances
 * frame by frame, sends due taps through TapSide, asks Current for the outcome, and fills its
 * result from the level and the player record. ReadTaps and WriteTaps share one text format, so a
 * recorded run can be stored and played again.
 */
#include "tests/games/blocklight/blocklight_world.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/anim/install.h"
#include "engine/audio/install.h"
#include "engine/camera_rig/install.h"
#include "engine/physics2d/install.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/install.h"
#include "engine/tween/install.h"
#include "engine/ui/install.h"
#include "games/blocklight/canvas_controller.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/blocklight/player_controller.h"
#include "games/blocklight/player_data.h"
#include "games/blocklight/win_condition_checker.h"

namespace blocklight {

BlocklightWorld::BlocklightWorld() {
    engine::World& w = h.world();
    engine::InstallUi(w);
    engine::InstallRender(w);
    engine::InstallPhysics2D(w);
    engine::InstallTween(w);
    engine::InstallAnim(w);
    engine::InstallAudio(w);
    engine::InstallCameraRig(w);
    Install();
    // The player record and the win checker are static, so without these resets one test's
    // progress or finished game would show up in the next.
    PlayerData::ResetInstance();
    WinConditionChecker::Reset();
    // As the hub does before it opens the puzzle.
    engine::Physics2D::IgnoreLayerCollision(0, 0, true);
}

void BlocklightWorld::OpenScene() {
    h.scenes().LoadProject();
    // A failed load prints the harness's log and carries on, so the cause stands in the output
    // ahead of the failures that follow.
    if (!h.LoadScene("PreloaderScene"))
        for (const auto& r : h.logs()) std::fprintf(stderr, "%s\n", r.message.c_str());
    h.Step(3);
}

PelodGameManager* BlocklightWorld::Manager() const { return PelodGameManager::Existing(); }
GameLevel* BlocklightWorld::Level() const { return GameLevel::Current(); }
// Null when no level is running or the level has no player, so callers must check.
PelodPlayerController* BlocklightWorld::Player() const {
    GameLevel* l = Level();
    return l && l->player ? l->player.Get() : nullptr;
}

void BlocklightWorld::StartLevel(int idx) {
    Manager()->StartLevel(idx);
    h.Step(10);  // past the first 0.1 s of the level's input guard
}

// Presses in the middle of the chosen half, at a quarter or three quarters of the width. It uses
// up one frame between press and release; the release is seen on the caller's next step. A side of
// 0 counts as left.
void BlocklightWorld::TapSide(int side) {
    const auto& screen = h.world().input().screen;
    float x = side > 0 ? screen.width * 0.75f : screen.width * 0.25f;
    float y = screen.height * 0.35f;
    h.TouchDown(0, x, y);
    h.Step();
    h.TouchUp(0, x, y);
}

Outcome BlocklightWorld::Current() const {
    // Tested before death, so a win stands even if the player is dead as well. The game must be
    // over too, because wonLastGame alone could come from an earlier level.
    if (WinConditionChecker::gameOver && PlayerData::Instance().wonLastGame) return Outcome::Won;
    PelodPlayerController* p = Player();
    if (p && p->PlayerDead()) return Outcome::Died;
    return Outcome::Running;
}

bool BlocklightWorld::StepUntil(const std::function<bool()>& done, float seconds) {
    // Rounds up, so part of a frame still gets a step. The condition is tested before each step
    // and once more after the last.
    int frames = static_cast<int>(std::ceil(seconds / h.dt));
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        h.Step();
    }
    return done();
}

ReplayResult BlocklightWorld::Replay(const std::vector<Tap>& taps, float tail) {
    // Taps land on whole frames, so a time written with three decimals
    // replays on the same frame it was recorded on.
    ReplayResult r;
    int frame = 0;
    size_t next = 0;
    auto finish = [&] {
        r.seconds = static_cast<float>(frame) * h.dt;
        // If the level is already gone, lit and blocks stay 0.
        if (GameLevel* l = Level()) r.lit = l->LitBlockCount(), r.blocks = l->BlockCount();
        r.stars = PlayerData::Instance().starsCollectedInLevel;
        return r;
    };
    while (next < taps.size()) {
        r.outcome = Current();
        if (r.outcome != Outcome::Running) return finish();
        // Rounds to the nearest frame: at 60 frames a second, 0.050 s is frame 3. Each pass of the
        // loop takes one frame, tap or not, so two taps due on the same frame land on consecutive
        // ones.
        if (frame >= static_cast<int>(std::lround(taps[next].time / h.dt))) {
            TapSide(taps[next].side);
            ++next;
        } else {
            h.Step();
        }
        ++frame;
    }
    int frames = static_cast<int>(tail / h.dt);
    for (int i = 0; i < frames && Current() == Outcome::Running; ++i, ++frame) h.Step();
    r.outcome = Current();
    return finish();
}

// A file that cannot be opened gives an empty list. Blank lines, lines starting with # and lines
// without both a time and a side are skipped; a side other than L is read as right.
std::vector<Tap> ReadTaps(const std::string& path) {
    std::vector<Tap> taps;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        Tap tap;
        char side = 'R';
        if (s >> tap.time >> side) {
            tap.side = side == 'L' ? -1 : 1;
            taps.push_back(tap);
        }
    }
    return taps;
}

std::string WriteTaps(const std::vector<Tap>& taps) {
    std::ostringstream out;
    for (const Tap& t : taps) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.3f %c\n", t.time, t.side > 0 ? 'R' : 'L');
        out << buf;
    }
    return out.str();
}

std::string SolutionPath(int levelNumber) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "level%02d.taps", levelNumber);
    return std::string(PA_SOURCE_DIR) + "/tests/games/blocklight/solutions/" + buf;
}

int ShippedLevelCount() {
    int n = 0;
    // Counts from level01.json up to the first missing number, so a gap hides the files after it.
    for (;; ++n) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "level%02d.json", n + 1);
        std::ifstream in(std::string(PA_SOURCE_DIR) + "/content/resources/GameLevels/" + buf);
        if (!in) return n;
    }
}

}  // namespace blocklight
