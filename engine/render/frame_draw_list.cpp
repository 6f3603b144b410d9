/*
 * Gathers what a world draws in one frame into a FrameDrawList, and hashes such a list.
 * CollectFrame takes the lighting, then has CollectCamera fill a pass per camera by asking the
 * world's sources for items and splitting them into opaque, mask and sorted lists; overlays come
 * last. FrameDigest feeds the finished list to Hasher. The list's storage is reused between
 * frames, so each part has to be cleared or overwritten before it is filled.
 */
#include "engine/render/frame_draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/draw_sorting.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"

namespace engine {

namespace {

FrameLighting LightingOf(World& world) {
    FrameLighting lighting;
    for (Component* c : world.FindObjectsOfType(Light::StaticType())) {
        auto* l = static_cast<Light*>(c);
        if (!l->isActiveAndEnabled() || l->type != LightType::Directional) continue;
        lighting.hasLight = true;
        // Forward is the way the light shines; negated, it points from a surface back to the
        // light.
        lighting.towardLight = -l->transform()->forward();
        lighting.light = l->color * l->intensity;
        break;
    }
    // Without active settings the defaults of FrameLighting stand: dim grey ambient and no fog.
    if (RenderSettings* s = RenderSettings::Active(world)) {
        lighting.ambient = s->ambientLight;
        lighting.fog = s->fog;
        lighting.fogColor = s->fogColor;
        lighting.fogStart = s->fogStartDistance;
        lighting.fogEnd = s->fogEndDistance;
    }
    return lighting;
}

// False when the camera's viewport covers no pixel.
bool CollectCamera(World& world, Camera& camera, int W, int H, std::vector<DrawItem>& scratch,
                   CameraPass& pass) {
    Rect pr = camera.PixelRectFor(W, H);
    pass.x0 = static_cast<int>(std::lround(pr.xMin()));
    pass.x1 = static_cast<int>(std::lround(pr.xMax()));
    // The camera's rect has y up and the target has y down: with H 600, a rect from y 0 to 300
    // becomes rows 300 to 600.
    pass.y0 = H - static_cast<int>(std::lround(pr.yMax()));
    pass.y1 = H - static_cast<int>(std::lround(pr.yMin()));
    // Leaving here also keeps a zero height out of the aspect division below.
    if (pass.x1 <= pass.x0 || pass.y1 <= pass.y0) return false;
    pass.vpX = pr.x, pass.vpY = static_cast<float>(H) - pr.yMax(), pass.vpW = pr.width,
    pass.vpH = pr.height;
    pass.clearFlags = camera.clearFlags;
    pass.background = camera.backgroundColor;
    pass.viewProjection = camera.ProjectionFor(pr.width / pr.height) * camera.worldToCameraMatrix();
    pass.perspective = !camera.orthographic;
    Transform* t = camera.transform();
    pass.position = t ? t->position() : Vector3();
    pass.forward = t ? t->forward() : Vector3::forward;

    // Drops the moved-from items that the previous camera left; the room they took is kept.
    scratch.clear();
    for (DrawSource* s : DrawSourcesOf(&world)) s->CollectForCamera(camera, scratch);
    pass.opaque.clear();
    pass.masks.clear();
    pass.sorted.clear();
    // isMask is tested first, so a mask that also has opaque3D set still goes to the masks.
    for (DrawItem& item : scratch)
        (item.isMask ? pass.masks : item.opaque3D ? pass.opaque : pass.sorted).push_back(std::move(item));
    // Uses the position and forward set above, so it has to follow them.
    SortDrawItems(pass.sorted, pass.position, pass.forward);
    return true;
}

// A running 64-bit hash in which each word is mixed with the state so far, so the order of the
// calls matters.
class Hasher {
  public:
    void Bytes(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= bytes; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            Mix(w);
        }
        // Up to 7 leftover bytes are padded with zeros and mixed with the length: 12 bytes give
        // one full word, then a tail of 4 bytes with 12 in the top byte. Without the length,
        // trailing zero bytes could go unnoticed.
        uint64_t tail = 0;
        std::memcpy(&tail, p + i, bytes - i);
        Mix(tail ^ (static_cast<uint64_t>(bytes) << 56));
    }
    template <class T>
    void Value(const T& v) {
        // Hashes the raw memory, so T must have no padding bytes, whose content is arbitrary.
        Bytes(&v, sizeof v);
    }
    void Item(const DrawItem& item) {
        const Texture2D* tex = item.texture.get();
        // The texture goes in by address, so digests can be compared only within one run of the
        // program. The version makes changed pixels in the same texture count too.
        Value(tex);
        if (tex) {
            Value(tex->version());
            Value(tex->filterMode);
            Value(tex->wrapMode);
        }
        // The count comes before the data, so that moving bytes between vertices and indices
        // changes the digest. The sort keys are left out: the order in which items are hashed
        // already carries their effect.
        Value(item.vertices.size());
        if (!item.vertices.empty())
            Bytes(item.vertices.data(), item.vertices.size() * sizeof(DrawVertex));
        Value(item.indices.size());
        if (!item.indices.empty())
            Bytes(item.indices.data(), item.indices.size() * sizeof(uint32_t));
        // One bit per flag: opaque3D, lit and twoSided together give 7.
        const uint8_t flags = static_cast<uint8_t>((item.opaque3D ? 1 : 0) | (item.lit ? 2 : 0) |
                                                   (item.twoSided ? 4 : 0) | (item.hasClip ? 8 : 0));
        Value(flags);
        if (item.hasClip) Value(item.clip);
        Value(item.isMask), Value(item.maskCutoff), Value(item.maskInteraction);
    }
    uint64_t digest() const { return h_; }

