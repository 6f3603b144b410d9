#pragma once
// The base of every drawing component: sorting layer and order, the material
// (shared, or the renderer's own copy), world bounds, and the draw source
// that hands the renderer its items while the component is enabled.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/geometry.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"

namespace engine {

class Renderer : public Component, public DrawSource {
    PA_TYPE(Renderer, Component)
  public:
    Renderer();
    ~Renderer() override;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // The material as assigned: an asset shared with others. Changing it
    // changes every renderer that uses it.
    MaterialPtr sharedMaterial;
    // This renderer's own copy, made on first access and on access after a
    // new sharedMaterial was assigned; it lives as long as the renderer.
    MaterialPtr material();
    void set_material(MaterialPtr m);
    // Per-renderer property values drawn over the material's (copied in; an
    // empty block removes them). The material itself is neither changed nor copied.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock_; }
    bool HasPropertyBlock() const { return !propertyBlock_.isEmpty(); }

    // Axis-aligned bounds in world space.
    virtual Bounds bounds() const;
    uint64_t creationOrder() const { return creationOrder_; }

    void OnEnable() override;
    void OnDisable() override;
    void CollectForCamera(const Camera& camera, std::vector<DrawItem>& out) final;

  protected:
    virtual void BuildItems(const Camera& /*camera*/, std::vector<DrawItem>& /*out*/) {}
    // An item with this renderer's sort keys and its material's queue.
    DrawItem MakeItem() const;
    // The shader of the material a renderer has when none was assigned.
    virtual ShaderKind defaultShader() const { return ShaderKind::UnlitSprite; }
    // The material used for drawing: the shared one, else the default
    // shader's, with the property block's values over it.
    const Material& DrawMaterial() const;

  private:
    const Material& BaseMaterial() const;

    MaterialPtr instance_;
    MaterialPropertyBlock propertyBlock_;
    mutable Material withBlock_;  // rebuilt at each draw: the material may have changed
    uint64_t creationOrder_;
};

// Transforms a local box by a matrix into a world-space box.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& toWorld);

}  // namespace engine
