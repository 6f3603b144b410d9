/*
 * Converts level records between JSON text and GameLevelData. ReadLevel gives up only when the
 * text is no object or lacks its block or wall array; below that, a bad field takes a default and
 * a bad entry is left out. The small readers at the top carry that rule, ReadBlock applies it to a
 * block, and WriteLevel builds the same structure in reverse. Both directions spell out the key
 * names, so a key has to be renamed in both.
 */
#include "games/blocklight/level_record.h"

#include <algorithm>
#include <cmath>

#include "engine/data/json.h"
#include "engine/log/log.h"

namespace blocklight {

using engine::json::Value;

namespace {

// Gives the fallback for a missing key, a value that is no number, or one that is not finite. The
// test comes after narrowing to float, so 1e39, finite as a double, also ends as the fallback.
float Num(const Value& o, const char* key, float fallback) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return fallback;
    float v = it->get<float>();
    return std::isfinite(v) ? v : fallback;
}
// Reads a double so that the range can be checked before the cast, which is undefined for values
// an int cannot hold. Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2, while
// 3000000000 gives the fallback.
int Int(const Value& o, const char* key, int fallback) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    if (!std::isfinite(v) || v > 2147483647.0 || v < -2147483648.0) return fallback;
    return static_cast<int>(v);
}
// Numbers count as flags too, with 0 as false. A string such as "true" is neither and gives the
// fallback.
bool Bool(const Value& o, const char* key, bool fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    return fallback;
}
std::string Str(const Value& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// The coordinates fall back separately, so {"x": 2} reads as (2, 0).
engine::Vector2 Vec2(const Value& v) {
    if (!v.is_object()) return {};
    return {Num(v, "x", 0), Num(v, "y", 0)};
}
engine::Vector2 Vec2(const Value& o, const char* key) {
    auto it = o.find(key);
    return it == o.end() ? engine::Vector2() : Vec2(*it);
}
engine::Vector3 Vec3(const Value& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_object()) return {};
    return {Num(*it, "x", 0), Num(*it, "y", 0), Num(*it, "z", 0)};
}
// Returns a unit quaternion whatever the scale in the record: z = 1, w = 1 has length 1.414 and
// becomes z = w = 0.707, a quarter turn about z. A length near zero cannot be divided by and gives
// the identity.
engine::Quaternion Rot(const Value& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_object()) return engine::Quaternion::identity;
    engine::Quaternion q{Num(*it, "x", 0), Num(*it, "y", 0), Num(*it, "z", 0), Num(*it, "w", 1)};
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n < 1e-6f) return engine::Quaternion::identity;
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}
// An entry that is no object becomes (0, 0) and is not dropped, so the result is as long as the
// array and the indices agree.
std::vector<engine::Vector2> Points(const Value& o, const char* key) {
    std::vector<engine::Vector2> out;
    auto it = o.find(key);
    if (it == o.end() || !it->is_array()) return out;
    for (const Value& p : *it) out.push_back(Vec2(p));
    return out;
}
// The ranges are stored as read; bringing them into 0 to 1 is left to SpikeSetup::Clamped.
SpikeSetup Spikes(const Value& o, const char* key) {
    SpikeSetup s;
    auto it = o.find(key);
    if (it == o.end() || !it->is_object()) return s;
    s.useSpikes = Bool(*it, "useSpikes", false);
    s.maxRange = Num(*it, "maxRange", 1);
    s.minRange = Num(*it, "minRange", 0);
    return s;
}

