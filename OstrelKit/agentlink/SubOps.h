#pragma once
// The sub-ops of each tool that takes an "op" argument, declared once: the
// tool list advertises their names from here, the handlers read "op" into
// these values and switch on them, and the refusal of any other value is
// written here for all of them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OstrelKit/agentlink/AgentVocabulary.h"

namespace ostrel {

namespace SubOp {
// In the order the tool list gives them; `remove` is "delete".
enum class Undo : uint8_t { undo, redo };
enum class Title : uint8_t { add, set, remove, list };
enum class Callout : uint8_t { labelTaps, add, set, remove, list };
enum class Camera : uint8_t { add, set, remove, direct, list };
enum class Timeline : uint8_t {
    split,
    deleteRange,
    deleteClip,
    keep,
    speed,
    freeze,
    slip,
    roll,
    trim,
    ending,
    snapToBeat,
    fold,
    deleteFold,
    list,
};
enum class Devices : uint8_t { add, set, layout, remove, reorder, split, deletePart, speed, freeze, move, list };
enum class Audio : uint8_t { add, set, remove, recording, list };
enum class Captions : uint8_t { transcribe, setSrt, style, on, off, clear, list };
enum class SimulatorApp : uint8_t { list, build, install, launch, stage, unstage };
enum class Record : uint8_t { sources, start, stop, cancel, status, ruvi };
enum class Gesture : uint8_t { look, read, tap, longPress, swipe, type, key };
}  // namespace SubOp

// How one tool's "op" reads.
struct SubOpSet {
    AgentToolId tool;
    // In the enum's order, each placed by the enumerator declared beside it;
    // the tool list advertises these.
    std::vector<std::string_view> names;
    // What an absent "op" (or one that is no text) reads as; none: nothing, so it is refused.
    std::optional<size_t> absent = std::nullopt;
    // Any other text reads as absent too, rather than being refused.
    bool othersAsAbsent = false;
    // Older names still read, and what they read as.
    std::vector<std::pair<std::string_view, size_t>> formerNames = {};
    // The names the refusal gives, in its order; empty: `names`.
    std::vector<std::string_view> told = {};
    bool fullStop = false;  // the refusal ends with a full stop
    // Each name's enumerator as its declaration spells it ("remove"), in the
    // names' order: what ties a name to the handler the switch gives it.
    std::vector<std::string_view> enumerators = {};
    // The sub-op that only reads the tool's items (the enum's `list`); none
    // when the tool has none.
    std::optional<size_t> list = std::nullopt;
};

namespace SubOps {

// Every tool's set, in the tool list's order.
const std::vector<SubOpSet>& all();
// The tool's set; none when it takes no "op".
const SubOpSet* of(AgentToolId tool);
// The set of the tool that sends `op` under its own name; none for any other op.
const SubOpSet* ofOp(AgentOp op);

// The sub-op `text` (none: absent or no text) names, as an index into the
// set's names; none when the tool refuses it.
std::optional<size_t> read(const SubOpSet& set, const std::string* text);
// The refusal of a value the tool doesn't take: "op is a, b or c".
std::string refusal(const SubOpSet& set);
// Whether the sub-op `text` names is the set's list. An absent op is not,
// even where the tool reads it as its list: only a named list skips a turn.
bool namesList(const SubOpSet& set, const std::string* text);

// The tool each enum belongs to.
template <class Op>
struct Tool;
template <>
struct Tool<SubOp::Undo> {
    static constexpr AgentToolId id = AgentToolId::undo;
};
template <>
struct Tool<SubOp::Title> {
    static constexpr AgentToolId id = AgentToolId::editTitle;
};
template <>
struct Tool<SubOp::Callout> {
    static constexpr AgentToolId id = AgentToolId::editCallout;
};
template <>
struct Tool<SubOp::Camera> {
    static constexpr AgentToolId id = AgentToolId::editCamera;
};
template <>
struct Tool<SubOp::Timeline> {
    static constexpr AgentToolId id = AgentToolId::editTimeline;
};
template <>
struct Tool<SubOp::Devices> {
    static constexpr AgentToolId id = AgentToolId::editDevices;
};
template <>
struct Tool<SubOp::Audio> {
    static constexpr AgentToolId id = AgentToolId::editAudio;
};
template <>
struct Tool<SubOp::Captions> {
    static constexpr AgentToolId id = AgentToolId::editCaptions;
};
template <>
struct Tool<SubOp::SimulatorApp> {
    static constexpr AgentToolId id = AgentToolId::simulatorApp;
};
template <>
struct Tool<SubOp::Record> {
    static constexpr AgentToolId id = AgentToolId::record;
};
template <>
struct Tool<SubOp::Gesture> {
    static constexpr AgentToolId id = AgentToolId::gesture;
};

template <class Op>
const SubOpSet& set() {
    return *of(Tool<Op>::id);
}
template <class Op>
std::optional<Op> read(const std::optional<std::string>& text) {
    const auto index = read(set<Op>(), text ? &*text : nullptr);
    return index ? std::optional<Op>(Op(*index)) : std::nullopt;
}
template <class Op>
std::string_view name(Op op) {
    return set<Op>().names[size_t(op)];
}
template <class Op>
std::string refusal() {
    return refusal(set<Op>());
}

}  // namespace SubOps

namespace AgentVocabulary {
// The "op" argument as the tool list advertises it.
PropertyRow opProperty(AgentToolId tool, std::string_view description = {});
}  // namespace AgentVocabulary

}  // namespace ostrel
