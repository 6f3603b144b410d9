/*
 * Moves the main orthographic camera so that it frames a rectangle built from the player, blocks,
 * walls and stars. Init snaps to the whole level; afterwards LateUpdate picks the first unlit
 * block, blends from earlier targets to it, widens for temporary colliders, mixes in the whole
 * level by fullZoom and eases the camera there. KeepBlocks reads the blocks and raises record_ on
 * each new reading, and SortBlocks and BlockRects redo their cached results when that number has
 * moved. The camera's start pose is static, so all instances share it, and it is put back on
 * destroy or while no level is loaded.
 */
#include "games/blocklight/camera_focus.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/camera.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/blocklight/pelod_game_settings.h"
#include "games/blocklight/pickups.h"
#include "games/blocklight/player_controller.h"
#include "games/blocklight/wall.h"

namespace blocklight {

using engine::Vector2;

PA_DEFINE_TYPE(CameraFocus, "CameraFocus", "blocklight.CameraFocus") {
    b.Field("player", &CameraFocus::player);
    b.Field("hasStartPos", &CameraFocus::hasStartPos);
    b.Field("zoomOut", &CameraFocus::zoomOut);
    b.Field("fullZoom", &CameraFocus::fullZoom);
}

// The smallest rectangle that holds both. An all-zero rectangle still counts as a point at the
// origin, so it can stretch the result.
FocusRect FocusRect::Including(const FocusRect& o) const {
    return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)}, {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
}

FocusRect FocusRect::Lerp(const FocusRect& a, const FocusRect& b, float t) {
    // Clamping keeps the result between a and b, so a blend time that has run past 1 does not
    // overshoot.
    t = std::clamp(t, 0.0f, 1.0f);
    return {Vector2::Lerp(a.min, b.min, t), Vector2::Lerp(a.max, b.max, t)};
}

void CameraFocus::Awake() {
    zoomOut = true;
    fullZoom = 1;
    // With hasStartPos set, the pose already in the static fields is kept instead of being read
    // from the camera.
    if (!hasStartPos)
        if (engine::Camera* cam = engine::Camera::main()) {
            camStartPosition_ = cam->transform()->position();
            camStartOrthoSize_ = cam->orthographicSize;
        }
}

void CameraFocus::OnDestroy() {
    if (engine::Camera* cam = engine::Camera::main()) {
        cam->transform()->set_position(camStartPosition_);
        cam->orthographicSize = camStartOrthoSize_;
    }
}

namespace {
template <typename V>
bool SameBits(const V& a, const V& b) {
    // A bytewise comparison is stricter than ==: 0 and -0 differ, which only costs one more
    // rebuild, while an unchanged NaN matches itself and does not force a rebuild every time.
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}
}  // namespace

void CameraFocus::KeepBlocks(const GameLevel& level) const {
    auto flagsStand = [&] {
        for (const KeptBlock& k : keptBlocks_)
            if (k.block && (k.block->IsLit() != k.lit || k.block->useMove != k.useMove)) return false;
        return true;
    };
    // The flags are checked last because they are read through the raw pointers in keptBlocks_,
    // which are followed only once the level and the watch have matched.
    if (&level == keptLevel_ && blocksWatch_.Holds(level.blocks) && flagsStand()) return;
    blocksWatch_.Begin();
    keptBlocks_.clear();
    for (auto& b : level.blocks) {
        BlockController* block = b.Get();
        if (!block || !block->gameObject()->activeInHierarchy()) {
            // The empty entry keeps keptBlocks_ in step with level.blocks; SortBlocks uses one
            // index for both lists.
            keptBlocks_.push_back({});
            continue;
        }
        keptBlocks_.push_back({block, block->IsLit(), block->useMove});
        blocksWatch_.Watch(block->transform());
    }
    keptLevel_ = &level;
    // The first record is number 1, so a sortedFor_ or rectsFor_ of 0 matches no reading and
    // forces a rebuild.
    ++record_;
    blocksWatch_.End(level.blocks);
}

