#include "games/blocklight/pelod_game_settings.h"

#include <cmath>

#include "engine/data/json.h"
#include "engine/log/log.h"

namespace blocklight {

using engine::json::Value;

float CameraFocusSettings::BlendCurve(float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3 - 2 * t);
}

PelodGameSettings& PelodGameSettings::Instance() {
    static PelodGameSettings settings;
    return settings;
}

namespace {

void Read(const Value& g, const char* key, float& out) {
    auto it = g.find(key);
    if (it != g.end() && it->is_number() && std::isfinite(it->get<double>())) out = it->get<float>();
}
void Read(const Value& g, const char* key, int& out) {
    auto it = g.find(key);
    if (it != g.end() && it->is_number_integer()) out = it->get<int>();
}
void Read(const Value& g, const char* key, bool& out) {
    auto it = g.find(key);
    if (it != g.end() && it->is_boolean()) out = it->get<bool>();
}
void Read(const Value& g, const char* key, std::string& out) {
    auto it = g.find(key);
    if (it != g.end() && it->is_string()) out = it->get<std::string>();
}
void Read(const Value& g, const char* key, engine::Vector2& out) {
    auto it = g.find(key);
    if (it == g.end() || !it->is_object()) return;
    Read(*it, "x", out.x);
    Read(*it, "y", out.y);
}
const Value& Group(const Value& o, const char* key) {
    static const Value empty = Value::object();
    auto it = o.find(key);
    return it != o.end() && it->is_object() ? *it : empty;
}

}  // namespace

bool PelodGameSettings::LoadJson(std::string_view text) {
    auto doc = engine::json::Parse(text);
    if (!doc || !doc->is_object()) {
        engine::Log::Error("PelodGameSettings: the settings text is no JSON object; defaults kept");
        return false;
    }
    const Value& b = Group(*doc, "block");
    Read(b, "lineThickness", block.lineThickness);
    Read(b, "spikeThickness", block.spikeThickness);
    Read(b, "spikeColliderThickness", block.spikeColliderThickness);
    Read(b, "uvScale", block.uvScale);
    Read(b, "circlePartitions", block.circlePartitions);
    if (block.circlePartitions < 3) block.circlePartitions = 3;
    Read(b, "polySpikesGraceArea", block.polySpikesGraceArea);
    Read(b, "blockExplodeDelay", block.blockExplodeDelay);
    Read(b, "pointsPlayerLightsUp", block.pointsPlayerLightsUp);
    Read(b, "pointsBlockLightsUp", block.pointsBlockLightsUp);
    const Value& i = Group(*doc, "ingame");
    Read(i, "tutorialDoubleJumpText", ingame.tutorialDoubleJumpText);
    Read(i, "tutorialDoubleJumpFontSize", ingame.tutorialDoubleJumpFontSize);
    Read(i, "tutorialDoubleJumpTextOffset", ingame.tutorialDoubleJumpTextOffset);
    Read(i, "tutorialDoubleJumpTextPivot", ingame.tutorialDoubleJumpTextPivot);
    const Value& p = Group(*doc, "player");
    Read(p, "jumpPower", player.jumpPower);
    Read(p, "gravityScale", player.gravityScale);
    Read(p, "reduceGravityWhenHoldingJump", player.reduceGravityWhenHoldingJump);
    Read(p, "reduceGravityScale", player.reduceGravityScale);
    Read(p, "killPlayerY", player.killPlayerY);
    Read(p, "maxReviveDistance", player.maxReviveDistance);
    Read(p, "reviveInvulnerabilityDuration", player.reviveInvulnerabilityDuration);
    Read(p, "slowDownTarget", player.slowDownTarget);
    const Value& c = Group(*doc, "cameraFocus");
    Read(c, "playerBorder", cameraFocus.playerBorder);
    Read(c, "playerZoomBorder", cameraFocus.playerZoomBorder);
    Read(c, "blockBorder", cameraFocus.blockBorder);
    Read(c, "blockZoomBorder", cameraFocus.blockZoomBorder);
    Read(c, "blockExplodePartsBorder", cameraFocus.blockExplodePartsBorder);
    Read(c, "blockExplodePartsFocusDuration", cameraFocus.blockExplodePartsFocusDuration);
    Read(c, "blockExplodePartsFocusFadeDuration", cameraFocus.blockExplodePartsFocusFadeDuration);
    Read(c, "wallZoomBorder", cameraFocus.wallZoomBorder);
    Read(c, "blendTime", cameraFocus.blendTime);
    Read(c, "zPosition", cameraFocus.zPosition);
    Read(c, "minOrthoSize", cameraFocus.minOrthoSize);
    Read(c, "dampeningX", cameraFocus.dampeningX);
    Read(c, "dampeningY", cameraFocus.dampeningY);
    Read(c, "dampeningOrtho", cameraFocus.dampeningOrtho);
    Read(c, "zoomDirectionChangeSpeed", cameraFocus.zoomDirectionChangeSpeed);
    Read(c, "sortBlocksByPriority", cameraFocus.sortBlocksByPriority);
    Read(c, "zoomOutGameOverDuration", cameraFocus.zoomOutGameOverDuration);
    Read(c, "zoomOutWinDuration", cameraFocus.zoomOutWinDuration);
    return true;
}

}  // namespace blocklight
