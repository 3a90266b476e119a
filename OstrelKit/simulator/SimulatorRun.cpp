#include <QString>

#include "OstrelKit/platform/ProcessRunner.h"
#include "OstrelKit/simulator/SimulatorApps.h"

namespace ostrel {

namespace {

std::string ranText(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).toStdString();
}

bool idLike(std::string_view text, std::string_view extra) {
    if (text.empty() || text.front() == '-') return false;
    for (const char c : text) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum && extra.find(c) == std::string_view::npos) return false;
    }
    return true;
}

class NoProcessKiller final : public ProcessKiller {
public:
    void kill(int32_t) override {}
};

}  // namespace

ProcessKiller& noProcessKiller() {
    static NoProcessKiller none;
    return none;
}

namespace SimulatorApps {

bool isBundleID(std::string_view text) { return idLike(text, ".-_"); }

bool isDeviceID(std::string_view text) { return idLike(text, "-"); }

Task<Ran> run(Scheduler& scheduler, std::string tool, std::vector<std::string> args, double within,
              std::optional<std::filesystem::path> log) {
    ProcessSpec spec = ProcessSpec::of(tool, std::move(args));
    spec.timeLimit = within;
    spec.keep = kKeep;
    if (log) spec.logFile = log->string();
    // A token of its own: the run ends by itself or at its limit, never half way.
    const ProcessResult result = co_await Process::run(scheduler, CancelToken(), std::move(spec));
    Ran ran;
    if (!result.started) {
        ran.err = tool + " couldn't be started";
        co_return ran;
    }
    ran.status = result.signal != 0 ? result.signal : result.exit;
    ran.timedOut = result.timedOut;
    ran.truncated = result.truncated;
    ran.out = ranText(result.out);
    ran.err = ranText(result.err);
    co_return ran;
}

}  // namespace SimulatorApps

}  // namespace ostrel
