/*
 * Converts typed values to JSON text and back through one Mapping specialisation per kind of type.
 * ToJson builds a Value with Write and then prints it; FromJson parses the text and passes the
 * result to Read. Lists, maps, optionals and records call json::Read and json::Write again for
 * what they contain, extending the `where` path as they descend so that a warning names the exact
 * spot. A Read that returns false has left its target unchanged, and the containers rely on this
 * to drop or keep single entries.
 */
#pragma once
// Typed JSON mapping for stored records (save files, level texts): a record
// lists its members once, in declaration order, as for scene records:
//   struct HighscoreData { int score = 0; int stars = 0;
//       template <typename V> void Visit(V&& v) { v("score", score); v("stars", stars); } };
// and json::ToJson / json::FromJson turn it into text and back.
//
// Forms: numbers, bools, strings; enums as their numbers (read also by name);
// maps as objects keyed by the decimal text of an int key, by the name of an
// enum key (EnumNames) or by a string key; std::optional as null when empty
// (a map never created is written as null); lists as arrays; vectors and
// rotations as {"x", "y"[, "z"[, "w"]]}, colours as {"r", "g", "b", "a"};
// records as objects whose members keep declaration order.
// Reading: absent members keep the record's defaults, unknown members are
// ignored, a member of the wrong form is logged and keeps its value.
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/field_traits.h"
#include "engine/data/json.h"
#include "engine/log/log.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine::json {

namespace detail {
// Accepts a member of any type and does nothing; it exists only so that the concept below can test
// a call to Visit.
struct ProbeVisitor {
    template <typename M>
    void operator()(const char*, M&) const {}
};
}  // namespace detail

// The probe is a temporary, so Visit has to take its visitor as V&&, by value or by const
// reference; with a plain V& the type would not count as a record and would have no Mapping.
template <typename T>
concept MappedRecord = std::is_class_v<T> && requires(T& t) { t.Visit(detail::ProbeVisitor{}); };

// A struct rather than overloaded functions, because function templates cannot be partially
// specialised. A type without a matching specialisation fails to compile.
template <typename T, typename = void>
struct Mapping;

// Reads `j` into `out`; false (after a warning naming `where`) leaves it as it was.
template <typename T>
bool Read(const Value& j, T& out, const std::string& where) {
    // Inside a Mapping the bare names Read and Write find its own members, so nested values have
    // to be passed on as json::Read and json::Write.
    return Mapping<T>::Read(j, out, where);
}
template <typename T>
Value Write(const T& v) {
    return Mapping<T>::Write(v);
}

// Returns false so that a reader can warn and fail in one return statement.
inline bool Refuse(const std::string& where, const char* expected) {
    Log::Warning(std::string("Expected ") + expected + " at " + (where.empty() ? "the top" : where));
    return false;
}

template <>
struct Mapping<bool> {
    static bool Read(const Value& j, bool& out, const std::string& where) {
        if (!j.is_boolean()) return Refuse(where, "true or false");
        out = j.get<bool>();
        return true;
    }
    static Value Write(bool v) { return v; }
};

template <typename T>
struct Mapping<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Value& j, T& out, const std::string& where) {
        if (!j.is_number()) return Refuse(where, "a whole number");
        // Signed, unsigned and fractional numbers are brought to one type, so a single pair of
        // checks serves them all.
        long double d = j.is_number_unsigned() ? static_cast<long double>(j.get<unsigned long long>())
                        : j.is_number_integer() ? static_cast<long double>(j.get<long long>())
                                                : static_cast<long double>(j.get<double>());
        // 3.0 passes as 3, while 3.5 is refused rather than truncated. NaN fails here too, since
        // it never equals itself.
        if (std::floor(d) != d) return Refuse(where, "a whole number");
        // Must come before the cast, which would otherwise change the value: 256 is refused for an
        // 8-bit unsigned member instead of becoming 0.
        if (d < static_cast<long double>(std::numeric_limits<T>::min()) ||
            d > static_cast<long double>(std::numeric_limits<T>::max()))
            return Refuse(where, "a number in range");
        out = static_cast<T>(d);
        return true;
    }
    static Value Write(T v) { return v; }
};

template <typename T>
struct Mapping<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const Value& j, T& out, const std::string& where) {
        if (!j.is_number()) return Refuse(where, "a number");
        out = static_cast<T>(j.get<double>());
        return true;
    }
    // JSON has no form for NaN or infinity. The null written instead is refused on reading, so the
    // member then keeps its default.
    static Value Write(T v) { return std::isfinite(v) ? Value(v) : Value(nullptr); }
};

template <>
struct Mapping<std::string> {
    static bool Read(const Value& j, std::string& out, const std::string& where) {
        if (!j.is_string()) return Refuse(where, "a string");
        out = j.get<std::string>();
        return true;
    }
    static Value Write(const std::string& v) { return v; }
};

