/*
 * Gives drawing components their common behaviour: they are a draw source while enabled, drop out
 * for cameras that mask their layer, and fill in the sort keys of their items. The material is
 * resolved in layers, from the shared or default one to the property block's values on top.
 */
#include "engine/render/renderer.h"

#include <array>

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/render/asset_field_traits.h"
#include "engine/render/camera.h"

namespace engine {

PA_DEFINE_TYPE(Renderer, "Renderer", "engine.Renderer") {
    b.Field("sortingLayerName", &Renderer::sortingLayerName);
    b.Field("sortingOrder", &Renderer::sortingOrder);
    b.Field("material", &Renderer::sharedMaterial);
}

namespace {
uint64_t& Counter() {
    static uint64_t n = 0;
    return n;
}
}  // namespace

// Numbers start at 1 and rise with construction, giving items a creation order to sort by.
Renderer::Renderer() : creationOrder_(++Counter()) {}

// Worlds free their objects without callbacks, so the source is removed here too.
Renderer::~Renderer() { RemoveDrawSource(this); }

MaterialPtr Renderer::material() {
    // The second test notices a newly assigned sharedMaterial. Afterwards both pointers name the
    // copy, so repeated calls return the same object.
    if (!instance_ || sharedMaterial != instance_) {
        instance_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                   : std::make_shared<Material>(defaultShader());
        instance_->name =
            (sharedMaterial ? sharedMaterial->name : std::string("Default")) + " (Instance)";
        sharedMaterial = instance_;
    }
    return instance_;
}

void Renderer::set_material(MaterialPtr m) {
    // Setting both pointers makes material() return m itself without copying; after null it builds
    // a default one.
    sharedMaterial = m;
    instance_ = std::move(m);
}

Bounds Renderer::bounds() const {
    Transform* t = transform();
    return Bounds(t ? t->position() : Vector3(), Vector3());
}

void Renderer::OnEnable() { AddDrawSource(this); }
void Renderer::OnDisable() { RemoveDrawSource(this); }

void Renderer::CollectForCamera(const Camera& camera, std::vector<DrawItem>& out) {
    if (!isActiveAndEnabled() || !gameObject()) return;
    // The layer number selects a bit: layer 3 is drawn only if the mask contains 8.
    if ((camera.cullingMask & (1 << gameObject()->layer())) == 0) return;
    BuildItems(camera, out);
}

DrawItem Renderer::MakeItem() const {
    DrawItem item;
    item.sortingLayer = SortingLayerOrder(sortingLayerName);
    item.sortingOrder = sortingOrder;
    item.renderQueue = DrawMaterial().renderQueue();
    item.creationOrder = creationOrder_;
    if (Transform* t = transform()) item.sortPosition = t->position();
    return item;
}

// With a property block the result refers to withBlock_, which the next call overwrites.
const Material& Renderer::DrawMaterial() const {
    if (propertyBlock_.isEmpty()) return BaseMaterial();
    withBlock_ = BaseMaterial();
    propertyBlock_.ApplyTo(withBlock_);
    return withBlock_;
}

const Material& Renderer::BaseMaterial() const {
    if (sharedMaterial) return *sharedMaterial;
    // Indexed by the enum's value, so the order must follow ShaderKind and a new kind needs an
    // entry.
    static const std::array<Material, 5> defaults = {
        Material(ShaderKind::UnlitSprite), Material(ShaderKind::UnlitTexture),
        Material(ShaderKind::LitFog), Material(ShaderKind::Particle), Material(ShaderKind::UI)};
    return defaults[static_cast<size_t>(defaultShader())];
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Vector3 lo = local.min(), hi = local.max();
    // Starting from a real corner keeps the origin out of the box. All eight are needed because
    // rotation can make any of them extreme; the bits of i choose, so 5 takes hi.x, lo.y, hi.z.
    Bounds out(m.MultiplyPoint3x4(lo), Vector3());
    for (int i = 1; i < 8; ++i)
        out.Encapsulate(
            m.MultiplyPoint3x4({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
    return out;
}

}  // namespace engine
