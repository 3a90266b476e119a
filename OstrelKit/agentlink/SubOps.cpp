#include "OstrelKit/agentlink/SubOps.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ostrel::SubOps {
namespace {

// One set, checked against its enum: `last` is the enum's last value.
template <class Op>
SubOpSet declared(Op last, SubOpSet set) {
    set.tool = Tool<Op>::id;
    if (set.names.size() != size_t(last) + 1)
        throw std::logic_error("The sub-ops of tool " + std::to_string(int(set.tool)) +
                               " name more or fewer values than their enum has.");
    return set;
}

std::vector<SubOpSet> built() {
    using namespace SubOp;
    constexpr AgentToolId any{};
    std::vector<SubOpSet> sets{
        declared(Undo::redo, {any, {"undo", "redo"}, size_t(Undo::undo), true}),
        declared(Title::list, {any, {"add", "set", "delete", "list"}, size_t(Title::list)}),
        declared(Callout::list, {any,
                                 {"label_taps", "add", "set", "delete", "list"},
                                 size_t(Callout::list),
                                 false,
                                 {},
                                 {"add", "set", "delete", "list", "label_taps"}}),
        declared(Camera::list, {any, {"add", "set", "delete", "direct", "list"}, size_t(Camera::list)}),
        declared(Timeline::list, {any,
                                  {"split", "delete_range", "delete_clip", "keep", "speed", "freeze", "slip", "roll",
                                   "trim", "ending", "snap_to_beat", "fold", "delete_fold", "list"},
                                  size_t(Timeline::list)}),
        declared(Devices::list, {any,
                                 {"add", "set", "layout", "delete", "reorder", "split", "delete_part", "speed",
                                  "freeze", "move", "list"},
                                 size_t(Devices::list)}),
        declared(Audio::list, {any, {"add", "set", "delete", "recording", "list"}, size_t(Audio::list)}),
        declared(Captions::list,
                 {any, {"transcribe", "set_srt", "style", "on", "off", "clear", "list"}, size_t(Captions::list)}),
        declared(SimulatorApp::unstage, {any, {"list", "build", "install", "launch", "stage", "unstage"}}),
        // "pose" is the older name of "ruvi", and the name the refusal still gives.
        declared(Record::ruvi, {any,
                                {"sources", "start", "stop", "cancel", "status", "ruvi"},
                                std::nullopt,
                                false,
                                {{"pose", size_t(Record::ruvi)}},
                                {"sources", "start", "pose", "stop", "cancel", "status"},
                                true}),
        declared(Gesture::key,
                 {any, {"look", "read", "tap", "long-press", "swipe", "type", "key"}, std::nullopt, false, {}, {}, true}),
    };
    std::sort(sets.begin(), sets.end(), [](const SubOpSet& a, const SubOpSet& b) { return a.tool < b.tool; });
    return sets;
}

}  // namespace

const std::vector<SubOpSet>& all() {
    static const std::vector<SubOpSet> sets = built();
    return sets;
}

const SubOpSet* of(AgentToolId tool) {
    for (const SubOpSet& set : all())
        if (set.tool == tool) return &set;
    return nullptr;
}

std::optional<size_t> read(const SubOpSet& set, const std::string* text) {
    if (!text) return set.absent;
    for (size_t i = 0; i < set.names.size(); ++i)
        if (set.names[i] == *text) return i;
    for (const auto& [former, index] : set.formerNames)
        if (former == *text) return index;
    return set.othersAsAbsent ? set.absent : std::nullopt;
}

std::string refusal(const SubOpSet& set) {
    const std::vector<std::string_view>& told = set.told.empty() ? set.names : set.told;
    std::string text = "op is ";
    for (size_t i = 0; i < told.size(); ++i) {
        if (i > 0) text += i + 1 == told.size() ? " or " : ", ";
        text += told[i];
    }
    return set.fullStop ? text + "." : text;
}

}  // namespace ostrel::SubOps

namespace ostrel::AgentVocabulary {

PropertyRow opProperty(AgentToolId tool, std::string_view description) {
    const SubOpSet* set = SubOps::of(tool);
    // Called while the rows are built, so the tool is told by number.
    if (!set) throw std::logic_error("The tool " + std::to_string(int(tool)) + " takes no op.");
    return {"op", "string", set->names, description};
}

}  // namespace ostrel::AgentVocabulary
