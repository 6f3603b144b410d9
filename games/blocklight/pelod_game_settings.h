/*
 * Holds the tuning numbers that gameplay code reads through static accessors such as Player() and
 * CameraFocus(). Those go through Instance(), so a caller needs no pointer to the asset. Each
 * group's Visit passes its fields by name and by reference to a visitor, and
 * PelodGameSettings::Visit does the same with the groups, which lets one walk reach all the values
 * for reading or writing. After loading, OnLoaded puts a few unusable values back to their
 * defaults.
 */
#pragma once
// The puzzle's tuning values in five groups, with the built-in defaults. The
// packaged data asset "PelodGameSettings" may set other values; whatever it
// lacks or gets wrong keeps the default.
#include <string>

#include "engine/core/data_asset.h"

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace blocklight {

struct BlockSettings {
    float lineThickness = 0.8f;
    float spikeThickness = 0.8f;
    float spikeColliderThickness = 0.2f;
    float uvScale = 0.25f;
    // At least 3, the fewest corners a closed shape can have; OnLoaded raises smaller values.
    int circlePartitions = 32;
    float polySpikesGraceArea = 0.2f;
    float blockExplodeDelay = 1;
    int pointsPlayerLightsUp = 30;
    int pointsBlockLightsUp = 15;
    int pointsExplodingPlayerLightsUp = 30;
    int pointsExplodingBlockLightsUp = 15;
    int pointsExplodingExplosion = 15;
    using IsRecord = void;
    // The strings are the names the visitor sees, so a field renamed in C++ can keep its string
    // and still match existing data. A new field takes part only once it has a line here.
    template <typename V>
    void Visit(V&& v) {
        v("lineThickness", lineThickness);
        v("spikeThickness", spikeThickness);
        v("spikeColliderThickness", spikeColliderThickness);
        v("uvScale", uvScale);
        v("circlePartitions", circlePartitions);
        v("polySpikesGraceArea", polySpikesGraceArea);
        v("blockExplodeDelay", blockExplodeDelay);
        v("pointsPlayerLightsUp", pointsPlayerLightsUp);
        v("pointsBlockLightsUp", pointsBlockLightsUp);
        v("pointsExplodingPlayerLightsUp", pointsExplodingPlayerLightsUp);
        v("pointsExplodingBlockLightsUp", pointsExplodingBlockLightsUp);
        v("pointsExplodingExplosion", pointsExplodingExplosion);
    }
};

struct InGameSettings {
    std::string tutorialDoubleJumpText;
    float tutorialDoubleJumpFontSize = 5;
    // Added to the player's position when the hint appears: a player at (4, 1) gets the text at
    // (6, 3).
    engine::Vector2 tutorialDoubleJumpTextOffset{2, 2};
    engine::Vector2 tutorialDoubleJumpTextPivot{0, 0};
    // Distances here and in the other groups are plain numbers without a unit check; OnLoaded does
    // not look at this one.
    float reviveYDistance = 2;
    int levelsPrPage = 10;
    using IsRecord = void;
    template <typename V>
    void Visit(V&& v) {
        v("tutorialDoubleJumpText", tutorialDoubleJumpText);
        v("tutorialDoubleJumpFontSize", tutorialDoubleJumpFontSize);
        v("tutorialDoubleJumpTextOffset", tutorialDoubleJumpTextOffset);
        v("tutorialDoubleJumpTextPivot", tutorialDoubleJumpTextPivot);
        v("reviveYDistance", reviveYDistance);
        v("levelsPrPage", levelsPrPage);
    }
};

struct PlayerSettings {
    // Launch speed of a jump. x is multiplied by 1 or -1 for the side, and y gains the upward
    // motion of a moving block. With straight jumping only its length counts, about 19.4 for the
    // defaults.
    engine::Vector2 jumpPower{7.2f, 18};
    // The player controller multiplies this by 1.5 in normal flight, so 2.5 acts as 3.75.
    float gravityScale = 2.5f;
    bool reduceGravityWhenHoldingJump = false;
    // Used only while reduceGravityWhenHoldingJump is on, the press is held and the player rises.
    // It multiplies the plain gravityScale, without the 1.5: 2.5 * 0.5 = 1.25.
    float reduceGravityScale = 0.5f;
    float killPlayerY = 10;
    float maxReviveDistance = 10;
    // Drives both the player's blinking invulnerability and the time for which the camera focus
    // ignores its targets, so the two start with the same length.
    float reviveInvulnerabilityDuration = 5;
    float blinkSpeed = 0.2f;
    // Time scale during the invulnerability after a revive; it goes back to 1 when that ends.
    float slowDownTarget = 0.5f;
    using IsRecord = void;
    template <typename V>
    void Visit(V&& v) {
        v("jumpPower", jumpPower);
        v("gravityScale", gravityScale);
        v("reduceGravityWhenHoldingJump", reduceGravityWhenHoldingJump);
        v("reduceGravityScale", reduceGravityScale);
        v("killPlayerY", killPlayerY);
        v("maxReviveDistance", maxReviveDistance);
        v("reviveInvulnerabilityDuration", reviveInvulnerabilityDuration);
        v("blinkSpeed", blinkSpeed);
        v("slowDownTarget", slowDownTarget);
    }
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
    // Must be above zero, as must blendTime; OnLoaded restores the default otherwise.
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
    // Real seconds between the player's death and the revive offer. Time is stopped then, so
    // scaled seconds would not pass.
    float zoomOutWinDuration = 2;
    // The ease in and out from (0, 0) to (1, 1).
    static float BlendCurve(float t);
    using IsRecord = void;
    template <typename V>
    void Visit(V&& v) {
        v("playerBorder", playerBorder);
        v("playerZoomBorder", playerZoomBorder);
        v("blockBorder", blockBorder);
        v("blockZoomBorder", blockZoomBorder);
        v("blockExplodePartsBorder", blockExplodePartsBorder);
        v("blockExplodePartsFocusDuration", blockExplodePartsFocusDuration);
        v("blockExplodePartsFocusFadeDuration", blockExplodePartsFocusFadeDuration);
        v("wallBorder", wallBorder);
        v("wallZoomBorder", wallZoomBorder);
        v("blendTime", blendTime);
        v("zPosition", zPosition);
        v("minOrthoSize", minOrthoSize);
        v("dampeningX", dampeningX);
        v("dampeningY", dampeningY);
        v("dampeningOrtho", dampeningOrtho);
        v("zoomDirectionChangeSpeed", zoomDirectionChangeSpeed);
        v("sortBlocksByPriority", sortBlocksByPriority);
        v("zoomOutGameOverDuration", zoomOutGameOverDuration);
        v("zoomOutWinDuration", zoomOutWinDuration);
    }
};

struct LevelSettings {
    engine::Color safeColor{0, 1, 0, 1};
    engine::Color unsafeColor{1, 0, 0, 1};
    bool drawZonesHighlights = true;
    using IsRecord = void;
    template <typename V>
    void Visit(V&& v) {
        v("safeColor", safeColor);
        v("unsafeColor", unsafeColor);
        v("drawZonesHighlights", drawZonesHighlights);
    }
};

class PelodGameSettings : public engine::DataAsset {
public:
    BlockSettings block;
    InGameSettings ingame;
    PlayerSettings player;
    CameraFocusSettings cameraFocus;
    LevelSettings level;

    // Hands over whole groups; a visitor reaches the single values through the Visit of each
    // group.
    template <typename V>
    void Visit(V&& v) {
        v("block", block);
        v("ingame", ingame);
        v("player", player);
        v("cameraFocus", cameraFocus);
        v("level", level);
    }
    // Values the game cannot run on go back to their defaults (logged).
    void OnLoaded() override;

    // The bound asset, or the built-in defaults.
    static PelodGameSettings& Instance();
    // These return references into the shared asset, so a later ResetToDefaults or load shows
    // through them. Copy a value that has to stay fixed.
    static const BlockSettings& Block() { return Instance().block; }
    static const InGameSettings& InGame() { return Instance().ingame; }
    static const PlayerSettings& Player() { return Instance().player; }
    static const CameraFocusSettings& CameraFocus() { return Instance().cameraFocus; }
    static const LevelSettings& Level() { return Instance().level; }

    // Assigns fresh groups into the existing members, so references already taken from the
    // accessors stay valid and see the defaults.
    void ResetToDefaults();
};

}  // namespace blocklight
