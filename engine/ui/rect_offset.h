#pragma once
// Padding of a layout group, in canvas units.
namespace engine {

struct RectOffset {
    using IsRecord = void;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }

    template <typename V>
    void Visit(V&& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
};

}  // namespace engine
