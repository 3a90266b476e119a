#pragma once
// One keyboard shortcut pressed while recording, as the recorders deliver it
// and the editor keeps it by movie.
#include <string>

#include "OstrelKit/platform/Json.h"

namespace ostrel {

// At movie time `t` (seconds after the recording's first frame).
struct Keystroke {
    double t = 0;
    std::string keys;
    bool operator==(const Keystroke&) const = default;
};
// Strict: "t" and "keys" are both required.
void fromJson(const json::Value& v, Keystroke& out);
json::Value toJson(const Keystroke& k);

}  // namespace ostrel
