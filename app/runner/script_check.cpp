/*
 * Tests the registry-dependent commands of a parsed script and stops at the first that cannot
 * work. CheckScript sends calls to CheckCall and the expectations of expect and until to
 * CheckExpectation; other commands pass. Both helpers look names up in engine::TypeRegistry, so
 * the types must be registered before the check. CallArgument converts a word to a typed argument,
 * and here its result serves just as a yes or no.
 */
#include "app/runner/script_check.h"

#include <cmath>

#include "app/runner/expectation.h"
#include "engine/data/text_format.h"

namespace app {

namespace {

const char* KindName(engine::ArgKind kind) {
    switch (kind) {
        case engine::ArgKind::None:
            return "no argument";
        case engine::ArgKind::Int:
            return "an int";
        case engine::ArgKind::Float:
            return "a float";
        case engine::ArgKind::String:
            return "a string";
        case engine::ArgKind::Bool:
            return "true or false";
        case engine::ArgKind::Object:
            return "an object";
    }
    return "?";
}

// Reads args[1] as the component type, args[2] as the method and an optional args[3] as the value,
// so the parser must have supplied at least three words. Empty means the call is fine.
std::optional<std::string> CheckCall(const Command& c) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(c.args[1]);
    if (!type) return "unknown component type '" + c.args[1] + "'";
    const engine::MethodInfo* method = type->FindMethod(c.args[2]);
    if (!method) return c.args[1] + " has no registered method '" + c.args[2] + "'";
    if (method->arg == engine::ArgKind::Object)
        return c.args[2] + " takes an object, which call cannot pass";
    // With three words there is no value, which suits just a method of kind None. A fourth word
    // given to such a method fails further down, because CallArgument has no conversion for None.
    if (c.args.size() == 3) {
        if (method->arg == engine::ArgKind::None) return std::nullopt;
        return c.args[2] + " takes " + KindName(method->arg);
    }
    if (!CallArgument(method->arg, c.args[3]))
        return c.args[2] + " takes " + KindName(method->arg) + ", got '" + c.args[3] + "'";
    return std::nullopt;
}

// A field expectation alone names registered things; the other kinds pass untested.
std::optional<std::string> CheckExpectation(const Expectation& e) {
    if (e.kind == ExpectKind::Field) {
        const engine::TypeInfo* type = engine::TypeRegistry::Find(e.args[1]);
        if (!type) return "unknown component type '" + e.args[1] + "'";
        if (!type->FindField(e.args[2]))
            return e.args[1] + " has no registered field '" + e.args[2] + "'";
    }
    return std::nullopt;
}

}  // namespace

std::optional<engine::MethodArg> CallArgument(engine::ArgKind kind, const std::string& text) {
    switch (kind) {
        case engine::ArgKind::Int:
            if (auto v = engine::text::ParseInt(text))
                return engine::MethodArg(static_cast<int>(*v));
            return std::nullopt;
        case engine::ArgKind::Float:
            // Infinities and NaN are refused even if they parse.
            if (auto v = engine::text::ParseFloat(text); v && std::isfinite(*v))
                return engine::MethodArg(*v);
            return std::nullopt;
        case engine::ArgKind::Bool:
            // Exact spelling counts: "True" or "1" does not suit a bool.
            if (text == "true") return engine::MethodArg(true);
            if (text == "false") return engine::MethodArg(false);
            return std::nullopt;
        case engine::ArgKind::String:
            return engine::MethodArg(text);
        default:
            return std::nullopt;
    }
}

std::optional<ScriptProblem> CheckScript(const Script& script) {
    for (const Command& c : script.commands) {
        std::optional<std::string> problem;
        if (c.kind == CommandKind::Call)
            problem = CheckCall(c);
        else if (c.kind == CommandKind::Expect || c.kind == CommandKind::Until)
            problem = CheckExpectation(c.expect);
        if (problem) return ScriptProblem{c.line, c.text + ": " + *problem};
    }
    return std::nullopt;
}

}  // namespace app
