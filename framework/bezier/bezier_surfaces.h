#pragma once
// Shapes built from a BezierCurve: a 2D edge collider along it, and a filled
// height surface under it (optionally with a skin band along the curve),
// rebuilt every frame.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/physics2d/edge_collider2d.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "framework/bezier/bezier_curve.h"

namespace UniBezier {

class BezierCurve_2DCollider : public engine::Component {
    PA_TYPE(BezierCurve_2DCollider, engine::Component)
  public:
    void UpdateCollider();
    void Awake() override { UpdateCollider(); }
};

class BezierCurve_2DMesh_HeightSurface : public engine::Component {
    PA_TYPE(BezierCurve_2DMesh_HeightSurface, engine::Component)
  public:
    enum class EVertexColorMode { None = 0, Uniform = 1, Gradient = 2 };
    engine::Handle<BezierCurve> bezierCurve;
    float bottomHeight = 0;
    bool flip = false;
    float skinThickness = 0;
    EVertexColorMode vertexColorMode = EVertexColorMode::None;
    engine::Color uniformColor = engine::Color::white, skinColor = engine::Color::white,
                  topColor = engine::Color::white, bottomColor = engine::Color::black;

    void UpdateMesh();
    engine::MeshPtr BuiltMesh() const { return mesh_; }

    void Awake() override;
    void OnEnable() override { UpdateMesh(); }
    void Update() override { UpdateMesh(); }

  private:
    engine::Handle<engine::MeshFilter> meshFilter_;
    engine::MeshPtr mesh_;
};

}  // namespace UniBezier
