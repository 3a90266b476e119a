#pragma once
// Stored form of the engine's values. Fifteen engine enums are stored as one
// kebab-case name each, through one names table per enum; a name that is not
// in the table fails the read with "unknown value " + the name (no alias, no
// fallback case). Rgb, TouchPoint and TouchTrack are objects keyed by their
// field names, every key written and every key required.
//
// The tables are also how agents and scripted runs name engine values:
// named<DeviceSize>("pixel-xl").
#include <optional>
#include <span>
#include <string_view>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/records/InterfaceTypes.h"

#define OSTREL_ENGINE_NAMES(E)                                           \
    template <>                                                          \
    struct ostrel::json::Names<ostrel::E> {                              \
        static std::span<const NameEntry<ostrel::E>> table();            \
        static constexpr std::string_view type = #E;                     \
        static constexpr bool raw = false;                               \
    }

OSTREL_ENGINE_NAMES(MotionPreset);
OSTREL_ENGINE_NAMES(TextAnim);
OSTREL_ENGINE_NAMES(LayerDepth);
OSTREL_ENGINE_NAMES(CameraMoveKind);
OSTREL_ENGINE_NAMES(TransitionKind);
OSTREL_ENGINE_NAMES(BackgroundPattern);
OSTREL_ENGINE_NAMES(BackgroundMotion);
OSTREL_ENGINE_NAMES(GradientKind);
OSTREL_ENGINE_NAMES(BackgroundBlend);
OSTREL_ENGINE_NAMES(Studio);
OSTREL_ENGINE_NAMES(DeviceColor);
OSTREL_ENGINE_NAMES(DeviceSize);
OSTREL_ENGINE_NAMES(Stage);
OSTREL_ENGINE_NAMES(StageMood);
OSTREL_ENGINE_NAMES(Foldcast);

#undef OSTREL_ENGINE_NAMES

namespace ostrel {

// The (stored name, case) pairs of a stored enum, in table order.
template <json::Named E>
std::span<const json::NameEntry<E>> names() {
    return json::Names<E>::table();
}

// The case of the first entry whose name equals `name` exactly; none otherwise.
template <json::Named E>
std::optional<E> named(std::string_view name) {
    return json::lookup<E>(name);
}

void fromJson(const json::Value& v, Rgb& out);
void fromJson(const json::Value& v, TouchPoint& out);
void fromJson(const json::Value& v, TouchTrack& out);
json::Value toJson(const Rgb& c);
json::Value toJson(const TouchPoint& p);
json::Value toJson(const TouchTrack& t);

}  // namespace ostrel
