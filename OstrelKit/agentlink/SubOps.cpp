#include "OstrelKit/agentlink/SubOps.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ostrel::SubOps {
namespace {

// One name on the link beside the enumerator it reads as, and that
// enumerator spelled as the handlers' switch names it.
struct NamedSubOp {
    std::string_view name;
    size_t value;
    std::string_view enumerator;
};
#define SUB_OP(op, name) NamedSubOp{name, size_t(op), #op}

// One set, each name placed by the enumerator it is declared with, so the
// order written here can't tie a name to another handler.
template <class Op>
SubOpSet declared(Op last, std::vector<NamedSubOp> named, SubOpSet set) {
    set.tool = Tool<Op>::id;
    const size_t count = size_t(last) + 1;
    if (named.size() != count)
        throw std::logic_error("The sub-ops of tool " + std::to_string(int(set.tool)) +
                               " name more or fewer values than their enum has.");
    set.names.assign(count, {});
    set.enumerators.assign(count, {});
    for (const NamedSubOp& n : named) {
        if (n.value >= count || !set.names[n.value].empty())
            throw std::logic_error("The sub-ops of tool " + std::to_string(int(set.tool)) +
                                   " name one of their enum's values twice.");
        set.names[n.value] = n.name;
        const size_t scope = n.enumerator.rfind("::");
        set.enumerators[n.value] = scope == std::string_view::npos ? n.enumerator : n.enumerator.substr(scope + 2);
    }
    if constexpr (requires { Op::list; }) set.list = size_t(Op::list);
    return set;
}

std::vector<SubOpSet> built() {
    using namespace SubOp;
    constexpr AgentToolId any{};
    std::vector<SubOpSet> sets{
        declared(Undo::redo, {SUB_OP(Undo::undo, "undo"), SUB_OP(Undo::redo, "redo")},
                 {any, {}, size_t(Undo::undo), true}),
        declared(Title::list,
                 {SUB_OP(Title::add, "add"), SUB_OP(Title::set, "set"), SUB_OP(Title::remove, "delete"),
                  SUB_OP(Title::list, "list")},
                 {any, {}, size_t(Title::list)}),
        declared(Callout::list,
                 {SUB_OP(Callout::labelTaps, "label_taps"), SUB_OP(Callout::add, "add"), SUB_OP(Callout::set, "set"),
                  SUB_OP(Callout::remove, "delete"), SUB_OP(Callout::list, "list")},
                 {any, {}, size_t(Callout::list), false, {}, {"add", "set", "delete", "list", "label_taps"}}),
        declared(Camera::list,
                 {SUB_OP(Camera::add, "add"), SUB_OP(Camera::set, "set"), SUB_OP(Camera::remove, "delete"),
                  SUB_OP(Camera::direct, "direct"), SUB_OP(Camera::list, "list")},
                 {any, {}, size_t(Camera::list)}),
        declared(Timeline::list,
                 {SUB_OP(Timeline::split, "split"), SUB_OP(Timeline::deleteRange, "delete_range"),
                  SUB_OP(Timeline::deleteClip, "delete_clip"), SUB_OP(Timeline::keep, "keep"),
                  SUB_OP(Timeline::speed, "speed"), SUB_OP(Timeline::freeze, "freeze"), SUB_OP(Timeline::slip, "slip"),
                  SUB_OP(Timeline::roll, "roll"), SUB_OP(Timeline::trim, "trim"), SUB_OP(Timeline::ending, "ending"),
                  SUB_OP(Timeline::snapToBeat, "snap_to_beat"), SUB_OP(Timeline::fold, "fold"),
                  SUB_OP(Timeline::deleteFold, "delete_fold"), SUB_OP(Timeline::list, "list")},
                 {any, {}, size_t(Timeline::list)}),
        declared(
            Devices::list,
            {SUB_OP(Devices::add, "add"), SUB_OP(Devices::set, "set"), SUB_OP(Devices::layout, "layout"),
             SUB_OP(Devices::remove, "delete"), SUB_OP(Devices::reorder, "reorder"), SUB_OP(Devices::split, "split"),
             SUB_OP(Devices::deletePart, "delete_part"), SUB_OP(Devices::speed, "speed"),
             SUB_OP(Devices::freeze, "freeze"), SUB_OP(Devices::move, "move"), SUB_OP(Devices::list, "list")},
            {any, {}, size_t(Devices::list)}),
        declared(Audio::list,
                 {SUB_OP(Audio::add, "add"), SUB_OP(Audio::set, "set"), SUB_OP(Audio::remove, "delete"),
                  SUB_OP(Audio::recording, "recording"), SUB_OP(Audio::list, "list")},
                 {any, {}, size_t(Audio::list)}),
        declared(Captions::list,
                 {SUB_OP(Captions::transcribe, "transcribe"), SUB_OP(Captions::setSrt, "set_srt"),
                  SUB_OP(Captions::style, "style"), SUB_OP(Captions::on, "on"), SUB_OP(Captions::off, "off"),
                  SUB_OP(Captions::clear, "clear"), SUB_OP(Captions::list, "list")},
                 {any, {}, size_t(Captions::list)}),
        declared(SimulatorApp::unstage,
                 {SUB_OP(SimulatorApp::list, "list"), SUB_OP(SimulatorApp::build, "build"),
                  SUB_OP(SimulatorApp::install, "install"), SUB_OP(SimulatorApp::launch, "launch"),
                  SUB_OP(SimulatorApp::stage, "stage"), SUB_OP(SimulatorApp::unstage, "unstage")},
                 {any, {}}),
        // "pose" is the older name of "ruvi", and the name the refusal still gives.
        declared(Record::ruvi,
                 {SUB_OP(Record::sources, "sources"), SUB_OP(Record::start, "start"), SUB_OP(Record::stop, "stop"),
                  SUB_OP(Record::cancel, "cancel"), SUB_OP(Record::status, "status"), SUB_OP(Record::ruvi, "ruvi")},
                 {any,
                  {},
                  std::nullopt,
                  false,
                  {{"pose", size_t(Record::ruvi)}},
                  {"sources", "start", "pose", "stop", "cancel", "status"},
                  true}),
        declared(Gesture::key,
                 {SUB_OP(Gesture::look, "look"), SUB_OP(Gesture::read, "read"), SUB_OP(Gesture::tap, "tap"),
                  SUB_OP(Gesture::longPress, "long-press"), SUB_OP(Gesture::swipe, "swipe"),
                  SUB_OP(Gesture::type, "type"), SUB_OP(Gesture::key, "key")},
                 {any, {}, std::nullopt, false, {}, {}, true}),
    };
#undef SUB_OP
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

const SubOpSet* ofOp(AgentOp op) {
    for (const ToolOwnOp& own : kToolOwnOps)
        if (own.op == op) return of(own.tool);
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

bool namesList(const SubOpSet& set, const std::string* text) { return text && set.list && read(set, text) == set.list; }

std::string refusal(const SubOpSet& set) {
    const std::vector<std::string_view>& told = set.told.empty() ? set.names : set.told;
    const std::string text = "op is " + AgentVocabulary::listed(told);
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