// Enum names come from EnumNames<E> (engine/core/field_traits.h).
template <typename E>
std::optional<E> EnumFromName(std::string_view name) {
    // The match is exact, including case, and the first entry wins.
    for (auto& [n, value] : EnumNames<E>::Table())
        if (name == n) return value;
    return std::nullopt;
}
template <typename E>
std::string EnumName(E v) {
    // When several names share a value, the earliest in the table is written. A value without a
    // name becomes its decimal text, which KeyText can read back.
    for (auto& [n, value] : EnumNames<E>::Table())
        if (value == v) return n;
    return std::to_string(static_cast<long long>(v));
}

template <typename E>
struct Mapping<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static bool Read(const Value& j, E& out, const std::string& where) {
        if (j.is_string()) {
            if (auto v = EnumFromName<E>(j.get<std::string>())) {
                out = *v;
                return true;
            }
            return Refuse(where, "a known name");
        }
        // Read as the underlying type first, which brings its range check along. The table is not
        // consulted for numbers, so a value without a name is accepted as well.
        U raw{};
        if (!Mapping<U>::Read(j, raw, where)) return false;
        out = static_cast<E>(raw);
        return true;
    }
    static Value Write(E v) { return static_cast<U>(v); }
};

template <typename T>
struct Mapping<std::optional<T>> {
    static bool Read(const Value& j, std::optional<T>& out, const std::string& where) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        // Starts from the present value, so a record inside the optional keeps the members that
        // the JSON leaves out; an empty optional starts from T's defaults.
        T value = out ? *out : T{};
        if (!json::Read(j, value, where)) return false;
        out = std::move(value);
        return true;
    }
    static Value Write(const std::optional<T>& v) { return v ? json::Write(*v) : Value(nullptr); }
};

template <typename T>
struct Mapping<std::vector<T>> {
    static bool Read(const Value& j, std::vector<T>& out, const std::string& where) {
        if (!j.is_array()) return Refuse(where, "a list");
        std::vector<T> items;
        for (size_t i = 0; i < j.size(); ++i) {
            T item{};
            // An element that cannot be read is dropped and the later ones move up: [1, "x", 3]
            // read as ints gives {1, 3}, with a warning at index 1.
            if (json::Read(j[i], item, where + "[" + std::to_string(i) + "]")) items.push_back(std::move(item));
        }
        // The old contents are replaced, not extended, so an empty array empties the list.
        out = std::move(items);
        return true;
    }
    static Value Write(const std::vector<T>& v) {
        Value a = Value::array();
        for (const T& e : v) a.push_back(json::Write(e));
        return a;
    }
};

// Map keys as text.
template <typename K, typename = void>
struct KeyText;
template <>
struct KeyText<std::string> {
    static std::string To(const std::string& k) { return k; }
    static std::optional<std::string> From(const std::string& s) { return s; }
};
template <typename K>
struct KeyText<K, std::enable_if_t<std::is_integral_v<K> && !std::is_same_v<K, bool>>> {
    static std::string To(K k) { return std::to_string(k); }
    static std::optional<K> From(const std::string& s) {
        K value{};
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        // The whole text has to be the number: "12" is accepted, while "12a", " 12", "+12", an
        // empty key or one too large for K gives none.
        if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
        return value;
    }
};
template <typename E>
struct KeyText<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string To(E k) { return EnumName(k); }
    static std::optional<E> From(const std::string& s) {
        // Names are tried before numbers, which accepts both forms that EnumName can produce.
        if (auto v = EnumFromName<E>(s)) return v;
        if (auto raw = KeyText<std::underlying_type_t<E>>::From(s)) return static_cast<E>(*raw);
        return std::nullopt;
    }
};

template <typename K, typename V>
struct Mapping<std::map<K, V>> {
    static bool Read(const Value& j, std::map<K, V>& out, const std::string& where) {
        if (!j.is_object()) return Refuse(where, "an object");
        std::map<K, V> items;
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto key = KeyText<K>::From(it.key());
            if (!key) {
                Log::Warning("Skipped the key \"" + it.key() + "\" at " + where);
                // One unreadable key costs only its own entry; the rest of the map is still read.
                continue;
            }
            V value{};
            // The entry is created only after its value was read, so a refused value leaves no
            // default behind. Keys that convert to the same K, such as "7" and "07", share one
            // entry and the later one wins.
            if (json::Read(it.value(), value, where + "." + it.key())) items[*key] = std::move(value);
        }
        out = std::move(items);
        return true;
    }
    static Value Write(const std::map<K, V>& v) {
        Value o = Value::object();
        for (const auto& [k, e] : v) o[KeyText<K>::To(k)] = json::Write(e);
        return o;
    }
};

// Fixed sets of named floats: vectors, rotations, colours.
template <typename T, int N>
struct FloatsMapping {
    // names[i] belongs to slots[i], and both arrays need N entries. The slots point into `out`
    // itself, which is why `out` is not used directly.
    static bool Read(const Value& j, T& out, const std::string& where, const char* const* names, float* const* slots) {
        if (!j.is_object()) return Refuse(where, "an object of numbers");
        // Collected here first so that the value changes as a whole or not at all: {"x": 1, "y":
        // "a"} leaves x untouched too. An absent name keeps its current number.
        float values[N];
        for (int i = 0; i < N; ++i) {
            values[i] = *slots[i];
            auto it = j.find(names[i]);
            if (it == j.end()) continue;
            if (!it->is_number()) return Refuse(where + "." + names[i], "a number");
            values[i] = it->template get<float>();
        }
        for (int i = 0; i < N; ++i) *slots[i] = values[i];
        (void)out;
        return true;
    }
    static Value Write(const char* const* names, const float* values) {
        Value o = Value::object();
        // As for single floats, a component that is not finite is written as null.
        for (int i = 0; i < N; ++i) o[names[i]] = std::isfinite(values[i]) ? Value(values[i]) : Value(nullptr);
        return o;
    }
};

