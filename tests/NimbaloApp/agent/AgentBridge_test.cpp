// The agent bridge over models of its own: how requests are read and
// answered, which window an op means, what describes a window, undo and redo
// of agents' steps, and the server following the setting.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <cmath>
#include <stdexcept>
#include <system_error>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/agent/AgentBridge.h"
#include "NimbaloApp/agent/AgentDescribe.h"
#include "NimbaloApp/editing/agent/Refusal.h"
#include "NimbaloApp/editing/commands/AgentCommands.h"
#include "OstrelKit/agentlink/AgentVocabulary.h"
#include "OstrelKit/media/ExportError.h"

namespace nimbalo {
namespace {

using nlohmann::json;
using ostrel::AgentOp;
using ostrel::AgentToolId;
using ostrel::toolOp;

constexpr AgentOp kEditTitle = toolOp(AgentToolId::editTitle);
constexpr AgentOp kEditCamera = toolOp(AgentToolId::editCamera);
constexpr AgentOp kEditAudio = toolOp(AgentToolId::editAudio);
using test::ModelRig;

ostrel::Task<> answerInto(AgentBridge* bridge, std::string line, std::optional<json>* out) {
    const std::string reply = co_await bridge->answer(std::move(line));
    *out = json::parse(reply);
}

AgentWindow windowOf(ModelRig& r) { return AgentWindow{r.model.get(), r.features.get(), true, "", std::nullopt, std::nullopt}; }

// Open project windows over rigs, and a bridge reading them.
struct BridgeRig {
    std::vector<std::unique_ptr<ModelRig>> rigs;
    AgentCommands rows;
    std::unique_ptr<AgentBridge> bridge;
    bool enabled = true;
    std::optional<size_t> opening;  // the rig an open shows, none: it opens nothing
    std::map<size_t, std::filesystem::path> files;  // the saved windows' files, by rig
    std::vector<std::filesystem::path> opened;      // what each open was handed

    explicit BridgeRig(std::vector<bool> footage = {true}, std::filesystem::path socket = "/nonexistent/a.sock") {
        for (bool f : footage) rigs.push_back(std::make_unique<ModelRig>(f));
        // An edit row that changes the project unless told to list, and a probe.
        rows.push_back({kEditTitle, true, [](Features& w, json args, std::string agent) -> ostrel::Task<json> {
                            if (args.value("op", "") != "list")
                                w.model.agentStep("Offset", agent, std::nullopt,
                                                  [&w] { w.model.setOuterVideoOffset(w.model.outerVideoOffset() + 1); });
                            co_return json{{"offset", w.model.outerVideoOffset()}};
                        }});
        // A change that waits half a second of the clock inside its step, as a settling look does.
        rows.push_back({kEditCamera, true, [](Features& w, json, std::string agent) -> ostrel::Task<json> {
                            AppModel* m = &w.model;
                            const AppModel::AgentChange change = [m]() -> ostrel::Task<> {
                                m->setOuterVideoOffset(m->outerVideoOffset() + 10);
                                co_await ostrel::sleep(m->scheduler(), m->tasks().token(), 0.5);
                            };
                            co_await m->agentStepAsync("Slow Offset", agent, std::nullopt, change);
                            co_return json{{"offset", m->outerVideoOffset()}};
                        }});
        // A long op with no percent to tell: a minute of the clock, the window's activity set halfway.
        rows.push_back({AgentOp::exportVideo, false, [](Features& w, json, std::string) -> ostrel::Task<json> {
                            AppModel* m = &w.model;
                            co_await ostrel::sleep(m->scheduler(), m->tasks().token(), 30);
                            m->setActivity(ActivityRecord{"Looking for taps", std::nullopt});
                            co_await ostrel::sleep(m->scheduler(), m->tasks().token(), 30);
                            m->setActivity(std::nullopt);
                            co_return json{{"looked", true}};
                        }});
        rows.push_back({AgentOp::save, false, {}, [](Features&, json, const SavePort*) -> ostrel::Task<json> {
                            co_return json{{"saved", true}};
                        }});
        rows.push_back({AgentOp::board, false, [](Features&, json, std::string agent) -> ostrel::Task<json> {
                            const double nan = std::numeric_limits<double>::quiet_NaN();
                            co_return json{{"agent", agent},
                                           {"values", {{{"x", nan}, {"y", 1.5}}, std::numeric_limits<double>::infinity()}}};
                        }});
        // A row that raises what it is told to.
        rows.push_back({kEditAudio, false, [](Features&, json args, std::string) -> ostrel::Task<json> {
                            const std::string kind = args.value("kind", "");
                            if (kind == "refusal") throw Refusal("NO_VIDEO", "Open one.");
                            if (kind == "step") throw AgentStepError(AgentStepError::Kind::nothingToUndo);
                            if (kind == "runtime") throw std::runtime_error("boom");
                            if (kind == "full")
                                throw ostrel::ExportError::writer("Couldn't write o.png: No space left on device.");
                            if (kind == "reader") throw ostrel::ExportError::reader("bad header");
                            if (kind == "system") throw std::system_error(ENOSPC, std::generic_category(), "write");
                            throw 7;
                        }});
        AgentBridgePorts ports;
        ports.windows = [this] {
            AgentWindowList list;
            for (auto& r : rigs) {
                list.push_back(windowOf(*r));
                if (const auto file = files.find(list.size() - 1); file != files.end()) list.back().file = file->second;
            }
            return list;
        };
        ports.front = [this] { return rigs.empty() ? nullptr : static_cast<const AppModel*>(rigs.front()->model.get()); };
        ports.enabled = [this] { return enabled; };
        ports.open = [this](std::filesystem::path file,
                            ostrel::CancelToken) -> ostrel::Task<std::optional<AgentWindow>> {
            opened.push_back(std::move(file));
            if (!opening) co_return std::nullopt;
            co_return windowOf(*rigs[*opening]);
        };
        ports.commands = &rows;
        ports.socket = std::move(socket);
        if (!rigs.empty()) ports.scheduler = &rigs.front()->clock;
        bridge = std::make_unique<AgentBridge>(std::move(ports));
    }

