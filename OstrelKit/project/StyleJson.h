#pragma once
// Stored form of the whole scene look. Sparse and forgiving: the writer
// leaves out keys a reader would take anyway or that belong to a switched-off
// feature; the reader starts from the default look, takes what the object
// holds, clamps many numbers into their working ranges and never fails on a
// missing key. Only a value of the wrong kind or an unknown enum name fails.
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/records/InterfaceTypes.h"

namespace ostrel {

void fromJson(const json::Value& v, Style& out);
json::Value toJson(const Style& style);

// An angle in degrees wrapped into [-180, 180); a non-finite angle gives 0.
float wrappedYaw(float degrees);

}  // namespace ostrel
