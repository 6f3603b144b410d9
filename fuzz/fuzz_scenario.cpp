// The scenario parser: any script parses or is refused with a line and a reason.
#include <cstdint>
#include <string_view>

#include "app/runner/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    app::ParseResult r = app::ParseScript(text, "fuzz");
    if (!r.script && r.problem.message.empty()) __builtin_trap();
    return 0;
}
