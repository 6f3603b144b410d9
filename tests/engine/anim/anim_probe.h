#pragma once
// Test components for the animation and tween suites: a receiver that
// records animation events, and a component with plain animatable fields.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/field_traits_math.h"
#include "engine/core/object.h"
#include "engine/core/type_builder.h"
#include "engine/math/color.h"

namespace animtest {

// Every event it receives, as "Name" or "Name:arg".
std::vector<std::string>& Received();
// The frame of each entry of Received().
std::vector<int64_t>& ReceivedFrames();
void Receive(const std::string& what);

class EventLog : public engine::Component {
    PA_TYPE(EventLog, engine::Component)
  public:
    void Mark(const std::string& arg) { Receive("Mark:" + arg); }
    void Ping() { Receive("Ping"); }
    void Count(int n) { Receive("Count:" + std::to_string(n)); }
    void OpenAnimationComplete() { Receive("OpenAnimationComplete"); }
    void CloseAnimationComplete() { Receive("CloseAnimationComplete"); }
};

class Gauge : public engine::Component {
    PA_TYPE(Gauge, engine::Component)
  public:
    float level = 0;
    int index = 0;
    bool lit = false;
    engine::Color tint{1, 1, 1, 1};
};

void RegisterProbeTypes();

}  // namespace animtest
