// The decoder of downloaded images (PNG and JPEG), within the size caps.
#include <cstdint>
#include <string>

#include "engine/render/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto image = engine::DecodeImage(data, size, engine::ImageLimits{4096, 2048 * 2048}, error);
    if (image && image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4) __builtin_trap();
    return 0;
}