void CameraFocus::SortBlocks() {
    GameLevel* level = GameLevel::Current();
    if (!level) {
        unlit_.clear();
        lit_.clear();
        sortedFor_ = 0;
        return;
    }
    // Without a player, or when sorting by priority, both lists simply keep the order of
    // level.blocks.
    const bool byDistance = !PelodGameSettings::CameraFocus().sortBlocksByPriority && player;
    const engine::Vector3 p = byDistance ? player->transform()->position() : engine::Vector3{};
    KeepBlocks(*level);
    // The player's position matters only when sorting by distance; then any movement of the player
    // sorts the lists again.
    if (sortedFor_ == record_ && byDistance == sortedByDistance_ && (!byDistance || SameBits(p, sortedFrom_))) return;
    unlit_.clear();
    lit_.clear();
    for (size_t i = 0; i < level->blocks.size(); ++i)
        if (const KeptBlock& k = keptBlocks_[i]; k.block) (k.lit ? lit_ : unlit_).push_back(level->blocks[i]);
    if (byDistance) {
        // Nearest first; each distance is worked out once, not per comparison.
        std::vector<std::pair<float, engine::Handle<BlockController>>>& keyed = sortScratch_;
        auto sortByDistance = [&](std::vector<engine::Handle<BlockController>>& list) {
            keyed.clear();
            for (auto& b : list) keyed.emplace_back(engine::Vector3::Distance(b->transform()->position(), p), b);
            // The stable sort leaves blocks at equal distance in level order, so the front block,
            // which LateUpdate targets, does not flip between ties.
            std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
            for (size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
        };
        sortByDistance(unlit_);
        sortByDistance(lit_);
    }
    sortedFor_ = record_;
    sortedByDistance_ = byDistance;
    sortedFrom_ = p;
}

// Returns the list as last sorted, leaving out blocks that have died since then.
std::vector<BlockController*> CameraFocus::UnlitBlocks() const {
    std::vector<BlockController*> out;
    for (auto& b : unlit_)
        if (b) out.push_back(b.Get());
    return out;
}

std::vector<BlockController*> CameraFocus::LitBlocks() const {
    std::vector<BlockController*> out;
    for (auto& b : lit_)
        if (b) out.push_back(b.Get());
    return out;
}

FocusRect CameraFocus::WholeLevel() const { return WholeLevel(nullptr); }

FocusRect CameraFocus::WholeLevel(const engine::Rect* playerRect) const {
    const CameraFocusSettings& s = PelodGameSettings::CameraFocus();
    GameLevel* level = GameLevel::Current();
    bool any = false;
    FocusRect r{};
    auto include = [&](const FocusRect& x) {
        // The first rectangle replaces the zeroed one rather than joining it, otherwise the origin
        // would always be in the frame. If nothing is included, the result is an empty rectangle
        // at the origin.
        r = any ? r.Including(x) : x;
        any = true;
    };
    // A dead player is left out, so the frame does not follow the body. LateUpdate passes in the
    // rectangle it has already read.
    if (player && !player->PlayerDead())
        include(FocusRect::Of(playerRect ? *playerRect : player->worldRect()).Grown(s.playerZoomBorder));
    if (level) {
        for (const FocusRect& x : BlockRects(*level, s.blockZoomBorder)) include(x);
        for (auto& w : level->walls)
            if (w && w->gameObject()->activeInHierarchy()) include(FocusRect::Of(w->worldRect()).Grown(s.wallZoomBorder));
        for (auto& star : level->spawnedStars)
            if (star && !star->collected) include(FocusRect::Of(star->worldRect()).Grown(s.wallZoomBorder));
    }
    return r;
}

// The returned list is a member that a later call may refill, so use it before calling again.
const std::vector<FocusRect>& CameraFocus::BlockRects(const GameLevel& level, float border) const {
    KeepBlocks(level);
    if (rectsFor_ == record_ && SameBits(border, rectsBorder_)) return rects_;
    rects_.clear();
    // A block that is both lit and moving by useMove drops out of the frame; unlit blocks and lit
    // ones without useMove stay in.
    for (const KeptBlock& k : keptBlocks_)
        if (k.block && (!k.lit || !k.useMove)) rects_.push_back(FocusRect::Of(k.block->worldRect()).Grown(border));
    rectsFor_ = record_;
    rectsBorder_ = border;
    return rects_;
}

void CameraFocus::Init() {
    SortBlocks();
    FocusRect whole = WholeLevel();
    engine::World& w = engine::World::Current();
    // Height over width, with the width held to at least 1 against division by zero. On a 1000 by
    // 2000 screen the aspect is 2, so a level 10 wide and 12 high needs max(2 * 10 / 2, 12 / 2) =
    // 10 as its half height.
    float aspect = static_cast<float>(w.input().screen.height) / std::max(1, w.input().screen.width);
    Vector2 size = whole.Size();
    ForceSetCamera(whole.Center(), std::max({aspect * size.x / 2, size.y / 2}));
}

void CameraFocus::ForceSetCamera(Vector2 position, float size) {
    // Current and wanted values are set together, so the next LateUpdate has no leftover distance
    // to ease over.
    currentPosition_ = wantedPosition_ = position;
    currentOrthoSize_ = wantedOrthoSize_ = std::max(PelodGameSettings::CameraFocus().minOrthoSize, size);
    Apply();
}

void CameraFocus::Apply() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    cam->transform()->set_position({currentPosition_.x, currentPosition_.y, PelodGameSettings::CameraFocus().zPosition});
    cam->orthographicSize = currentOrthoSize_;
}

// The duration is in unscaled seconds and is counted down by LateUpdate; a null collider is
// ignored.
void CameraFocus::AddTempTarget(engine::Collider2D* collider, float duration) {
    if (!collider) return;
    tempTargets_.push_back(CamTempTarget{engine::Handle<engine::Collider2D>(collider), duration});
}

void CameraFocus::IgnoreTargetsByDuration(float seconds) {
    isIgnoringTargets = true;
    engine::StartTask(this, IgnoreFor(seconds));
}

engine::Task CameraFocus::IgnoreFor(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    isIgnoringTargets = false;
}

