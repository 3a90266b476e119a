#pragma once
// What an agent reads of one project window: its "live:" name, revision,
// whether it holds a recording and unsaved changes, its shape, lengths,
// accent colour and the step Undo would take back. A fresh value on every
// call; reads stored and cheap derived values only. Interface thread only.
#include <optional>
#include <string>

#include "NimbaloApp/agent/AgentWindows.h"
#include "OstrelBindings/Rgb.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/project/BrandKit.h"

namespace nimbalo::AgentDescribe {

// `front`: the main project window's model (none when no project window is main).
ostrel::json::Value describe(const AgentWindow& window, const AppModel* front);

// "#RRGGBB" of a colour, each channel times 255 rounded half away from zero, kept within 0 to 255.
std::string hex(const ostrel::Rgb& colour);

// The brand kit as agents read it.
ostrel::json::Value brandKit(const ostrel::BrandKit& kit);

// Seconds rounded to three decimals, halves away from zero.
double millis(double seconds);

}  // namespace nimbalo::AgentDescribe
