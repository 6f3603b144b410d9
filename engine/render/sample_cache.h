#pragma once
// The tinted texel samples of textured triangles, kept from frame to frame.
// A sprite that stands still (or moves by whole pixels) samples the same
// texels at the same steps every frame: its samples are taken once, and
// later frames only blend them. A triangle's samples depend only on its
// set-up relative to its bounds, which the key holds byte for byte, so a
// cached frame is the same picture as one sampled afresh.
//
// Entries are made while a frame is recorded and filled by the band threads
// as they draw it, each its own rows; a triangle whose entry is being filled
// in the same frame samples directly. Entries not used for two frames go,
// and the cache keeps under a budget of memory.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/triangle_rows.h"
#include "engine/render/triangle_setup.h"

namespace engine {

class SampleCache {
  public:
    explicit SampleCache(size_t budgetBytes = size_t{24} << 20);

    // Starts the recording of a frame: forgets entries unused for two frames.
    void BeginFrame();
    // The rows of a recorded triangle: to read, to fill while drawing, or
    // none (not worth caching, over the budget, or already being filled).
    SampleRows Use(const TriangleSetup& setup, uint64_t textureVersion);
    // The frame was drawn: its new entries hold their samples.
    void FrameDrawn();
    // The frame was dropped undrawn: its new entries hold nothing.
    void FrameDropped();

    size_t bytes() const { return bytes_; }
    uint64_t hits() const { return hits_; }
    size_t entries() const { return entries_.size(); }
    void set_enabled(bool on);

  private:
    struct Entry {
        std::vector<unsigned char> key;
        std::vector<uint32_t> rowStart;  // per row of the bounds, into samples; one more at the end
        std::vector<Color32> samples;
        uint64_t lastFrame = 0;
        bool filled = false;
    };
    void Erase(std::unordered_map<uint64_t, Entry>::iterator it);

    std::unordered_map<uint64_t, Entry> entries_;
    std::vector<uint64_t> pending_;  // entries made this frame
    size_t budget_, bytes_ = 0;
    uint64_t frame_ = 0, hits_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
