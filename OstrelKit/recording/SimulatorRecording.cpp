#include "OstrelKit/recording/SimulatorRecording.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <system_error>

#include <QString>

#include <nlohmann/json.hpp>

namespace ostrel {

namespace fs = std::filesystem;

// What one recorder has said on its standard error, and whether it ended.
struct SimulatorRecording::Said {
    std::string value;
    bool ended = false;
    bool late = false;
    std::function<void()> wake;
    void poke() {
        auto w = std::move(wake);
        wake = nullptr;
        if (w) w();
    }
};

namespace {

std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

std::string SimulatorRecording::driver() {
    if (const char* env = std::getenv("KESTRUNE_XCRUN"); env && *env) return env;
    return "/usr/bin/xcrun";
}

std::vector<SimulatorDevice> SimulatorRecording::bootedIn(std::string_view listing) {
    const nlohmann::json root = nlohmann::json::parse(listing, nullptr, false);
    if (!root.is_object()) return {};
    auto runtimes = root.find("devices");
    if (runtimes == root.end() || !runtimes->is_object()) return {};
    std::vector<SimulatorDevice> out;
    for (const auto& [runtime, devices] : runtimes->items()) {
        if (!devices.is_array()) return {};
        for (const auto& d : devices) {
            if (!d.is_object()) continue;
            auto state = d.find("state");
            auto udid = d.find("udid");
            auto name = d.find("name");
            if (state == d.end() || !state->is_string() || state->get<std::string>() != "Booted") continue;
            if (udid == d.end() || !udid->is_string() || name == d.end() || !name->is_string()) continue;
            out.push_back({udid->get<std::string>(), name->get<std::string>()});
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}

Task<std::vector<SimulatorDevice>> SimulatorRecording::booted(Scheduler& scheduler, CancelToken token) {
    ProcessSpec spec = ProcessSpec::of(driver(), {"simctl", "list", "devices", "booted", "-j"});
    spec.timeLimit = kQueryLimit;
    spec.keep = size_t(16) << 20;
    const ProcessResult result = co_await Process::run(scheduler, token, spec);
    if (!result.started || result.timedOut || result.truncated) co_return std::vector<SimulatorDevice>{};
    co_return bootedIn(result.out);
}

fs::path SimulatorRecording::piece(const fs::path& url, int index) {
    return url.parent_path() / (url.stem().string() + "-piece" + std::to_string(index + 1) + ".mov");
}

std::vector<std::string> SimulatorRecording::recordArguments(const SimulatorDevice& device,
                                                             const std::optional<std::string>& screen,
                                                             const fs::path& to) {
    std::vector<std::string> args{"simctl", "io", device.id, "recordVideo"};
    if (screen) args.push_back("--display=" + *screen);
    args.insert(args.end(), {"--codec=h264", "--force", to.string()});
    return args;
}

Task<SimulatorRecording::Ending> SimulatorRecording::launch(Scheduler& scheduler, CancelToken token,
                                                            const SimulatorDevice& device,
                                                            std::optional<std::string> screen, fs::path to) {
    Ending ending{std::make_unique<Process>(scheduler), std::make_shared<Said>()};
    auto said = ending.said;
    ending.process->onErrChunk([said](const std::string& chunk) {
        said->value += QString::fromUtf8(chunk.data(), qsizetype(chunk.size())).toStdString();
        said->poke();
    });
    ending.process->onEnded([said](const ProcessResult&) {
        said->ended = true;
        said->poke();
    });
    if (!ending.process->start(ProcessSpec::of(driver(), recordArguments(device, screen, to))))
        throw SimulatorError::noTools();
    const TimerHandle deadline = scheduler.after(kStartLimit, [said] {
        said->late = true;
        said->poke();
    });
    for (;;) {
        if (said->value.find("Recording started") != std::string::npos) break;
        if (said->ended) {
            deadline.cancel();
            const std::string text = trimmed(said->value);
            throw SimulatorError::failed(text.empty() ? "The Simulator couldn't be recorded." : text);
        }
        if (said->late) {
            // The process goes with `ending`, killed and reaped.
            throw SimulatorError::failed("The Simulator didn't start recording. Is it still open?");
        }
        auto wait = [said](std::function<void()> answer) { said->wake = std::move(answer); };
        co_await answered<void>(token, wait);
    }
    deadline.cancel();
    co_return ending;
}

Task<> SimulatorRecording::finish(Ending& ending) {
    if (!ending.process || ending.process->hasEnded()) co_return;
    // A recorder deaf to the interrupt is ended after the limit; the movie
    // keeps what it wrote. A cancel of the caller does not cut this short.
    ending.process->interrupt(kFinishLimit);
    co_await ending.process->ended(CancelToken{});
}

Task<std::unique_ptr<SimulatorRecording>> SimulatorRecording::start(Scheduler& scheduler, CancelToken token,
                                                                    SimulatorDevice device, fs::path url) {
    fs::create_directories(url.parent_path());
    Ending ending = co_await launch(scheduler, token, device, std::nullopt, url);
    co_return std::unique_ptr<SimulatorRecording>(
        new SimulatorRecording(scheduler, std::move(device), std::move(url), std::move(ending)));
}

SimulatorRecording::SimulatorRecording(Scheduler& scheduler, SimulatorDevice device, fs::path url, Ending ending)
    : scheduler_(scheduler), device_(std::move(device)), url_(std::move(url)), process_(std::move(ending)) {}

SimulatorRecording::~SimulatorRecording() = default;

Task<fs::path> SimulatorRecording::stop() {
    ended_ = true;
    co_await finish(process_);
    std::error_code error;
    const auto size = fs::file_size(url_, error);
    if (error || size == 0) throw SimulatorError::failed("Nothing was recorded. Was the Simulator closed?");
    co_return url_;
}

void SimulatorRecording::cancel() {
    if (ended_) return;
    ended_ = true;
    // What it wrote is thrown away, so it need not finish: ending and reaping
    // it now leaves nothing running behind the caller.
    process_.process.reset();
    std::error_code ignored;
    fs::remove(url_, ignored);
}

}  // namespace ostrel
