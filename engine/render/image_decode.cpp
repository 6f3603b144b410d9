/*
 * Turns PNG or JPEG bytes into 8-bit RGBA pixels. DecodeImage picks the decoder by the leading
 * signature bytes, and each decoder reads the header, checks the size against the limits and only
 * then makes room for the pixels. Failures come back as an empty result with a message. The JPEG
 * half is split in two, so that the function libjpeg jumps back into holds no objects with
 * destructors.
 */
#include "engine/render/image_decode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <png.h>

namespace engine {

namespace {

// Worked in 64 bits, with the sides checked before the product. With the default limits 16384x1024
// just passes and 16384x1025 does not. A zero side is refused with the same message.
bool WithinLimits(uint64_t w, uint64_t h, const ImageLimits& limits, std::string& error) {
    if (w == 0 || h == 0 || w > static_cast<uint64_t>(limits.maxSide) || h > static_cast<uint64_t>(limits.maxSide) ||
        w * h > static_cast<uint64_t>(limits.maxPixels)) {
        error = std::to_string(w) + "x" + std::to_string(h) + " exceeds the limit";
        return false;
    }
    return true;
}

std::optional<DecodedImage> DecodePng(const uint8_t* data, size_t size, const ImageLimits& limits,
                                      std::string& error) {
    png_image image;
    // libpng's simplified API needs the struct zeroed and the version set before the read begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        error = image.message;
        return std::nullopt;
    }
    if (!WithinLimits(image.width, image.height, limits, error)) {
        // A successful begin holds decoder state that has to be released when the read is not
        // finished.
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    DecodedImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    // The size macro depends on the format, so the format is set first: 100x50 in RGBA takes 20000
    // bytes.
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        // The message lives inside the image struct, so it is copied out before the struct goes.
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

// libjpeg reports errors by longjmp; nothing with a destructor lives between
// the setjmp and a jump, and the output is written through a fixed pointer.
struct JpegError {
    // Must stay the first member: libjpeg knows only this part, and the callbacks cast its address
    // back to JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default handler, which would end the process. The library relies on this call
// not returning, hence the jump.
[[noreturn]] void JpegFail(j_common_ptr cinfo) {
    auto* e = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, e->message);
    std::longjmp(e->jump, 1);
}

// Warnings are dropped without output, so data that libjpeg can recover from still gives an image.
void JpegQuiet(j_common_ptr, int) {}

// A progressive file can hold any number of scans, each a pass over the
// image: a hostile one is cut off.
void JpegProgress(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > 256) {
        std::strcpy(reinterpret_cast<JpegError*>(cinfo->err)->message, "too many progressive scans");
        // The value 2 is handled like 1, since the setjmp test only asks for non-zero.
        std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 2);
    }
}

// 0 on success; else the message is in `err`.
int DecodeJpegInto(const uint8_t* data, size_t size, const ImageLimits& limits, DecodedImage* const out,
                   JpegError* const err, jpeg_decompress_struct* const cinfo, jpeg_progress_mgr* const progress) {
    // Set before the decompressor is created, because creating it can already report an error.
    cinfo->err = jpeg_std_error(&err->manager);
    err->manager.error_exit = JpegFail;
    err->manager.emit_message = JpegQuiet;
    // Errors from the calls below land here. The parameters are const pointers to objects outside
    // this frame, so their values still hold after the jump.
    if (setjmp(err->jump)) {
        jpeg_destroy_decompress(cinfo);
        return 1;
    }
    jpeg_create_decompress(cinfo);
    progress->progress_monitor = JpegProgress;
    // Has to follow jpeg_create_decompress, which clears the struct apart from a few fields such
    // as err.
    cinfo->progress = progress;
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    const uint64_t w = cinfo->image_width, h = cinfo->image_height;
    if (w == 0 || h == 0 || w > static_cast<uint64_t>(limits.maxSide) || h > static_cast<uint64_t>(limits.maxSide) ||
        w * h > static_cast<uint64_t>(limits.maxPixels)) {
        // The text goes into the fixed buffer, which keeps std::string temporaries out of this
        // frame.
        std::snprintf(err->message, sizeof err->message, "%llux%llu exceeds the limit",
                      static_cast<unsigned long long>(w), static_cast<unsigned long long>(h));
        jpeg_destroy_decompress(cinfo);
        return 1;
    }
    // Set after the header is read, since that step fills in the default colour space. This
    // libjpeg-turbo format writes four bytes per pixel with opaque alpha.
    cinfo->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(cinfo);
    out->width = static_cast<int>(cinfo->output_width);
    out->height = static_cast<int>(cinfo->output_height);
    out->rgba.resize(static_cast<size_t>(out->width) * static_cast<size_t>(out->height) * 4);
    while (cinfo->output_scanline < cinfo->output_height) {
        // The library advances output_scanline: at width 100, scanline 3 starts at byte 1200.
        JSAMPROW row = out->rgba.data() + static_cast<size_t>(cinfo->output_scanline) * out->width * 4;
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return 0;
}

std::optional<DecodedImage> DecodeJpeg(const uint8_t* data, size_t size, const ImageLimits& limits,
                                       std::string& error) {
    auto out = std::make_unique<DecodedImage>();
    auto err = std::make_unique<JpegError>();
    auto cinfo = std::make_unique<jpeg_decompress_struct>();
    auto progress = std::make_unique<jpeg_progress_mgr>();
    // Zeroed so that jpeg_destroy_decompress finds null pointers if creation itself fails.
    std::memset(cinfo.get(), 0, sizeof *cinfo);
    std::memset(progress.get(), 0, sizeof *progress);
    err->message[0] = '\0';
    if (DecodeJpegInto(data, size, limits, out.get(), err.get(), cinfo.get(), progress.get()) != 0) {
        // The fixed text covers a failure that left no message of its own.
        error = err->message[0] ? err->message : "damaged JPEG";
        return std::nullopt;
    }
    return std::move(*out);
}

}  // namespace

std::optional<DecodedImage> DecodeImage(const uint8_t* data, size_t size, const ImageLimits& limits,
                                        std::string& error) {
    static const uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const uint8_t kJpeg[] = {0xff, 0xd8, 0xff};
    if (size >= sizeof kPng && std::memcmp(data, kPng, sizeof kPng) == 0) return DecodePng(data, size, limits, error);
    if (size >= sizeof kJpeg && std::memcmp(data, kJpeg, sizeof kJpeg) == 0)
        return DecodeJpeg(data, size, limits, error);
    error = "neither PNG nor JPEG";
    return std::nullopt;
}

}  // namespace engine
