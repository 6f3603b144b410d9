#pragma once
// Checks a parsed script against this build before any frame runs: the
// component types, methods and fields it names are registered, call
// arguments suit the methods, and every expectation can be answered.
#include <optional>

#include "app/runner/script.h"
#include "engine/core/type_info.h"

namespace app {

std::optional<ScriptProblem> CheckScript(const Script& script);

// The argument of `call` for a method taking `kind`; none when ARG does not suit it.
std::optional<engine::MethodArg> CallArgument(engine::ArgKind kind, const std::string& text);

}  // namespace app
