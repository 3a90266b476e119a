#include "NimbaloApp/agent/zerotouch/TakeBrainSession.h"

#include <QByteArray>
#include <QMetaType>
#include <QVariant>

#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>

#include "NimbaloApp/editing/notes/AgentCli.h"
#include "NimbaloApp/editing/notes/NoteSession.h"
#include "NimbaloApp/model/Defaults.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/simulator/TakeBrain.h"

namespace nimbalo {

namespace {

std::optional<ostrel::json::Value> answerObject(std::string_view line) {
    auto parsed = ostrel::json::parse(line);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return std::move(*parsed);
}

bool isResultLine(const ostrel::json::Value& object) {
    const auto type = object.find("type");
    return type != object.end() && type->is_string() && type->get_ref<const std::string&>() == "result";
}

}  // namespace

TakeBrainSession::TakeBrainSession(const Defaults& settings, Path claude, ostrel::Scheduler& scheduler)
    : settings_(settings), claude_(std::move(claude)), scheduler_(scheduler) {}

bool TakeBrainSession::rulesOnly(const Defaults& settings) {
    const auto rules = settings.object("zeroTouch.rulesOnly");
    return rules && rules->typeId() == QMetaType::Bool && rules->toBool();
}

std::unique_ptr<TakeBrainSession> TakeBrainSession::make(const Defaults& settings, std::optional<Path> claude,
                                                         ostrel::Scheduler& scheduler) {
    if (rulesOnly(settings)) return nullptr;
    if (!claude || claude->empty()) return nullptr;
    return std::unique_ptr<TakeBrainSession>(new TakeBrainSession(settings, std::move(*claude), scheduler));
}

std::unique_ptr<TakeBrainSession> TakeBrainSession::make(const Defaults& settings, ostrel::Scheduler& scheduler) {
    return make(settings, NoteSession::claude(), scheduler);
}

ostrel::Task<std::unique_ptr<TakeBrainSession>> TakeBrainSession::found(const Defaults& settings, AgentCli& cli,
                                                                        ostrel::Scheduler& scheduler,
                                                                        ostrel::CancelToken token) {
    if (rulesOnly(settings)) co_return std::unique_ptr<TakeBrainSession>();
    if (!NoteSession::claude()) {
        auto searched = co_await cli.findClaude(token);
        if (searched) NoteSession::shared().claude = std::move(searched);
    }
    co_return make(settings, NoteSession::claude(), scheduler);
}

std::vector<std::string> TakeBrainSession::arguments(const std::string& question, bool pictured) const {
    std::vector<std::string> args;
    if (pictured)
        args = {"-p", "--input-format", "stream-json", "--output-format", "stream-json", "--verbose"};
    else
        args = {"-p", question, "--output-format", "json"};
    const auto model = settings_.object("zeroTouch.model");
    const bool named = model && model->typeId() == QMetaType::QString;
    args.insert(args.end(), {"--restricted", "--strict-mcp-config", "--tools", "", "--disable-slash-commands",
                             "--model", named ? model->toString().toStdString() : std::string(kDefaultModel),
                             "--effort", "low", "--system-prompt", ostrel::TakeBrain::instructions()});
    if (conversation_) args.insert(args.end(), {"--resume", *conversation_});
    return args;
}

std::string TakeBrainSession::message(const std::string& question, const std::string& picture) {
    const QByteArray data = QByteArray::fromRawData(picture.data(), qsizetype(picture.size())).toBase64();
    ostrel::json::Value image = {
        {"type", "image"}, {"source", {{"type", "base64"}, {"media_type", "image/png"}, {"data", data.toStdString()}}}};
    ostrel::json::Value text = {{"type", "text"}, {"text", question}};
    ostrel::json::Value line = {
        {"type", "user"}, {"message", {{"role", "user"}, {"content", ostrel::json::Value::array({image, text})}}}};
    // Invalid UTF-8 in the question is replaced rather than thrown on.
    return line.dump(-1, ' ', false, ostrel::json::Value::error_handler_t::replace) + "\n";
}

std::optional<TakeBrainSession::Reply> TakeBrainSession::reply(const std::string& output, bool streamed) {
    std::optional<ostrel::json::Value> answer;
    if (streamed) {
        size_t end = output.size();
        while (end > 0 && !answer) {
            const size_t from = output.rfind('\n', end - 1);
            const size_t start = from == std::string::npos ? 0 : from + 1;
            const std::string_view line(output.data() + start, end - start);
            end = from == std::string::npos ? 0 : from;
            if (line.empty()) continue;
            auto object = answerObject(line);
            if (object && isResultLine(*object)) answer = std::move(object);
        }
    } else {
        answer = answerObject(output);
    }
    if (!answer) return std::nullopt;
    const auto error = answer->find("is_error");
    if (error != answer->end() && error->is_boolean() && error->get<bool>()) return std::nullopt;
    const auto result = answer->find("result");
    if (result == answer->end() || !result->is_string()) return std::nullopt;
    Reply out{result->get<std::string>(), std::nullopt};
    const auto id = answer->find("session_id");
    // Only a plain token goes back on the command line.
    if (id != answer->end() && id->is_string() && NoteSession::plainToken(id->get_ref<const std::string&>()))
        out.conversation = id->get<std::string>();
    return out;
}

ostrel::ProcessSpec TakeBrainSession::spec(std::vector<std::string> args) const {
    auto spec = ostrel::ProcessSpec::of(claude_.string(), std::move(args));
    std::error_code ec;
    const Path temp = std::filesystem::temp_directory_path(ec);
    spec.workingFolder = ec ? std::string("/tmp") : temp.string();
    spec.keep = kMaxOutput;
    const char* path = std::getenv("PATH");
    spec.environment.emplace_back("PATH", claude_.parent_path().string() + ":/opt/homebrew/bin:/usr/local/bin:" +
                                              (path && *path ? path : "/usr/bin:/bin"));
    return spec;
}

ostrel::Task<std::optional<std::string>> TakeBrainSession::ask(std::string question, std::optional<std::string> picture,
                                                               ostrel::CancelToken token) {
    const bool pictured = picture.has_value();
    if (!pictured && question.size() > ostrel::Process::kMaxArgument) co_return std::nullopt;
    auto run = spec(arguments(question, pictured));
    run.timeLimit = pictured ? kPictureLimit : kPlainLimit;
    // Without a picture the tool reads nothing: its input is closed at once.
    if (pictured) run.input = message(question, *picture);
    const ostrel::ProcessResult result = co_await ostrel::Process::run(scheduler_, token, std::move(run));
    if (!result.ok() || result.truncated) co_return std::nullopt;
    auto answer = reply(result.out, pictured);
    if (!answer) co_return std::nullopt;
    if (answer->conversation) conversation_ = std::move(answer->conversation);
    co_return std::move(answer->text);
}

}  // namespace nimbalo