    AppModel& model(size_t i = 0) { return *rigs[i]->model; }

    json answer(const std::string& line) {
        ostrel::TaskScope scope;
        std::optional<json> out;
        scope.keep(answerInto(bridge.get(), line, &out));
        EXPECT_TRUE(out) << line;
        return out.value_or(json());
    }
    json ask(const std::string& op, const json& args = json::object()) {
        return answer(json{{"op", op}, {"args", args}, {"agent", "Claude"}}.dump());
    }
    // The code of a refused answer, or "ok".
    std::string code(const json& reply) { return reply.value("ok", false) ? "ok" : reply.value("code", "?"); }
};

// The editor's op table is the vocabulary's: every op a tool sends has one
// handler, the bridge's own or a window command's, and no handler is left
// without a tool that sends its op.
TEST(AgentBridge, AnswersEveryOpTheToolsSendOnce) {
    std::multiset<std::string> sent;
    for (const auto& tool : ostrel::AgentVocabulary::tools())
        for (ostrel::AgentOp op : tool.use.ops) sent.insert(std::string(ostrel::AgentVocabulary::opName(op)));
    std::set<std::string> expected(sent.begin(), sent.end());
    const std::vector<std::string> answered = AgentBridge::answeredOps(agentCommands());
    const std::multiset<std::string> handled(answered.begin(), answered.end());
    for (const std::string& op : expected) EXPECT_EQ(handled.count(op), 1u) << "no one handler for " << op;
    for (const std::string& op : handled) EXPECT_TRUE(expected.count(op)) << "no tool sends " << op;
}

TEST(AgentBridge, AnswersEveryRequestLineWithOneReply) {
    BridgeRig rig;
    struct Case {
        std::string line;
        std::string code;
        std::string error;  // empty: not compared
    } cases[] = {
        {"[]", "BAD_REQUEST", "not a request"},
        {"{\"op\":5}", "BAD_REQUEST", "not a request"},
        {"{\"op\":", "FAILED", ""},
        {"5", "FAILED", ""},
        {"\"status\"", "FAILED", ""},
        {"{\"op\":\"Edit_title\"}", "UNKNOWN_OP",
         "Trevanta doesn't know “Edit_title”. Update Trevanta, or the agent server, so both are the same version."},
        {"{\"op\":\"record\",\"args\":{\"op\":\"start\"}}", "NO_SIMULATOR",
         "No Simulator is running: start one in Xcode or the Simulator app."},
        {"{\"op\":\"gesture\"}", "NO_SIMULATOR", ""},
        {"{\"op\":\"status\",\"args\":[1]}", "ok", ""},
    };
    for (const Case& c : cases) {
        const json reply = rig.answer(c.line);
        EXPECT_EQ(rig.code(reply), c.code) << c.line;
        if (!c.error.empty()) {
            EXPECT_EQ(reply.value("error", ""), c.error) << c.line;
        }
    }
}

TEST(AgentBridge, AgentNamesAndNumbersReachTheWireSafely) {
    BridgeRig rig;
    const std::string long41(41, 'a');
    struct Case {
        json agent;
        std::string seen;
    } cases[] = {{long41, std::string(40, 'a')}, {"", "Agent"}, {7, "Agent"}, {nullptr, "Agent"}};
    for (const Case& c : cases) {
        const json reply = rig.answer(json{{"op", "board"}, {"agent", c.agent}}.dump());
        ASSERT_EQ(rig.code(reply), "ok") << reply.dump();
        EXPECT_EQ(reply["result"]["agent"], c.seen);
        EXPECT_EQ(reply["result"]["values"], json::parse(R"([{"x":null,"y":1.5},null])"));
        EXPECT_EQ(reply["result"]["changed"], false);
    }
}

TEST(AgentBridge, EditRowsAnswerTheDescriptionAndWhetherAnythingChanged) {
    BridgeRig rig;
    const json changed = rig.ask("edit_title")["result"];
    EXPECT_EQ(changed["offset"], 1);
    EXPECT_EQ(changed["project"], "live:" + rig.model().agentID());
    EXPECT_EQ(changed["changed"], true);
    const json listed = rig.ask("edit_title", {{"op", "list"}})["result"];
    EXPECT_EQ(listed["offset"], 1);
    EXPECT_FALSE(listed.contains("changed"));
    const json saved = rig.ask("save")["result"];
    EXPECT_EQ(saved["saved"], true);
    EXPECT_FALSE(saved.contains("changed"));
}

TEST(AgentBridge, PicksTheWindowARequestNames) {
    BridgeRig rig({false, true, false});
    while (rig.model(1).revision() < 7)
        rig.model(1).agentStep("Step", "A", std::nullopt,
                               [&] { rig.model(1).setOuterVideoOffset(rig.model(1).outerVideoOffset() + 1); });
    ASSERT_EQ(rig.model(1).revision(), 7);
    const std::string empty = rig.model(2).agentID();
    std::string upper = empty;
    for (char& c : upper) c = char(std::toupper(c));
    struct Case {
        json args;
        bool change;
        std::string chosen;  // "live:<id>", or the refusal's code and message
    } cases[] = {
        {json::object(), false, "live:" + rig.model(1).agentID()},
        {{{"project", 3}}, false, "live:" + rig.model(1).agentID()},
        {{{"project", "live:" + upper}}, false, "live:" + empty},
        {{{"project", "LIVE"}}, false, "NO_SUCH_PROJECT No open window is “LIVE”. trevanta_status lists them."},
        {{{"project", "live:"}}, false, "NO_SUCH_PROJECT No open window is “live:”. trevanta_status lists them."},
        {{{"expected_revision", 7.9}}, true, "live:" + rig.model(1).agentID()},
        {{{"expected_revision", "6"}}, true, "live:" + rig.model(1).agentID()},
        {{{"expected_revision", 6}}, false, "live:" + rig.model(1).agentID()},
        {{{"expected_revision", 6}}, true,
         "STALE_STATE The project has changed since revision 6 (it's at 7 now): look again before changing it."},
    };
    const AgentWindowList windows = [&] {
        AgentWindowList list;
        for (auto& r : rig.rigs) list.push_back(windowOf(*r));
        return list;
    }();
    for (const Case& c : cases) {
        std::string got;
        try {
            got = "live:" + AgentWindows::choose(windows, c.args, c.change).model->agentID();
        } catch (const Refusal& r) {
            got = r.code() + " " + r.message();
        }
        EXPECT_EQ(got, c.chosen) << c.args.dump();
    }
    EXPECT_EQ(rig.code(BridgeRig(std::vector<bool>{}).ask("project")), "NO_PROJECT");
    const json two = BridgeRig({true, true}).ask("project");
    EXPECT_EQ(rig.code(two), "AMBIGUOUS_PROJECT");
    EXPECT_EQ(two["error"].get<std::string>().rfind("2 windows have recordings open: name one, as live:", 0), 0u);
}

TEST(AgentBridge, DescribesAWindowFromStoredValues) {
    BridgeRig rig({true, false});
    struct Case {
        double span;
        double length;
    } cases[] = {{12.3456, 12.346}, {1.0625, 1.063}, {0.05, 0.1}, {-3, 0.1}};
    for (const Case& c : cases) {
        rig.rigs[0]->preview->trimStartValue = 2;
        rig.rigs[0]->preview->trimEndValue = 2 + c.span;
        rig.rigs[0]->preview->cardTimingValue = ostrel::CardTiming(std::fmax(c.span, 0.1));
        rig.model().resetHistory();  // the trim is part of the project: nothing left to undo
        const json d = AgentDescribe::describe(windowOf(*rig.rigs[0]), nullptr);
        EXPECT_DOUBLE_EQ(d["length"].get<double>(), c.length) << c.span;
        EXPECT_FALSE(d.contains("length_with_cards"));
        EXPECT_FALSE(d.contains("undo"));  // nothing to undo: no key at all
        EXPECT_EQ(d["aspect"], "16:9");
        EXPECT_EQ(d["front"], false);
    }
    rig.model().agentStep("Move", "Claude", std::nullopt, [&] { rig.model().setOuterVideoOffset(2); });
    EXPECT_EQ(AgentDescribe::describe(windowOf(*rig.rigs[0]), nullptr)["undo"], "Undo Claude: Move");
    const json empty = AgentDescribe::describe(windowOf(*rig.rigs[1]), &rig.model(1));
    std::vector<std::string> keys;
    for (auto it = empty.begin(); it != empty.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"edited", "front", "has_video", "name", "project", "revision"}));
    EXPECT_EQ(empty["front"], true);
    EXPECT_EQ(AgentDescribe::hex({1.0f, 0.5f, 0.0f}), "#FF8000");
    EXPECT_EQ(AgentDescribe::hex({0.2f, -1.0f, std::nanf("")}), "#330000");
}

