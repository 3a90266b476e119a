// The agents' vocabulary: each tool and op named once and reachable, and the
// lists read from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "OstrelKit/agentlink/AgentVocabulary.h"

namespace {

using ostrel::AgentOp;
using ostrel::AgentToolId;
using ostrel::ToolRoute;
namespace vocabulary = ostrel::AgentVocabulary;

TEST(AgentVocabulary, NamesEveryToolAndOpOnceAndFindsThemByName) {
    std::set<std::string> names;
    for (const auto& row : vocabulary::tools()) {
        EXPECT_TRUE(names.insert(std::string(row.name)).second) << row.name;
        if (!row.use.formerName.empty()) {
            EXPECT_TRUE(names.insert(std::string(row.use.formerName)).second);
        }
        EXPECT_EQ(&vocabulary::tool(row.id), &row) << row.name;
        EXPECT_EQ(vocabulary::named(row.name), &row) << row.name;
    }
    EXPECT_EQ(vocabulary::named("kestrune_guide"), &vocabulary::tool(AgentToolId::trevantaGuide));
    EXPECT_EQ(vocabulary::named("edit_titles"), nullptr);

    std::set<std::string> ops;
    for (AgentOp op : vocabulary::ops()) {
        const std::string name(vocabulary::opName(op));
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(ops.insert(name).second) << name;
        EXPECT_EQ(vocabulary::opNamed(name), op) << name;
    }
    EXPECT_EQ(vocabulary::opNamed("Edit_title"), std::nullopt);
}

// An op no tool sends would be a handler in the editor without a tool.
TEST(AgentVocabulary, EveryOpIsSentByAToolAndEveryForwardedToolSendsOne) {
    std::set<AgentOp> sent;
    for (const auto& row : vocabulary::tools()) {
        if (row.use.route == ToolRoute::forwarded) {
            EXPECT_FALSE(row.use.ops.empty()) << row.name;
        }
        sent.insert(row.use.ops.begin(), row.use.ops.end());
    }
    for (AgentOp op : vocabulary::ops()) EXPECT_TRUE(sent.count(op)) << vocabulary::opName(op);
}

TEST(AgentVocabulary, ReadsTheNotesListsAndTheSubOpsFromTheRows) {
    const auto allowed = vocabulary::notesTools();
    const auto refused = vocabulary::notNotesTools();
    EXPECT_EQ(allowed.size() + refused.size(), vocabulary::tools().size());
    for (const auto& name : allowed) {
        EXPECT_TRUE(vocabulary::named(name)->use.notes) << name;
        EXPECT_EQ(std::count(refused.begin(), refused.end(), name), 0) << name;
    }
    // The coding agent's command line lists them in this order, not the rows'.
    EXPECT_EQ(allowed, (std::vector<std::string>{"describe_project", "trevanta_guide", "trevanta_status",
                                                 "list_presets", "render_frame", "render_contact_sheet",
                                                 "review_project", "edit_title", "edit_camera", "edit_timeline",
                                                 "edit_callout", "edit_audio", "edit_captions", "edit_devices",
                                                 "set_style", "apply_board", "polish_project", "generate_captions",
                                                 "undo"}));
    EXPECT_EQ(refused, (std::vector<std::string>{"export_project", "save_project", "create_project", "open_project",
                                                 "open_in_trevanta", "render_demo", "make_video",
                                                 "make_videos_for_app", "record", "simulator_app", "list_simulators",
                                                 "gesture", "inspect_media", "analyze_recording"}));
    EXPECT_EQ(vocabulary::choices(AgentToolId::undo, "op"), "op is undo or redo");
    EXPECT_EQ(vocabulary::choices(AgentToolId::editTimeline, "op"),
              "op is split, delete_range, delete_clip, keep, speed, freeze, slip, roll, trim, ending, snap_to_beat, "
              "fold, delete_fold or list");
    EXPECT_THROW(vocabulary::choices(AgentToolId::editTimeline, "nothing"), std::logic_error);
}

}  // namespace
