#pragma once
// One level as stored in its JSON text: the blocks, walls, stars and revive
// zones and their defaults. Reading is lenient: a damaged record is logged and
// either refused whole (bad JSON, no block or wall list) or mended piece by
// piece (an unknown shape skips its block, extra stars are dropped).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace blocklight {

enum class ShapeType { Box = 0, Circle = 1, Polygon = 2 };
enum class TutorialImages { None = 0, CenterTap = 1, LeftTap = 2, RightTap = 3 };
enum class TutorialEffect { None = 0, DoubleJump = 1 };

// The stretch of one box side (or of a circle's arc) that carries spikes, as
// fractions from 0 to 1 along it.
struct SpikeSetup {
    bool useSpikes = false;
    float maxRange = 1;
    float minRange = 0;
    // Both clamped into 0..1, and max raised to min when smaller.
    SpikeSetup Clamped() const;
};

struct BlockData {
    std::string name;
    engine::Vector2 position;
    engine::Quaternion rotation = engine::Quaternion::identity;
    int colorIdx = 0;
    bool mustBeListToWin = true;
    bool isKinematic = false;
    ShapeType shape = ShapeType::Box;
    float circleRadius = 0;
    engine::Vector2 boxSize;
    std::vector<engine::Vector2> polygonPoints;
    bool useEffector = false;
    float effectorRadius = 0;
    float effectorPower = 0;
    bool useMove = false;
    engine::Vector2 direction;
    bool localDirection = false;
    bool useRotation = false;
    float rotateSpeed = 0;
    bool usePivotRotation = false;
    float pivotRotateSpeed = 0;
    engine::Vector3 pivotPos;
    SpikeSetup topSpikes, botSpikes, leftSpikes, rightSpikes;
    bool useExplode = false;
    std::vector<engine::Vector2> explodePoints;
    bool showTutorialtext = false;
    std::string tutorialText;
    float tutorialFontSize = 0;
    engine::Vector2 tutorialTextOffset;
    engine::Vector2 tutorialTextPivot;
    TutorialImages tutorialImage = TutorialImages::None;
    TutorialEffect tutorialEffect = TutorialEffect::None;
    bool doNotRevive = false;
};

struct WallData {
    std::string name;
    engine::Vector2 position;
    engine::Quaternion rotation = engine::Quaternion::identity;
    engine::Vector2 size;
    bool disableOnJump = false;
};

enum class ReviveZoneMode { SafeZone = 0, NoRevive = 1 };

struct ReviveZoneData {
    std::optional<std::string> name;  // none gives "ReviveZone"; "" is kept
    std::vector<engine::Vector2> positions;
    ReviveZoneMode mode = ReviveZoneMode::SafeZone;
    engine::Vector2 safeSpotPosition;
};

struct GameLevelData {
    static constexpr int kMaxStars = 3;

    std::string uid;
    int version = 0;
    engine::Vector2 player;
    int jumps1Star = 5;
    int jumps2Star = 3;
    std::vector<BlockData> blockData;
    std::vector<WallData> wallData;
    std::vector<engine::Vector2> starData;  // at most kMaxStars after reading
    std::vector<ReviveZoneData> noReviveZonesData;
};

// Reads a level text. None (with an error logged) when it cannot be built at
// all; `source` names the text in the log lines.
std::optional<GameLevelData> ReadLevel(std::string_view text, const std::string& source = "level");

// The record as JSON text, in the member names it is read with.
std::string WriteLevel(const GameLevelData& level);

}  // namespace blocklight
