#pragma once
// The name under which the application speaks of itself on screen, read from
// the information entries installed with it, so a build carrying another name
// shows that name everywhere.
#include <string>

#include "OstrelKit/platform/Json.h"

namespace nimbalo::AppInfo {

// Worked out once, on first use, from any thread.
const std::string& name();

// The display name, else the name, else "Trevanta"; an entry that is not a
// text of at least one character counts as absent.
std::string nameFrom(const ostrel::json::Value& info);

// The short version the welcome window shows ("0.1"); empty when the entry
// is missing or not a text.
std::string shortVersionFrom(const ostrel::json::Value& info);

// The information entries: the object in the resources' "Info.json"; an
// empty object when there is none or it cannot be read.
ostrel::json::Value infoEntries();

}  // namespace nimbalo::AppInfo
