#pragma once
// The agent's titles and pictures: a pure reader that turns a request into one
// checked change (or a Refusal), and the step that makes it on the window.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/agent/ParsedArgs.h"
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

// What add and set both change, read once from edit_title's rows.
struct Look {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editTitle;
    // The gradient_color's end colour; none: no gradient.
    struct Gradient {
        std::optional<ostrel::Rgb> to;
    };
    std::optional<std::string> text;
    std::optional<double> start;  // the older name of time, first when both are sent
    std::optional<double> time;
    std::optional<double> duration;
    std::optional<double> end;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> size;
    std::optional<double> fontSize;
    std::optional<std::string> font;
    std::optional<ostrel::TitleWeight> weight;
    std::optional<ostrel::TitleAlign> align;
    std::optional<bool> italic;
    std::optional<ostrel::Rgb> color;
    std::optional<Gradient> gradient;
    std::optional<ostrel::TitleBackground> backing;
    std::optional<ostrel::Rgb> backingColor;
    std::optional<bool> outline;
    std::optional<ostrel::Rgb> outlineColor;
    std::optional<bool> shadow;
    std::optional<double> rotation;
    std::optional<ostrel::LayerDepth> layer;
    std::optional<ostrel::TextAnim> animationIn;
    std::optional<ostrel::TextAnim> animationOut;
    static const AgentArgs::Fields<Look>& fields();
};

// What only add reads.
struct Added {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editTitle;
    std::optional<std::string> picture;
    std::optional<bool> keepDeviceSize;
    static const AgentArgs::Fields<Added>& fields();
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
void apply(const Look& look, ostrel::Title& title, double content, const Ports& ports);

// Reads the request against the model as it stands.
Change read(const AppModel& model, const ostrel::json::Value& args, const Ports& ports);

// One title as agents read it.
ostrel::json::Value title(const ostrel::Title& t);

// Lists, or makes the change as one agent step; the op's own reply keys.
ostrel::json::Value run(Features& window, const ostrel::json::Value& args, const std::string& agent);

}  // namespace TitleOp
}  // namespace nimbalo
