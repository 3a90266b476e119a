#include "NimbaloApp/agent/zerotouch/TakePorts.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "NimbaloApp/agent/zerotouch/TakeBrainSession.h"
#include "NimbaloApp/editing/notes/AgentCli.h"
#include "NimbaloApp/model/Defaults.h"
#include "OstrelKit/simulator/TakeBrain.h"

namespace nimbalo {

namespace {

ostrel::Task<std::optional<std::string>> takePortsAsk(std::shared_ptr<TakeBrainSession> session, std::string question,
                                                      std::optional<std::string> picture, ostrel::CancelToken token) {
    co_return co_await session->ask(std::move(question), std::move(picture), std::move(token));
}

ostrel::Task<std::optional<TakeAsk>> takePortsConversation(const Defaults* settings, AgentCli* cli,
                                                           ostrel::Scheduler* scheduler, ostrel::CancelToken token) {
    std::unique_ptr<TakeBrainSession> made = co_await TakeBrainSession::found(*settings, *cli, *scheduler, token);
    std::optional<TakeAsk> ask;
    if (made) {
        std::shared_ptr<TakeBrainSession> session(std::move(made));
        ask = [session, token](std::string question, std::optional<std::string> picture) {
            return takePortsAsk(session, std::move(question), std::move(picture), token);
        };
    }
    co_return ask;
}

}  // namespace

void standardTakePorts(AppTakePorts& ports, const Defaults& settings, AgentCli& cli, ostrel::Scheduler& scheduler,
                       std::function<void()> ensureWindow) {
    ostrel::CancelToken token = ports.keeper.token();
    ports.conversation = [settings = &settings, cli = &cli, scheduler = &scheduler, token] {
        return takePortsConversation(settings, cli, scheduler, token);
    };
    ports.spotRefusal = [](double x, double y, QByteArray picture, bool drawn) {
        return ostrel::TakeBrain::spotRefusal(x, y, std::string_view(picture.constData(), size_t(picture.size())),
                                              drawn);
    };
    ports.ensureWindow = std::move(ensureWindow);
}

}  // namespace nimbalo
