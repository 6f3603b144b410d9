#pragma once
// The 32x32 symmetric table of 3D layer pairs that do not collide.
#include <array>
#include <cstdint>

namespace engine {

class LayerMatrix3D {
  public:
    static bool Valid(int layer) { return layer >= 0 && layer < 32; }
    void Set(int a, int b, bool ignore) {
        if (!Valid(a) || !Valid(b)) return;
        if (ignore) {
            rows_[a] |= 1u << b;
            rows_[b] |= 1u << a;
        } else {
            rows_[a] &= ~(1u << b);
            rows_[b] &= ~(1u << a);
        }
    }
    bool Ignored(int a, int b) const { return Valid(a) && Valid(b) && ((rows_[a] >> b) & 1u) != 0; }

  private:
    std::array<uint32_t, 32> rows_{};
};

}  // namespace engine
