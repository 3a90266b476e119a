// The take's conversation with the coding agent's tool: when it exists, the
// arguments and input of each question, the answers it reads, and the time
// limits, against a scripted tool.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/agent/zerotouch/TakeBrainSession.h"
#include "NimbaloApp/editing/notes/AgentCli.h"
#include "NimbaloApp/editing/notes/NoteSession.h"
#include "NimbaloApp/model/Defaults.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/simulator/TakeBrain.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"
#include "support/TextFiles.h"
#include "support/VirtualScheduler.h"

using namespace nimbalo;

namespace take_brain_session_test {

namespace fs = std::filesystem;

// A tool that notes its arguments (NUL-separated) and input, then prints the
// answer file and exits with the status file's number; "hang" makes it wait
// on a child of its own whose number it writes down.
constexpr const char* kScript = R"(printf '%s\0' "$@" > "$d/args"
cat > "$d/input"
if [ -e "$d/hang" ]; then sleep 300 & echo $! > "$d/pid"; wait; fi
cat "$d/answer"
exit $(cat "$d/status" 2>/dev/null || echo 0)
)";

struct FakeTool {
    QTemporaryDir dir;
    fs::path root{dir.path().toStdString()};
    fs::path tool = root / "bin" / "claude";

    FakeTool() {
        fs::create_directories(tool.parent_path());
        std::ofstream(tool) << "#!/bin/sh\nd='" + root.string() + "'\n" + kScript;
        fs::permissions(tool, fs::perms::owner_all);
    }
    void answer(const std::string& text, int status = 0) {
        std::ofstream(root / "answer") << text;
        std::ofstream(root / "status") << status;
        fs::remove(root / "args");
    }
    std::vector<std::string> args() const {
        const std::string all = slurp(root / "args");
        std::vector<std::string> out;
        for (size_t from = 0; from < all.size();) {
            const size_t end = all.find('\0', from);
            out.push_back(all.substr(from, end - from));
            from = end + 1;
        }
        return out;
    }
};

struct Asked {
    bool done = false;
    std::optional<std::string> answer;
};

ostrel::Task<> asking(TakeBrainSession& session, std::string question, std::optional<std::string> picture, Asked& out) {
    out.answer = co_await session.ask(std::move(question), std::move(picture), ostrel::CancelToken{});
    out.done = true;
}

// A search that counts itself and finds `tool`, if any.
struct SearchingCli final : AgentCli {
    std::optional<Path> tool;
    int searches = 0;
    std::unique_ptr<AgentToolRun> start(const ostrel::ProcessSpec&, Chunk, Ended, std::string&) override {
        return nullptr;
    }
    ostrel::Task<std::optional<std::string>> describe(Path, Path, std::string, ostrel::CancelToken) override {
        co_return std::nullopt;
    }
    ostrel::Task<std::optional<Path>> findClaude(ostrel::CancelToken) override {
        ++searches;
        co_return tool;
    }
};

struct Found {
    bool done = false;
    std::unique_ptr<TakeBrainSession> session;
};

ostrel::Task<> finding(const Defaults& settings, AgentCli& cli, ostrel::Scheduler& scheduler, Found& out) {
    out.session = co_await TakeBrainSession::found(settings, cli, scheduler, ostrel::CancelToken{});
    out.done = true;
}

bool gone(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    if (!stat) return true;
    const std::string text((std::istreambuf_iterator<char>(stat)), {});
    const size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

class TakeBrainSessionTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication<QCoreApplication>(); }

    std::optional<std::string> ask(TakeBrainSession& session, const std::string& question,
                                   std::optional<std::string> picture = {}) {
        Asked asked;
        auto task = asking(session, question, std::move(picture), asked);
        EXPECT_TRUE(fakes::pumpUntil([&] { return asked.done; }));
        return asked.answer;
    }
    std::vector<std::string> common(const std::string& model = "sonnet") {
        return {"--restricted",
                "--strict-mcp-config",
                "--tools",
                "",
                "--disable-slash-commands",
                "--model",
                model,
                "--effort",
                "low",
                "--system-prompt",
                ostrel::TakeBrain::instructions()};
    }

    fakes::VirtualScheduler clock;
    FakeTool fake;
    Defaults settings{fake.root / "settings.json"};
};

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace take_brain_session_test

using namespace take_brain_session_test;

TEST_F(TakeBrainSessionTest, ExistsOnlyWithAToolAndWithoutRulesOnly) {
    EXPECT_NE(TakeBrainSession::make(settings, fake.tool, clock), nullptr);
    EXPECT_EQ(TakeBrainSession::make(settings, std::nullopt, clock), nullptr);
    settings.set("zeroTouch.rulesOnly", "yes");
    EXPECT_NE(TakeBrainSession::make(settings, fake.tool, clock), nullptr);
    settings.set("zeroTouch.rulesOnly", true);
    EXPECT_EQ(TakeBrainSession::make(settings, fake.tool, clock), nullptr);
}

TEST_F(TakeBrainSessionTest, TheToolIsSearchedForOnceUnlessTheRulesExplore) {
    NoteSession::shared().claude.reset();
    SearchingCli cli;
    auto find = [&] {
        Found out;
        auto task = finding(settings, cli, clock, out);
        EXPECT_TRUE(out.done);
        return std::move(out.session);
    };
    EXPECT_EQ(find(), nullptr);
    EXPECT_EQ(cli.searches, 1);
    cli.tool = fake.tool;
    settings.set("zeroTouch.rulesOnly", true);
    EXPECT_EQ(find(), nullptr);
    EXPECT_EQ(cli.searches, 1);
    settings.set("zeroTouch.rulesOnly", false);
    auto session = find();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->claude(), fake.tool);
    EXPECT_EQ(NoteSession::claude(), fake.tool);
    EXPECT_TRUE(find());
    EXPECT_EQ(cli.searches, 2);
    NoteSession::shared().claude.reset();
}

