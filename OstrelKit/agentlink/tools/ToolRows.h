#pragma once
// What the vocabulary's files share to write their rows: the arguments many
// tools take word for word, and each file's rows.
#include "OstrelKit/agentlink/AgentVocabulary.h"
#include "OstrelKit/agentlink/SubOps.h"

namespace ostrel::AgentVocabulary {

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

// The rows of each file beside this one, in the tool list's order.
std::vector<ToolRow> projectTools();
std::vector<ToolRow> styleTools();
std::vector<ToolRow> timelineTools();
std::vector<ToolRow> videoTools();
std::vector<ToolRow> mediaTools();

}  // namespace ostrel::AgentVocabulary