TEST(AgentBridge, UndoesAndRedoesOnlyAgentsSteps) {
    BridgeRig rig;
    AppModel& m = rig.model();
    m.resetHistory();
    for (int i = 0; i < 25; ++i)
        m.agentStep("Step", "A", std::nullopt, [&] { m.setOuterVideoOffset(m.outerVideoOffset() + 1); });
    struct Case {
        json steps;
        size_t done;
    } cases[] = {{50, 20}, {0, 1}, {-3, 1}, {"2", 2}};
    for (const Case& c : cases) {
        const json reply = rig.ask("undo", {{"steps", c.steps}});
        ASSERT_EQ(rig.code(reply), "ok") << reply.dump();
        EXPECT_EQ(reply["result"]["done"].size(), c.done) << c.steps.dump();
        EXPECT_EQ(reply["result"]["done"][0], "Undo A: Step");
    }
    EXPECT_EQ(rig.ask("redo", {{"steps", 30}})["result"]["done"].size(), 20u);
    // Past the agents' steps: what was done, then a refusal once nothing is left.
    EXPECT_EQ(rig.ask("undo", {{"steps", 20}})["result"]["done"].size(), 20u);
    EXPECT_EQ(rig.ask("undo", {{"steps", 20}})["result"]["done"].size(), 1u);
    EXPECT_EQ(rig.ask("undo")["code"], "NOTHING_TO_UNDO");

    // The user's own newest step is never taken back.
    m.setOuterVideoOffset(99);
    rig.rigs[0]->settle();
    const int64_t revision = m.revision();
    const json refused = rig.ask("undo");
    EXPECT_EQ(refused["code"], "USER_EDITED_SINCE");
    EXPECT_NE(refused["error"].get<std::string>().find("is the user's own; it's left alone."), std::string::npos);
    EXPECT_EQ(m.outerVideoOffset(), 99);
    EXPECT_EQ(m.revision(), revision);
}

