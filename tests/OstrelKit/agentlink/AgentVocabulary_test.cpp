// The agents' vocabulary: each tool and op named once and reachable, and the
// lists read from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "OstrelKit/agentlink/AgentVocabulary.h"
#include "OstrelKit/agentlink/SubOps.h"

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

// Stored files, older servers and the SDK's tests send these names: each
// tool's ops keep them, and the editor knows every one by it.
TEST(AgentVocabulary, EachToolSendsItsOpsUnderTheNamesTheLinkKnows) {
    const std::map<std::string, std::vector<std::string>> expected = {
        {"trevanta_status", {"status"}},
        {"open_project", {"open"}},
        {"describe_project", {"project"}},
        {"undo", {"undo", "redo"}},
        {"edit_title", {"edit_title"}},
        {"edit_callout", {"edit_callout"}},
        {"edit_camera", {"edit_camera"}},
        {"set_style", {"set_style"}},
        {"edit_timeline", {"edit_timeline"}},
        {"edit_devices", {"edit_devices"}},
        {"edit_audio", {"edit_audio"}},
        {"edit_captions", {"edit_captions"}},
        {"apply_board", {"board"}},
        {"make_video", {"make"}},
        {"polish_project", {"polish"}},
        {"export_project", {"export"}},
        {"save_project", {"save"}},
        {"make_videos_for_app", {"make_for_app"}},
        {"record", {"record"}},
        {"gesture", {"gesture"}},
        {"analyze_recording", {"project"}},
        {"review_project", {"review"}},
        {"render_frame", {"project"}},
        {"render_contact_sheet", {"project"}},
    };
    std::map<std::string, std::vector<std::string>> sent;
    for (const auto& row : vocabulary::tools()) {
        if (row.use.ops.empty()) continue;
        for (AgentOp op : row.use.ops) {
            sent[std::string(row.name)].emplace_back(vocabulary::opName(op));
            EXPECT_EQ(vocabulary::opNamed(vocabulary::opName(op)), op) << row.name;
        }
    }
    EXPECT_EQ(sent, expected);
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
}

// Each tool's sub-ops: the names it advertises, how an absent or other "op"
// reads, and the one sentence that refuses a value it doesn't take.
TEST(AgentVocabulary, SubOpsReadAsTheirToolDeclaresAndRefuseInOneSentence) {
    struct Case {
        AgentToolId tool;
        std::optional<std::string> absent;  // what no "op" reads as; none: refused
        std::string refusal;
    };
    const Case cases[] = {
        {AgentToolId::undo, "undo", "op is undo or redo"},
        {AgentToolId::editTitle, "list", "op is add, set, delete or list"},
        {AgentToolId::editCallout, "list", "op is add, set, delete, list or label_taps"},
        {AgentToolId::editCamera, "list", "op is add, set, delete, direct or list"},
        {AgentToolId::editTimeline, "list",
         "op is split, delete_range, delete_clip, keep, speed, freeze, slip, roll, trim, ending, snap_to_beat, fold, "
         "delete_fold or list"},
        {AgentToolId::editDevices, "list",
         "op is add, set, layout, delete, reorder, split, delete_part, speed, freeze, move or list"},
        {AgentToolId::editAudio, "list", "op is add, set, delete, recording or list"},
        {AgentToolId::editCaptions, "list", "op is transcribe, set_srt, style, on, off, clear or list"},
        {AgentToolId::simulatorApp, std::nullopt, "op is list, build, install, launch, stage or unstage"},
        {AgentToolId::record, std::nullopt, "op is sources, start, pose, stop, cancel or status."},
        {AgentToolId::gesture, std::nullopt, "op is look, read, tap, long-press, swipe, type or key."},
    };
    std::set<AgentToolId> declared;
    for (const ostrel::SubOpSet& set : ostrel::SubOps::all()) declared.insert(set.tool);
    EXPECT_EQ(declared.size(), std::size(cases));
    for (const Case& c : cases) {
        const std::string name(vocabulary::tool(c.tool).name);
        const ostrel::SubOpSet* set = ostrel::SubOps::of(c.tool);
        ASSERT_NE(set, nullptr) << name;
        EXPECT_EQ(ostrel::SubOps::refusal(*set), c.refusal) << name;
        const auto op = std::find_if(vocabulary::tool(c.tool).properties.begin(),
                                     vocabulary::tool(c.tool).properties.end(),
                                     [](const auto& p) { return p.key == "op"; });
        ASSERT_NE(op, vocabulary::tool(c.tool).properties.end()) << name;
        EXPECT_EQ(op->values, set->names) << name;
        for (size_t i = 0; i < set->names.size(); ++i) {
            const std::string text(set->names[i]);
            EXPECT_EQ(ostrel::SubOps::read(*set, &text), i) << name << " " << text;
        }
        const auto absent = ostrel::SubOps::read(*set, nullptr);
        EXPECT_EQ(absent.has_value(), c.absent.has_value()) << name;
        if (absent && c.absent) {
            EXPECT_EQ(set->names[*absent], *c.absent) << name;
        }
        // Letter case and spaces make another name; only undo reads it as absent.
        const std::string other = std::string(set->names.front()) + " ";
        const std::string upper = "LIST";
        EXPECT_EQ(ostrel::SubOps::read(*set, &other), c.tool == AgentToolId::undo ? absent : std::nullopt) << name;
        EXPECT_EQ(ostrel::SubOps::read(*set, &upper), c.tool == AgentToolId::undo ? absent : std::nullopt) << name;
        // Only a "list" the tool advertises names its list, never an absent op
        // that reads as it (nor undo's, which reads any other op as an undo).
        const std::string list = "list";
        const bool advertised = std::find(set->names.begin(), set->names.end(), "list") != set->names.end();
        EXPECT_EQ(ostrel::SubOps::namesList(*set, &list), advertised) << name;
        EXPECT_FALSE(ostrel::SubOps::namesList(*set, nullptr)) << name;
        EXPECT_FALSE(ostrel::SubOps::namesList(*set, &other)) << name;
    }
    for (const ostrel::ToolOwnOp& own : ostrel::kToolOwnOps)
        EXPECT_EQ(ostrel::SubOps::ofOp(own.op), ostrel::SubOps::of(own.tool)) << vocabulary::tool(own.tool).name;
    EXPECT_EQ(ostrel::SubOps::ofOp(ostrel::AgentOp::board), nullptr);
    // The record op still reads the pose's older name.
    const std::string pose = "pose";
    EXPECT_EQ(ostrel::SubOps::read<ostrel::SubOp::Record>(pose), ostrel::SubOp::Record::ruvi);
    EXPECT_EQ(ostrel::SubOps::name(ostrel::SubOp::Gesture::longPress), "long-press");
    EXPECT_EQ(vocabulary::tool(AgentToolId::exportProject).properties.end(),
              std::find_if(vocabulary::tool(AgentToolId::exportProject).properties.begin(),
                           vocabulary::tool(AgentToolId::exportProject).properties.end(),
                           [](const auto& p) { return p.key == "op"; }));
}

