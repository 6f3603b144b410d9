#pragma once
// Frames the level through the main orthographic camera: the whole level
// before the first tap and after a death or a win, the player with the
// nearest unlit block while it plays, blending to the next block and
// widening around blocks that light without the player touching them. It
// moves in unscaled time, so it keeps moving while play is frozen.
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/math/geometry.h"

namespace engine {
class Collider2D;
}

namespace blocklight {

class BlockController;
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
    void SortBlocks();
    void ForceSetCamera(engine::Vector2 position, float size);
    void Apply();
    engine::Task IgnoreFor(float seconds);
    std::vector<engine::Handle<BlockController>> unlit_, lit_;
    std::vector<std::pair<float, engine::Handle<BlockController>>> sortScratch_;
    std::vector<CamTarget> targets_;
    std::vector<CamTempTarget> tempTargets_;
    engine::Vector2 currentPosition_, wantedPosition_;
    float currentOrthoSize_ = 10, wantedOrthoSize_ = 10;
    static inline engine::Vector3 camStartPosition_{0, 0, -10};
    static inline float camStartOrthoSize_ = 10;
};

}  // namespace blocklight
