#pragma once
// The agents' vocabulary, declared once for the agent server and the editor:
// every tool's name, the editor ops it sends, how the server answers it, what
// it needs, its time limit, whether the notes may use it and its arguments.
// The server's tool list, routes and forwards, the editor's op table and both
// notes lists are read from here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrel {

// One tool, in the order the tool list gives them.
enum class AgentToolId : uint8_t {
    trevantaGuide,
    trevantaStatus,
    openProject,
    describeProject,
    undo,
    editTitle,
    editCallout,
    editCamera,
    setStyle,
    editTimeline,
    editDevices,
    editAudio,
    editCaptions,
    applyBoard,
    makeVideo,
    polishProject,
    exportProject,
    saveProject,
    inspectMedia,
    listPresets,
    listSimulators,
    makeVideosForApp,
    simulatorApp,
    record,
    gesture,
    analyzeRecording,
    generateCaptions,
    createProject,
    openInTrevanta,
    reviewProject,
    renderFrame,
    renderContactSheet,
    renderDemo,
};

// What the editor answers over the agent link under a name of its own. A
// tool whose name is its op on the link sends its own op (`toolOp`), so no
// tool is named twice.
enum class AgentOp : uint8_t {
    status,
    open,
    project,
    review,
    redo,
    makeForApp,
    board,
    make,
    polish,
    save,
    exportVideo,
};

inline constexpr size_t kNamedAgentOps = size_t(AgentOp::exportVideo) + 1;
inline constexpr size_t kAgentTools = size_t(AgentToolId::renderDemo) + 1;
// Every value an AgentOp takes: the named ops, then one for each tool.
inline constexpr size_t kAgentOpValues = kNamedAgentOps + kAgentTools;

// The op `tool` sends under its own name.
constexpr AgentOp toolOp(AgentToolId tool) { return AgentOp(kNamedAgentOps + size_t(tool)); }

enum class ToolRoute : uint8_t {
    local,      // the agent server answers it itself
    forwarded,  // sent to the editor as its first op
};

// The argument a forwarded tool is refused without, before anything is sent.
enum class ToolNeeds : uint8_t {
    nothing,
    project,  // `project`, with the long text that says where to find one
    bareProject,
    op,
    path,
};

// What the notes show while a tool runs.
struct NoteLabel {
    std::string_view text = {};  // empty: the notes' plain "Working"
    bool moment = false;         // followed by the time the call names
};

struct ToolUse {
    ToolRoute route = ToolRoute::local;
    // The editor ops the tool sends; a forwarded tool sends the first.
    std::vector<AgentOp> ops = {};
    ToolNeeds needs = ToolNeeds::nothing;
    int timeout = 300;   // seconds the editor is given for a forwarded op
    bool notes = false;  // the app's notes may call it
    bool startsEditor = false;
    bool takesProject = true;          // a notes call is pointed at the notes' project
    std::string_view formerName = {};  // an older name still answered
    NoteLabel doing = {};
};

namespace AgentVocabulary {

// One argument as the tool list advertises it.
struct PropertyRow {
    PropertyRow(std::string_view key, std::string_view type, std::vector<std::string_view> values = {},
                std::string_view description = {}, std::vector<std::string_view> items = {},
                std::vector<PropertyRow> itemProperties = {}, std::vector<std::string_view> itemRequired = {})
        : key(key),
          type(type),
          values(std::move(values)),
          description(description),
          items(std::move(items)),
          itemProperties(std::move(itemProperties)),
          itemRequired(std::move(itemRequired)) {}

    std::string_view key;
    // "string", "number", "integer", "boolean", "array", "object"; empty: no type.
    std::string_view type;
    // The accepted values; for an array, those of each element.
    std::vector<std::string_view> values;
    // Empty: no description.
    std::string_view description;
    // For an array: its elements' types, outermost first ({"array", "number"}
    // is an array of arrays of numbers).
    std::vector<std::string_view> items;
    // For an array of objects that list their own arguments.
    std::vector<PropertyRow> itemProperties;
    std::vector<std::string_view> itemRequired;
};

using Required = std::vector<std::string_view>;

struct ToolRow {
    AgentToolId id;
    std::string_view name;
    ToolUse use;
    // In the words the agent reads.
    std::string_view description;
    std::vector<PropertyRow> properties;
    // Absent: the schema has no `required` key at all.
    std::optional<Required> required;
};

// Every tool, in AgentToolId's order; built once, never changed.
const std::vector<ToolRow>& tools();
const ToolRow& tool(AgentToolId id);
// The tool `name` names, by its name or a former one; none for no tool.
const ToolRow* named(std::string_view name);

// Every op a tool sends, the named ones first, and each op's name on the link.
std::vector<AgentOp> ops();
std::string_view opName(AgentOp op);
std::optional<AgentOp> opNamed(std::string_view name);

// The tools the app's notes may call, and those they may not, in the list's order.
std::vector<std::string> notesTools();
std::vector<std::string> notNotesTools();

}  // namespace AgentVocabulary
}  // namespace ostrel
