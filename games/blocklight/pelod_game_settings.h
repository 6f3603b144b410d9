#pragma once
// The puzzle's tuning values in five groups, with the built-in defaults. The
// content's "PelodGameSettings" resource may set other values; whatever it
// lacks or gets wrong keeps the default.
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace blocklight {

struct BlockSettings {
    float lineThickness = 0.8f;
    float spikeThickness = 0.8f;
    float spikeColliderThickness = 0.2f;
    float uvScale = 0.25f;
    int circlePartitions = 32;
    float polySpikesGraceArea = 0.2f;
    float blockExplodeDelay = 1;
    int pointsPlayerLightsUp = 30;
    int pointsBlockLightsUp = 15;
    int pointsExplodingPlayerLightsUp = 30;
    int pointsExplodingBlockLightsUp = 15;
    int pointsExplodingExplosion = 15;
};

struct InGameSettings {
    std::string tutorialDoubleJumpText;
    float tutorialDoubleJumpFontSize = 5;
    engine::Vector2 tutorialDoubleJumpTextOffset{2, 2};
    engine::Vector2 tutorialDoubleJumpTextPivot{0, 0};
    float reviveYDistance = 2;
    int levelsPrPage = 10;
};

struct PlayerSettings {
    engine::Vector2 jumpPower{7.2f, 18};
    float gravityScale = 2.5f;
    bool reduceGravityWhenHoldingJump = false;
    float reduceGravityScale = 0.5f;
    float killPlayerY = 10;
    float maxReviveDistance = 10;
    float reviveInvulnerabilityDuration = 5;
    float blinkSpeed = 0.2f;
    float slowDownTarget = 0.5f;
};

// Note the names: zoomOutGameOverDuration drives the win's wait and
// zoomOutWinDuration the death's.
struct CameraFocusSettings {
    float playerBorder = 5;
    float playerZoomBorder = 1;
    float blockBorder = 0;
    float blockZoomBorder = 0;
    float blockExplodePartsBorder = 1;
    float blockExplodePartsFocusDuration = 3;
    float blockExplodePartsFocusFadeDuration = 0.5f;
    float wallBorder = 0;
    float wallZoomBorder = 0;
    float blendTime = 1.8f;
    float zPosition = -10;
    float minOrthoSize = 10;
    float dampeningX = 0.8f;
    float dampeningY = 0.9f;
    float dampeningOrtho = 0.95f;
    float zoomDirectionChangeSpeed = 20;
    bool sortBlocksByPriority = false;
    float zoomOutGameOverDuration = 1;
    float zoomOutWinDuration = 2;
    // The ease in and out from (0, 0) to (1, 1).
    static float BlendCurve(float t);
};

struct LevelSettings {
    engine::Color safeColor{0, 1, 0, 1};
    engine::Color unsafeColor{1, 0, 0, 1};
    bool drawZonesHighlights = true;
};

class PelodGameSettings {
public:
    BlockSettings block;
    InGameSettings ingame;
    PlayerSettings player;
    CameraFocusSettings cameraFocus;
    LevelSettings level;

    // The run's settings: the defaults until Load replaces some of them.
    static PelodGameSettings& Instance();
    static const BlockSettings& Block() { return Instance().block; }
    static const InGameSettings& InGame() { return Instance().ingame; }
    static const PlayerSettings& Player() { return Instance().player; }
    static const CameraFocusSettings& CameraFocus() { return Instance().cameraFocus; }
    static const LevelSettings& Level() { return Instance().level; }

    // Reads the groups from JSON text ({"block": {...}, "player": {...}});
    // false (logged) when the text is no JSON object.
    bool LoadJson(std::string_view text);
    void ResetToDefaults() { *this = PelodGameSettings(); }
};

}  // namespace blocklight
