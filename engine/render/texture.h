#pragma once
// Images in memory: RGBA8 pixels, top row first. Textures are shared assets;
// a texture made at run time belongs to whoever holds the last reference.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture2D {
public:
    Texture2D(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    // Pixel (x, y) with y = 0 the top row.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    // Writable pixels: taking them counts as a change of the content.
    std::vector<Color32>& pixels() {
        Changed();
        return pixels_;
    }
    const std::vector<Color32>& pixels() const { return pixels_; }
    // Moves on every change of the content; unique across all textures, so
    // (address, version) names one content.
    uint64_t version() const { return version_; }

    // Decodes PNG or JPEG bytes; larger than maxPixels, damaged or empty
    // gives none and a log line.
    static std::shared_ptr<Texture2D> Decode(const std::vector<uint8_t>& bytes,
                                             int64_t maxPixels = 4096 * 4096);
    bool SavePng(const std::string& path) const;

private:
    void Changed() {
        static std::atomic<uint64_t> versions{0};
        version_ = versions.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    int width_;
    int height_;
    std::vector<Color32> pixels_;
    uint64_t version_ = 0;
};
using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace engine
