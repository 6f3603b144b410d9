#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Raised when game code dereferences a handle to an object that is gone. The
// callback guard catches it and logs it; it never becomes undefined behaviour.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
