#pragma once
// Images in memory: RGBA8 pixels, top row first. Textures are shared assets;
// a texture made at run time belongs to whoever holds the last reference.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture2D {
public:
    Texture2D(int width, int height);
    // A copy has the pixels made (and is not made on first use itself).
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D& other);
    Texture2D(Texture2D&&) noexcept = default;
    Texture2D& operator=(Texture2D&&) noexcept = default;
    ~Texture2D() = default;

    // Fills width x height pixels, top row first, all clear on the way in.
    using PixelMaker = std::function<void(std::vector<Color32>& pixels, int width, int height)>;
    // A texture whose pixels are made when they are first read or written
    // (a shape drawn from its description): one that is never drawn costs
    // no pixels and no time. Safe to read from several threads at once.
    static std::shared_ptr<Texture2D> MadeOnFirstUse(int width, int height, PixelMaker make);
    // Whether the pixels exist now (always, for a texture that is not made on first use).
    bool pixelsMade() const;
    // A texture made on first use and never written to gives its pixels
    // back, to be made again when next used; false (and nothing done) for
    // any other. The caller makes sure no one is reading the pixels.
    bool ForgetPixels();
    // The bytes its pixels take now.
    size_t pixelBytes() const { return pixels_.capacity() * sizeof(Color32); }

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
        MakePixels();
        Changed();
        written_ = true;
        return pixels_;
    }
    const std::vector<Color32>& pixels() const {
        MakePixels();
        return pixels_;
    }
    // Moves on every change of the content; unique across all textures, so
    // (address, version) names one content.
    uint64_t version() const { return version_; }

    // Decodes PNG or JPEG bytes; larger than maxPixels, damaged or empty
    // gives none and a log line.
    static std::shared_ptr<Texture2D> Decode(const std::vector<uint8_t>& bytes,
                                             int64_t maxPixels = 4096 * 4096);
    bool SavePng(const std::string& path) const;

private:
    struct Maker {
        PixelMaker make;
        std::mutex mutex;
        std::atomic<bool> made{false};
    };
    void MakePixels() const {
        if (maker_ && !maker_->made.load(std::memory_order_acquire)) MakePixelsNow();
    }
    void MakePixelsNow() const;
    void Changed() {
        static std::atomic<uint64_t> versions{0};
        version_ = versions.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    int width_;
    int height_;
    mutable std::vector<Color32> pixels_;
    uint64_t version_ = 0;
    std::unique_ptr<Maker> maker_;  // textures made on first use
    bool written_ = false;
};
using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace engine
