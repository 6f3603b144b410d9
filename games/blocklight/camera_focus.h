#pragma once
// Frames the level through the main orthographic camera: the whole level
// before the first tap and after a death or a win, the player with the
// nearest unlit block while it plays, blending to the next block and
// widening around blocks that light without the player touching them. It
// moves in unscaled time, so it keeps moving while play is frozen.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/math/geometry.h"
#include "games/blocklight/level_watch.h"

namespace engine {
class Collider2D;
}

namespace blocklight {

class BlockController;
class GameLevel;
class PelodPlayerController;

// Rectangles by their corners.
struct FocusRect {
    engine::Vector2 min, max;
    static FocusRect Of(const engine::Rect& r) { return {{r.x, r.y}, {r.x + r.width, r.y + r.height}}; }
    FocusRect Grown(float b) const { return {{min.x - b, min.y - b}, {max.x + b, max.y + b}}; }
    FocusRect Including(const FocusRect& o) const;
    static FocusRect Lerp(const FocusRect& a, const FocusRect& b, float t);
    engine::Vector2 Center() const { return (min + max) * 0.5f; }
    engine::Vector2 Size() const { return max - min; }
};

class CameraFocus : public engine::Component {
    PA_TYPE(CameraFocus, engine::Component)
public:
    engine::Handle<PelodPlayerController> player;
    bool hasStartPos = false;
    bool zoomOut = true;
    float fullZoom = 1;
    float zoomDirection = 1;
    bool isIgnoringTargets = false;

    void Init();
    void AddTempTarget(engine::Collider2D* collider, float duration);
    void IgnoreTargetsByDuration(float seconds);
    std::vector<BlockController*> UnlitBlocks() const;
    std::vector<BlockController*> LitBlocks() const;
    FocusRect WholeLevel() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct CamTarget {
        engine::Handle<BlockController> target;
        float time = 0;
        FocusRect rect;
    };
    struct CamTempTarget {
        engine::Handle<engine::Collider2D> target;
        float time = 0;
    };
    // The lit and unlit lists, sorted as the settings ask.
    void SortBlocks();
    // The framed rectangles of the blocks, in list order.
    const std::vector<FocusRect>& BlockRects(const GameLevel& level, float border) const;
    FocusRect WholeLevel(const engine::Rect* playerRect) const;
    // Reads the blocks again unless the record of them stands: the same
    // list and level, hierarchy, layout and poses, and the same lit and move
    // flags. The sorted lists and rectangles are kept for one record.
    void KeepBlocks(const GameLevel& level) const;
    void ForceSetCamera(engine::Vector2 position, float size);
    void Apply();
    engine::Task IgnoreFor(float seconds);
    std::vector<engine::Handle<BlockController>> unlit_, lit_;
    std::vector<std::pair<float, engine::Handle<BlockController>>> sortScratch_;
    // Each listed block (none when dead or inactive) with the flags it was
    // read with.
    struct KeptBlock {
        const BlockController* block = nullptr;
        bool lit = false, useMove = false;
    };
    mutable LevelWatch blocksWatch_;
    mutable const GameLevel* keptLevel_ = nullptr;
    mutable std::vector<KeptBlock> keptBlocks_;
    mutable uint64_t record_ = 0;
    // The record, order and player position the lists were sorted for.
    uint64_t sortedFor_ = 0;
    bool sortedByDistance_ = false;
    engine::Vector3 sortedFrom_;
    mutable uint64_t rectsFor_ = 0;
    mutable float rectsBorder_ = 0;
    mutable std::vector<FocusRect> rects_;
    std::vector<CamTarget> targets_;
    std::vector<CamTempTarget> tempTargets_;
    engine::Vector2 currentPosition_, wantedPosition_;
    float currentOrthoSize_ = 10, wantedOrthoSize_ = 10;
    static inline engine::Vector3 camStartPosition_{0, 0, -10};
    static inline float camStartOrthoSize_ = 10;
};

}  // namespace blocklight
