#include "OstrelKit/agentlink/AgentVocabulary.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>
#include <string>

#include "OstrelKit/agentlink/SubOps.h"
#include "OstrelKit/agentlink/tools/ToolRows.h"
#include "OstrelKit/platform/NumText.h"

namespace ostrel::AgentVocabulary {
namespace {

// The named ops' names on the link, in AgentOp's order.
constexpr std::string_view kOpNames[] = {
    "status", "open", "project", "review", "redo", "make_for_app", "board", "make", "polish", "save", "export",
};
static_assert(std::size(kOpNames) == kNamedAgentOps, "name every named op on the link");

bool isToolOp(AgentOp op) { return size_t(op) >= kNamedAgentOps && size_t(op) < kAgentOpValues; }

AgentToolId toolOf(AgentOp op) {
    for (const ToolOwnOp& own : kToolOwnOps)
        if (own.op == op) return own.tool;
    throw std::logic_error("The op " + std::to_string(int(op)) + " is no tool's own.");
}

std::vector<ToolRow> built() {
    std::vector<ToolRow> rows;
    for (auto* group : {&projectTools, &styleTools, &timelineTools, &videoTools, &mediaTools})
        for (auto& row : (*group)()) rows.push_back(std::move(row));
    if (rows.size() != kAgentTools) throw std::logic_error("The agent vocabulary has a row too many or too few.");
    for (size_t i = 0; i < rows.size(); ++i)
        if (size_t(rows[i].id) != i)
            throw std::logic_error("The agent vocabulary's row " + std::string(rows[i].name) + " is out of order.");
    for (const ToolRow& row : rows)
        for (AgentOp op : row.use.ops)
            if (size_t(op) >= kAgentOpValues || (isToolOp(op) && toolOf(op) != row.id))
                throw std::logic_error("The tool " + std::string(row.name) + " sends another tool's own op.");
    for (const ToolOwnOp& own : kToolOwnOps) {
        const std::vector<AgentOp>& sent = rows[size_t(own.tool)].use.ops;
        if (std::find(sent.begin(), sent.end(), own.op) == sent.end())
            throw std::logic_error("The tool " + std::string(rows[size_t(own.tool)].name) + " never sends its own op.");
    }
    // A tool's "op" advertises the sub-ops its handler reads, and only a tool with sub-ops takes one.
    for (const ToolRow& row : rows) {
        const auto op = std::find_if(row.properties.begin(), row.properties.end(),
                                     [](const PropertyRow& p) { return p.key == "op"; });
        const SubOpSet* set = SubOps::of(row.id);
        if ((op == row.properties.end()) != (set == nullptr) || (set && op->values != set->names))
            throw std::logic_error("The tool " + std::string(row.name) + " advertises other sub-ops than it reads.");
    }
    return rows;
}

// Each op's name on the link by its value; empty for a tool's own op it never sends.
std::array<std::string_view, kAgentOpValues> opNames() {
    std::array<std::string_view, kAgentOpValues> names{};
    std::copy(std::begin(kOpNames), std::end(kOpNames), names.begin());
    for (const ToolRow& row : tools())
        for (AgentOp op : row.use.ops)
            if (isToolOp(op)) names[size_t(op)] = row.name;
    return names;
}

const std::array<std::string_view, kAgentOpValues>& namesOfOps() {
    static const std::array<std::string_view, kAgentOpValues> names = opNames();
    return names;
}

// The order the coding agent's command line lists them in; which side a tool is on is its row's.
constexpr AgentToolId kNotesAllowed[] = {
    AgentToolId::describeProject, AgentToolId::trevantaGuide,    AgentToolId::trevantaStatus,
    AgentToolId::listPresets,     AgentToolId::renderFrame,      AgentToolId::renderContactSheet,
    AgentToolId::reviewProject,   AgentToolId::editTitle,        AgentToolId::editCamera,
    AgentToolId::editTimeline,    AgentToolId::editCallout,      AgentToolId::editAudio,
    AgentToolId::editCaptions,    AgentToolId::editDevices,      AgentToolId::setStyle,
    AgentToolId::applyBoard,      AgentToolId::polishProject,    AgentToolId::generateCaptions,
    AgentToolId::undo,
};
constexpr AgentToolId kNotesForbidden[] = {
    AgentToolId::exportProject,  AgentToolId::saveProject,      AgentToolId::createProject,
    AgentToolId::openProject,    AgentToolId::openInTrevanta,   AgentToolId::renderDemo,
    AgentToolId::makeVideo,      AgentToolId::makeVideosForApp, AgentToolId::record,
    AgentToolId::simulatorApp,   AgentToolId::listSimulators,   AgentToolId::gesture,
    AgentToolId::inspectMedia,   AgentToolId::analyzeRecording,
};

std::vector<std::string> notesSide(bool allowed) {
    std::vector<std::string> names;
    using Ids = std::span<const AgentToolId>;
    const Ids listed = allowed ? Ids(kNotesAllowed) : Ids(kNotesForbidden);
    for (AgentToolId id : listed) {
        if (tool(id).use.notes != allowed)
            throw std::logic_error("The notes' list of tools puts " + std::string(tool(id).name) + " on the wrong side.");
        names.emplace_back(tool(id).name);
    }
    for (const ToolRow& row : tools())
        if (row.use.notes == allowed && std::count(names.begin(), names.end(), row.name) != 1)
            throw std::logic_error("The notes' list of tools leaves out or repeats " + std::string(row.name) + ".");
    return names;
}

}  // namespace

const std::vector<ToolRow>& tools() {
    static const std::vector<ToolRow> rows = built();
    return rows;
}

const ToolRow& tool(AgentToolId id) { return tools()[size_t(id)]; }

const ToolRow* named(std::string_view name) {
    for (const ToolRow& row : tools())
        if (row.name == name || (!row.use.formerName.empty() && row.use.formerName == name)) return &row;
    return nullptr;
}

const PropertyRow& property(AgentToolId id, std::string_view key) {
    for (const PropertyRow& row : tool(id).properties)
        if (row.key == key) return row;
    throw std::logic_error("The tool " + std::string(tool(id).name) + " takes no " + std::string(key) + ".");
}

const PropertyRow& itemProperty(AgentToolId id, std::string_view list, std::string_view key) {
    for (const PropertyRow& row : property(id, list).itemProperties)
        if (row.key == key) return row;
    throw std::logic_error("The tool " + std::string(tool(id).name) + "'s " + std::string(list) + " take no " +
                           std::string(key) + ".");
}

std::string listed(const std::vector<std::string_view>& names, bool oneOf) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += !oneOf && i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}