// A range is declared on number rows only, low below high, and its refusal
// is worded from the row; reading the range of a row without one is a fault.
TEST(AgentVocabulary, RangesAreNumbersAndRefuseInTheRowsWords) {
    int ranged = 0;
    for (const auto& row : vocabulary::tools())
        for (const auto& property : row.properties) {
            if (!property.range) continue;
            ++ranged;
            EXPECT_EQ(property.type, "number") << row.name << " " << property.key;
            EXPECT_LT(property.range->low, property.range->high) << row.name << " " << property.key;
        }
    EXPECT_GT(ranged, 20);
    const auto& rate = vocabulary::property(AgentToolId::editTimeline, "rate");
    EXPECT_EQ(vocabulary::rangeRefusal(rate, "1 is as recorded"), "rate is 0.1 to 8 (1 is as recorded).");
    EXPECT_EQ(vocabulary::rangeRefusal(vocabulary::property(AgentToolId::setStyle, "camera_tilt")),
              "camera_tilt is -85 to 85.");
    const auto& speed = vocabulary::itemProperty(AgentToolId::applyBoard, "shots", "speed");
    EXPECT_EQ(vocabulary::rangeOf(speed).high, 4);
    EXPECT_THROW(vocabulary::rangeOf(vocabulary::property(AgentToolId::editTitle, "text")), std::logic_error);
    EXPECT_THROW(vocabulary::itemProperty(AgentToolId::applyBoard, "shots", "no_such"), std::logic_error);
}

// A row's default is said in its description from the row, so the two
// can't drift; a description that says a default the row lacks, or a
// default no description says, never reaches the tool list.
TEST(AgentVocabulary, ADescriptionSaysTheDefaultItsRowDeclares) {
    std::vector<const vocabulary::PropertyRow*> rows;
    for (const auto& tool : vocabulary::tools())
        for (const auto& property : tool.properties) {
            rows.push_back(&property);
            for (const auto& item : property.itemProperties) rows.push_back(&item);
        }
    for (const auto* row : rows) {
        std::string said;
        EXPECT_NO_THROW(said = vocabulary::advertised(*row)) << row->key;
        EXPECT_EQ(said.find(vocabulary::kDefaultMark), std::string::npos) << row->key;
    }
    EXPECT_EQ(vocabulary::advertised(vocabulary::property(AgentToolId::editCamera, "kind")), "add: default zoom.");
    EXPECT_EQ(vocabulary::advertised(vocabulary::property(AgentToolId::editAudio, "lane")), "add: default music.");
    EXPECT_NE(vocabulary::advertised(vocabulary::property(AgentToolId::editCamera, "size")).find("(default 0.5;"),
              std::string::npos);

    using Row = vocabulary::PropertyRow;
    EXPECT_THROW(vocabulary::advertised(Row{"lane", "string", {"a", "b"}, "add: default a."}.byDefault("a")),
                 std::logic_error);
    EXPECT_THROW(vocabulary::advertised(Row{"size", "number", {}, "default {default}."}), std::logic_error);
    EXPECT_EQ(vocabulary::advertised(Row{"size", "number", {}, "(default {default})"}.byDefault(0.25)),
              "(default 0.25)");
}

}  // namespace
