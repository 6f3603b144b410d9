#pragma once
// Images in memory: RGBA8 pixels, top row first. Textures are shared assets;
// a texture made at run time belongs to whoever holds the last reference.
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
    std::vector<Color32>& pixels() { return pixels_; }
    const std::vector<Color32>& pixels() const { return pixels_; }

    // Decodes PNG or JPEG bytes; larger than maxPixels, damaged or empty
    // gives none and a log line.
    static std::shared_ptr<Texture2D> Decode(const std::vector<uint8_t>& bytes,
                                             int64_t maxPixels = 4096 * 4096);
    bool SavePng(const std::string& path) const;

private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
};
using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace engine