// Two agents whose requests overlap on one window: the later waits for its
// turn, so each is one step named for its agent, and the revision it checks
// is the one the first left.
TEST(AgentBridge, RequestsThatOverlapAreEachTheirOwnStep) {
    BridgeRig rig;
    AppModel& m = rig.model();
    m.resetHistory();
    const int64_t revision = m.revision();
    auto line = [](const std::string& op, const std::string& agent, json args = json::object()) {
        return json{{"op", op}, {"args", std::move(args)}, {"agent", agent}}.dump();
    };
    ostrel::TaskScope scope;
    std::optional<json> slow, quick, stale;
    scope.keep(answerInto(rig.bridge.get(), line("edit_camera", "A"), &slow));
    scope.keep(answerInto(rig.bridge.get(), line("edit_title", "B"), &quick));
    scope.keep(answerInto(rig.bridge.get(), line("edit_title", "C", {{"expected_revision", revision}}), &stale));
    EXPECT_FALSE(quick) << "B answered inside A's step";
    rig.rigs[0]->clock.advance(1.0);
    ASSERT_TRUE(slow && quick && stale);
    EXPECT_EQ(rig.code(*slow), "ok");
    EXPECT_EQ((*quick)["result"]["offset"], 11);
    EXPECT_EQ((*stale)["code"], "STALE_STATE");
    EXPECT_EQ(m.revision(), revision + 2);
    EXPECT_EQ(rig.ask("undo")["result"]["done"], json::array({"Undo B: Offset"}));
    EXPECT_EQ(m.outerVideoOffset(), 10);
    EXPECT_EQ(rig.ask("undo")["result"]["done"], json::array({"Undo A: Slow Offset"}));
    EXPECT_EQ(m.outerVideoOffset(), 0);
}

