// The text readers: numbers and lists as stored files and scripts hold them.
#include <cstdint>
#include <string_view>

#include "engine/data/base64.h"
#include "engine/data/text_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The view carries its own length because fuzz input has no terminating zero.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)engine::text::ParseInt(text);
    (void)engine::text::ParseInt64(text);
    if (auto f = engine::text::ParseFloat(text)) (void)engine::text::ToText(*f);
    if (auto d = engine::text::ParseDouble(text)) (void)engine::text::ToText(*d);
    // Decoded bytes must survive encoding and a second decode unchanged. Bytes are compared, not
    // texts, so the input needn't match the encoder's spelling.
    if (auto bytes = engine::base64::Decode(text))
        if (engine::base64::Decode(engine::base64::Encode(*bytes)) != bytes) __builtin_trap();
    for (const auto& part : engine::text::Split(text, ',')) (void)engine::text::ParseInt(part);
    return 0;
}
