#pragma once
// The one JSON layer every stored record goes through.
//
// Reading: a record's fromJson() pulls its fields with req() (strict: a
// missing or null key fails), opt() (lenient: a missing or null key keeps the
// field's default) or maybe() (an optional field: missing or null reads as no
// value). Every failure is a DecodeError carrying the coding path of the value
// that failed ("titles[2].animIn"), built up as the error leaves each level.
//
// Writing: toJson() of a record builds an object with put()/putOpt(); objects
// keep their keys in ascending order. 32-bit floats are written in their
// shortest round-trip form (0.075, never 0.07500000298023224), identifiers in
// upper case, enumerations by name through one table per enum. A non-finite
// number cannot be written: dump() refuses it with an EncodeError naming the
// field. Numbers never depend on the process locale.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "OstrelKit/platform/Result.h"
#include "OstrelKit/platform/Uuid.h"

namespace ostrel::json {

using Value = nlohmann::json;

// ---------------------------------------------------------------- errors

enum class DecodeErrorKind { typeMismatch, keyNotFound, valueNotFound, dataCorrupted };

class DecodeError : public std::exception {
public:
    DecodeError(DecodeErrorKind kind, std::string description);

    DecodeErrorKind kind() const { return kind_; }
    // The coding path of the value that failed, e.g. "style.rippleColor.b".
    const std::string& path() const { return path_; }
    const std::string& description() const { return description_; }
    // "path: description", or the description alone at the top level.
    const char* what() const noexcept override { return what_.c_str(); }

    void prefixKey(std::string_view key);
    void prefixIndex(size_t index);

private:
    void rebuild();
    DecodeErrorKind kind_;
    std::string path_;
    std::string description_;
    std::string what_;
};

class EncodeError : public std::exception {
public:
    EncodeError(std::string path, std::string description);
    const std::string& path() const { return path_; }
    const std::string& description() const { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::string path_;
    std::string description_;
    std::string what_;
};

[[noreturn]] void typeMismatch(std::string_view expected, const Value& found);
[[noreturn]] void dataCorrupted(std::string description);

// ---------------------------------------------------------------- numbers

// The double nearest to the shortest decimal text that reads back as `f`,
// so that writing it yields that text.
double shortestDouble(float f);
// Shortest round-trip text of a double, with ".0" added to whole numbers.
std::string numberText(double d);

// ---------------------------------------------------------------- enum names

template <class E>
struct NameEntry {
    std::string_view name;
    E value;
};

// Specialise for each stored enumeration:
//   static std::span<const NameEntry<E>> table();
//   static constexpr std::string_view type = "OutputAspect";
//   static constexpr bool raw = true;  // raw-value enum: Swift-style error text
// Engine enums (raw = false) fail an unknown name with "unknown value " + name.
template <class E>
struct Names;

template <class E>
concept Named = std::is_enum_v<E> && requires {
    { Names<E>::table() } -> std::convertible_to<std::span<const NameEntry<E>>>;
};

// The case of the first entry whose name equals `name` exactly.
template <Named E>
std::optional<E> lookup(std::string_view name) {
    for (const auto& e : Names<E>::table())
        if (e.name == name) return e.value;
    return std::nullopt;
}

// The name of the first entry that carries `value`; "" when none does.
template <Named E>
std::string_view nameOf(E value) {
    for (const auto& e : Names<E>::table())
        if (e.value == value) return e.name;
    return {};
}

// ---------------------------------------------------------------- built-in forms

void fromJson(const Value& v, bool& out);
void fromJson(const Value& v, int64_t& out);
void fromJson(const Value& v, int32_t& out);
void fromJson(const Value& v, uint32_t& out);
void fromJson(const Value& v, uint16_t& out);
void fromJson(const Value& v, float& out);
void fromJson(const Value& v, double& out);
void fromJson(const Value& v, std::string& out);
void fromJson(const Value& v, Uuid& out);
void fromJson(const Value& v, Value& out);

Value toJson(bool b);
Value toJson(int64_t i);
Value toJson(int32_t i);
Value toJson(uint32_t i);
Value toJson(uint16_t i);
Value toJson(float f);
Value toJson(double d);
Value toJson(const std::string& s);
Value toJson(std::string_view s);
Value toJson(const char* s);
Value toJson(const Uuid& u);
Value toJson(const Value& v);

template <Named E>
void fromJson(const Value& v, E& out) {
    if (!v.is_string()) typeMismatch("String", v);
    const auto& text = v.get_ref<const std::string&>();
    if (auto e = lookup<E>(text)) {
        out = *e;
        return;
    }
    if constexpr (Names<E>::raw)
        dataCorrupted("Cannot initialize " + std::string(Names<E>::type) +
                      " from invalid String value " + text);
    else
        dataCorrupted("unknown value " + text);
}

template <Named E>
Value toJson(E value) {
    return Value(std::string(nameOf(value)));
}

template <class T>
void fromJson(const Value& v, std::vector<T>& out);
template <class T>
void fromJson(const Value& v, std::optional<T>& out);
template <class T>
void fromJson(const Value& v, std::map<std::string, T>& out);
template <class T>
Value toJson(const std::vector<T>& list);
template <class T>
Value toJson(const std::optional<T>& value);
template <class T>
Value toJson(const std::map<std::string, T>& map);

// ---------------------------------------------------------------- reading fields

// Fails with a type mismatch unless `v` is an object.
const Value& expectObject(const Value& v);

// Reads `v` as a T; an error gets no path of its own.
template <class T>
T as(const Value& v) {
    T out{};
    fromJson(v, out);
    return out;
}

namespace detail {
const Value* member(const Value& obj, std::string_view key);  // null when absent
template <class T>
void readAt(const Value& v, std::string_view key, T& out) {
    try {
        fromJson(v, out);
    } catch (DecodeError& e) {
        e.prefixKey(key);
        throw;
    }
}
}  // namespace detail

// Strict: the key must be present and not null.
template <class T>
T req(const Value& obj, std::string_view key) {
    const Value* v = detail::member(obj, key);
    if (!v) {
        DecodeError e(DecodeErrorKind::keyNotFound,
                      "No value associated with key \"" + std::string(key) + "\".");
        e.prefixKey(key);
        throw e;
    }
    if (v->is_null()) {
        DecodeError e(DecodeErrorKind::valueNotFound, "Expected a value but found null instead.");
        e.prefixKey(key);
        throw e;
    }
    T out{};
    detail::readAt(*v, key, out);
    return out;
}

// Lenient: a missing or null key leaves `field` at its default.
template <class T>
void opt(const Value& obj, std::string_view key, T& field) {
    const Value* v = detail::member(obj, key);
    if (!v || v->is_null()) return;
    T out{};
    detail::readAt(*v, key, out);
    field = std::move(out);
}

// An optional field: a missing or null key reads as no value.
template <class T>
std::optional<T> maybe(const Value& obj, std::string_view key) {
    const Value* v = detail::member(obj, key);
    if (!v || v->is_null()) return std::nullopt;
    T out{};
    detail::readAt(*v, key, out);
    return out;
}

// ---------------------------------------------------------------- writing fields

// `value` in its stored form (a record's own toJson, found by its namespace).
template <class T>
Value write(const T& value) {
    return toJson(value);
}

// Always written.
template <class T>
void put(Value& obj, std::string_view key, const T& value) {
    obj[std::string(key)] = toJson(value);
}

// Written only when it holds a value.
template <class T>
void putOpt(Value& obj, std::string_view key, const std::optional<T>& value) {
    if (value) obj[std::string(key)] = toJson(*value);
}

// ---------------------------------------------------------------- containers

template <class T>
void fromJson(const Value& v, std::vector<T>& out) {
    if (!v.is_array()) typeMismatch("Array", v);
    out.clear();
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        T item{};
        try {
            fromJson(v[i], item);
        } catch (DecodeError& e) {
            e.prefixIndex(i);
            throw;
        }
        out.push_back(std::move(item));
    }
}

template <class T>
void fromJson(const Value& v, std::optional<T>& out) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    T item{};
    fromJson(v, item);
    out = std::move(item);
}