// Any op that works for long says so at least every ten seconds, with what
// the window is doing when it shows it, so the link's limit never runs out on
// work that goes on; a quick op says nothing.
TEST(AgentBridge, ALongOpReportsThatItStillWorks) {
    BridgeRig rig;
    ostrel::Scheduler& clock = rig.rigs[0]->clock;
    std::vector<std::pair<double, json>> notes;
    std::optional<json> out;
    auto asking = [&](std::string op) -> ostrel::Task<> {
        const std::string line = json{{"op", op}, {"args", json::object()}, {"agent", "Claude"}}.dump();
        out = json::parse(co_await rig.bridge->answer(
            line, [&](std::string note) {
                notes.emplace_back(clock.now(), json::parse(note));
                return true;
            }));
    };
    ostrel::TaskScope scope;
    const double start = clock.now();
    scope.keep(asking("export"));
    rig.rigs[0]->clock.advance(61);
    ASSERT_TRUE(out);
    EXPECT_EQ(rig.code(*out), "ok");
    ASSERT_FALSE(notes.empty());
    double last = start;
    std::set<std::string> said;
    for (const auto& [at, note] : notes) {
        EXPECT_LE(at - last, 10.0) << note.dump();
        last = at;
        said.insert(note["progress"].value("message", ""));
    }
    EXPECT_LE(start + 60 - last, 10.0);
    EXPECT_EQ(said, (std::set<std::string>{"Working on export.", "Looking for taps"}));

    notes.clear();
    out.reset();
    scope.keep(asking("edit_title"));
    rig.rigs[0]->clock.advance(10);
    EXPECT_TRUE(out);
    EXPECT_TRUE(notes.empty());
}

// One request, one step, one revision: also a step that replaces the redo
// steps after an undo, and one merged into the step before by its group.
TEST(AgentBridge, EveryStepAddsOneRevision) {
    BridgeRig rig;
    AppModel& m = rig.model();
    m.resetHistory();
    auto step = [&](std::optional<std::string> group) {
        m.agentStep("Offset", "A", std::move(group), [&] { m.setOuterVideoOffset(m.outerVideoOffset() + 1); });
    };
    struct Case {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"a step", [&] { step(std::nullopt); }},
        {"a step of a group", [&] { step("g"); }},
        {"a step merged into its group", [&] { step("g"); }},
        {"an undo", [&] { rig.ask("undo"); }},
        {"a step after an undo", [&] { step(std::nullopt); }},
        {"a redo-less undo", [&] { rig.ask("undo"); }},
        {"a redo", [&] { rig.ask("redo"); }},
    };
    for (const Case& c : cases) {
        const int64_t before = m.revision();
        c.run();
        EXPECT_EQ(m.revision(), before + 1) << c.what;
    }
}

TEST(AgentBridge, StatusNamesTheOneWindowWithARecording) {
    BridgeRig rig({false, true});
    const json status = rig.ask("status")["result"];
    EXPECT_EQ(status["app"]["name"], "Trevanta");
    EXPECT_EQ(status["windows"].size(), 2u);
    EXPECT_EQ(status["brand_kit"], nullptr);
    EXPECT_EQ(status["note"], "project \"live\" is Take 3");
    EXPECT_EQ(BridgeRig({false}).ask("status")["result"]["note"],
              "No window has a recording open: open_project opens one.");
}

