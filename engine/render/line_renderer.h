#pragma once
// A line through positions (world space, or the object's space), its width
// and colour blended from start to end.
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
    PA_TYPE(LineRenderer, Renderer)
  public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white;
    Color endColor = Color::white;
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void set_positionCount(int count);
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& p) { positions = p; }
    Bounds bounds() const override;

  protected:
    void BuildItems(const Camera& camera, std::vector<DrawItem>& out) override;

  private:
    std::vector<Vector3> WorldPoints() const;
};

}  // namespace engine
