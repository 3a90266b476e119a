#include "NimbaloApp/model/Snapshot.h"

#include <cmath>
#include <type_traits>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/records/NamedEnumCodable.h"
#include "OstrelKit/project/StyleJson.h"

namespace nimbalo {

bool Trim::operator==(const Trim& other) const {
    if (!(std::fabs(start - other.start) < 0.005)) return false;
    if (!end && !other.end) return true;
    if (!end || !other.end) return false;
    return std::fabs(*end - *other.end) < 0.005;
}

namespace {

using ostrel::json::Value;

template <class T>
struct IsEntryVector : std::false_type {};
template <class T>
struct IsEntryVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsEntryOptional : std::false_type {};
template <class T>
struct IsEntryOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsEntryShared : std::false_type {};
template <class T>
struct IsEntryShared<Shared<T>> : std::true_type {};

Value color(const ModelColor& c) {
    return Value{{"red", c.red}, {"green", c.green}, {"blue", c.blue}, {"opacity", c.opacity}};
}

// The numbers of one snapshot entry as coded values; null where it holds
// none (choices, paths, lanes). A type with no rule here fails to compile.
template <class T>
Value numbersOf(const T& v) {
    using ostrel::toJson;
    if constexpr (std::is_floating_point_v<T>) {
        return Value(v);
    } else if constexpr (std::is_enum_v<T> || std::is_same_v<T, std::filesystem::path> ||
                         std::is_same_v<T, std::set<ostrel::TrackLane>>) {
        return Value(nullptr);
    } else if constexpr (IsEntryShared<T>::value) {
        return numbersOf(*v);
    } else if constexpr (IsEntryOptional<T>::value) {
        return v ? numbersOf(*v) : Value(nullptr);
    } else if constexpr (IsEntryVector<T>::value) {
        Value out = Value::array();
        for (const auto& item : v) out.push_back(numbersOf(item));
        return out;
    } else if constexpr (std::is_same_v<T, ModelColor>) {
        return color(v);
    } else if constexpr (std::is_same_v<T, Trim>) {
        return Value{{"start", v.start}, {"end", numbersOf(v.end)}};
    } else if constexpr (std::is_same_v<T, ostrel::FootageClip>) {
        return Value{{"duration", v.duration}, {"sourceIn", v.sourceIn}};
    } else {
        return toJson(v);
    }
}

// The first non-finite number under `v`, with its path.
std::optional<std::string> findNonFinite(const Value& v, const std::string& path) {
    if (v.is_number_float()) {
        if (!std::isfinite(v.get<double>())) return path;
        return std::nullopt;
    }
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it)
            if (auto found = findNonFinite(*it, path.empty() ? it.key() : path + "." + it.key())) return found;
    } else if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i)
            if (auto found = findNonFinite(v[i], path + "[" + std::to_string(i) + "]")) return found;
    }
    return std::nullopt;
}

template <class T>
bool finite(const T& v) {
    if constexpr (std::is_floating_point_v<T>) {
        return std::isfinite(v);
    } else if constexpr (std::is_same_v<T, ostrel::Rgb>) {
        return std::isfinite(v.r) && std::isfinite(v.g) && std::isfinite(v.b);
    } else {
        return true;
    }
}

// The stored form leaves out some look fields at their resting values, so
// the look is checked field by field.
std::optional<std::string> nonFiniteStyleField(const ostrel::Style& s) {
#define OSTREL_CHECK_FIELD(type, name, ...) \
    if (!finite(s.name)) return std::string("style." #name);
    OSTREL_STYLE_FIELDS(OSTREL_CHECK_FIELD, OSTREL_CHECK_FIELD)
#undef OSTREL_CHECK_FIELD
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Snapshot::nonFiniteField() const {
    if (auto field = nonFiniteStyleField(*style)) return field;
    Value v = Value::object();
#define NIMBALO_CHECK_FIELD(Type, name, ...) v[#name] = numbersOf(name);
#define NIMBALO_CHECK_OWN(Type, name, Name, EntryType, entry) v[#entry] = numbersOf(entry);
    NIMBALO_PROJECT_FIELDS(NIMBALO_CHECK_FIELD, NIMBALO_CHECK_OWN, NIMBALO_CHECK_FIELD)
#undef NIMBALO_CHECK_FIELD
#undef NIMBALO_CHECK_OWN
    return findNonFinite(v, "");
}

}  // namespace nimbalo