TEST(AgentBridge, AWindowWhoseFileNameIsNotUtf8IsListedAndOpenedBesideAnother) {
    char folder[] = "/tmp/bridge-names-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    // "\xff" starts no UTF-8 character: such a name is bytes, and stays them.
    const std::filesystem::path bad = std::filesystem::path(folder) / "bad\xffname.kestrune";
    std::filesystem::create_directory(bad);
    BridgeRig rig({true, true});
    rig.model(1).setFootage(ostrel::Footage::single(std::filesystem::path(folder) / "take\xfe.mov", 4));
    rig.files[1] = bad;
    const std::string url = "file://" + std::string(folder) + "/bad%FFname.kestrune";

    const json status = rig.ask("status");
    ASSERT_EQ(rig.code(status), "ok") << status.dump();
    const json& windows = status["result"]["windows"];
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0]["name"], "Take 3");
    EXPECT_EQ(windows[1]["name"], "take%FE");
    EXPECT_EQ(windows[1]["path"], url);
    // The path it was described by opens that window, which an op then edits.
    const json opened = rig.ask("open", {{"path", url}});
    ASSERT_EQ(rig.code(opened), "ok") << opened.dump();
    EXPECT_EQ(opened["result"]["project"], windows[1]["project"]);
    EXPECT_EQ(rig.code(rig.ask("edit_title", {{"project", windows[1]["project"]}})), "ok");
    EXPECT_EQ(rig.model(1).outerVideoOffset(), 1);
    EXPECT_EQ(rig.model(0).outerVideoOffset(), 0);
    std::filesystem::remove_all(folder);
}

// A package named as a shell's completion gives it, with a closing slash or
// "/.", is the package: its open window, else the package opened.
TEST(AgentBridge, APackagePathEndingInASlashOpensThePackage) {
    char folder[] = "/tmp/bridge-slash-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::filesystem::path open = std::filesystem::path(folder) / "A.kestrune";
    const std::filesystem::path closed = std::filesystem::path(folder) / "B.kestrune";
    std::filesystem::create_directory(open);
    std::filesystem::create_directory(closed);
    BridgeRig rig({true, true});
    rig.files[1] = open;
    const std::string project = "live:" + rig.model(1).agentID();
    for (const std::string tail : {"/", "/.", "//", "/./"}) {
        const json reply = rig.ask("open", {{"path", open.string() + tail}});
        ASSERT_EQ(rig.code(reply), "ok") << tail << reply.dump();
        EXPECT_EQ(reply["result"]["project"], project) << tail;
    }
    EXPECT_TRUE(rig.opened.empty());
    rig.opening = 1;
    EXPECT_EQ(rig.code(rig.ask("open", {{"path", closed.string() + "/."}})), "ok");
    EXPECT_EQ(rig.opened, std::vector<std::filesystem::path>{closed});
    std::filesystem::remove_all(folder);
}

TEST(AgentBridge, ReviewCoversThePresentShapeFirst) {
    using A = ostrel::OutputAspect;
    struct Case {
        json shapes;
        std::optional<std::vector<A>> covered;
    } cases[] = {
        {{"9:16", "square", "16:9"}, std::vector<A>{A::landscape, A::portrait}},
        {{"16:9"}, std::nullopt},
        {{"4:5", 3, "4:5"}, std::vector<A>{A::landscape, A::social, A::social}},
        {"9:16", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AgentBridge::reviewShapes({{"export_shapes", c.shapes}}, A::landscape), c.covered) << c.shapes.dump();
    // An empty window, named: each op refuses in its own words.
    BridgeRig empty({false});
    const json named = {{"project", "live:" + empty.model().agentID()}};
    EXPECT_EQ(empty.ask("review", named)["error"], "This window has no recording open yet.");
    EXPECT_EQ(empty.ask("project", named)["error"], "This window has no recording or screenshot open yet.");
}

TEST(AgentBridge, OpenRefusesWhatItCannotFind) {
    BridgeRig rig;
    struct Case {
        json args;
        std::string reply;
    } cases[] = {
        {json::object(), "BAD_REQUEST path is needed"},
        {{{"path", 3}}, "BAD_REQUEST path is needed"},
        {{{"path", ""}}, "BAD_REQUEST path is needed"},
        {{{"path", "no/such ./file.mov"}}, "NOT_FOUND Nothing is at no/such ./file.mov."},
        {{{"path", "/tmp"}}, "BAD_REQUEST /tmp is a folder: open a recording, a screenshot or a .kestrune project."},
    };
    for (const Case& c : cases) {
        const json reply = rig.ask("open", c.args);
        EXPECT_EQ(reply.value("code", "") + " " + reply.value("error", ""), c.reply);
    }
}

// On a busy machine each poll of the open takes far longer than asked: the
// open still answers by the clock, with its refusal at 30 s when the window
// shows no recording, and with the window as it is at 240 s when its first
// pass has not ended.
TEST(AgentBridge, OpenAnswersWithinItsBoundWhenEachPollRunsLate) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "open-bound-take.mov";
    std::ofstream(file) << "x";
    for (const bool recording : {false, true}) {
        BridgeRig rig({true, recording});
        rig.opening = 1;
        auto& clock = rig.rigs[0]->clock;
        // A recording whose preview never gets its length: the first pass never ends.
        if (recording) rig.model(1).setFootage(ostrel::Footage::single("/clips/Late.mov", 12));
        rig.rigs[1]->preview->durationValue = 0;
        clock.lateBy = 0.9;  // each 0.1 s sleep takes a second
        std::optional<json> out;
        ostrel::TaskScope scope;
        const double start = clock.now();
        scope.keep(answerInto(rig.bridge.get(), json{{"op", "open"}, {"args", {{"path", file.string()}}}}.dump(), &out));
        while (!out && clock.now() - start < 3000) clock.advance(1);
        ASSERT_TRUE(out) << recording;
        const double took = clock.now() - start;
        if (recording) {
            EXPECT_EQ(rig.code(*out), "ok");
            EXPECT_NEAR(took, 240, 2);
        } else {
            EXPECT_EQ((*out)["error"], "open-bound-take.mov didn't open in 30 s.");
            EXPECT_NEAR(took, 30, 2);
        }
    }
    std::filesystem::remove(file);
}

