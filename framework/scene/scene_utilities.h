/*
 * Templates and small inline members live here, while the component callbacks are defined in the
 * source file. The shuffle helpers work on a list and an index owned by the caller, drawing from
 * one shared generator. Quality is a static switch that DestroyOnLowEnd reads. The sorting
 * components link to each other through handles, so a child's order follows from its parent's.
 */
#pragma once
// Small scene utilities: angle and axis arithmetic, shuffled dealing, the
// low-end switch, screen-resolution scaling, sorting overrides and animator
// aids.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace UniScene {

struct Angle2DUtility {
    static float Angle(engine::Vector2 v);
    static float ExpressAngleBetween180AndMinus180(float angle);
    static float ExpressAngleBetween0AndMinus360(float angle);
    // Both angles are folded into -180..180 before subtracting: from 350 to 10 becomes 10 - (-10)
    // = 20.
    static float DistanceBetweenAngleSigned(float from, float to) {
        return ExpressAngleBetween180AndMinus180(to) - ExpressAngleBetween180AndMinus180(from);
    }
    // Turns each direction into degrees first; from (1, 0) to (0, 1) gives 90, so counterclockwise
    // is positive.
    static float DistanceBetweenAngleSigned(engine::Vector2 from, engine::Vector2 to) {
        return DistanceBetweenAngleSigned(Angle(from), Angle(to));
    }
};

struct RandomUtility {
    static std::mt19937& Generator();
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        // Fisher-Yates from the back. The test compares before decrementing, so lists of zero or
        // one element skip the loop and the unsigned index is never used after wrapping. The range
        // includes i itself, since an element must be able to stay in place for a fair shuffle.
        for (size_t i = list.size(); i-- > 1;) {
            std::uniform_int_distribution<size_t> pick(0, i);
            std::swap(list[i], list[pick(Generator())]);
        }
    }
    // An index of -1 is a handy start value: it is out of range, so the first use shuffles and
    // starts at 0.
    template <typename T>
    static void ShuffleAndRepeatIfIndexOutOfRange(std::vector<T>& list, int& index) {
        if (index < 0 || index >= static_cast<int>(list.size())) {
            Shuffle(list);
            index = 0;
        }
    }
    // Deals the list in shuffled passes; an empty list deals a default value.
    template <typename T>
    static T NextShuffled(std::vector<T>& list, int& index) {
        // Must come before any indexing, since an empty list would still leave index at 0 with
        // nothing there.
        if (list.empty()) return T{};
        ShuffleAndRepeatIfIndexOutOfRange(list, index);
        // Copied out before the second range check, because that check may reshuffle the list.
        // With three items the third deal raises index to 3, which reshuffles at once and returns
        // with index 0, so the caller is left with a usable index.
        T value = list[static_cast<size_t>(index)];
        ++index;
        ShuffleAndRepeatIfIndexOutOfRange(list, index);
        return value;
    }
};

// One flag for the whole program; the two queries are exact opposites, so there is no middle
// level.
struct Quality {
    static inline bool lowEndOverride = false;
    static bool LowEnd() { return lowEndOverride; }
    static bool HighEnd() { return !lowEndOverride; }
};

class DestroyOnLowEnd : public engine::Component {
    PA_TYPE(DestroyOnLowEnd, engine::Component)
  public:
    void Awake() override;
};

// Renders at a share of the screen's native size. The native size is
// remembered once per run, so a scene that loads again does not shrink the
// picture again.
class SetScreenResolution : public engine::Component {
    PA_TYPE(SetScreenResolution, engine::Component)
  public:
    // Applies a resolution; the program sets it to the platform's.
    static inline std::function<void(int width, int height)> applyResolution;
    // Share of the native width and height, read in Awake; a later change has no effect on the
    // applied size.
    float percent = 0.75f;
    float appleTvPercent = 1;

    static SetScreenResolution* Instance() { return instance_.Get(); }
    float Percent() const { return percent; }
    float EffectiveScreenScaleDown() const;
    // The next Awake that publishes an instance takes the current screen size as native. Call it
    // only while the screen is at its full size, otherwise the scaled size becomes the new base.
    static void ResetNativeSize() { nativeKnown_ = false; }

    void Awake() override;
    void OnDestroy() override;

  private:
    static engine::Handle<SetScreenResolution> instance_;
    static inline bool nativeKnown_ = false;
    static inline int nativeWidth_ = 0, nativeHeight_ = 0;
    // Per instance, unlike the native size: set only once this object has passed the singleton
    // check.
    bool screenResolutionChanged_ = false;
};

class EnhancedAnimatorController : public engine::Component {
    PA_TYPE(EnhancedAnimatorController, engine::Component)
  public:
    // Has to be assigned, as it is not looked up; without it the setters leave no animator
    // changed.
    engine::Handle<engine::Animator> animator;
    std::vector<std::string> triggerToResetNames;
    void SetTrigger(const std::string& name, bool resetOnNextFrame);
    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void LateUpdate() override;
};

class ForceAnimatorUpdateOnEnable : public engine::Component {
    PA_TYPE(ForceAnimatorUpdateOnEnable, engine::Component)
  public:
    void OnEnable() override;
};

class ResetTransformToInitialValuesOnDisable : public engine::Component {
    PA_TYPE(ResetTransformToInitialValuesOnDisable, engine::Component)
  public:
    void Awake() override;
    void OnDisable() override;

  private:
    engine::Vector3 position_, scale_;
    engine::Quaternion rotation_;
};

class SortingLayer : public engine::Component {
    PA_TYPE(SortingLayer, engine::Component)
  public:
    std::string sortingLayerName = "Default";
    int orderInLayer = 0;
    void UpdateSortingLayer();
    void Awake() override { UpdateSortingLayer(); }
};

class SpriteDepthSorting : public engine::Component {
    PA_TYPE(SpriteDepthSorting, engine::Component)
  public:
    // Sorting steps per unit of z, so 0.01 of depth is one step and smaller differences may round
    // to the same order.
    static constexpr int depthPrecision = 100;
    int sortingDepthOffset = 0;
    // Matters only below a parent; a top-level sprite uses world z either way.
    bool useLocalZPosition = true;
    int SortingDepth() const;
    // Holds until the next UpdateParent, which searches the hierarchy again and replaces it. Null
    // makes the sprite top-level.
    void ForceSetParent(SpriteDepthSorting* parent) { parent_ = engine::Handle<SpriteDepthSorting>(parent); }
    // To be called after the object moves to another parent, since LateUpdate does not search
    // again.
    void NotifyUpdateParent() { UpdateParent(); }
    void UpdateParent();
    void Awake() override { UpdateParent(); }
    void LateUpdate() override;

  private:
    engine::Handle<SpriteDepthSorting> parent_;
};

class StateBehaviour_DeactivateAnimator : public engine::StateMachineBehaviour {
  public:
    // When set, the animator is evaluated once with zero time before it is switched off.
    bool forceUpdateBeforeDeactivation = false;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;

  private:
    bool forceUpdate_ = false;
};

void RegisterSceneUtilities();

}  // namespace UniScene
