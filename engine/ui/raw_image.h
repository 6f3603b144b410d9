#pragma once
// A whole texture (or the uvRect part of it) drawn into the rect.
#include "engine/math/geometry.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

template <typename T>
class TypeBuilder;

class RawImage : public Graphic {
    PA_TYPE(RawImage, Graphic)
  public:
    static void Describe(TypeBuilder<RawImage>& b);

    TexturePtr texture;
    Rect uvRect{0, 0, 1, 1};

    void SetNativeSize() override;
    void OnPopulateMesh(UiMesh& mesh) const override;
    TexturePtr mainTexture() const override { return texture; }
};

}  // namespace engine
