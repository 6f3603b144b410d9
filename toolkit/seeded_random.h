#pragma once
// The seeded subtractive pseudo-random generator (a table of 55 values):
// the same seed gives the same draws on every platform, which level
// generation and per-level colour choices rely on.
#include <array>
#include <cstdint>

namespace toolkit {

class SeededRandom {
  public:
    explicit SeededRandom(int32_t seed = 0);

    // A sample in [0, 1).
    double Sample();
    // lo + sample x (hi - lo), truncated; hi >= lo.
    int32_t Next(int32_t lo, int32_t hi);
    // sample x n, truncated.
    int32_t Next(int32_t n);

  private:
    std::array<int32_t, 56> s_{};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace toolkit
