#pragma once
// Engine values as agents name them: by their stored file name ("pop-words"),
// or by the case name project descriptions report ("popWords").
#include <optional>
#include <string>
#include <string_view>

#include "OstrelBindings/EnumCases.h"
#include "OstrelKit/records/NamedEnumCodable.h"

namespace nimbalo::AgentArgs {

template <class E>
std::optional<E> engineNamed(std::string_view name) {
    if (auto e = ostrel::named<E>(name)) return e;
    const auto& cases = ostrel::EnumCases<E>::names;
    for (size_t i = 0; i < cases.size(); ++i)
        if (cases[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// The file names of every case, in table order, joined by ", ".
template <class E>
std::string engineNameList() {
    std::string out;
    for (const auto& entry : ostrel::names<E>()) out += (out.empty() ? "" : ", ") + std::string(entry.name);
    return out;
}

}  // namespace nimbalo::AgentArgs
