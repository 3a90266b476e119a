#pragma once
// The agents' vocabulary, declared once for the agent server and the editor:
// every tool's name, the editor ops it sends, how the server answers it, what
// it needs, its time limit, whether the notes may use it and its arguments.
// The server's tool list, routes and forwards, the editor's op table and both
// notes lists are read from here.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <stdexcept>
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

// The tools that send an op under their own name, each op named as its tool.
#define TREVANTA_TOOL_OWN_OPS(X) \
    X(undo)                      \
    X(editTitle)                 \
    X(editCallout)               \
    X(editCamera)                \
    X(setStyle)                  \
    X(editTimeline)              \
    X(editDevices)               \
    X(editAudio)                 \
    X(editCaptions)              \
    X(record)                    \
    X(gesture)

// What the editor answers over the agent link: first the ops with a name of
// their own, then those a tool sends under the tool's name (`toolOp`), so no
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
#define TREVANTA_OWN_OP_VALUE(tool) tool,
    TREVANTA_TOOL_OWN_OPS(TREVANTA_OWN_OP_VALUE)
#undef TREVANTA_OWN_OP_VALUE
};

// Each op sent under a tool's name, beside that tool.
struct ToolOwnOp {
    AgentToolId tool;
    AgentOp op;
};
inline constexpr ToolOwnOp kToolOwnOps[] = {
#define TREVANTA_OWN_OP_ROW(tool) {AgentToolId::tool, AgentOp::tool},
    TREVANTA_TOOL_OWN_OPS(TREVANTA_OWN_OP_ROW)
#undef TREVANTA_OWN_OP_ROW
};

inline constexpr size_t kNamedAgentOps = size_t(AgentOp::exportVideo) + 1;
inline constexpr size_t kAgentTools = size_t(AgentToolId::renderDemo) + 1;
// Every value an AgentOp takes.
inline constexpr size_t kAgentOpValues = kNamedAgentOps + std::size(kToolOwnOps);

// The op `tool` sends under its own name; a tool with none has no such op,
// and asking for it where a constant is made fails to compile.
constexpr AgentOp toolOp(AgentToolId tool) {
    for (const ToolOwnOp& own : kToolOwnOps)
        if (own.tool == tool) return own.op;
    throw std::logic_error("The tool sends no op under its own name.");
}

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

// What the op does with a number past its row's range.
enum class PastRange : uint8_t {
    held,     // moves it to the nearer end
    refused,  // refuses it, in the row's words
};

// The lowest and highest a number argument takes, both included. No
// default: a row that says nothing of a range has none.
struct NumberRange {
    constexpr NumberRange(double low, double high) : low(low), high(high) {}
    double low;
    double high;
};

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
    // A number argument whose value the op holds within `range`.
    PropertyRow(std::string_view key, std::string_view type, NumberRange range, std::string_view description)
        : key(key), type(type), description(description), range(range) {}

    std::string_view key;
    // "string", "number", "integer", "boolean", "array", "object"; empty: no type.
    std::string_view type;
    // The accepted values; for an array, those of each element.
    std::vector<std::string_view> values;
    // Empty: no description. kDefaultMark in it stands for the row's default.
    std::string_view description;
    // For an array: its elements' types, outermost first ({"array", "number"}
    // is an array of arrays of numbers).
    std::vector<std::string_view> items;
    // For an array of objects that list their own arguments.
    std::vector<PropertyRow> itemProperties;
    std::vector<std::string_view> itemRequired;
    // For a number: the values the op takes; none: any.
    std::optional<NumberRange> range = std::nullopt;
    PastRange past = PastRange::held;
    std::string_view rangeNote = {};  // said in brackets after the range when refused
    // What the op reads when the request leaves the argument out: a number,
    // or one of `values`; neither: the op reads its absence. The
    // description says it at kDefaultMark.
    std::optional<double> numberDefault = std::nullopt;
    std::string_view choiceDefault = {};

    PropertyRow byDefault(double value) && {
        numberDefault = value;
        return std::move(*this);
    }
    PropertyRow byDefault(std::string_view choice) && {
        choiceDefault = choice;
        return std::move(*this);
    }
    // A number past the range is refused, `note` after the range.
    PropertyRow refusedPast(std::string_view note = {}) && {
        past = PastRange::refused;
        rangeNote = note;
        return std::move(*this);
    }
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

// The argument `key` among the tool's rows; throws std::logic_error for one
// the tool doesn't take, so an op can't read a row that isn't there.
const PropertyRow& property(AgentToolId tool, std::string_view key);
// The argument `key` of each object in the tool's list `list`; throws as `property`.
const PropertyRow& itemProperty(AgentToolId tool, std::string_view list, std::string_view key);

// How a refusal words a row's choices.
struct ChoiceWording {
    bool oneOf = false;                // "key is one of a, b, c" rather than "key is a, b or c"
    std::string_view firstGloss = {};  // said in brackets after the first choice
    std::string_view note = {};        // said in brackets after the list
    bool fullStop = false;
};
// "a, b or c", or "a, b, c" for `oneOf`.
std::string listed(const std::vector<std::string_view>& names, bool oneOf = false);
// The refusal of a value outside the row's choices, made from the row so
// the two can't drift apart.
std::string choiceRefusal(const PropertyRow& row, const ChoiceWording& wording = {});
// The row's range; throws std::logic_error for a row that declares none.
const NumberRange& rangeOf(const PropertyRow& row);
// "key is low to high (note).": the refusal of a number outside the row's
// range, made from the row like a choice's; no note: the range's own.
std::string rangeRefusal(const PropertyRow& row, std::string_view note = {});

// Where a row's description says its default, so the words are the op's.
inline constexpr std::string_view kDefaultMark = "{default}";
// The row's description as the tool list advertises it, kDefaultMark made the
// row's default; throws std::logic_error for a mark with no default or a
// default the description doesn't say.
std::string advertised(const PropertyRow& row);

// Every op a tool sends, the named ones first, and each op's name on the link.
std::vector<AgentOp> ops();
std::string_view opName(AgentOp op);
std::optional<AgentOp> opNamed(std::string_view name);

// The tools the app's notes may call, and those they may not, in the list's order.
std::vector<std::string> notesTools();
std::vector<std::string> notNotesTools();

}  // namespace AgentVocabulary
}  // namespace ostrel
