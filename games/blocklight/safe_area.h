#pragma once
// Fitting the interface to the device: the safe-area fitter with its squeeze
// items, the bottom edge kept clear of a banner, a follower that keeps an
// element on a target, the level label, and the dormant rate prompt.
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/geometry.h"
#include "engine/math/vector.h"

namespace engine {
class Camera;
class RectTransform;
class Text;
}  // namespace engine

namespace blocklight {

// The anchors of the safe area in a screen: (minimum, maximum), clamped to
// the screen's [0, 1] range.
struct SafeAnchors {
    engine::Vector2 min, max;
};
SafeAnchors SafeAreaAnchors(engine::Rect safeArea, float screenWidth, float screenHeight, bool forceNotch);

class SqueezeForIphoneX : public engine::Component {
    PA_TYPE(SqueezeForIphoneX, engine::Component)
public:
    engine::Vector2 scaleValue{1, 1};
    void Squeeze();
};

class IphoneXSupport : public engine::Component {
    PA_TYPE(IphoneXSupport, engine::Component)
public:
    bool autoRun = true;
    bool debugForceApply = false;
    bool debugPreventApply = false;
    std::vector<engine::Handle<engine::RectTransform>> hudParents;
    std::vector<engine::Handle<SqueezeForIphoneX>> squeezeItems;
    engine::Vector2 defaultMin{0, 0};
    engine::Vector2 defaultMax{1, 1};

    static bool IsTablet(const engine::Camera* camera);
    static bool IsPhoneX(const engine::Camera*) { return false; }
    // Each run that finds a safe area smaller than the screen squeezes again,
    // so the fitter belongs on objects enabled once.
    void ApplySafeArea();
    void OnEnable() override;
};

struct AdController {
    static inline bool isBannerVisible = false;
    // The lower anchor of the rect above a banner (the whole height when none shows).
    static void SetBannerAdArea(engine::RectTransform* rect);
    static float BannerAnchor(int screenHeight, bool bannerVisible);
};

class FollowUIElement : public engine::Component {
    PA_TYPE(FollowUIElement, engine::Component)
public:
    engine::Handle<engine::Camera> cam;
    engine::Handle<engine::GameObject> target;
    engine::Vector3 targetPosWS;
    float zOffset = 0;
    void LateUpdate() override;
};

class LevelNoTxt : public engine::Component {
    PA_TYPE(LevelNoTxt, engine::Component)
public:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Handle<engine::Text> text_;
};

struct RateUsData : engine::DataAsset {
    std::vector<int> satisfactionLevels{5, 25, 55, 85, 105, 135, 165, 195, 225, 255};
    template <typename V>
    void Visit(V&& v) {
        v("satisfactionLevels", satisfactionLevels);
    }
    bool IsSatisfactionPoint(int level) const;
    bool IsFirstStasifactionPoint(int level) const;
};

// Present but never asked to open its popup in this game.
class RateUsService : public engine::Component {
    PA_TYPE(RateUsService, engine::Component)
public:
    static inline bool DidSeePopup = false;
    static inline bool ShouldShowRateusPopup = false;
    static inline engine::Handle<RateUsService> Instance;
    RateUsData rateUsData;

    static void RequestRateUs();
    static bool WillShowRateUsPopup(int) { return true; }
    bool ReachedSatisfactionPoint(int level) const;
    void Awake() override;
};

struct GameStats {
    static const std::vector<std::string>& GetTypes();
};

}  // namespace blocklight