TEST(AgentBridge, EveryErrorAnOpRaisesIsAnsweredWithItsReason) {
    BridgeRig rig;
    struct Case {
        const char* kind;
        std::string reply;
    } cases[] = {
        {"refusal", "NO_VIDEO Open one."},
        {"step", "NOTHING_TO_UNDO There's nothing to undo."},
        {"runtime", "FAILED boom"},
        {"full", "FAILED Your disk is full. Free some space and try again."},
        {"reader",
         "FAILED Couldn't read this file (bad header). Try a MOV or MP4 screen recording, or a PNG, JPEG or HEIC "
         "screenshot."},
        {"system", "FAILED write: No space left on device"},
        {"other", "FAILED Something went wrong: An unknown error occurred."},
    };
    for (const Case& c : cases) {
        const json reply = rig.ask("edit_audio", {{"kind", c.kind}});
        EXPECT_EQ(reply.value("code", "") + " " + reply.value("error", ""), c.reply) << c.kind;
    }
}

TEST(AgentBridge, DeepNestingIsRefusedBeforeAnythingWalksIt) {
    BridgeRig rig;
    const std::string refused =
        "BAD_REQUEST The arguments nest deeper than 100 levels of arrays and objects; send them flatter.";
    auto nested = [](size_t levels) {
        return R"({"op":"status","args":{"a":)" + std::string(levels, '[') + std::string(levels, ']') + "}}";
    };
    // A million levels in 2 MB: a recursive copy would overflow the stack.
    for (size_t levels : {size_t(1'000'000), size_t(100)}) {
        const json reply = rig.answer(nested(levels));
        EXPECT_EQ(reply.value("code", "") + " " + reply.value("error", ""), refused) << levels;
    }
    EXPECT_EQ(rig.code(rig.answer(nested(99))), "ok");
    // Brackets inside texts are words, not levels.
    EXPECT_EQ(rig.code(rig.answer(R"({"op":"status","args":{"a":")" + std::string(500, '[') + "\"}}")), "ok");
}