  private:
    void Mix(uint64_t w) {
        h_ ^= w + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
        h_ *= 0xff51afd7ed558ccdull;
    }
    uint64_t h_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace

void CollectFrame(World& world, int width, int height, FrameDrawList& out) {
    // Clamped first, so that viewports and overlays both work from the size stored in the list.
    out.width = std::clamp(width, 1, 8192);
    out.height = std::clamp(height, 1, 8192);
    out.lighting = LightingOf(world);
    std::vector<DrawItem> scratch;
    size_t used = 0;
    for (Camera* cam : Camera::AllCamerasOf(&world)) {
        if (used == out.cameras.size()) out.cameras.emplace_back();
        // A slot is kept only if the camera covers pixels. When the second of three cameras covers
        // none, the third overwrites slot 1 and used ends at 2.
        if (CollectCamera(world, *cam, out.width, out.height, scratch, out.cameras[used])) ++used;
    }
    // Cuts off the slot of a rejected last camera and passes left from a frame with more cameras.
    out.cameras.resize(used);

    // Overlays, by overlayOrder; equal orders keep the order they were added in.
    auto sources = DrawSourcesOf(&world);
    std::stable_sort(sources.begin(), sources.end(), [](DrawSource* a, DrawSource* b) {
        return a->overlayOrder() < b->overlayOrder();
    });
    out.overlay.clear();
    for (DrawSource* s : sources) s->CollectOverlay(out.width, out.height, out.overlay);
}

uint64_t FrameDigest(const FrameDrawList& frame) {
    Hasher h;
    h.Value(frame.width);
    h.Value(frame.height);
    const FrameLighting& l = frame.lighting;
    h.Value(l.hasLight), h.Value(l.towardLight), h.Value(l.light), h.Value(l.ambient);
    h.Value(l.fog), h.Value(l.fogColor), h.Value(l.fogStart), h.Value(l.fogEnd);
    h.Value(frame.cameras.size());
    for (const CameraPass& pass : frame.cameras) {
        h.Value(pass.x0), h.Value(pass.y0), h.Value(pass.x1), h.Value(pass.y1);
        h.Value(pass.vpX), h.Value(pass.vpY), h.Value(pass.vpW), h.Value(pass.vpH);
        h.Value(pass.clearFlags), h.Value(pass.background), h.Value(pass.viewProjection);
        h.Value(pass.perspective), h.Value(pass.position), h.Value(pass.forward);
        // Each list's size is hashed before its items, so an item that moves from one list to the
        // next changes the digest.
        h.Value(pass.opaque.size());
        for (const DrawItem& item : pass.opaque) h.Item(item);
        h.Value(pass.masks.size());
        for (const DrawItem& item : pass.masks) h.Item(item);
        h.Value(pass.sorted.size());
        for (const DrawItem& item : pass.sorted) h.Item(item);
    }
    h.Value(frame.overlay.size());
    for (const DrawItem& item : frame.overlay) h.Item(item);
    return h.digest();
}

}  // namespace engine
