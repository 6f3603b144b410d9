// The JSON reader and writers: any bytes parse or are refused, and what
// parses writes out and reads back.
#include <cstdint>
#include <string_view>

#include "engine/data/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto doc = engine::json::Parse(text)) {
        std::string compact = engine::json::WriteCompact(*doc);
        (void)engine::json::WriteSpaced(*doc);
        (void)engine::json::WriteIndented(*doc, 2);
        if (!engine::json::Parse(compact)) __builtin_trap();
    }
    (void)engine::json::ParseContent(text);
    return 0;
}