void CameraFocus::LateUpdate() {
    const CameraFocusSettings& s = PelodGameSettings::CameraFocus();
    engine::World& w = engine::World::Current();
    PelodGameManager* manager = PelodGameManager::Existing();
    if (!manager || !manager->currentLevel) {
        if (engine::Camera* cam = engine::Camera::main()) {
            cam->transform()->set_position(camStartPosition_);
            cam->orthographicSize = camStartOrthoSize_;
        }
        return;
    }
    float dt = w.time().unscaledDeltaTime;
    // The direction ramps instead of flipping, so a reversed zoom slows down before it turns. At a
    // change speed of 2, going from 1 to -1 takes one second, and fullZoom moves by at most 1 per
    // second.
    zoomDirection = std::clamp(zoomDirection + dt * (zoomOut ? s.zoomDirectionChangeSpeed : -s.zoomDirectionChangeSpeed), -1.0f, 1.0f);
    fullZoom = std::clamp(fullZoom + zoomDirection * dt, 0.0f, 1.0f);
    SortBlocks();
    // A target is added only when the front unlit block differs from the newest target. Once no
    // block is unlit, the last targets stay in use.
    if (!unlit_.empty() && (targets_.empty() || targets_.back().target.Get() != unlit_.front().Get()))
        targets_.push_back(CamTarget{unlit_.front(), 0, {}});
    // Dead targets must go before the loop below, which follows each handle without checking it.
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [](auto& t) { return !t.target; }), targets_.end());
    // Read once: nothing below moves the player.
    const engine::Rect playerWorld = player ? player->worldRect() : engine::Rect{};
    FocusRect playerRect = player ? FocusRect::Of(playerWorld).Grown(s.playerBorder) : FocusRect{};
    // Rectangles are rebuilt each frame because player and blocks move. Time counts in blendTimes:
    // with a blendTime of 0.5 it reaches 1 after half a second. When the second target passes 1,
    // the first is dropped and the second becomes the base of the blend.
    for (CamTarget& t : targets_) {
        t.rect = playerRect.Including(FocusRect::Of(t.target->worldRect()).Grown(s.blockBorder));
        t.time += dt / s.blendTime;
    }
    while (targets_.size() >= 2 && targets_[1].time > 1) targets_.erase(targets_.begin());
    // Runs backwards so that an erase does not shift entries still to be visited. Dead colliders
    // are dropped here too, before their bounds are read below.
    for (int i = static_cast<int>(tempTargets_.size()) - 1; i >= 0; --i) {
        tempTargets_[static_cast<size_t>(i)].time -= dt;
        if (tempTargets_[static_cast<size_t>(i)].time <= 0 || !tempTargets_[static_cast<size_t>(i)].target)
            tempTargets_.erase(tempTargets_.begin() + i);
    }
    FocusRect whole = WholeLevel(player ? &playerWorld : nullptr);
    FocusRect rect = targets_.empty() ? (player ? playerRect : whole) : targets_.front().rect;
    // Each later target is blended over the result so far, so a target change in the middle of a
    // blend carries on from the mixed frame.
    for (size_t i = 1; i < targets_.size(); ++i)
        rect = FocusRect::Lerp(rect, targets_[i].rect, CameraFocusSettings::BlendCurve(targets_[i].time));
    for (CamTempTarget& t : tempTargets_) {
        engine::Bounds b = t.target->bounds();
        FocusRect tr = FocusRect{{b.min().x, b.min().y}, {b.max().x, b.max().y}}.Grown(s.blockExplodePartsBorder);
        // In its last seconds the extra rectangle is drawn back towards the current frame, so that
        // the view does not jump when the entry expires.
        if (t.time < s.blockExplodePartsFocusFadeDuration)
            tr = FocusRect::Lerp(rect, tr, CameraFocusSettings::BlendCurve(t.time / s.blockExplodePartsFocusFadeDuration));
        rect = rect.Including(tr);
    }
    if (fullZoom >= 0.0001f) rect = FocusRect::Lerp(rect, whole, CameraFocusSettings::BlendCurve(fullZoom));
    wantedPosition_ = rect.Center();
    Vector2 size = rect.Size();
    float aspect = static_cast<float>(w.input().screen.height) / std::max(1, w.input().screen.width);
    wantedOrthoSize_ = std::max({s.minOrthoSize, aspect * (size.x / 2), size.y / 2});
    // Each frame closes the share 1 - dampening of the gap: at 0.9 a gap of 10 shrinks by 1, then
    // by 0.9. A dampening of 0 jumps straight there and 1 holds the camera still.
    currentOrthoSize_ += (wantedOrthoSize_ - currentOrthoSize_) * std::clamp(1 - s.dampeningOrtho, 0.0f, 1.0f);
    currentPosition_.x += (wantedPosition_.x - currentPosition_.x) * std::clamp(1 - s.dampeningX, 0.0f, 1.0f);
    currentPosition_.y += (wantedPosition_.y - currentPosition_.y) * std::clamp(1 - s.dampeningY, 0.0f, 1.0f);
    Apply();
}

}  // namespace blocklight
