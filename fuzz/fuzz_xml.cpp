// The XML reader (map files): any bytes parse or are refused; a document's
// elements can be walked.
#include <cstdint>
#include <string_view>

#include "engine/data/xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto doc = engine::xml::Document::Parse(text)) {
        (void)doc->Root();
        (void)doc->ElementsByTagName("layer");
        (void)doc->FirstElement("data");
    }
    return 0;
}
