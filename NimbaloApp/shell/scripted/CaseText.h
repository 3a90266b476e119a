#pragma once
// An engine value as scripted runs' check lines name it: its case
// identifier in lower camel case ("tiltSlide"), made from its stored name.
#include <string>
#include <string_view>

#include "OstrelKit/records/NamedEnumCodable.h"

namespace nimbalo::ShotScript {

// "tilt-slide" -> "tiltSlide".
std::string camelFromKebab(std::string_view name);

template <ostrel::json::Named E>
std::string caseText(E value) {
    for (const auto& entry : ostrel::names<E>())
        if (entry.value == value) return camelFromKebab(entry.name);
    return "unknown";
}

}  // namespace nimbalo::ShotScript