template <class T>
void fromJson(const Value& v, std::map<std::string, T>& out) {
    expectObject(v);
    out.clear();
    for (auto it = v.begin(); it != v.end(); ++it) {
        T item{};
        detail::readAt(it.value(), it.key(), item);
        out.emplace(it.key(), std::move(item));
    }
}

template <class T>
Value toJson(const std::vector<T>& list) {
    Value a = Value::array();
    for (const auto& item : list) a.push_back(toJson(item));
    return a;
}

template <class T>
Value toJson(const std::optional<T>& value) {
    return value ? toJson(*value) : Value(nullptr);
}

template <class T>
Value toJson(const std::map<std::string, T>& map) {
    Value o = Value::object();
    for (const auto& [k, item] : map) o[k] = toJson(item);
    return o;
}

// ---------------------------------------------------------------- text

// Parses JSON text; anything that is not one valid JSON text fails with
// dataCorrupted "The given data was not valid JSON.".
Result<Value, DecodeError> parse(std::string_view text);

// Indented JSON text with sorted keys. Fails when a number is not finite or a
// text is not valid UTF-8, naming the field.
Result<std::string, EncodeError> dump(const Value& v);

// Whole-value helpers for a record type with fromJson/toJson.
template <class T>
Result<T, DecodeError> decode(std::string_view text) {
    auto v = parse(text);
    if (!v) return fail(v.error());
    try {
        return as<T>(*v);
    } catch (const DecodeError& e) {
        return fail(e);
    }
}

template <class T>
Result<std::string, EncodeError> encode(const T& value) {
    return dump(toJson(value));
}

// An enumeration stored by its whole-number raw value; `fromRaw` answers the
// case of a raw value, or none.
template <class E, class Lookup>
E intEnum(const Value& v, std::string_view type, Lookup fromRaw) {
    const auto raw = as<int64_t>(v);
    if (auto e = fromRaw(raw)) return *e;
    dataCorrupted("Cannot initialize " + std::string(type) + " from invalid Int value " + std::to_string(raw));
}

}  // namespace ostrel::json
