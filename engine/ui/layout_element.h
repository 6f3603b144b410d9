#pragma once
// What a layout group asks a child for when it controls the child's size.
namespace engine {

class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual float preferredWidth() const = 0;
    virtual float preferredHeight() const = 0;
};

}  // namespace engine