TEST_F(TakeBrainSessionTest, PlainQuestionsCarryTheTextAndResumeAfterAGoodAnswer) {
    auto session = TakeBrainSession::make(settings, fake.tool, clock);
    ASSERT_TRUE(session);
    fake.answer(R"({"type":"result","result":"{\"move\":\"back\"}","session_id":"abc-1"})");
    EXPECT_EQ(ask(*session, "App: Runner."), "{\"move\":\"back\"}");
    EXPECT_EQ(fake.args(), (std::vector<std::string>{"-p", "App: Runner.", "--output-format", "json"} + common()));
    EXPECT_EQ(slurp(fake.root / "input"), "");

    settings.set("zeroTouch.model", "opus");
    struct Case {
        std::string output;
        int status;
        std::optional<std::string> answer;
        std::string conversation;  // the one the next question resumes
    };
    const Case cases[] = {
        {R"({"type":"result","is_error":true,"result":"x","session_id":"new-2"})", 0, std::nullopt, "abc-1"},
        {R"({"type":"result","result":"fine","session_id":"new-3"})", 1, std::nullopt, "abc-1"},
        {R"({"type":"result","result":5,"session_id":"new-4"})", 0, std::nullopt, "abc-1"},
        {"not json", 0, std::nullopt, "abc-1"},
        {R"({"result":"kept","session_id":"--evil"})", 0, "kept", "abc-1"},
        {R"({"result":"next","session_id":"def_5"})", 0, "next", "def_5"},
    };
    for (const auto& c : cases) {
        fake.answer(c.output, c.status);
        const auto resumed = *session->conversation();
        EXPECT_EQ(ask(*session, "Q"), c.answer) << c.output;
        EXPECT_EQ(fake.args(), (std::vector<std::string>{"-p", "Q", "--output-format", "json"} + common("opus") +
                                std::vector<std::string>{"--resume", resumed}));
        EXPECT_EQ(session->conversation(), c.conversation) << c.output;
    }
}

TEST_F(TakeBrainSessionTest, PicturesGoOnTheInputBeforeTheQuestion) {
    auto session = TakeBrainSession::make(settings, fake.tool, clock);
    ASSERT_TRUE(session);
    fake.answer(
        "{\"type\":\"system\"}\n{\"type\":\"result\",\"result\":\"early\",\"session_id\":\"s1\"}\n"
        "{\"type\":\"assistant\"}\nnot json\n\n");
    const std::string picture("\x89PNG\r\n\x1a\n\0\xff", 10);
    EXPECT_EQ(ask(*session, "What now?", picture), "early");
    EXPECT_EQ(fake.args(), (std::vector<std::string>{"-p", "--input-format", "stream-json", "--output-format",
                                                     "stream-json", "--verbose"} +
                            common()));
    const std::string input = slurp(fake.root / "input");
    ASSERT_TRUE(input.ends_with("\n"));
    EXPECT_EQ(input.find('\n'), input.size() - 1);
    const auto line = ostrel::json::parse(input);
    ASSERT_TRUE(line);
    const auto expected = ostrel::json::Value::parse(
        R"({"type":"user","message":{"role":"user","content":[{"type":"image","source":{"type":"base64",
        "media_type":"image/png","data":")" +
        QByteArray(picture.data(), qsizetype(picture.size())).toBase64().toStdString() +
        R"("}},{"type":"text","text":"What now?"}]}})");
    EXPECT_EQ(*line, expected);
    EXPECT_EQ(session->conversation(), "s1");

    fake.answer("{\"type\":\"assistant\"}\n");
    EXPECT_EQ(ask(*session, "Again?", picture), std::nullopt);
    EXPECT_EQ(session->conversation(), "s1");
}

TEST_F(TakeBrainSessionTest, AQuestionTooLongForOneArgumentRunsNothing) {
    auto session = TakeBrainSession::make(settings, fake.tool, clock);
    ASSERT_TRUE(session);
    fake.answer(R"({"result":"x"})");
    EXPECT_EQ(ask(*session, std::string(ostrel::Process::kMaxArgument + 1, 'a')), std::nullopt);
    EXPECT_FALSE(fs::exists(fake.root / "args"));
}

TEST_F(TakeBrainSessionTest, AHangingToolIsEndedWithItsGroupAtTheLimit) {
    auto session = TakeBrainSession::make(settings, fake.tool, clock);
    ASSERT_TRUE(session);
    std::ofstream(fake.root / "hang") << "";
    fake.answer(R"({"result":"late"})");
    for (const bool pictured : {false, true}) {
        fs::remove(fake.root / "pid");
        Asked asked;
        auto task = asking(*session, "Q", pictured ? std::optional<std::string>("png") : std::nullopt, asked);
        long pid = 0;
        ASSERT_TRUE(fakes::pumpUntil([&] {
            std::ifstream in(fake.root / "pid");
            return bool(in >> pid);
        }));
        const double limit = pictured ? TakeBrainSession::kPictureLimit : TakeBrainSession::kPlainLimit;
        clock.advance(limit - 0.5);
        EXPECT_FALSE(asked.done);
        clock.advance(1 + ostrel::Process::kKillGrace);
        ASSERT_TRUE(fakes::pumpUntil([&] { return asked.done; }));
        EXPECT_EQ(asked.answer, std::nullopt);
        // The signal reached the whole group; its last member leaves as the kernel gets to it.
        EXPECT_TRUE(fakes::pumpUntil([&] { return gone(pid); }, std::chrono::seconds(10)));
    }
}
