#pragma once
// Distance-field style text for the world: a box of `size` world units around
// the pivot, the text wrapped inside it and aligned. A size of zero takes the
// text's own size. fontSize counts tenths of a world unit per line.
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"

namespace engine {

class TextMeshLabel : public Renderer {
    PA_TYPE(TextMeshLabel, Renderer)
  public:
    std::string text;
    float fontSize = 10.0f;
    Color color = Color::white;
    std::string font = "DejaVuSans";
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Vector2 size{0, 0};
    Vector2 pivot{0.5f, 0.5f};
    bool wordWrapping = true;
    bool richText = true;

    Bounds bounds() const override;

  protected:
    void BuildItems(const Camera& camera, std::vector<DrawItem>& out) override;

  private:
    TextStyle Style() const;
    Rect BoxPixels(const TextStyle& style) const;
};

}  // namespace engine
