/*
 * Turns JSON values into sets of floats, rotations and colours for the FieldTraits readers.
 * ReadFloats does the shared work of filling a float buffer from an array or from named members;
 * ReadRotation and ReadColor pick the form, seed a local buffer and pass it on. Both assign their
 * result only once the whole value has been read, so a false return leaves the target as it was.
 */
#include "engine/core/field_traits_math.h"


namespace engine {

// Absent object members keep what the caller put in `out`, so it must be filled beforehand. A
// failure part-way leaves the earlier entries overwritten, hence the local buffers in the callers.
bool ReadFloats(const nlohmann::json& j, float* out, int count, const char* const* names) {
    if (j.is_array()) {
        if (static_cast<int>(j.size()) < count) return false;
        for (int i = 0; i < count; ++i) {
            if (!j[static_cast<size_t>(i)].is_number()) return false;
            out[i] = j[static_cast<size_t>(i)].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        for (int i = 0; i < count; ++i) {
            auto it = j.find(names[i]);
            if (it != j.end()) {
                if (!it->is_number()) return false;
                out[i] = it->get<float>();
            }
        }
        return true;
    }
    return false;
}

bool ReadRotation(const nlohmann::json& j, Quaternion& out) {
    if (j.is_array() && j.size() == 3) {
        static const char* const names[] = {"x", "y", "z"};
        float e[3] = {0, 0, 0};
        if (!ReadFloats(j, e, 3, names)) return false;
        out = Quaternion::Euler(e[0], e[1], e[2]);
        return true;
    }
    static const char* const names[] = {"x", "y", "z", "w"};
    // Members an object leaves out come from the identity rotation, not from the current one.
    float q[4] = {0, 0, 0, 1};
    if (!ReadFloats(j, q, 4, names)) return false;
    out = Quaternion(q[0], q[1], q[2], q[3]);
    return true;
}

namespace {
// The value of a hexadecimal digit, or -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool ReadColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"; read in place (scenes hold many).
        const std::string& s = j.get_ref<const std::string&>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        for (size_t i = 1; i < s.size(); ++i)
            if (HexDigit(s[i]) < 0) return false;
        // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502. The loop above has already
        // ruled out a -1 digit.
        auto byte = [&](size_t at) { return static_cast<float>(HexDigit(s[at]) * 16 + HexDigit(s[at + 1])) / 255.0f; };
        out = Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
        return true;
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    // An absent r, g or b keeps the current colour, but an absent alpha becomes 1.
    float c[4] = {out.r, out.g, out.b, 1.0f};
    if (j.is_array() && j.size() == 3) {
        if (!ReadFloats(j, c, 3, names)) return false;
        c[3] = 1.0f;
    } else if (!ReadFloats(j, c, 4, names)) {
        return false;
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

}  // namespace engine