// Returns nothing for an entry that is no object, has an unknown shape, or is a polygon with too
// few points. The index in the warnings is the position in the file's array: once block 1 is
// skipped, block 2 of the file becomes blockData[1].
std::optional<BlockData> ReadBlock(const Value& b, const std::string& source, size_t index) {
    if (!b.is_object()) {
        engine::Log::Warning(engine::Concat(source, ": block ", index, " is not a record; skipped"));
        return std::nullopt;
    }
    BlockData d;
    d.name = Str(b, "name");
    d.position = Vec2(b, "position");
    d.rotation = Rot(b, "rotation");
    d.colorIdx = Int(b, "colorIdx", 0);
    d.mustBeListToWin = Bool(b, "mustBeListToWin", true);
    d.isKinematic = Bool(b, "isKinematic", false);
    int shape = Int(b, "shape", 0);
    // Checked before the cast, so that later code sees only the shapes numbered 0 to 2.
    if (shape < 0 || shape > 2) {
        engine::Log::Warning(engine::Concat(source, ": block ", index, " has unknown shape ", shape, "; skipped"));
        return std::nullopt;
    }
    d.shape = static_cast<ShapeType>(shape);
    d.circleRadius = std::max(0.0f, Num(b, "circleRadius", 0));
    d.boxSize = Vec2(b, "boxSize");
    // A size of (-2, 3) becomes (2, 3). With a negative side the half size used for the crack
    // points below would be negative, and all of them would count as outside.
    d.boxSize = {std::fabs(d.boxSize.x), std::fabs(d.boxSize.y)};
    d.polygonPoints = Points(b, "polygonPoints");
    if (d.shape == ShapeType::Polygon && d.polygonPoints.size() < 3) {
        engine::Log::Warning(engine::Concat(source, ": polygon block ", index, " has fewer than 3 points; skipped"));
        return std::nullopt;
    }
    d.useEffector = Bool(b, "useEffector", false);
    d.effectorRadius = Num(b, "effectorRadius", 0);
    d.effectorPower = Num(b, "effectorPower", 0);
    d.useMove = Bool(b, "useMove", false);
    d.direction = Vec2(b, "direction");
    d.localDirection = Bool(b, "localDirection", false);
    d.useRotation = Bool(b, "useRotation", false);
    d.rotateSpeed = Num(b, "rotateSpeed", 0);
    d.usePivotRotation = Bool(b, "usePivotRotation", false);
    d.pivotRotateSpeed = Num(b, "pivotRotateSpeed", 0);
    // Read only when in use; otherwise the pivot keeps its default even if the record holds one.
    if (d.usePivotRotation) d.pivotPos = Vec3(b, "pivotPos");
    d.topSpikes = Spikes(b, "topSpikes");
    d.botSpikes = Spikes(b, "botSpikes");
    d.leftSpikes = Spikes(b, "leftSpikes");
    d.rightSpikes = Spikes(b, "rightSpikes");
    d.useExplode = Bool(b, "useExplode", false);
    d.explodePoints = Points(b, "explodePoints");
    // Only the flag is cleared. The block is kept, along with the crack points already read.
    if (d.useExplode && d.shape != ShapeType::Box) {
        engine::Log::Warning(engine::Concat(source, ": block ", index, " explodes but is no box; it stays whole"));
        d.useExplode = false;
    }
    if (d.useExplode) {
        // Crack points must lie strictly inside the box; others are dropped.
        float hx = d.boxSize.x / 2, hy = d.boxSize.y / 2;
        // Points are measured from the box centre. For a 4 by 2 box the limits are 2 and 1: (1.5,
        // 0.5) stays, while (2, 0) lies on the edge and goes.
        auto outside = [&](engine::Vector2 p) { return std::fabs(p.x) >= hx || std::fabs(p.y) >= hy; };
        size_t before = d.explodePoints.size();
        d.explodePoints.erase(std::remove_if(d.explodePoints.begin(), d.explodePoints.end(), outside),
                              d.explodePoints.end());
        if (d.explodePoints.size() != before)
            engine::Log::Warning(engine::Concat(source, ": block ", index, " crack points outside the box dropped"));
    }
    d.showTutorialtext = Bool(b, "showTutorialtext", false);
    d.tutorialText = Str(b, "tutorialText");
    d.tutorialFontSize = Num(b, "tutorialFontSize", 0);
    d.tutorialTextOffset = Vec2(b, "tutorialTextOffset");
    d.tutorialTextPivot = Vec2(b, "tutorialTextPivot");
    int image = Int(b, "tutorialImage", 0);
    // Unlike an unknown shape, an unknown image number does not cost the block; it falls to None
    // without a warning.
    d.tutorialImage = image >= 0 && image <= 3 ? static_cast<TutorialImages>(image) : TutorialImages::None;
    d.tutorialEffect = Int(b, "tutorialEffect", 0) == 1 ? TutorialEffect::DoubleJump : TutorialEffect::None;
    d.doNotRevive = Bool(b, "doNotRevive", false);
    return d;
}

}  // namespace

