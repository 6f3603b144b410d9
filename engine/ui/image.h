#pragma once
// A sprite (or plain colour) drawn into the rect: simple, nine-sliced, tiled,
// or filled horizontally from the left by fillAmount.
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image_mesh.h"
#include "engine/ui/layout_element.h"

namespace engine {

template <typename T>
class TypeBuilder;

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0 };

class Image : public Graphic, public ILayoutElement {
    PA_TYPE(Image, Graphic)
  public:
    static void Describe(TypeBuilder<Image>& b);

    SpritePtr sprite;
    ImageType type = ImageType::Simple;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;

    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float value);

    void SetNativeSize() override;
    void OnPopulateMesh(UiMesh& mesh) const override;
    TexturePtr mainTexture() const override;
    float preferredWidth() const override { return NativeSize().x; }
    float preferredHeight() const override { return NativeSize().y; }

    // The sprite's measures in this image's canvas units.
    ImageMeshSource Source() const;
    // Source().size alone, for the layout that asks it of every child each
    // pass: zero without a sprite.
    Vector2 NativeSize() const;

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
