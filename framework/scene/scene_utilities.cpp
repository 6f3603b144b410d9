/*
 * Scene components and static helpers that act mostly through engine callbacks. Awake captures or
 * applies a starting state, OnEnable and OnDisable refresh or restore it, and LateUpdate writes
 * the per-frame results, such as sprite order and trigger resets. SetScreenResolution shares its
 * native size and its instance handle through statics, while the other components keep their state
 * per object. RegisterSceneUtilities makes the components and the animator state behaviour known
 * to the engine.
 */
#include "framework/scene/scene_utilities.h"

#include <chrono>
#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "framework/time/uni_time.h"
#include "framework/utility/singleton.h"

namespace UniScene {

engine::Handle<SetScreenResolution> SetScreenResolution::instance_;

PA_DEFINE_TYPE(DestroyOnLowEnd, "UniScene.DestroyOnLowEnd", "UniScene.DestroyOnLowEnd") {}
PA_DEFINE_TYPE(SetScreenResolution, "UniScene.SetScreenResolution", "UniScene.SetScreenResolution") {
    b.Field("percent", &SetScreenResolution::percent);
    b.Field("appleTvPercent", &SetScreenResolution::appleTvPercent);
}
PA_DEFINE_TYPE(EnhancedAnimatorController, "UniScene.EnhancedAnimatorController", "UniScene.EnhancedAnimatorController") {
    b.Field("animator", &EnhancedAnimatorController::animator);
    b.Field("triggerToResetNames", &EnhancedAnimatorController::triggerToResetNames);
}
PA_DEFINE_TYPE(ForceAnimatorUpdateOnEnable, "UniScene.ForceAnimatorUpdateOnEnable", "UniScene.ForceAnimatorUpdateOnEnable") {}
PA_DEFINE_TYPE(ResetTransformToInitialValuesOnDisable, "UniScene.ResetTransformToInitialValuesOnDisable",
               "UniScene.ResetTransformToInitialValuesOnDisable") {}
PA_DEFINE_TYPE(SortingLayer, "UniScene.SortingLayer", "UniScene.SortingLayer") {
    b.Field("sortingLayerName", &SortingLayer::sortingLayerName);
    b.Field("orderInLayer", &SortingLayer::orderInLayer);
}
PA_DEFINE_TYPE(SpriteDepthSorting, "UniScene.SpriteDepthSorting", "UniScene.SpriteDepthSorting") {
    b.Field("sortingDepthOffset", &SpriteDepthSorting::sortingDepthOffset);
    b.Field("useLocalZPosition", &SpriteDepthSorting::useLocalZPosition);
}

float Angle2DUtility::Angle(engine::Vector2 v) { return std::atan2(v.y, v.x) * 57.29578f; }

// Folds the magnitude first and puts the sign back last, so opposite inputs give opposite results.
// 270 folds to -90 and -270 to 90; 180 and -180 stay as they are, and 540 becomes 180.
float Angle2DUtility::ExpressAngleBetween180AndMinus180(float a) {
    float r = std::fmod(std::fabs(a), 360.0f);
    if (r > 180) r -= 360;
    return a >= 0 ? r : -r;
}

float Angle2DUtility::ExpressAngleBetween0AndMinus360(float a) {
    float r = std::fmod(std::fabs(a), 360.0f);
    if (r > 180) r -= 360;
    return a < 0 ? 360 - r : r;
}

// Seeded from the clock on the first call, then shared by every later shuffle, so the order
// differs from run to run.
std::mt19937& RandomUtility::Generator() {
    static std::mt19937 g(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return g;
}

// Removes the whole game object, not just this component. The quality flag is read once, so it has
// to be set before this Awake runs.
void DestroyOnLowEnd::Awake() {
    if (Quality::LowEnd()) engine::Destroy(gameObject());
}

void SetScreenResolution::Awake() {
    // A component that is not published as the instance stops here and leaves the resolution
    // alone.
    if (!UniUtility::PublishSingleton(instance_, this)) return;
    const engine::ScreenInfo& screen = engine::World::Current().input().screen;
    // The native size is static and taken only once, because after scaling the screen reports the
    // reduced size. With 1920x1080 and 0.75 the first load applies 1440x810; a second load starts
    // from 1920x1080 again rather than going down to 1080x607.
    if (!nativeKnown_) {
        nativeKnown_ = true;
        nativeWidth_ = screen.width;
        nativeHeight_ = screen.height;
    }
    screenResolutionChanged_ = true;
    int w = static_cast<int>(static_cast<float>(nativeWidth_) * percent);
    int h = static_cast<int>(static_cast<float>(nativeHeight_) * percent);
    if (applyResolution) applyResolution(w, h);
}

void SetScreenResolution::OnDestroy() {
    // Clears the handle only when it points to this object, so destroying a duplicate does not
    // unpublish the real instance.
    if (instance_.Get() == this) instance_ = nullptr;
}

// Current height over native height, for example 810 / 1080 = 0.75. Gives 1 until this instance
// has gone through Awake, and the zero check keeps the division valid.
float SetScreenResolution::EffectiveScreenScaleDown() const {
    if (!screenResolutionChanged_ || nativeHeight_ == 0) return 1;
    return static_cast<float>(engine::World::Current().input().screen.height) / static_cast<float>(nativeHeight_);
}

// With resetOnNextFrame the name is queued and the next LateUpdate resets the trigger, so a
// trigger that no transition consumed does not stay set and fire later.
void EnhancedAnimatorController::SetTrigger(const std::string& name, bool resetOnNextFrame) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
    if (resetOnNextFrame) triggerToResetNames.push_back(name);
}
void EnhancedAnimatorController::SetBool(const std::string& name, bool value) {
    if (engine::Animator* a = animator.Get()) a->SetBool(name, value);
}
void EnhancedAnimatorController::SetFloat(const std::string& name, float value) {
    if (engine::Animator* a = animator.Get()) a->SetFloat(name, value);
}
void EnhancedAnimatorController::LateUpdate() {
    if (engine::Animator* a = animator.Get())
        for (const std::string& n : triggerToResetNames) a->ResetTrigger(n);
    // The queue is emptied even without an animator, so old names do not pile up or reach an
    // animator assigned later.
    triggerToResetNames.clear();
}

void ForceAnimatorUpdateOnEnable::OnEnable() {
    // A zero time step makes the animator evaluate at once without moving its time forward.
    if (engine::Animator* a = GetComponent<engine::Animator>()) a->Update(0);
}

// Takes the local values as they stand at Awake; changes made before that become part of the
// restored state, and moving the parent does not affect them.
void ResetTransformToInitialValuesOnDisable::Awake() {
    position_ = transform()->localPosition();
    rotation_ = transform()->localRotation();
    scale_ = transform()->localScale();
}
void ResetTransformToInitialValuesOnDisable::OnDisable() {
    transform()->set_localPosition(position_);
    transform()->set_localRotation(rotation_);
    transform()->set_localScale(scale_);
}

// Copies the fields to the renderer once per call, so a later change to them needs another call.
// While UniTime is paused the renderer keeps its current sorting.
void SortingLayer::UpdateSortingLayer() {
    if (UniTime::UniTime::Paused()) return;
    if (engine::Renderer* r = GetComponent<engine::Renderer>()) {
        r->sortingLayerName = sortingLayerName;
        r->sortingOrder = orderInLayer;
    }
}

// Recursive: a top-level sprite uses its world z, a child adds its local z to the parent's depth.
// A root at z 1.5 with offset 2 gives -150 + 2 = -148; a child at local z -0.05 with offset 1
// gives -148 + 5 + 1 = -142. Smaller z sorts in front. The parent chain must not loop, or the
// recursion would not end.
int SpriteDepthSorting::SortingDepth() const {
    int depth;
    if (const SpriteDepthSorting* p = parent_.Get())
        depth = p->SortingDepth() +
                (useLocalZPosition ? static_cast<int>(std::nearbyint(-transform()->localPosition().z * depthPrecision)) : 0);
    else
        depth = static_cast<int>(std::nearbyint(-transform()->position().z * depthPrecision));
    return depth + sortingDepthOffset;
}

void SpriteDepthSorting::UpdateParent() {
    parent_ = nullptr;
    // Starts at the object's parent, so a component never picks itself, and stops at the nearest
    // ancestor that has one.
    for (engine::GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (auto* s = g->GetComponent<SpriteDepthSorting>()) {
            parent_ = engine::Handle<SpriteDepthSorting>(s);
            break;
        }
}

void SpriteDepthSorting::LateUpdate() {
    if (engine::Renderer* r = GetComponent<engine::Renderer>()) r->sortingOrder = SortingDepth();
}

void StateBehaviour_DeactivateAnimator::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // animator.Update(0) below can enter this state again and call back into this method. The flag
    // makes that inner call return, so the outer one alone disables the animator.
    if (forceUpdate_) return;
    if (forceUpdateBeforeDeactivation) {
        forceUpdate_ = true;
        animator.Update(0);
        forceUpdate_ = false;
    }
    animator.set_enabled(false);
}

void RegisterSceneUtilities() {
    engine::RegisterType<DestroyOnLowEnd>();
    engine::RegisterType<SetScreenResolution>();
    engine::RegisterType<EnhancedAnimatorController>();
    engine::RegisterType<ForceAnimatorUpdateOnEnable>();
    engine::RegisterType<ResetTransformToInitialValuesOnDisable>();
    engine::RegisterType<SortingLayer>();
    engine::RegisterType<SpriteDepthSorting>();
    // A state behaviour is not a component, so it goes into its own registry under its name.
    engine::StateMachineBehaviours::Register<StateBehaviour_DeactivateAnimator>("UniScene.StateBehaviour_DeactivateAnimator");
}

}  // namespace UniScene
