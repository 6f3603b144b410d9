/*
 * Holds the larger bodies of the shared helpers. Invoke and Tween wrap the caller's action in a
 * coroutine and start it on the host component, where it waits and then calls back. The rest work
 * at once on their arguments, and the hierarchy helpers change live objects directly.
 */
#include "toolkit/extensions.h"

#include <utility>

#include "engine/audio/audio_mixer.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/clock.h"

namespace toolkit {
namespace {

// The action is taken by value so that it lives in the coroutine across the wait; a reference
// could dangle by then.
engine::Task DelayThen(float delay, std::function<void()> action) {
    co_await engine::Wait::Seconds(delay);
    action();
}

engine::Task WaitThen(engine::Wait::Awaitable wait, std::function<void()> action) {
    co_await std::move(wait);
    action();
}

engine::Task TweenRoutine(float seconds, float start, float end, std::function<void(float)> action, float delay) {
    if (delay > 0) co_await engine::Wait::Seconds(delay);
    engine::World& world = engine::World::Current();
    // Taken after the delay, so the delay does not eat into the tween's duration.
    double t0 = world.time().time;
    for (;;) {
        double elapsed = world.time().time - t0;
        if (elapsed > seconds) {
            action(end);
            co_return;
        }
        // From 0 to 10 over 2 seconds, 0.5 seconds in passes 2.5. With zero seconds the share is 1
        // at once, so the first call already passes the end value.
        float f = seconds > 0 ? static_cast<float>(elapsed / seconds) : 1.0f;
        f = f < 0 ? 0 : (f > 1 ? 1 : f);
        action(start + (end - start) * f);
        co_await engine::Wait::NextFrame();
    }
}

}  // namespace

void Extensions::Invoke(engine::Component* host, float delay, std::function<void()> action) {
    engine::StartTask(host, DelayThen(delay, std::move(action)));
}

engine::TaskHandle Extensions::Invoke(engine::Component* host, engine::Wait::Awaitable wait,
                                      std::function<void()> action) {
    return engine::StartTask(host, WaitThen(std::move(wait), std::move(action)));
}

engine::TaskHandle Extensions::Tween(engine::Component* host, float seconds, float start, float end,
                                     std::function<void(float)> action, float delay) {
    return engine::StartTask(host, TweenRoutine(seconds, start, end, std::move(action), delay));
}

// Takes the largest value that still fits, so the table must stay in descending order with the
// subtractive pairs included: 1994 becomes M, CM, XC, IV. Zero gives an empty string, out of range
// gives "0".
std::string Extensions::ToRoman(int number) {
    if (number < 0 || number > 3999) return "0";
    static const std::pair<int, const char*> kTable[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"},
                                                         {100, "C"},  {90, "XC"},  {50, "L"},  {40, "XL"},
                                                         {10, "X"},   {9, "IX"},   {5, "V"},   {4, "IV"},
                                                         {1, "I"}};
    std::string out;
    for (const auto& [value, text] : kTable)
        while (number >= value) {
            out += text;
            number -= value;
        }
    return out;
}

int64_t Extensions::GetUnixMillisecond() { return engine::Clock::UtcUnixMilliseconds(); }

double Extensions::ToSecondsFrom_HourMinutesSeconds(engine::Vector3 v) {
    // Each part is cut to a whole number first: (1, 30, 15.9) gives 5415.
    return static_cast<int>(v.x) * 3600.0 + static_cast<int>(v.y) * 60.0 + static_cast<int>(v.z);
}

void Extensions::DestroyChildren(engine::GameObject* object) {
    if (!object) return;
    // Iterates over a copy, since destroying a child changes the parent's list.
    std::vector<engine::GameObject*> children = object->children();
    engine::World& world = engine::World::Current();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (!(*it)->destroyed()) world.DestroyImmediate(*it);
}

void Extensions::SetParentAndResetPosition(engine::GameObject* object, engine::GameObject* parent) {
    // Position and scale must be set after reparenting, which rewrites them to keep the world
    // placement. World rotation is kept.
    object->transform()->SetParent(parent ? parent->transform() : nullptr, true);
    object->transform()->set_localScale({1, 1, 1});
    object->transform()->set_localPosition({0, 0, 0});
}

void Extensions::EnableAudio(engine::AudioMixer* mixer, const std::string& parameterName, bool on) {
    if (mixer) mixer->SetFloat(parameterName, on ? 0.0f : -80.0f);
}

bool Math2d::LineSegmentsIntersection(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                                      engine::Vector2 p4, engine::Vector2& intersection) {
    intersection = {0, 0};
    engine::Vector2 d1 = p2 - p1, d2 = p4 - p3;
    float denom = d1.x * d2.y - d1.y * d2.x;
    // Parallel segments report no intersection, even when they overlap.
    if (denom == 0) return false;
    // u is the position along p3 to p4 and t along p1 to p2; both must lie in 0 to 1. For
    // (0,0)-(4,0) and (1,-1)-(1,1), u is 0.5 and t 0.25, giving (1,0).
    float u = (d1.y * (p3.x - p1.x) - d1.x * (p3.y - p1.y)) / denom;
    if (u < 0 || u > 1) return false;
    float t = ((p3.x - p1.x) * d2.y - (p3.y - p1.y) * d2.x) / denom;
    if (t < 0 || t > 1) return false;
    intersection = p1 + d1 * t;
    return true;
}

}  // namespace toolkit
