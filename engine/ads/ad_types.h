#pragma once
// Plain types of the advertising SDK interface.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/clock.h"

namespace engine {

enum class AdKind { Banner, Interstitial, RewardedVideo, Native };
const char* ToString(AdKind kind);

// What the network answers to a load.
enum class AdFill { Fill, NoFill, Error };

enum class AdPosition { Top, Bottom };

struct AdSize {
    int width = 320;
    int height = 50;
    bool adaptive = false;  // full-width anchored: width follows the screen
    static AdSize Banner() { return {320, 50, false}; }
    static AdSize AdaptiveFullWidth() { return {-1, 50, true}; }
};

enum class AdGender { Unknown, Male, Female };

// What a load asks for; every field is recorded for assertions.
struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    AdGender gender = AdGender::Unknown;
    std::optional<DateTime> birthday;
    std::optional<bool> childDirected;
    std::map<std::string, std::string> extras;
};

struct Reward {
    std::string type = "Reward";
    double amount = 1;
};

// Load latency: at least the given frames and unscaled seconds.
struct AdLatency {
    int frames = 0;
    float seconds = 0.25f;
};

}  // namespace engine
