#pragma once
// A trail behind a moving object: the positions of the last `time` seconds,
// recorded in its LateUpdate each frame.
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
    PA_TYPE(TrailRenderer, Renderer)
  public:
    float time = 5.0f;
    float startWidth = 0.1f;
    float endWidth = 0.0f;
    Color startColor = Color::white;
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void LateUpdate() override;

  protected:
    void BuildItems(const Camera& camera, std::vector<DrawItem>& out) override;

  private:
    struct Point {
        Vector3 position;
        double time;
    };
    std::vector<Point> points_;  // oldest first
};

}  // namespace engine
