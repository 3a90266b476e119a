#pragma once
// One conversation with the coding agent's tool during a zero-touch take:
// each question runs the tool once in print mode under the take protocol's
// system prompt, and from the second question on continues the conversation
// the tool reported. Answers are untrusted text for the protocol's reader.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/platform/ProcessRunner.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class AgentCli;
class Defaults;

class TakeBrainSession {
public:
    using Path = std::filesystem::path;

    // Seconds a question may take, without and with a picture.
    static constexpr double kPlainLimit = 60;
    static constexpr double kPictureLimit = 75;
    // Bytes of the tool's output read; a longer output gives no answer. The
    // streamed form writes every message of the run, so it has room to spare.
    static constexpr size_t kMaxOutput = size_t(16) << 20;
    static constexpr const char* kDefaultModel = "sonnet";

    // None when "zeroTouch.rulesOnly" is on (read first) or there is no tool.
    // `settings` must outlive the session; the model is read for each question.
    static std::unique_ptr<TakeBrainSession> make(const Defaults& settings, std::optional<Path> claude,
                                                  ostrel::Scheduler& scheduler);
    // With the tool the notes found.
    static std::unique_ptr<TakeBrainSession> make(const Defaults& settings, ostrel::Scheduler& scheduler);
    // The same, searching for the tool first (and keeping it for the notes)
    // when it has not been found yet; no search under rules only.
    static ostrel::Task<std::unique_ptr<TakeBrainSession>> found(const Defaults& settings, AgentCli& cli,
                                                                 ostrel::Scheduler& scheduler,
                                                                 ostrel::CancelToken token);

    // The answer text, or none when the tool did not answer well. A question
    // too long for one argument runs nothing. `picture`: a PNG screenshot.
    ostrel::Task<std::optional<std::string>> ask(std::string question, std::optional<std::string> picture,
                                                 ostrel::CancelToken token);

    const Path& claude() const { return claude_; }
    const std::optional<std::string>& conversation() const { return conversation_; }

    // The tool's arguments for one question; the question is among them only
    // without a picture.
    std::vector<std::string> arguments(const std::string& question, bool pictured) const;
    // The one user message line of a question with a picture.
    static std::string message(const std::string& question, const std::string& picture);
    // The answer text in the tool's output, and the conversation it names.
    struct Reply {
        std::string text;
        std::optional<std::string> conversation;
    };
    static std::optional<Reply> reply(const std::string& output, bool streamed);

private:
    static bool rulesOnly(const Defaults& settings);
    TakeBrainSession(const Defaults& settings, Path claude, ostrel::Scheduler& scheduler);
    ostrel::ProcessSpec spec(std::vector<std::string> args) const;

    const Defaults& settings_;
    Path claude_;
    ostrel::Scheduler& scheduler_;
    std::optional<std::string> conversation_;
};

}  // namespace nimbalo
