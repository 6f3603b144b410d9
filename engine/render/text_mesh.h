#pragma once
// World text. One world unit holds 10 font pixels at characterSize 1; the
// anchor places the text block around the object's origin and alignment
// lines up the rows inside it.
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Renderer {
    PA_TYPE(TextMesh, Renderer)
  public:
    std::string text;
    Color color = Color::white;
    std::string font = "DejaVuSans";
    int fontSize = 0;  // 0: 13 pixels
    float characterSize = 1.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.0f;
    bool richText = true;

    Bounds bounds() const override;

  protected:
    void BuildItems(const Camera& camera, std::vector<DrawItem>& out) override;

  private:
    TextStyle Style() const;
    float UnitsPerPixel() const;
    Rect BlockRect(const TextStyle& style) const;  // font pixels, y up, around the origin
};

}  // namespace engine
