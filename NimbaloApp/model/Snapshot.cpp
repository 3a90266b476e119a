#include "NimbaloApp/model/Snapshot.h"

#include <cmath>
#include <type_traits>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/project/NamedEnumCodable.h"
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
Value list(const std::vector<T>& items) {
    Value out = Value::array();
    for (const auto& item : items) out.push_back(toJson(item));
    return out;
}

Value number(std::optional<double> d) { return d ? Value(*d) : Value(nullptr); }

Value color(const ModelColor& c) {
    return Value{{"red", c.red}, {"green", c.green}, {"blue", c.blue}, {"opacity", c.opacity}};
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
    using ostrel::toJson;
    if (auto field = nonFiniteStyleField(*style)) return field;
    Value clipList = Value::array();
    for (const auto& c : *clips) clipList.push_back(Value{{"duration", c.duration}, {"sourceIn", c.sourceIn}});
    Value v = Value::object();
    v["clips"] = clipList;
    v["color1"] = color(color1);
    v["color2"] = color(color2);
    v["style"] = toJson(*style);
    v["audio"] = toJson(*audio);
    v["titles"] = list(*titles);
    v["cards"] = toJson(*cards);
    v["shots"] = list(*shots);
    v["crop"] = toJson(crop);
    v["censors"] = list(*censors);
    v["touches"] = toJson(*touches);
    if (*edits) v["edits"] = toJson(**edits);
    v["trim"] = Value{{"start", trim.start}, {"end", number(trim.end)}};
    v["stillDuration"] = number(stillDuration);
    v["extraTracks"] = list(*extraTracks);
    v["primaryPlacement"] = toJson(primaryPlacement);
    v["primaryVisibleEnd"] = number(primaryVisibleEnd);
    v["rotationMarkers"] = list(*rotationMarkers);
    v["foldMarkers"] = list(*foldMarkers);
    v["outerVideoOffset"] = outerVideoOffset;
    v["captions"] = toJson(*captions);
    v["callouts"] = list(*callouts);
    if (scene) v["scene"] = toJson(*scene);
    return findNonFinite(v, "");
}

}  // namespace nimbalo
