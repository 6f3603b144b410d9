#pragma once
// Small operations the toolkit's users share: random picks, delayed calls
// and value tweens run as tasks on a component, rich-text colour tags,
// Roman numerals, hierarchy chores and conversions.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/math/random.h"
#include "engine/math/vector.h"
#include "toolkit/seeded_random.h"

namespace engine {
class AudioMixer;
}

namespace toolkit {

class Extensions {
  public:
    static bool NextBool(SeededRandom& random) { return random.Next(100) >= 50; }

    template <typename T>
    static const T& GetRandomElement(const std::vector<T>& list) {
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <typename T>
    static const T& GetRandomElement(const std::vector<T>& list, SeededRandom& random) {
        return list[static_cast<size_t>(random.Next(0, static_cast<int>(list.size())))];
    }
    template <typename K, typename V>
    static std::pair<const K, V> GetRandomElement(const std::map<K, V>& dictionary) {
        auto it = dictionary.begin();
        std::advance(it, engine::Random::Range(0, static_cast<int>(dictionary.size())));
        return *it;
    }

    // Each item leaves its place: k is drawn in [0, i), never i.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) Swap(list, engine::Random::Range(0, i), i);
    }
    template <typename T>
    static void Swap(std::vector<T>& list, int i, int j) {
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }

    // Runs `action` after `delay` seconds of scaled time, as a task on `host`
    // (it dies with the host).
    static void Invoke(engine::Component* host, float delay, std::function<void()> action);
    static engine::TaskHandle Invoke(engine::Component* host, engine::Wait::Awaitable wait, std::function<void()> action);
    // Calls `action` once a frame with a value going from start to end over
    // `seconds` of scaled time; the first call passes start, the last end.
    static engine::TaskHandle Tween(engine::Component* host, float seconds, float start, float end,
                                    std::function<void(float)> action, float delay = 0);

    static std::string SetColor(const std::string& text, const std::string& colour) {
        return "<color=" + colour + ">" + text + "</color>";
    }
    static std::string ColorRed(const std::string& text) { return SetColor(text, "red"); }
    static std::string ToRoman(int number);
    // Whole milliseconds since 1970 of the current UTC time.
    static int64_t GetUnixMillisecond();
    static double ToSecondsFrom_HourMinutesSeconds(engine::Vector3 v);

    static engine::Vector2 ToVector2(engine::Vector3 v) { return {v.x, v.y}; }
    static engine::Vector3 ToVector3(engine::Vector2 v) { return {v.x, v.y, 0}; }

    // Destroys every child of `object` at once, the last first.
    static void DestroyChildren(engine::GameObject* object);
    // Reparents keeping the world placement, then unit scale and zero position.
    static void SetParentAndResetPosition(engine::GameObject* object, engine::GameObject* parent);

    // 0 dB when on, -80 dB when off, on the mixer's exposed parameter.
    static void EnableAudio(engine::AudioMixer* mixer, const std::string& parameterName, bool on);
};

// Intersection of two 2D segments; touching at an end counts.
struct Math2d {
    static bool LineSegmentsIntersection(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                                         engine::Vector2 p4, engine::Vector2& intersection);
};

}  // namespace toolkit
