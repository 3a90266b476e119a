#pragma once
// The agent's titles and pictures: a pure reader that turns a request into one
// checked change (or a Refusal), and the step that makes it on the window.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/timeline/Title.h"

namespace nimbalo {

class AppModel;
struct Features;

namespace TitleOp {

// What the reader asks of the machine: the installed font families and a
// picture file's width over height (none when unreadable).
struct Ports {
    std::function<std::vector<std::string>()> fontFamilies;
    std::function<std::optional<double>(const std::filesystem::path&)> pictureAspect;
};

struct Change {
    enum class Kind { list, add, set, remove };
    Kind kind = Kind::list;
    std::string name;                  // the undo step's
    std::vector<ostrel::Title> titles;  // add: the new one; set: the changed targets; remove: the targets
    std::optional<ostrel::Uuid> result;
    bool keepDeviceSize = false;  // add: a first headline leaves the device's size
};

// Applies the change keys to `title`, in their order; the keys before a
// refusal stay written into this working copy.
void apply(const ostrel::json::Value& args, ostrel::Title& title, double content, const Ports& ports);

// Reads the request against the model as it stands.
Change read(const AppModel& model, const ostrel::json::Value& args, const Ports& ports);

// One title as agents read it.
ostrel::json::Value title(const ostrel::Title& t);

// Lists, or makes the change as one agent step; the op's own reply keys.
ostrel::json::Value run(Features& window, const ostrel::json::Value& args, const std::string& agent);

}  // namespace TitleOp
}  // namespace nimbalo
