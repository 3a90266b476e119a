#pragma once
// An agent's request to change a window's whole look in one call: every
// group of keys is read and checked first, in a fixed order, each queuing its
// named change; then all of them run as one agent step that waits for the
// preview to settle, and the reply gives the look as it now is.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "NimbaloApp/editing/agent/StyleChanges.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class AppModel;

namespace StyleOp {

// How long the step waits for the preview to take the new look.
inline constexpr double kSettleSeconds = 0.3;

// What a request asks for: the queued changes of every group, in order, and
// the cards' new logo, with whether it was cut from the recording (a file
// the request made, which the reply names).
struct Asked {
    StyleChanges changes;
    std::optional<std::filesystem::path> cardLogo;
    bool logoCut = false;
};

// Refuses on the first bad value, and when nothing would change. Waits while
// a face-cam movie opens and a logo is cut from the recording.
ostrel::Task<Asked> read(ostrel::json::Value args, Features& window);

// The step's name: the one change's own, else "Style Change".
std::string stepName(const StyleChanges& changes);

// The look's keys the reply adds to the window's description.
ostrel::json::Value reply(const AppModel& model);

ostrel::Task<ostrel::json::Value> run(Features& window, ostrel::json::Value args, std::string agent);

// Every member set_style's readers read, through their structs' fields.
std::vector<std::string_view> fieldKeys();

}  // namespace StyleOp
}  // namespace nimbalo
