#pragma once
// The coding agent's tool played by the test: it records each start, and the
// test sends the tool's output and its end.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NimbaloApp/editing/notes/AgentCli.h"

namespace nimbalo::test {

struct FakeRun final : AgentToolRun {
    bool alive = true;
    int terminations = 0;
    std::shared_ptr<bool> gone = std::make_shared<bool>(false);
    ~FakeRun() override { *gone = true; }
    bool running() const override { return alive; }
    void terminate() override { ++terminations; }
};

// Plays the tool: the test sends its output and its end.
struct FakeCli final : AgentCli {
    std::optional<std::string> description = "Titles: none.";
    bool holdDescription = false;
    std::function<void()> answerDescription;
    std::vector<ostrel::ProcessSpec> started;
    Chunk chunk;
    Ended ended;
    FakeRun* run = nullptr;
    int describes = 0;

    std::unique_ptr<AgentToolRun> start(const ostrel::ProcessSpec& spec, Chunk c, Ended e, std::string&) override {
        started.push_back(spec);
        chunk = std::move(c);
        ended = std::move(e);
        auto r = std::make_unique<FakeRun>();
        run = r.get();
        return r;
    }
    ostrel::Task<std::optional<std::string>> describe(Path, Path, std::string, ostrel::CancelToken) override {
        ++describes;
        co_return description;
    }
    ostrel::Task<std::optional<Path>> findClaude(ostrel::CancelToken) override { co_return Path("/bin/true"); }

    void end(int exit, int signal = 0, std::string err = "") {
        ostrel::ProcessResult r;
        r.started = true;
        r.exit = exit;
        r.signal = signal;
        r.err = std::move(err);
        run->alive = false;
        ended(r);
    }
};

}  // namespace nimbalo::test
