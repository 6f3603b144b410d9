/*
 * Creates, copies, decodes and saves RGBA images, and makes the pixels of some of them only on
 * demand. For those, maker_ holds the function, its mutex and a made flag; access to the pixels
 * goes through MakePixels(), which ends in MakePixelsNow() while the flag is false. Writing sets
 * written_, which keeps ForgetPixels() from dropping content the maker could not bring back.
 * Changes to the content also take a new version number.
 */
#include "engine/render/texture.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/data/files.h"
#include "engine/log/log.h"
#include "engine/render/image_decode.h"

namespace engine {

namespace {
// Keeps a texture addressable with int arithmetic (w * h * 4 fits).
constexpr int kMaxSide = 16384;

// Negative sides become 0. At the limit, 16384 * 16384 * 4 is 2^30, which still fits an int.
int ClampSide(int v) { return std::clamp(v, 0, kMaxSide); }

}  // namespace

// pixels_ is sized from the clamped members, which are declared, and so initialised, before it.
Texture2D::Texture2D(int width, int height)
    : width_(ClampSide(width)),
      height_(ClampSide(height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
    Changed();
    if (width != width_ || height != height_)
        Log::Warning(
            Concat("Texture size ", width, "x", height, " clamped to ", width_, "x", height_));
}

Texture2D::Texture2D(const Texture2D& other)
    : name(other.name),
      filterMode(other.filterMode),
      wrapMode(other.wrapMode),
      width_(other.width_),
      height_(other.height_),
      pixels_(other.pixels()) {
    Changed();
}

Texture2D& Texture2D::operator=(const Texture2D& other) {
    if (this == &other) return *this;
    name = other.name;
    filterMode = other.filterMode;
    wrapMode = other.wrapMode;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels();
    // With the maker gone, the copied pixels can't be replaced by made ones.
    maker_.reset();
    written_ = true;
    Changed();
    return *this;
}

std::shared_ptr<Texture2D> Texture2D::MadeOnFirstUse(int width, int height, PixelMaker make) {
    // Built as 0 x 0 so that no pixels are allocated; the real size is set afterwards and can be
    // read before the pixels exist.
    auto tex = std::make_shared<Texture2D>(0, 0);
    tex->width_ = ClampSide(width);
    tex->height_ = ClampSide(height);
    tex->maker_ = std::make_unique<Maker>();
    tex->maker_->make = std::move(make);
    return tex;
}

// The acquire pairs with the release store in MakePixelsNow(): a thread that sees true also sees
// the finished pixels.
bool Texture2D::pixelsMade() const { return !maker_ || maker_->made.load(std::memory_order_acquire); }

void Texture2D::MakePixelsNow() const {
    std::lock_guard<std::mutex> lock(maker_->mutex);
    // Checked again under the lock, as another thread may have made the pixels while this one
    // waited. The mutex already gives the ordering, so relaxed is enough.
    if (maker_->made.load(std::memory_order_relaxed)) return;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32());
    if (maker_->make) maker_->make(pixels_, width_, height_);
    // Set last, so no reader takes half-made pixels; if the maker throws, the flag stays false and
    // the next use tries again.
    maker_->made.store(true, std::memory_order_release);
}

bool Texture2D::ForgetPixels() {
    if (!maker_ || written_ || !maker_->made.load(std::memory_order_acquire)) return false;
    std::lock_guard<std::mutex> lock(maker_->mutex);
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // The version does not move, so the maker has to produce the same pixels every time.
    std::vector<Color32>().swap(pixels_);
    maker_->made.store(false, std::memory_order_release);
    return true;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    // Outside the image the result is a default Color32, and the pixels are not made for it.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    MakePixels();
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Must come before the write: a maker run later would overwrite the new pixel.
    MakePixels();
    Changed();
    written_ = true;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

std::shared_ptr<Texture2D> Texture2D::Decode(const std::vector<uint8_t>& bytes, int64_t maxPixels) {
    if (bytes.empty()) {
        Log::Warning("Texture decode: no bytes");
        return nullptr;
    }
    std::string error;
    auto image = DecodeImage(bytes.data(), bytes.size(), ImageLimits{kMaxSide, maxPixels}, error);
    if (!image) {
        Log::Warning("Texture decode failed: " + error);
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(image->width, image->height);
    // The length comes from the decoded image, so it has to match the texture's width * height *
    // 4, with neither side clamped by the constructor.
    std::memcpy(tex->pixels_.data(), image->rgba.data(), image->rgba.size());
    return tex;
}

bool Texture2D::SavePng(const std::string& path) const {
    if (width_ == 0 || height_ == 0) {
        Log::Error("SavePng: the texture is empty: " + path);
        return false;
    }
    // Encoded row by row into memory (libpng's simplified writer), so the
    // encoder takes little beyond the file itself. Screenshots favour speed:
    // the fast mode is many times quicker than the default, the pixels the same.
    const std::vector<Color32>& px = pixels();
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    char* bytes = nullptr;
    size_t length = 0;
    FILE* memory = open_memstream(&bytes, &length);
    const bool encoded = memory && png_image_write_to_stdio(&image, memory, 0, px.data(), width_ * 4, nullptr);
    // The stream has to be closed before bytes and length are read, as that is when they are
    // brought up to date. The buffer then belongs to this function and is freed below.
    if (memory) std::fclose(memory);
    std::string png = encoded && bytes ? std::string(bytes, length) : std::string();
    std::free(bytes);
    png_image_free(&image);
    if (!encoded) {
        Log::Error("SavePng: encoding failed: " + path);
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // With an error_code, a failure to create the directories doesn't throw; the result returned
    // is that of the write.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return Files::WriteAllText(path, png);
}

}  // namespace engine
