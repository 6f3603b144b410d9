#pragma once
// The puzzle's scene on the headless engine, with helpers to start a level,
// tap a screen half and play a recorded list of taps.
#include <string>
#include <vector>

#include "engine/testing/harness.h"

namespace blocklight {

class GameLevel;
class PelodGameManager;
class PelodPlayerController;

struct Tap {
    float time = 0;  // seconds since the level was started
    int side = 1;    // +1 right half, -1 left half
};

enum class Outcome { Won, Died, Running };

struct ReplayResult {
    Outcome outcome = Outcome::Running;
    float seconds = 0;
    int lit = 0;
    int blocks = 0;
    int stars = 0;
};

class BlocklightWorld {
public:
    BlocklightWorld();
    engine::testing::Harness h;

    // Loads "PreloaderScene" and runs until the menu shows.
    void OpenScene();
    // Starts level index `idx` (0-based) from the manager.
    void StartLevel(int idx);
    void TapSide(int side);
    // Plays the taps, then runs until a win, a death or `tail` more seconds.
    ReplayResult Replay(const std::vector<Tap>& taps, float tail = 4);
    // Steps until the condition holds or the seconds run out.
    bool StepUntil(const std::function<bool()>& done, float seconds);

    PelodGameManager* Manager() const;
    GameLevel* Level() const;
    PelodPlayerController* Player() const;
    Outcome Current() const;
};

std::vector<Tap> ReadTaps(const std::string& path);
std::string WriteTaps(const std::vector<Tap>& taps);
std::string SolutionPath(int levelNumber);
int ShippedLevelCount();

}  // namespace blocklight
