/*
 * Plays one named clip at a time on an object tree. Enabling registers the component with the
 * world's animation system, whose step calls Advance; that moves the clock, collects the crossed
 * events, writes the pose and delivers the events at the end. Play merely sets the name and the
 * clock, so its first pose appears at the next Advance.
 */
#include "engine/anim/animation.h"

#include "engine/anim/animation_system.h"
#include "engine/anim/event_delivery.h"
#include "engine/anim/event_window.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

PA_DEFINE_TYPE(Animation, "Animation", "engine.Animation") {
    b.Field("clip", &Animation::clip);
    b.Field("clips", &Animation::clips);
    b.Method("Stop", &Animation::Stop);
}

void Animation::Awake() {
    if (clips.empty()) return;
    AnimationSystem* system = AnimationSystem::For(World::CurrentOrNull());
    if (!system) {
        Log::Error("Animation on " + ToString() + ": the animation module is not installed");
        return;
    }
    // A clip that fails to load is skipped, and one without a name of its own is kept under its
    // path.
    for (const std::string& path : clips)
        if (auto loaded = system->LoadClip(path))
            AddClip(loaded, loaded->name.empty() ? path : loaded->name);
}

void Animation::OnEnable() {
    if (AnimationSystem* system = AnimationSystem::For(World::CurrentOrNull())) system->Add(this);
}

void Animation::OnDisable() {
    if (AnimationSystem* system = AnimationSystem::For(World::CurrentOrNull()))
        system->Remove(this);
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> value, const std::string& name) {
    if (!value || name.empty()) {
        Log::Warning("Animation on " + ToString() + ": AddClip needs a clip and a name");
        return;
    }
    // A playing clip of that name goes on with the new curves.
    clips_[name] = std::move(value);
}

std::shared_ptr<const AnimationClip> Animation::GetClip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

bool Animation::Play(const std::string& name) {
    if (!clips_.count(name)) {
        Log::Warning("Animation on " + ToString() + ": no clip named '" + name + "' to play");
        return false;
    }
    playing_ = name;
    time_ = 0;
    startPending_ = true;
    accessors_.clear();  // the object tree may have changed since the last play
    return true;
}

bool Animation::Play() {
    if (clip.empty()) {
        Log::Warning("Animation on " + ToString() + " has no default clip");
        return false;
    }
    return Play(clip);
}

void Animation::Stop() { playing_.clear(); }

const PropertyAccessor& Animation::Accessor(const CurveBinding& binding) {
    // Resolved once per binding and kept until the next Play, invalid results included, so a
    // missing target is not searched for every frame.
    auto it = accessors_.find(binding);
    if (it == accessors_.end())
        it = accessors_.emplace(binding, PropertyAccessor::Resolve(gameObject(), binding)).first;
    return it->second;
}

void Animation::Advance(float deltaTime) {
    if (playing_.empty()) return;
    // Shared ownership keeps the clip, and the event pointers into it, alive when a handler
    // replaces it through AddClip.
    std::shared_ptr<const AnimationClip> current = GetClip(playing_);
    if (!current) {
        playing_.clear();
        return;
    }
    // The clock runs unwrapped: in a looping clip of 1 s, a step from 0.9 to 1.2 passes that whole
    // window to the event search, while the pose is sampled at 0.2.
    double previous = time_;
    time_ += deltaTime;
    std::vector<const AnimationEvent*> events;
    CollectCrossedEvents(*current, previous, time_, startPending_, events);
    startPending_ = false;

    float t = current->WrapTime(time_);
    PoseWriter writer;
    for (const ClipCurve& c : current->curves()) {
        if (c.binding.IsRootMotion()) continue;
        const PropertyAccessor& a = Accessor(c.binding);
        if (a.valid()) writer.Write(a, c.curve.Evaluate(t));
    }
    writer.Flush();
    // A play-once clip stops on its final values; clamp-forever holds them and plays on.
    if (current->wrapMode == WrapMode::Once && time_ >= current->length()) playing_.clear();

    // Delivered after the stop check, so a clip started by a handler is not cleared by it.
    DeliverAnimationEvents(*this, events);
}

}  // namespace engine
