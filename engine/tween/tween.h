#pragma once
// One tween: a value driven from a start to an end over a duration, after
// an optional delay, eased, looped, on scaled or unscaled time. The
// TweenSystem advances it at the tween step of each frame; the settings
// below chain: DOMove(t, p, 1)->SetEase(Ease::Linear)->SetLoops(-1).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/tween/ease.h"

namespace engine {

class Object;
class Tween;
using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType {
    Restart,      // every loop runs start to end
    Yoyo,         // every other loop runs back
    Incremental,  // every loop adds the change again
};

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;

    TweenPtr SetEase(Ease ease);
    // loops: how many times it plays; -1 plays without end.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenPtr SetDelay(float seconds);
    TweenPtr SetIgnoreTimeScale(bool ignore = true);
    // The end value is read as an offset from the start.
    TweenPtr SetRelative(bool relative = true);
    // Runs from the given value to the current one instead.
    TweenPtr From();
    TweenPtr SetId(std::string id);
    // Kill(target) finds it by this; a dead target drops it silently.
    TweenPtr SetTarget(const Object* target);
    TweenPtr OnUpdate(std::function<void()> fn);
    TweenPtr OnComplete(std::function<void()> fn);

    // Removes it; with `complete` it first jumps to its end and runs onComplete.
    void Kill(bool complete = false);
    bool IsActive() const { return active_; }
    bool IsComplete() const { return completed_; }
    const std::string& id() const { return id_; }
    bool HasTarget(const Object* target) const;
    bool ignoreTimeScale() const { return ignoreTimeScale_; }
    float duration() const { return duration_; }
    int loops() const { return loops_; }

    // Engine use.
    int64_t createdFrame = 0;
    void Advance(float dt);

  protected:
    explicit Tween(float duration);
    // Reads the start value; called when the delay ends.
    virtual void Capture() {}
    // Sets the value at `eased` (0..1, may overshoot) of loop `loop`.
    virtual void Apply(float /*eased*/, long long /*loop*/) {}
    bool relative_ = false;
    bool from_ = false;
    LoopType loopType_ = LoopType::Restart;

  private:
    void ApplyAt(long long loop, double local);
    void Finish();
    void Run(const std::function<void()>& fn, const char* what);

    float duration_;
    float delay_ = 0;
    int loops_ = 1;
    Ease ease_ = kDefaultEase;
    bool ignoreTimeScale_ = false;
    std::string id_;
    AnyHandle target_;
    bool hasTarget_ = false;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
    double elapsed_ = 0;
    bool started_ = false;
    bool active_ = true;
    bool completed_ = false;
};

// A tween of a value reached through a getter and a setter.
template <typename T>
class ValueTween : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Fixes up (start, end) once both are known, e.g. the shorter way round an angle.
    using Adjust = std::function<void(const T& start, T& end)>;

    ValueTween(Getter getter, Setter setter, T end, float duration, Adjust adjust = nullptr)
        : Tween(duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          given_(end),
          adjust_(std::move(adjust)) {}

  protected:
    void Capture() override {
        T current = getter_ ? getter_() : T{};
        T other = relative_ ? current + given_ : given_;
        start_ = from_ ? other : current;
        end_ = from_ ? current : other;
        if (adjust_) adjust_(start_, end_);
        change_ = end_ - start_;
    }
    void Apply(float eased, long long loop) override {
        if (!setter_) return;
        long long offset = loopType_ == LoopType::Incremental ? loop : 0;
        // The ends are set exactly, not through the arithmetic.
        if (offset == 0 && eased == 1.0f)
            setter_(end_);
        else if (offset == 0 && eased == 0.0f)
            setter_(start_);
        else
            setter_(start_ + change_ * static_cast<float>(static_cast<double>(offset) + eased));
    }

  private:
    Getter getter_;
    Setter setter_;
    T given_;
    Adjust adjust_;
    T start_{};
    T end_{};
    T change_{};
};

// A call after a delay: a tween with no value whose completion is the call.
class DelayedCallTween : public Tween {
  public:
    explicit DelayedCallTween(float seconds) : Tween(seconds) {}
};

}  // namespace engine
