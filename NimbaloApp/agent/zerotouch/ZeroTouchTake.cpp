#include "NimbaloApp/agent/zerotouch/ZeroTouchTake.h"

#include <QLoggingCategory>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "NimbaloApp/model/AppModel.h"

Q_LOGGING_CATEGORY(zeroTouchLog, "com.quillane.kestrune.recording")

namespace nimbalo {

using ostrel::SimulatorTree;
using ostrel::TakePlanner::Step;
namespace TakePlanner = ostrel::TakePlanner;

namespace {

void zeroTouchWrite(const std::string& line) {
    qCInfo(zeroTouchLog).noquote() << QString::fromStdString("Zero touch: " + line);
}

std::string zeroTouchJoined(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i > 0 ? "; " : "") + lines[i];
    return out;
}

// Discards the copy only once the app has its data again; otherwise it
// stays, and the log says where.
void zeroTouchSettle(ostrel::SimulatorTools& tools, const ostrel::SimulatorApps::KeptData& kept, bool restored,
                     const std::function<void(const std::string&)>& log) {
    if (restored) {
        tools.discard(kept);
        return;
    }
    const std::string folder = kept.folders.empty() ? "" : kept.folders.front().copy.parent_path().string();
    log("the app's data couldn't be put back; its copy stays in " + folder);
}

ostrel::Task<> zeroTouchPutBack(ostrel::SimulatorTools& tools, ostrel::Scheduler& scheduler, ostrel::CancelToken token,
                                ostrel::SimulatorApps::KeptData kept, std::string bundleID,
                                ostrel::SimulatorDevice device) {
    bool restored = false;
    try {
        co_await ostrel::sleep(scheduler, token, 0);  // after the call has returned
        restored = co_await tools.restore(token, kept, bundleID, device);
    } catch (const std::exception& e) {
        zeroTouchWrite("putting the app's data back failed: " + std::string(e.what()));
    }
    zeroTouchSettle(tools, kept, restored, zeroTouchWrite);
}

ostrel::Task<> zeroTouchUnstage(ostrel::SimulatorTools& tools, ostrel::Scheduler& scheduler, ostrel::CancelToken token,
                                ostrel::SimulatorDevice device) {
    try {
        co_await ostrel::sleep(scheduler, token, 0);
        co_await tools.unstage(device);
    } catch (const std::exception& e) {
        zeroTouchWrite("clearing the status bar failed: " + std::string(e.what()));
    }
}

ostrel::Task<> zeroTouchStop(ostrel::Scheduler& scheduler, ostrel::CancelToken token,
                             std::function<ostrel::Task<>()> stop) {
    try {
        co_await ostrel::sleep(scheduler, token, 0);
        co_await stop();
    } catch (const std::exception& e) {
        zeroTouchWrite("stopping the take's recording failed: " + std::string(e.what()));
    }
}

std::vector<SimulatorTree::Element> zeroTouchSelected(const SimulatorTree& screen) {
    std::vector<SimulatorTree::Element> out;
    for (const auto& e : screen.elements)
        if (e.isSelected()) out.push_back(e);
    return out;
}

}  // namespace

void rethrowAsFailed() {
    try {
        throw;
    } catch (const ostrel::Cancelled&) {
        throw;
    } catch (const Refusal&) {
        throw;
    } catch (const std::exception& e) {
        throw Refusal("FAILED", e.what());
    }
}

ZeroTouchTake::ZeroTouchTake(Ports ports, RunState run, ostrel::CancelToken token)
    : state(std::move(run)), ports_(std::move(ports)), token_(std::move(token)) {}

ZeroTouchTake::~ZeroTouchTake() { cleanUp(); }

void ZeroTouchTake::cleanUp() {
    if (!armed_) return;
    armed_ = false;
    ostrel::TaskScope& keeper = ports_.keeper;
    if (state.kept) {
        keeper.keep(zeroTouchPutBack(ports_.tools, ports_.scheduler, keeper.token(), *std::exchange(state.kept, {}),
                                     state.bundleID, state.device));
    }
    keeper.keep(zeroTouchUnstage(ports_.tools, ports_.scheduler, keeper.token(), state.device));
    if (stopsRecording) keeper.keep(zeroTouchStop(ports_.scheduler, keeper.token(), stopsRecording));
}

