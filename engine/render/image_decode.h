#pragma once
// Decoding of PNG and JPEG bytes, which may come from the network: libpng and
// libjpeg-turbo, the decoders the system keeps patched and fuzzed for
// untrusted input. The size is checked from the header before any pixel
// memory is allocated.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first
};

struct ImageLimits {
    int maxSide = 16384;
    int64_t maxPixels = 4096 * 4096;
};

// None, with the reason in `error`, for a damaged, unknown or oversized image.
std::optional<DecodedImage> DecodeImage(const uint8_t* data, size_t size, const ImageLimits& limits,
                                        std::string& error);

}  // namespace engine
