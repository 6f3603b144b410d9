/*
 * Fits the interface to the screen and holds small helpers for banner room, labels and the rating
 * popup. The fitting is one pass: ApplySafeArea has the screen's safe rectangle turned into anchor
 * fractions, writes them to the HUD parents and, when they differ from the stored defaults,
 * squeezes the listed items. The rating part is separate and takes the player's progress from
 * PlayerData.
 */
#include "games/blocklight/safe_area.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/blocklight/canvas_controller.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/player_data.h"

namespace blocklight {

PA_DEFINE_TYPE(SqueezeForIphoneX, "SqueezeForIphoneX", "blocklight.SqueezeForIphoneX") {
    b.Field("scaleValue", &SqueezeForIphoneX::scaleValue);
    b.Method("Squeeze", &SqueezeForIphoneX::Squeeze);
}
PA_DEFINE_TYPE(IphoneXSupport, "IphoneXSupport", "blocklight.IphoneXSupport") {
    b.Field("autoRun", &IphoneXSupport::autoRun);
    b.Field("debugForceApply", &IphoneXSupport::debugForceApply);
    b.Field("debugPreventApply", &IphoneXSupport::debugPreventApply);
    b.Field("hudParents", &IphoneXSupport::hudParents);
    b.Field("squeezeItems", &IphoneXSupport::squeezeItems);
    b.Field("defaultMin", &IphoneXSupport::defaultMin);
    b.Field("defaultMax", &IphoneXSupport::defaultMax);
    b.Method("ApplySafeArea", &IphoneXSupport::ApplySafeArea);
}
PA_DEFINE_TYPE(FollowUIElement, "FollowUIElement", "blocklight.FollowUIElement") {
    b.Field("cam", &FollowUIElement::cam);
    b.Field("target", &FollowUIElement::target);
    b.Field("zOffset", &FollowUIElement::zOffset);
}
PA_DEFINE_TYPE(LevelNoTxt, "LevelNoTxt", "blocklight.LevelNoTxt") {}
PA_DEFINE_TYPE(RateUsService, "RateUsService", "blocklight.RateUsService") {}

SafeAnchors SafeAreaAnchors(engine::Rect safe, float w, float h, bool forceNotch) {
    SafeAnchors a;
    // A screen without size would mean dividing by zero, so the whole parent is used, even with
    // forceNotch.
    if (w <= 0 || h <= 0) return {{0, 0}, {1, 1}};
    // A safe rectangle at y = 100, 1800 high, on a screen 2000 high gives 0.05 and 0.95. The
    // clamps below keep a rectangle that reaches past the screen within 0 to 1.
    a.min = {safe.x / w, safe.y / h};
    a.max = {(safe.x + safe.width) / w, (safe.y + safe.height) / h};
    a.min.x = std::max(a.min.x, 0.0f);
    a.min.y = std::max(a.min.y, 0.0f);
    a.max.x = std::min(a.max.x, 1.0f);
    a.max.y = std::min(a.max.y, 1.0f);
    // Only the vertical anchors are replaced, by about 0.042 and 0.946; the horizontal ones still
    // come from the real safe area.
    if (forceNotch) {
        a.min.y = 34.0f / 812.0f;
        a.max.y = 768.0f / 812.0f;
    }
    return a;
}

void SqueezeForIphoneX::Squeeze() {
    // The current scale is multiplied, not set from a base value, so calls add up: with a factor
    // of 0.9, a second call leaves 0.81. Depth is untouched.
    engine::Vector3 s = transform()->localScale();
    transform()->set_localScale({s.x * scaleValue.x, s.y * scaleValue.y, s.z});
}

// The limit itself counts as a tablet: 768 by 1024 gives exactly 0.75, while 9:16 gives about
// 0.56. No camera means no tablet.
bool IphoneXSupport::IsTablet(const engine::Camera* camera) { return camera && camera->aspect() >= 0.75f; }

void IphoneXSupport::OnEnable() {
    if (autoRun) ApplySafeArea();
}

void IphoneXSupport::ApplySafeArea() {
    // When both debug switches are on, forcing wins.
    if (debugPreventApply && !debugForceApply) return;
    SafeAnchors a = SafeAreaAnchors(engine::Screen::safeArea(), static_cast<float>(engine::Screen::width()),
                                    static_cast<float>(engine::Screen::height()), debugForceApply);
    for (auto& parent : hudParents)
        if (parent) {
            parent->set_anchorMin(a.min);
            parent->set_anchorMax(a.max);
        }
    if (a.max != defaultMax || a.min != defaultMin)
        for (auto& item : squeezeItems)
            if (item) item->Squeeze();
    char line[160];
    std::snprintf(line, sizeof line, "Set safe area anchorMin: x=%.2f y=%.2f anchorMax: x=%.2f y=%.2f", a.min.x, a.min.y,
                  a.max.x, a.max.y);
    engine::Log::Info(line);
}

float AdController::BannerAnchor(int screenHeight, bool bannerVisible) {
    if (screenHeight <= 0) return 0;
    // Whole-number division: a height of 1000 gives 90 and so an anchor of 0.09, not 0.0909.
    int bottom = bannerVisible ? screenHeight / 11 : 0;
    return static_cast<float>(bottom) / static_cast<float>(screenHeight);
}

void AdController::SetBannerAdArea(engine::RectTransform* rect) {
    if (!rect) return;
    engine::Vector2 min = rect->anchorMin();
    // Just the lower edge moves; the horizontal anchor is written back as it was read.
    rect->set_anchorMin({min.x, BannerAnchor(engine::Screen::height(), isBannerVisible)});
}

void FollowUIElement::LateUpdate() {
    if (!cam) cam = engine::Camera::main();
    if (!target) return;
    targetPosWS = target->transform()->position();
    // The target's own depth is ignored in favour of zOffset.
    transform()->set_position({targetPosWS.x, targetPosWS.y, zOffset});
}

void LevelNoTxt::Awake() { text_ = gameObject()->GetComponent<engine::Text>(); }

// The label is renewed on enabling, not when the level changes while it is shown. With no current
// level or no Text component the old wording stays.
void LevelNoTxt::OnEnable() {
    GameLevel* level = GameLevel::Current();
    if (text_ && level) text_->set_text("Lvl: " + std::to_string(level->levelIdx));
}

bool RateUsData::IsSatisfactionPoint(int level) const {
    return std::find(satisfactionLevels.begin(), satisfactionLevels.end(), level) != satisfactionLevels.end();
}

bool RateUsData::IsFirstStasifactionPoint(int level) const {
    return !satisfactionLevels.empty() && satisfactionLevels.front() == level;
}

void RateUsService::Awake() { Instance = this; }

void RateUsService::RequestRateUs() {
    if (!ShouldShowRateusPopup || DidSeePopup) return;
    // This exit comes before DidSeePopup is set, so on iOS a request does not count as seen.
    if (engine::Application::Platform() == engine::RuntimePlatform::IOS) return;
    DidSeePopup = true;
    CanvasController::Open(CanvasController::Popups::RateUs);
}

bool RateUsService::ReachedSatisfactionPoint(int level) const {
    // The unlocked index is one less than the level number compared here: with index 4 only level
    // 5 can qualify, and only if it is listed. Levels replayed further back therefore do not
    // count.
    return PlayerData::Instance().unlockedLevelIdx() + 1 == level && rateUsData.IsSatisfactionPoint(level);
}

const std::vector<std::string>& GameStats::GetTypes() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string> types = {"play_level", "complete_level", "complete_levels_max_stars",
                                                   "light_exploding_blocks", "light_yellow_blocks", "light_red_blocks",
                                                   "die_on_spikes", "light_blocks"};
    return types;
}

}  // namespace blocklight
