#pragma once
// The agent's save: where a request's package goes (or a Refusal), and the
// save through the window's document, which the bridge hands over as a port.
// Saving is no edit: it makes no undo step.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

struct Features;

// The window's document as a save sees it.
struct SavePort {
    std::optional<std::filesystem::path> file;  // where it is saved; none: never saved
    // Saves the project as a package at `to` (as a save-as when `as`): the
    // error's description, or none.
    std::function<ostrel::Task<std::optional<std::string>>(std::filesystem::path to, bool as, ostrel::CancelToken token)>
        save;
};

namespace SaveOp {

struct Plan {
    std::filesystem::path to;
    bool as = false;  // the document moves there
};

// Where the request saves; none when the window has no document.
Plan read(const SavePort* document, const ostrel::json::Value& args);

// Saves and waits for the document's answer; the op's own reply keys (none).
ostrel::Task<ostrel::json::Value> run(Features& window, ostrel::json::Value args, const SavePort* document);

}  // namespace SaveOp
}  // namespace nimbalo
