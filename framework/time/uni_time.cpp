/*
 * Keeps one instance per world that turns a stack of pause names into a time scale of 0 or 1.
 * Static calls find or create that instance, change its stack and announce the result through the
 * shared event. Its per-frame update records a capped frame time, which callers get back whenever
 * the world's scaled delta is zero.
 */
#include "framework/time/uni_time.h"

#include <algorithm>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "framework/utility/singleton.h"

namespace UniTime {

engine::Event<bool> UniTime::onPause;
engine::Handle<UniTime> UniTime::ms_oInstance;

PA_DEFINE_TYPE(UniTime, "UniTime.UniTime", "UniTime.UniTime") { b.Field("maxDeltaTime", &UniTime::maxDeltaTime); }

void UniTime::Awake() {
    // A duplicate returns before touching any state.
    if (!UniUtility::PublishSingleton(ms_oInstance, this)) return;
    lastUpdateRealTime_ = engine::World::Current().time().unscaledTime;
}

void UniTime::OnDestroy() {
    // A destroyed duplicate must leave the scale alone, or it would end a pause the published
    // instance still holds.
    if (ms_oInstance.Get() == this)
        if (engine::World* w = engine::World::CurrentOrNull()) w->SetTimeScale(1);
}

UniTime* UniTime::TryCreateInstanceIfNeeded() {
    if (UniTime* t = ms_oInstance.Get()) return t;
    engine::World* w = engine::World::CurrentOrNull();
    // Null once quitting has begun, so late calls during teardown don't build a new object; every
    // caller handles that null.
    if (ms_bApplicationEnd || !w || w->IsQuitting()) return nullptr;
    return w->CreateObject("UniTime")->AddComponent<UniTime>();
}

float UniTime::DeltaTime() {
    UniTime* t = TryCreateInstanceIfNeeded();
    engine::World* w = engine::World::CurrentOrNull();
    float scaled = w ? w->time().deltaTime : 0;
    // A non-zero scaled delta is returned as it is, without the maxDeltaTime cap.
    if (scaled != 0) return scaled;
    return t ? t->deltaTime_ : (w ? w->time().unscaledDeltaTime : 0);
}

bool UniTime::Paused() {
    UniTime* t = TryCreateInstanceIfNeeded();
    return t && t->paused_;
}

void UniTime::Pause(const std::string& name, bool pause, bool stackUp) {
    UniTime* t = TryCreateInstanceIfNeeded();
    if (!t) return;
    auto& stack = t->pauseNamesStack_;
    auto removeLast = [&] {
        auto it = std::find(stack.rbegin(), stack.rend(), name);
        if (it == stack.rend()) return false;
        // Turns the reverse iterator into a forward one to the same element: in [a, b, a],
        // releasing a erases index 2, not 0.
        stack.erase(std::next(it).base());
        return true;
    };
    if (pause) {
        // Without stacking, a held name moves to the top: [menu, ad] plus menu gives [ad, menu],
        // and one release drops it. With stacking it would need two.
        if (!stackUp) removeLast();
        stack.push_back(name);
        t->paused_ = true;
        t->OnPause(true);
        return;
    }
    bool removed = removeLast();
    if (!stack.empty()) {
        // Still paused, but the top name may have changed, so listeners hear true again.
        if (removed) t->OnPause(t->paused_);
        return;
    }
    t->paused_ = false;
    // Releasing a name that isn't held raises no event.
    if (removed) t->OnPause(false);
}

bool UniTime::IsTheCurrentPauseName(const std::string& name) {
    UniTime* t = TryCreateInstanceIfNeeded();
    return t && t->paused_ && t->GetCurrentPauseName() == name;
}

bool UniTime::ContainsTheCurrentPauseName(const std::vector<std::string>& names) {
    UniTime* t = TryCreateInstanceIfNeeded();
    return t && t->paused_ && std::find(names.begin(), names.end(), t->GetCurrentPauseName()) != names.end();
}

void UniTime::OnPause(bool pause) {
    // Set before raising, so listeners already see the new scale.
    engine::World::Current().SetTimeScale(pause ? 0.0f : 1.0f);
    onPause.Raise(pause);
}

void UniTime::Update() {
    engine::World& w = engine::World::Current();
    float frame;
    if (paused_) {
        w.SetTimeScale(0);
        frame = static_cast<float>(w.time().unscaledTime - lastUpdateRealTime_);
    } else {
        frame = w.time().deltaTime;
    }
    deltaTime_ = std::min(frame, maxDeltaTime);
    // Recorded on running frames too, so the first paused frame measures one frame and not the
    // whole time since the last pause.
    lastUpdateRealTime_ = w.time().unscaledTime;
}

}  // namespace UniTime
