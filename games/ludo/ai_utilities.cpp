/*
 * A target is moved along seat 0's path in timed hops while this component's own object plays the
 * pop. The pop clip is built in code and added to an object's animation player when first needed.
 * The hops run as a coroutine, so the target is looked up again before each one.
 */
#include "games/ludo/ai_utilities.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "games/ludo/global_storage.h"

namespace ludo {

PA_DEFINE_TYPE(AIUtilities, "AIUtilities", "ludo.AIUtilities") {
    b.Method("MoveWithScale", &AIUtilities::MoveWithScale);
}

std::shared_ptr<engine::AnimationClip> AIUtilities::PopClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = kPopClip;
    clip->wrapMode = engine::WrapMode::Once;
    // Each pair is a time and a scale. The curve ends at the 0.8 it began with, so repeated pops
    // join without a jump.
    const engine::AnimationCurve pop{{0.0f, 0.8f}, {0.25f, 1.2f}, {0.5f, 0.8f}};
    clip->SetCurve("", "Transform", "localScale.x", pop);
    clip->SetCurve("", "Transform", "localScale.y", pop);
    return clip;
}

void AIUtilities::CreateAnimation(engine::GameObject* target) {
    if (!target) return;
    auto* animation = target->GetComponent<engine::Animation>();
    if (!animation) animation = target->AddComponent<engine::Animation>();
    animation->AddClip(PopClip(), kPopClip);
}

void AIUtilities::Anim(engine::GameObject* target) {
    if (!target) return;
    auto* animation = target->GetComponent<engine::Animation>();
    if (!animation || !animation->GetClip(kPopClip)) {
        CreateAnimation(target);
        // Fetched again because the player may have only just been added.
        animation = target->GetComponent<engine::Animation>();
    }
    if (animation) animation->Play(kPopClip);
}

engine::Task AIUtilities::MoveAndScale(int positionCount, engine::Transform* target) {
    // The target can be destroyed during a wait; the handle lets the loop notice and stop, where a
    // raw pointer would dangle.
    const engine::Handle<engine::Transform> hopper(target);
    const auto& path = GlobalStorage::Tables().playersPathPositions[0];
    // A negative count gives no hops, and one beyond the path stops at its last square.
    const int hops = std::clamp(positionCount, 0, static_cast<int>(path.size()));
    for (int i = 0; i < hops; ++i) {
        engine::Transform* t = hopper.Get();
        if (!t) co_return;
        const BoardPoint& p = path[static_cast<size_t>(i)];
        engine::DOLocalMove(t, engine::Vector3{p.x, p.y, p.z}, kHopMoveSeconds)->SetEase(engine::Ease::Linear);
        Anim(gameObject());
        // The wait outlasts the 0.5 s move and pop, leaving 0.2 s of rest on each square. Three
        // hops take about 2.1 s.
        co_await engine::Wait::Seconds(kHopSeconds);
    }
}

}  // namespace ludo