template <>
struct Mapping<Vector2> {
    static bool Read(const Value& j, Vector2& v, const std::string& where) {
        static const char* const names[] = {"x", "y"};
        // Pointers to the members of `v`, in the order of the names above; a swapped pair would
        // silently exchange the components.
        float* slots[] = {&v.x, &v.y};
        return FloatsMapping<Vector2, 2>::Read(j, v, where, names, slots);
    }
    static Value Write(const Vector2& v) {
        static const char* const names[] = {"x", "y"};
        const float values[] = {v.x, v.y};
        return FloatsMapping<Vector2, 2>::Write(names, values);
    }
};
template <>
struct Mapping<Vector3> {
    static bool Read(const Value& j, Vector3& v, const std::string& where) {
        static const char* const names[] = {"x", "y", "z"};
        float* slots[] = {&v.x, &v.y, &v.z};
        return FloatsMapping<Vector3, 3>::Read(j, v, where, names, slots);
    }
    static Value Write(const Vector3& v) {
        static const char* const names[] = {"x", "y", "z"};
        const float values[] = {v.x, v.y, v.z};
        return FloatsMapping<Vector3, 3>::Write(names, values);
    }
};
// Takes only the four named components; the Euler array that scene fields allow is refused here.
template <>
struct Mapping<Quaternion> {
    static bool Read(const Value& j, Quaternion& q, const std::string& where) {
        static const char* const names[] = {"x", "y", "z", "w"};
        float* slots[] = {&q.x, &q.y, &q.z, &q.w};
        return FloatsMapping<Quaternion, 4>::Read(j, q, where, names, slots);
    }
    static Value Write(const Quaternion& q) {
        static const char* const names[] = {"x", "y", "z", "w"};
        const float values[] = {q.x, q.y, q.z, q.w};
        return FloatsMapping<Quaternion, 4>::Write(names, values);
    }
};
// Takes only the object form, so "#RRGGBB" text is refused, and an absent alpha keeps its current
// value instead of becoming 1 as in ReadColor.
template <>
struct Mapping<Color> {
    static bool Read(const Value& j, Color& c, const std::string& where) {
        static const char* const names[] = {"r", "g", "b", "a"};
        float* slots[] = {&c.r, &c.g, &c.b, &c.a};
        return FloatsMapping<Color, 4>::Read(j, c, where, names, slots);
    }
    static Value Write(const Color& c) {
        static const char* const names[] = {"r", "g", "b", "a"};
        const float values[] = {c.r, c.g, c.b, c.a};
        return FloatsMapping<Color, 4>::Write(names, values);
    }
};

// The strings given to Visit are the stored member names, for reading and writing alike. Renaming
// one makes existing texts lose that member, because the old name is then ignored as unknown.
template <MappedRecord R>
struct Mapping<R> {
    static bool Read(const Value& j, R& out, const std::string& where) {
        if (!j.is_object()) return Refuse(where, "an object");
        out.Visit([&](const char* name, auto& member) {
            auto it = j.find(name);
            // The result is dropped on purpose: a refused member has already been logged and kept
            // its value, so the record as a whole still succeeds. Members of the top record are
            // named without a leading dot.
            if (it != j.end()) json::Read(*it, member, where.empty() ? std::string(name) : where + "." + name);
        });
        return true;
    }
    static Value Write(const R& v) {
        Value o = Value::object();
        // Visit need not be const, hence the cast; the visitor only reads the members, so `v` is
        // not changed.
        const_cast<R&>(v).Visit([&](const char* name, auto& member) { o[name] = json::Write(member); });
        return o;
    }
};

// `indent` spaces per level; 0 gives the compact form.
template <typename T>
std::string ToJson(const T& value, int indent = 2) {
    Value v = json::Write(value);
    return indent > 0 ? WriteIndented(v, indent) : WriteCompact(v);
}

// False (and `error` filled) when the text is not JSON or its top is of the
// wrong form; member problems are logged and keep the defaults.
template <typename T>
bool FromJson(std::string_view text, T& out, std::string* error = nullptr) {
    std::string parseError;
    // Syntax errors end here, before `out` has been touched.
    auto doc = Parse(text, &parseError);
    if (!doc) {
        if (error) *error = parseError;
        return false;
    }
    // The empty path marks the top of the document, which Refuse spells out in its warning. For a
    // record only a top that is not an object fails; `error` gets a fixed text, and the details
    // are in the log.
    if (!json::Read(*doc, out, "")) {
        if (error) *error = "the top of the document has the wrong form";
        return false;
    }
    return true;
}

}  // namespace engine::json