std::string choiceRefusal(const PropertyRow& row, const ChoiceWording& wording) {
    if (row.values.empty())
        throw std::logic_error("The argument " + std::string(row.key) + " lists no choices to refuse others by.");
    std::vector<std::string_view> names = row.values;
    std::string first;
    if (!wording.firstGloss.empty()) {
        first = std::string(names.front()) + " (" + std::string(wording.firstGloss) + ")";
        names.front() = first;
    }
    std::string text = std::string(row.key) + (wording.oneOf ? " is one of " : " is ") + listed(names, wording.oneOf);
    if (!wording.note.empty()) text += " (" + std::string(wording.note) + ")";
    return wording.fullStop ? text + "." : text;
}

const NumberRange& rangeOf(const PropertyRow& row) {
    if (!row.range) throw std::logic_error("The argument " + std::string(row.key) + " declares no range.");
    return *row.range;
}

std::string rangeRefusal(const PropertyRow& row, std::string_view note) {
    const NumberRange& r = rangeOf(row);
    std::string text = std::string(row.key) + " is " + NumText::general(r.low) + " to " + NumText::general(r.high);
    if (note.empty()) note = row.rangeNote;
    if (!note.empty()) text += " (" + std::string(note) + ")";
    return text + ".";
}

std::string advertised(const PropertyRow& row) {
    std::string text(row.description);
    const size_t mark = text.find(kDefaultMark);
    const bool defaulted = row.numberDefault || !row.choiceDefault.empty();
    if ((mark == std::string::npos) == defaulted)
        throw std::logic_error("The argument " + std::string(row.key) +
                               (defaulted ? " has a default its description doesn't say." : " says a default it lacks."));
    if (defaulted)
        text.replace(mark, kDefaultMark.size(),
                     row.numberDefault ? NumText::general(*row.numberDefault) : std::string(row.choiceDefault));
    return text;
}

std::vector<AgentOp> ops() {
    std::vector<AgentOp> all;
    const auto& names = namesOfOps();
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty()) all.push_back(AgentOp(i));
    return all;
}

std::string_view opName(AgentOp op) { return size_t(op) < kAgentOpValues ? namesOfOps()[size_t(op)] : ""; }

std::optional<AgentOp> opNamed(std::string_view name) {
    const auto& names = namesOfOps();
    for (size_t i = 0; i < names.size(); ++i)
        if (!name.empty() && names[i] == name) return AgentOp(i);
    return std::nullopt;
}

std::vector<std::string> notesTools() { return notesSide(true); }
std::vector<std::string> notNotesTools() { return notesSide(false); }

}  // namespace ostrel::AgentVocabulary
