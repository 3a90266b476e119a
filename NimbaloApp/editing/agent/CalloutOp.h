#pragma once
// The agent's callouts: what a request waits for (the words on the screen,
// the taps with their controls), a pure reader that turns the request and
// what the waits found into one checked change (or a Refusal), and the step
// that makes it on the window by id, so the user's edits meanwhile stay.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/agent/ParsedArgs.h"
#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelKit/analysis/WordsOnScreen.h"
#include "OstrelKit/overlay/CalloutRenderer.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/timeline/Callout.h"

namespace nimbalo {

class AppModel;
struct Features;

namespace CalloutOp {

using TimedTap = ostrel::CalloutRenderer::TimedTap;

// The screen at one moment, as reading its words ended.
struct ScreenRead {
    enum class Outcome { unread, missing, found };
    Outcome outcome = Outcome::unread;  // unread: no picture, or nothing to read words with
    ostrel::Rect box;
};

// What add and set read, once, from edit_callout's rows.
struct Mark {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editCallout;
    std::optional<std::string> text;
    // Where it points; any of the three sent points it anew.
    AgentArgs::Given<std::vector<std::optional<double>>> area;
    AgentArgs::Given<std::string> words;
    AgentArgs::Given<double> tapTime;
    AgentArgs::Given<double> start;  // the older name of time: when sent, it decides, even holding no number
    std::optional<double> time;
    std::optional<double> duration;
    std::optional<double> end;
    std::optional<ostrel::CalloutStyle> style;
    std::optional<ostrel::CalloutSide> side;
    std::optional<ostrel::Rgb> color;
    static const AgentArgs::Fields<Mark>& fields();
};

// What label_taps reads: a style it doesn't take leaves each callout's own.
struct Labelling {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editCallout;
    std::optional<std::string> style;
    static const AgentArgs::Fields<Labelling>& fields();
};

// What a request waits for before it is read.
struct Needs {
    bool listing = false;
    std::optional<std::string> words;
    std::vector<double> moments;  // content seconds the words are read at
    bool taps = false;
    std::optional<Mark> mark;  // add and set: the marks, read once
};

// What the waits found.
struct Found {
    std::map<double, ScreenRead> screens;  // by moment
    std::vector<TimedTap> taps;
};

struct Change {
    enum class Kind { list, add, set, remove, labelTaps };
    Kind kind = Kind::list;
    std::string name;                       // the undo step's
    std::vector<ostrel::Callout> callouts;  // add: the new one; set: the changed targets; remove: the targets;
                                            // labelTaps: the ones made
};

// The checks that need no wait (lock, sub-op, targets), and the waits.
Needs needs(const AppModel& model, const ostrel::json::Value& args);

// Where a callout whose start is `t` points.
ostrel::Rect area(const Mark& mark, double t, const Found& found);

// The timing and look keys, in their order, on a working copy; `content` is
// the content's length.
void apply(const Mark& mark, ostrel::Callout& callout, double content);

// Reads the request against the model as it stands after the waits.
Change read(const AppModel& model, const ostrel::json::Value& args, const Found& found);

// One callout as agents read it.
ostrel::json::Value callout(const ostrel::Callout& c);

// The editor's reader of words on the screen: screen text unless replaced.
std::shared_ptr<const ostrel::WordsOnScreen>& screenWords();

// Lists, or makes the change as one agent step; the op's own reply keys.
ostrel::Task<ostrel::json::Value> run(Features& window, ostrel::json::Value args, std::string agent);
ostrel::Task<ostrel::json::Value> run(Features& window, ostrel::json::Value args, std::string agent,
                                      std::shared_ptr<const ostrel::WordsOnScreen> words);

}  // namespace CalloutOp
}  // namespace nimbalo