ostrel::Task<> ZeroTouchTake::wait(double seconds) { co_await ostrel::sleep(ports_.scheduler, token_, seconds); }

void ZeroTouchTake::say(const std::string& line) {
    state.log.push_back(line);
    zeroTouchWrite(line);
}

bool ZeroTouchTake::usable(const SimulatorTree& screen) const {
    return !TakePlanner::wall(screen, state.bundleID) && !TakePlanner::sells(screen) && !TakePlanner::failed(screen);
}

bool ZeroTouchTake::unchanged(const SimulatorTree& before, const SimulatorTree& after) const {
    return TakePlanner::same(before, after) && zeroTouchSelected(before) == zeroTouchSelected(after);
}

bool ZeroTouchTake::lost(const Step& step, size_t index, const std::vector<Step>& steps,
                         const SimulatorTree& now) const {
    const auto* tap = std::get_if<TakePlanner::TapStep>(&step);
    if (!tap) return false;
    if (state.screens.size() != state.steps.size() + 1) return false;
    if (state.steps.size() < steps.size() || !std::equal(steps.begin(), steps.end(), state.steps.begin())) return false;
    if (index + 1 >= state.screens.size()) return false;
    if (TakePlanner::same(now, state.screens[index + 1])) return false;
    return TakePlanner::find(tap->label, tap->nth, now).has_value();
}

ostrel::Task<> ZeroTouchTake::leaveAsFound() {
    if (!state.kept) co_return;
    const ostrel::SimulatorApps::KeptData kept = *std::exchange(state.kept, {});
    const bool restored = co_await ports_.tools.restore(token_, kept, state.bundleID, state.device);
    zeroTouchSettle(ports_.tools, kept, restored, [this](const std::string& line) { say(line); });
}

bool ZeroTouchTake::repeats(const SimulatorTree& earlier, const SimulatorTree& now) {
    return TakePlanner::same(earlier, now);
}

bool ZeroTouchTake::holdsTake(const std::optional<std::filesystem::path>& first, const std::filesystem::path& movie) {
    if (!first || first->empty() || movie.empty()) return false;
    const auto normal = [](const std::filesystem::path& p) { return std::filesystem::absolute(p).lexically_normal(); };
    return normal(*first) == normal(movie);
}

bool ZeroTouchTake::holdsTake(const AppModel& window, const std::filesystem::path& movie) {
    return holdsTake(window.input(), movie);
}

std::string ZeroTouchTake::headlinePhrase(std::string_view headline) {
    return ", headline \u201C" + std::string(headline) + "\u201D";
}

std::string ZeroTouchTake::stepList() const {
    std::vector<std::string> lines;
    for (size_t i = 0; i < state.steps.size(); ++i)
        lines.push_back(std::to_string(i + 1) + ". " + ports_.words(state.steps[i]));
    return zeroTouchJoined(lines);
}

std::optional<ostrel::SimulatorApp> ZeroTouchTake::app(const std::vector<ostrel::SimulatorApp>& installed,
                                                       std::string_view bundleID) {
    for (const auto& a : installed)
        if (a.bundleID == bundleID) return a;
    return std::nullopt;
}

Refusal ZeroTouchTake::stopRefused(const Refusal& refusal, const std::vector<std::string>& recordingStatuses) const {
    const size_t from = state.log.size() > 8 ? state.log.size() - 8 : 0;
    const std::vector<std::string> last(state.log.begin() + std::ptrdiff_t(from), state.log.end());
    std::string message =
        refusal.message() + " [take: " + std::to_string(state.steps.size()) + " steps; " + zeroTouchJoined(last) + "]";
    std::vector<std::string> statuses;
    for (const auto& s : recordingStatuses)
        if (!s.empty()) statuses.push_back(s);
    if (!statuses.empty()) message += " [recorder: " + zeroTouchJoined(statuses) + "]";
    return Refusal(refusal.code(), message);
}

std::string ZeroTouchTake::answered(const Element& button) {
    return "answered \u201C" + button.label.value_or("") + "\u201D to an alert";
}

}  // namespace nimbalo
