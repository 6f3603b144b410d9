#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What a backend hands back for one request.
struct WebResponse {
    long status = 0;
    std::vector<uint8_t> body;
    bool networkError = false;  // transport failure: no usable status
    std::string error;
};

}  // namespace engine