TEST(AgentBridge, TextsHoldingControlCharactersAreRefusedBeforeTheOp) {
    BridgeRig rig;
    const std::string nul("\0", 1);
    struct Case {
        json args;
        std::string code;
    } cases[] = {
        {{{"path", "/tmp/victim.txt" + nul + ".png"}}, "BAD_REQUEST"},
        {{{"text", "a" + nul}}, "BAD_REQUEST"},
        {{{"shots", {{{"title", "x" + nul}}}}}, "BAD_REQUEST"},
        {{{"music", "/tmp/a\nb.m4a"}}, "BAD_REQUEST"},
        {{{"paths", {"/tmp/ok.png", "/tmp/\u001b.png"}}}, "BAD_REQUEST"},
        {{{"text", "Two\nlines"}}, "ok"},
        {{{"path", "/tmp/plain name.png"}}, "ok"},
    };
    for (const Case& c : cases) {
        const json reply = rig.ask("board", c.args);
        EXPECT_EQ(rig.code(reply), c.code) << c.args.dump();
        if (c.code != "ok") {
            EXPECT_NE(reply.value("error", "").find("holds a control character"), std::string::npos) << reply.dump();
        }
    }
    const json opened = rig.ask("open", {{"path", "/etc/passwd" + nul + "junk"}});
    EXPECT_EQ(rig.code(opened), "BAD_REQUEST");
    EXPECT_EQ(opened.value("error", ""),
              "“path” holds a control character (such as U+0000), which no name or path may hold. Send the text "
              "without it.");
}

TEST(AgentBridge, TimesPastTheLongestAProjectRunsAreRefusedBeforeTheOp) {
    BridgeRig rig;
    struct Case {
        json args;
        std::string error;  // empty: the op runs
    } cases[] = {
        {{{"duration", 1e300}}, "“duration” is 1e+300 s, past the longest a project runs (86400 s, a day). Send a time "
                                "within it."},
        {{{"start", "-1e12"}}, "“start” is -1000000000000.0 s, past the longest a project runs (86400 s, a day). "
                               "Send a time within it."},
        {{{"shots", {{{"from", 0}, {"to", 2}}, {{"from", 90000}, {"to", 2}}}}},
         "“from” is 90000.0 s, past the longest a project runs (86400 s, a day). Send a time within it."},
        {{{"seconds", 86400}, {"size", 1e300}}, ""},
    };
    for (const Case& c : cases) {
        const json reply = rig.ask("board", c.args);
        EXPECT_EQ(rig.code(reply), c.error.empty() ? "ok" : "BAD_REQUEST") << c.args.dump();
        if (!c.error.empty()) {
            EXPECT_EQ(reply.value("error", ""), c.error) << c.args.dump();
        }
    }
    // Every key of seconds an op reads, alone or in a list, is held the same way.
    const std::string day = " s, past the longest a project runs (86400 s, a day). Send a time within it.";
    const Case others[] = {
        {{{"op", "delete_range"}, {"from", 0}, {"to", 1e300}}, "“to” is 1e+300" + day},
        {{{"op", "delete_range"}, {"from", 0}, {"to", 86401}}, "“to” is 86401.0" + day},
        {{{"op", "roll"}, {"by", 1e12}}, "“by” is 1000000000000.0" + day},
        {{{"path", "/tmp/still.png"}, {"still_time", -1e300}}, "“still_time” is -1e+300" + day},
        {{{"op", "keep"}, {"ranges", {{0, 2}, {3, 1e12}}}}, "“ranges” is 1000000000000.0" + day},
        {{{"times", {1, "90000"}}}, "“times” is 90000.0" + day},
    };
    for (const Case& c : others) {
        const json reply = rig.ask("edit_timeline", c.args);
        EXPECT_EQ(rig.code(reply), c.error.empty() ? "ok" : "BAD_REQUEST") << c.args.dump();
        if (!c.error.empty()) {
            EXPECT_EQ(reply.value("error", ""), c.error) << c.args.dump();
        }
    }
    // A reorder's "by" counts places: its op refuses it in its own words.
    const json reorder = rig.ask("edit_devices", {{"op", "reorder"}, {"by", 1e300}});
    EXPECT_EQ(reorder.value("error", "").find("past the longest"), std::string::npos) << reorder.dump();
}

TEST(AgentBridge, ServerFollowsTheSetting) {
    std::string folder = "/tmp/bridge-XXXXXX";
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::filesystem::path socket = std::filesystem::path(folder) / "a.sock";
    BridgeRig rig({true}, socket);
    rig.bridge->update();
    EXPECT_TRUE(rig.bridge->running());
    EXPECT_TRUE(std::filesystem::is_socket(socket));
    rig.enabled = false;
    rig.bridge->update();
    EXPECT_FALSE(rig.bridge->running());
    EXPECT_FALSE(std::filesystem::exists(socket));
    rig.bridge->update();
    EXPECT_FALSE(rig.bridge->running());
    rig.enabled = true;
    rig.bridge->update();
    EXPECT_TRUE(rig.bridge->running());
    rig.bridge.reset();
    EXPECT_FALSE(std::filesystem::exists(socket));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace nimbalo