// Works on a copy and leaves the stored setup alone. When the ends are crossed the minimum wins:
// min 0.8 and max 0.3 give 0.8 for both, so the result keeps min <= max.
SpikeSetup SpikeSetup::Clamped() const {
    SpikeSetup s = *this;
    s.minRange = std::clamp(minRange, 0.0f, 1.0f);
    s.maxRange = std::clamp(maxRange, 0.0f, 1.0f);
    if (s.maxRange < s.minRange) s.maxRange = s.minRange;
    return s;
}

// The source is used only to label log messages. An empty result means the whole text was refused;
// a level that lost single blocks on the way is still returned.
std::optional<GameLevelData> ReadLevel(std::string_view text, const std::string& source) {
    std::string error;
    auto doc = engine::json::Parse(text, &error);
    if (!doc || !doc->is_object()) {
        engine::Log::Error(engine::Concat(source, ": not a level record: ", doc ? "not an object" : error));
        return std::nullopt;
    }
    const Value& o = *doc;
    auto blocks = o.find("blockData");
    auto walls = o.find("wallData");
    if (blocks == o.end() || !blocks->is_array() || walls == o.end() || !walls->is_array()) {
        engine::Log::Error(engine::Concat(source, ": level record lacks its block or wall list"));
        return std::nullopt;
    }
    GameLevelData level;
    level.uid = Str(o, "uid");
    level.version = Int(o, "version", 0);
    level.player = Vec2(o, "player");
    level.jumps1Star = Int(o, "jumps1Star", 5);
    level.jumps2Star = Int(o, "jumps2Star", 3);
    for (size_t i = 0; i < blocks->size(); ++i)
        if (auto b = ReadBlock((*blocks)[i], source, i)) level.blockData.push_back(std::move(*b));
    for (const Value& w : *walls) {
        // Walls that are no objects are passed over without a warning, and the size keeps its
        // sign, unlike a block's box size.
        if (!w.is_object()) continue;
        WallData d;
        d.name = Str(w, "name");
        d.position = Vec2(w, "position");
        d.rotation = Rot(w, "rotation");
        d.size = Vec2(w, "size");
        d.disableOnJump = Bool(w, "disableOnJump", false);
        level.wallData.push_back(std::move(d));
    }
    level.starData = Points(o, "starData");
    // The first positions in file order are kept. The message says "third" in words, so it has to
    // change together with kMaxStars.
    if (level.starData.size() > GameLevelData::kMaxStars) {
        engine::Log::Warning(engine::Concat(source, ": ", level.starData.size(),
                                            " star positions; those beyond the third are ignored"));
        level.starData.resize(GameLevelData::kMaxStars);
    }
    auto zones = o.find("noReviveZonesData");
    // This list is optional: a record without it loads with no zones, whereas a missing block or
    // wall list refuses the level.
    if (zones != o.end() && zones->is_array())
        for (const Value& z : *zones) {
            if (!z.is_object()) continue;
            ReviveZoneData d;
            // Looked up directly because Str returns an empty string for a missing key. Here a
            // missing name stays unset and an empty one is kept, and WriteLevel preserves the
            // difference.
            auto name = z.find("name");
            if (name != z.end() && name->is_string()) d.name = name->get<std::string>();
            d.positions = Points(z, "positions");
            // Any number other than 1 reads as SafeZone.
            d.mode = Int(z, "mode", 0) == 1 ? ReviveZoneMode::NoRevive : ReviveZoneMode::SafeZone;
            d.safeSpotPosition = Vec2(z, "safeSpotPosition");
            level.noReviveZonesData.push_back(std::move(d));
        }
    return level;
}

