#pragma once
// A UI text: laid out by the shared text layout inside the rect, with
// <color=#RRGGBB[AA]> rich-text tags when supportRichText is on.
#include <string>

#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace engine {

template <typename T>
class TypeBuilder;

class Text : public Graphic, public ILayoutElement {
    PA_TYPE(Text, Graphic)
  public:
    static void Describe(TypeBuilder<Text>& b);
    Text();

    std::string font = "DejaVuSans";
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    float lineSpacing = 1.0f;

    const std::string& text() const { return text_; }
    void set_text(std::string value) { text_ = std::move(value); }

    TextStyle style() const;
    void FillDrawItem(DrawItem& item, const Matrix4x4& toWorld, Color multiply) const override;
    void OnPopulateMesh(UiMesh&) const override {}
    float preferredWidth() const override;
    float preferredHeight() const override;

  private:
    std::string text_;
};

}  // namespace engine
