#pragma once
// The tool definitions as rows of data, in the words the agent reads. The
// catalogue turns them into the JSON schemas that "tools/list" answers.
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace mcp::catalogue {

// One argument as the catalogue advertises it.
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
    std::string_view name;
    std::string_view description;
    std::vector<PropertyRow> properties;
    // Absent: the schema has no `required` key at all.
    std::optional<Required> required;
};

// The three arguments that many tools share, word for word.
inline PropertyRow standardProject() {
    return {"project",
            "string",
            {},
            "The project open in Trevanta: \"live\" or \"live:<id>\" from trevanta_status (open_project opens one)."};
}
inline PropertyRow standardUndoGroup() {
    return {"undo_group",
            "string",
            {},
            "A name for a change made over several calls (\"Rough cut\"): consecutive calls with the same group are "
            "one undo step, until the user edits in between."};
}
inline PropertyRow standardExpectedRevision() {
    return {"expected_revision",
            "integer",
            {},
            "Only change it if the project is still at this revision (every result reports revision); otherwise "
            "STALE_STATE and nothing changes."};
}

// Texts that several tools share in a shorter form.
inline PropertyRow shortUndoGroup() {
    return {"undo_group",
            "string",
            {},
            "A name for a change made over several calls: consecutive calls with the same group are one undo step, "
            "until the user edits in between."};
}
inline PropertyRow shortExpectedRevision() {
    return {"expected_revision",
            "integer",
            {},
            "Only change it if the project is still at this revision; otherwise STALE_STATE and nothing changes."};
}
// The two ways the review and the still renderers take a project.
inline PropertyRow savedProjectPath() {
    return {"project_path", "string", {}, "Absolute path to a saved .kestrune project (or give project)."};
}
inline PropertyRow liveOrSavedProject() {
    return {"project",
            "string",
            {},
            "A project open in Trevanta: \"live\" (the one window with a recording) or \"live:<id>\" from "
            "trevanta_status. Shows it as it stands now, unsaved changes included. Or give project_path."};
}

std::vector<ToolRow> projectTools();
std::vector<ToolRow> styleTools();
std::vector<ToolRow> mediaTools();

}  // namespace mcp::catalogue
