#pragma once
// The cards' logo cut out of the recorded screen: an area of the frame at a
// video time, saved as a small PNG of its own. Two agent ops call it when
// their "logo" names no picture.
#include <filesystem>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class AppModel;

namespace LogoCut {

// Takes [time, x, y, width, height]; answers the PNG it wrote, or throws a
// Refusal with the code and sentence the agent sees.
ostrel::Task<std::filesystem::path> fromRecording(ostrel::json::Value value, AppModel& model);

}  // namespace LogoCut
}  // namespace nimbalo
