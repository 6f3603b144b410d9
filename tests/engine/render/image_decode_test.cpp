// Decoding downloaded images: valid PNG and JPEG read back, damaged and
// hostile bytes are refused without touching memory they do not own.
#include "engine/render/image_decode.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <jpeglib.h>

#include "engine/render/texture.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

// A w x h JPEG of one colour (components 1: grey, 3: RGB), made here so the
// test needs no sample file.
std::vector<uint8_t> MakeJpeg(int w, int h, int components, bool progressive = false) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // The error manager has to be in place before jpeg_create_compress, which already reports
    // through it. The standard one ends the process on a fatal error, so no failure is checked
    // below.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output itself and stores its address and length in these two
    // variables. They are final once jpeg_finish_compress has run, and the caller then owns the
    // memory.
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = components;
    c.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults are derived from in_color_space, so that is set first. Quality and progression
    // come after because they adjust what the defaults filled in.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    if (progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    // A single row serves for the whole image, since every line is the same.
    std::vector<uint8_t> row(static_cast<size_t>(w) * components);
    // The first component is 200 and the others 40, so an RGB pixel is (200, 40, 40) and a grey
    // one is 200. The tests compare against these numbers.
    for (int x = 0; x < w; ++x)
        for (int k = 0; k < components; ++k) row[static_cast<size_t>(x * components + k)] = k == 0 ? 200 : 40;
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    // The bytes are copied after finishing, which flushes the last of them, and before the buffer
    // is released with free, as it came from malloc.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&c);
    std::free(buffer);
    return out;
}

// PNG's chunk checksum.
uint32_t Crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // One bit per round, lowest first. 0 - (c & 1) is all ones when the low bit is set and
        // zero otherwise, so the polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}

std::optional<DecodedImage> Decode(const std::vector<uint8_t>& bytes, std::string& error,
                                   ImageLimits limits = {}) {
    return DecodeImage(bytes.data(), bytes.size(), limits, error);
}

TEST(ImageDecode, JpegInColourAndGreyAndProgressiveReadsBack) {
    for (auto [components, progressive] : {std::pair{3, false}, std::pair{1, false}, std::pair{3, true}}) {
        SCOPED_TRACE(components);
        std::string error;
        auto image = Decode(MakeJpeg(24, 10, components, progressive), error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, 24);
        EXPECT_EQ(image->height, 10);
        ASSERT_EQ(image->rgba.size(), 24u * 10u * 4u);
        // JPEG is lossy, hence the tolerance of 3. A grey image comes back with its value in red,
        // green and blue alike, and alpha is filled with 255 because JPEG has none.
        EXPECT_NEAR(image->rgba[0], 200, 3);
        EXPECT_NEAR(image->rgba[1], components == 1 ? 200 : 40, 3);
        EXPECT_EQ(image->rgba[3], 255);
    }
}

TEST(ImageDecode, HostileDamagedAndOversizedBytesAreRefused) {
    std::vector<uint8_t> jpeg = MakeJpeg(64, 64, 3);
    // Forty bytes hold the start marker and the JFIF segment (20 bytes together) and end inside
    // the first quantization table, before the image size is known.
    std::vector<uint8_t> truncatedHeader(jpeg.begin(), jpeg.begin() + 40);
    const std::pair<std::vector<uint8_t>, const char*> cases[] = {
        // Huffman table lengths that overrun the table, right after the markers.
        {{0xff, 0xd8, 0xff, 0xc4, 0x1d, 0x00, 0x01, 0xff, 0x4b}, ""},
        {{0xff, 0xd8, 0xff}, ""},
        {truncatedHeader, ""},
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'}, ""},
        {{'G', 'I', 'F', '8', '9', 'a'}, "neither PNG nor JPEG"},
    };
    for (const auto& [bytes, reason] : cases) {
        std::string error;
        EXPECT_FALSE(Decode(bytes, error));
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    std::string error;
    // The image has 64 * 64 = 4096 pixels and the limit is 64 * 63 = 4032, so it fails on the
    // pixel count while its sides are far below 16384.
    EXPECT_FALSE(Decode(jpeg, error, ImageLimits{16384, 64 * 63}));
    EXPECT_NE(error.find("64x64 exceeds the limit"), std::string::npos) << error;
    // Here the pixel count fits easily and the side of 64 breaks the limit of 32.
    EXPECT_FALSE(Decode(jpeg, error, ImageLimits{32, 1 << 20}));
    // A JPEG cut short after its header decodes what is there or fails; it never reads past the end.
    std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2));
    auto partial = Decode(cut, error);
    // Either outcome is accepted, but an image that is returned must have its full size: callers
    // index rgba by width and height.
    if (partial) {
        EXPECT_EQ(partial->rgba.size(), 64u * 64u * 4u);
    }
}

TEST(ImageDecode, PngFromTheProgramReadsBackAndALargeHeaderIsRefusedBeforeAllocating) {
    testing::Harness h;
    Texture2D made(5, 3);
    // The marked pixel is a corner of a 5 x 3 image, so a flip or a swap of the axes on the way
    // through the file would move it. Its four channels differ to expose a reordering.
    made.SetPixel(4, 2, Color32(1, 2, 3, 4));
    std::string path = h.dataDir() + "/made.png";
    ASSERT_TRUE(made.SavePng(path));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<uint8_t> png(4096);
    // The buffer is larger than such a small file needs and is cut to the bytes actually read.
    png.resize(std::fread(png.data(), 1, png.size(), f));
    std::fclose(f);
    auto back = Texture2D::Decode(png);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetPixel(4, 2), Color32(1, 2, 3, 4));
    // The same file claiming 100000 x 100000 pixels, with a valid header CRC.
    std::vector<uint8_t> huge = png;
    // Width is at byte 16 and height at 20: 8 bytes of signature, 4 of chunk length and 4 of chunk
    // type come before them. Both are big-endian, and 0x000186a0 is 100000.
    for (int at : {16, 20}) {
        huge[static_cast<size_t>(at)] = 0x00;
        huge[static_cast<size_t>(at + 1)] = 0x01;
        huge[static_cast<size_t>(at + 2)] = 0x86;
        huge[static_cast<size_t>(at + 3)] = 0xa0;
    }
    uint32_t crc = Crc32(huge.data() + 12, 17);  // the chunk type and its 13 bytes
    // The checksum follows the data it covers, at 12 + 17 = 29, highest byte first. Without it the
    // file could be refused for a bad checksum and the size limit would go untested.
    for (int i = 0; i < 4; ++i) huge[static_cast<size_t>(29 + i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    std::string error;
    EXPECT_FALSE(Decode(huge, error));
    EXPECT_NE(error.find("100000x100000 exceeds the limit"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