namespace {
Value V2(engine::Vector2 v) { return Value{{"x", v.x}, {"y", v.y}}; }
Value Q(engine::Quaternion q) { return Value{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }
Value Pts(const std::vector<engine::Vector2>& ps) {
    // Started as an array so that an empty list is still written as one.
    Value a = Value::array();
    for (auto p : ps) a.push_back(V2(p));
    return a;
}
Value Sp(const SpikeSetup& s) {
    return Value{{"useSpikes", s.useSpikes}, {"maxRange", s.maxRange}, {"minRange", s.minRange}};
}
}  // namespace

// Writes the level as held, without checks. What reading changed is therefore written in its
// changed form: skipped blocks are gone, rotations are normalised and surplus stars are cut.
std::string WriteLevel(const GameLevelData& level) {
    Value o = Value::object();
    o["uid"] = level.uid;
    o["version"] = level.version;
    o["player"] = V2(level.player);
    o["jumps1Star"] = level.jumps1Star;
    o["jumps2Star"] = level.jumps2Star;
    // Must be an array even for a level without blocks, because ReadLevel refuses a record whose
    // blockData is anything else.
    Value blocks = Value::array();
    for (const BlockData& b : level.blockData) {
        Value v = Value::object();
        v["name"] = b.name;
        v["position"] = V2(b.position);
        v["rotation"] = Q(b.rotation);
        v["colorIdx"] = b.colorIdx;
        v["mustBeListToWin"] = b.mustBeListToWin;
        v["isKinematic"] = b.isKinematic;
        // Enums are stored as their numbers and cast back on reading, so renumbering the
        // enumerators would change the meaning of existing records.
        v["shape"] = static_cast<int>(b.shape);
        v["circleRadius"] = b.circleRadius;
        v["boxSize"] = V2(b.boxSize);
        v["polygonPoints"] = Pts(b.polygonPoints);
        v["useEffector"] = b.useEffector;
        v["effectorRadius"] = b.effectorRadius;
        v["effectorPower"] = b.effectorPower;
        v["useMove"] = b.useMove;
        v["direction"] = V2(b.direction);
        v["localDirection"] = b.localDirection;
        v["useRotation"] = b.useRotation;
        v["rotateSpeed"] = b.rotateSpeed;
        v["usePivotRotation"] = b.usePivotRotation;
        v["pivotRotateSpeed"] = b.pivotRotateSpeed;
        // Written whether or not the pivot is in use; ReadBlock ignores it when usePivotRotation
        // is false.
        v["pivotPos"] = Value{{"x", b.pivotPos.x}, {"y", b.pivotPos.y}, {"z", b.pivotPos.z}};
        v["topSpikes"] = Sp(b.topSpikes);
        v["botSpikes"] = Sp(b.botSpikes);
        v["leftSpikes"] = Sp(b.leftSpikes);
        v["rightSpikes"] = Sp(b.rightSpikes);
        v["useExplode"] = b.useExplode;
        v["explodePoints"] = Pts(b.explodePoints);
        v["showTutorialtext"] = b.showTutorialtext;
        v["tutorialText"] = b.tutorialText;
        v["tutorialFontSize"] = b.tutorialFontSize;
        v["tutorialTextOffset"] = V2(b.tutorialTextOffset);
        v["tutorialTextPivot"] = V2(b.tutorialTextPivot);
        v["tutorialImage"] = static_cast<int>(b.tutorialImage);
        v["tutorialEffect"] = static_cast<int>(b.tutorialEffect);
        v["doNotRevive"] = b.doNotRevive;
        blocks.push_back(std::move(v));
    }
    o["blockData"] = std::move(blocks);
    Value walls = Value::array();
    for (const WallData& w : level.wallData)
        walls.push_back(Value{{"name", w.name},
                              {"position", V2(w.position)},
                              {"rotation", Q(w.rotation)},
                              {"size", V2(w.size)},
                              {"disableOnJump", w.disableOnJump}});
    o["wallData"] = std::move(walls);
    o["starData"] = Pts(level.starData);
    Value zones = Value::array();
    for (const ReviveZoneData& z : level.noReviveZonesData) {
        Value v = Value::object();
        // An unset name leaves the key out, so it reads back as unset and not as an empty string.
        if (z.name) v["name"] = *z.name;
        v["positions"] = Pts(z.positions);
        v["mode"] = static_cast<int>(z.mode);
        v["safeSpotPosition"] = V2(z.safeSpotPosition);
        zones.push_back(std::move(v));
    }
    o["noReviveZonesData"] = std::move(zones);
    return engine::json::WriteIndented(o, 2);
}

}  // namespace blocklight
