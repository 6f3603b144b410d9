#include "engine/render/texture.h"

#include <stb/stb_image_write.h>

#include <algorithm>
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

int ClampSide(int v) { return std::clamp(v, 0, kMaxSide); }

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
}  // namespace

Texture2D::Texture2D(int width, int height)
    : width_(ClampSide(width)),
      height_(ClampSide(height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
    Changed();
    if (width != width_ || height != height_)
        Log::Warning(
            Concat("Texture size ", width, "x", height, " clamped to ", width_, "x", height_));
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Changed();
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
    std::memcpy(tex->pixels_.data(), image->rgba.data(), image->rgba.size());
    return tex;
}

bool Texture2D::SavePng(const std::string& path) const {
    if (width_ == 0 || height_ == 0) {
        Log::Error("SavePng: the texture is empty: " + path);
        return false;
    }
    std::string png;
    // Screenshots favour speed: the fastest deflate level is many times
    // quicker than the default and the pixels are the same.
    stbi_write_png_compression_level = 1;
    if (!stbi_write_png_to_func(AppendBytes, &png, width_, height_, 4, pixels_.data(),
                                width_ * 4)) {
        Log::Error("SavePng: encoding failed: " + path);
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return Files::WriteAllText(path, png);
}

}  // namespace engine
