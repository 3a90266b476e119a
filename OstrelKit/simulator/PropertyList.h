#pragma once
// Reads a property list in any of its three forms: XML, binary ("bplist00")
// and the old text form the simulator's app listing prints. Dictionaries keep
// their order; data becomes binary values, dates their text.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ostrel::PropertyList {

using Value = nlohmann::ordered_json;

// None when `bytes` hold no whole property list of these forms.
std::optional<Value> read(std::string_view bytes);

}  // namespace ostrel::PropertyList
