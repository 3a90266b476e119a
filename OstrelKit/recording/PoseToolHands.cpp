#include "OstrelKit/recording/PoseToolHands.h"

#include <cmath>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>
#include <utility>

#include <QDir>
#include <QImage>

#include "OstrelKit/platform/ProcessRunner.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/recording/DuoHinge.h"
#include "OstrelKit/recording/SimulatorRecording.h"
#include "OstrelKit/simulator/SimulatorHandsLines.h"
#include "OstrelKit/timeline/DeviceMarkers.h"

namespace ostrel {

namespace fs = std::filesystem;
namespace poseLines = SimulatorHandsLines;

struct PoseToolHands::Core {
    Core(Scheduler& s, SimulatorDevice d) : scheduler(s), device(std::move(d)) {}

    Scheduler& scheduler;
    SimulatorDevice device;
    std::unique_ptr<Process> process;
    // What the tool printed that no request has taken yet.
    poseLines::Heard heard;
    // A line too long to keep came since the tree was asked for.
    bool lostLine = false;
    std::vector<SimulatorScreen> screens;
    // Cancelled when the hands go.
    CancelToken token;
    // The waiting request's look at `heard`, run on a later turn after each
    // line and once the tool has ended.
    std::function<void()> look;
    bool lookPosted = false;
    // One request at a time: the one running, and the ones waiting their turn.
    bool busy = false;
    std::deque<std::function<void()>> turns;

    bool running() const { return process && process->running(); }
    const std::string& name() const { return device.name; }

    // Writes `line` and a line feed when the tool can take it whole.
    bool write(const std::string& line) const {
        return poseLines::fitsOneLine(line) && running() && process->write(line + "\n");
    }

    void heardLine(const std::string& line) {
        heard.add(line);
        poke();
    }
    void lostOne() {
        lostLine = true;
        poke();
    }
    void poke() {
        if (!look || lookPosted) return;
        lookPosted = true;
        std::weak_ptr<bool> alive = alive_;
        scheduler.after(0, [this, alive] {
            if (alive.expired()) return;
            lookPosted = false;
            // A copy: the look may end the wait, which drops `look`.
            if (auto fn = look) fn();
        });
    }

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

namespace {

SimulatorError poseFailed(std::string text) { return SimulatorError::failed(std::move(text)); }

using HandsCore = std::shared_ptr<PoseToolHands::Core>;

// Waits until `found` holds (it may take from `heard`), the tool ends or
// `limit` seconds pass; whether it was found.
Task<bool> handsUntil(HandsCore core, std::function<bool()> found, double limit) {
    auto start = [core, found, limit](std::function<void(bool)> answer) {
        if (found()) return answer(true);
        if (!core->running()) return answer(false);
        auto done = std::make_shared<bool>(false);
        auto finish = [core, done, answer](bool result) {
            if (*done) return;
            *done = true;
            core->look = nullptr;
            answer(result);
        };
        const TimerHandle timer = core->scheduler.after(limit, [finish] { finish(false); });
        core->look = [core, found, finish, timer] {
            if (found()) {
                timer.cancel();
                finish(true);
            } else if (!core->running()) {
                timer.cancel();
                finish(false);
            }
        };
    };
    const bool heard = co_await answered<bool>(core->token, start);
    co_return heard;
}

// Whether "line" was heard within `limit`, taking `heard` through it.
Task<bool> handsHears(HandsCore core, std::string line, double limit) {
    std::function<bool()> found = [core, line] { return core->heard.take(line); };
    const bool heard = co_await handsUntil(core, found, limit);
    co_return heard;
}

// The request's turn: held until it goes, then handed to the next one waiting.
class HandsTurn {
public:
    explicit HandsTurn(HandsCore core) : core_(std::move(core)) {}
    HandsTurn(HandsTurn&& other) noexcept : core_(std::move(other.core_)) {}
    HandsTurn(const HandsTurn&) = delete;
    HandsTurn& operator=(const HandsTurn&) = delete;
    HandsTurn& operator=(HandsTurn&&) = delete;
    ~HandsTurn() {
        if (!core_) return;
        if (core_->turns.empty()) {
            core_->busy = false;
            return;
        }
        // Handed on from a later turn of the loop, never inside this unwinding.
        std::function<void()> next = std::move(core_->turns.front());
        core_->turns.pop_front();
        core_->scheduler.after(0, std::move(next));
    }

private:
    HandsCore core_;
};

Task<HandsTurn> handsTurn(HandsCore core) {
    if (!core->busy) {
        core->busy = true;
        co_return HandsTurn(core);
    }
    auto start = [core](std::function<void()> answer) { core->turns.push_back(std::move(answer)); };
    co_await answered<void>(core->token, start);
    co_return HandsTurn(core);
}

// Writes a typed or key line and waits for its "ok".
Task<> handsSend(HandsCore core, std::string line, double limit) {
    core->heard.reset();
    if (!core->running()) throw poseFailed(core->name() + " can't be typed on any more. Is it still running?");
    const std::string missed = "The keys didn't reach " + core->name() + ".";
    // A line the tool can't take whole is never acknowledged: it fails as silence does, only at once.
    if (!poseLines::fitsOneLine(line)) throw poseFailed(missed);
    if (!core->write(line)) throw poseFailed(core->name() + " can't be typed on any more. Is it still running?");
    const std::string reply = "ok " + line;
    if (!co_await handsHears(core, reply, limit)) throw poseFailed(missed);
}

Task<> performOn(HandsCore core, SimulatorGesture gesture, SimulatorScreen on, std::function<void()> began) {
    const HandsTurn turn = co_await handsTurn(core);
    const std::string lost = core->name() + " can't be touched any more. Is it still running?";
    if (!core->running()) throw poseFailed(lost);
    const std::string warm = "warm " + on.unique;
    const std::string warmReply = "ok " + warm;
    const bool warmWritten = core->write(warm);
    if (!warmWritten || !co_await handsHears(core, warmReply, PoseToolHands::kWarmLimit))
        throw poseFailed(core->name() + "'s screen couldn't be reached.");
    const std::string line = poseLines::gestureLine(gesture, on);
    const std::string missed = "The touch didn't reach " + core->name() + ".";
    if (!poseLines::fitsOneLine(line)) throw poseFailed(missed);
    core->heard.reset();
    if (!core->write(line)) throw poseFailed(lost);
    if (began) began();
    const std::string reply = "ok " + line;
    if (!co_await handsHears(core, reply, gesture.seconds() + PoseToolHands::kGestureSlack)) throw poseFailed(missed);
}

Task<> typeOn(HandsCore core, std::string text, double apart) {
    const std::optional<std::string> line = poseLines::typingLine(text, apart);
    if (!line) throw poseFailed("That can't be typed: only what a US keyboard has.");
    const HandsTurn turn = co_await handsTurn(core);
    // Only single-byte characters are typeable.
    const double characters = double(text.size());
    const double limit =
        (poseLines::typingPause(apart) + PoseToolHands::kTypingPerCharacter) * characters + PoseToolHands::kTypingSlack;
    co_await handsSend(core, *line, limit);
}

Task<> pressOn(HandsCore core, std::string key) {
    const std::optional<std::string> line = poseLines::keyLine(key);
    if (!line) throw poseFailed("No key is called " + key + ".");
    const HandsTurn turn = co_await handsTurn(core);
    co_await handsSend(core, *line, PoseToolHands::kKeyLimit);
}

Task<SimulatorTree> handsReadTree(HandsCore core) {
    const std::string lost = core->name() + " can't be read any more. Is it still running?";
    if (!core->running()) throw poseFailed(lost);
    // The line feed before the request lets the first "tree " line be found too.
    core->heard.reset("\n");
    core->lostLine = false;
    if (!core->write("tree")) throw poseFailed(lost);
    auto reply = std::make_shared<std::optional<poseLines::TreeReply>>();
    std::function<bool()> found = [core, reply] {
        *reply = core->heard.takeTree();
        return reply->has_value();
    };
    if (!co_await handsUntil(core, found, PoseToolHands::kTreeLimit))
        throw poseFailed("What " + core->name() + " shows couldn't be read in time.");
    // A tree line too long to keep is never read in part.
    const bool whole = !core->lostLine;
    std::optional<SimulatorTree> tree =
        whole && (*reply)->json ? SimulatorTree::read(*(*reply)->json) : std::nullopt;
    if (!tree) throw poseFailed("What " + core->name() + " shows couldn't be read. Is an app open?");
    co_return std::move(*tree);
}

Task<SimulatorTree> treeOf(HandsCore core) {
    const HandsTurn turn = co_await handsTurn(core);
    const double deadline = core->scheduler.now() + PoseToolHands::kTreeRetryFor;
    for (;;) {
        std::exception_ptr failure;
        try {
            SimulatorTree tree = co_await handsReadTree(core);
            co_return tree;
        } catch (const SimulatorError&) {
            failure = std::current_exception();
        }
        if (core->scheduler.now() >= deadline || !core->running()) std::rethrow_exception(failure);
        co_await sleep(core->scheduler, core->token, PoseToolHands::kTreeRetryPause);
    }
}

Task<SimulatorScreen> screenOf(HandsCore core, std::optional<bool> inner) {
    std::vector<SimulatorScreen> read = co_await PoseToolHands::screensOf(core->scheduler, core->token, core->device);
    if (!read.empty()) core->screens = std::move(read);
    const std::vector<SimulatorScreen>& screens = core->screens;
    if (!inner) {
        for (const SimulatorScreen& s : screens)
            if (s.lit && s.inner) co_return s;
        for (const SimulatorScreen& s : screens)
            if (s.lit) co_return s;
        if (!screens.empty()) co_return screens.front();
        throw poseFailed(core->name() + "'s screens couldn't be read. Is it still running?");
    }
    if (screens.size() > 1)
        for (const SimulatorScreen& s : screens)
            if (s.inner == *inner) co_return s;
    throw poseFailed(core->name() + " has one screen: leave `screen` out.");
}

Task<QByteArray> lookAt(HandsCore core, SimulatorScreen at, int longest) {
    const fs::path file = fs::path(QDir::tempPath().toStdString()) / ("look-" + Uuid::random().string() + ".png");
    ProcessSpec spec = ProcessSpec::of(SimulatorRecording::driver(),
                                       {"simctl", "io", core->device.id, "screenshot", "--display=" + at.id,
                                        "--type=png", file.string()});
    spec.timeLimit = PoseToolHands::kLookLimit;
    spec.keep = size_t(64) * 1024;
    bool taken = false;
    std::exception_ptr cancelled;
    try {
        const ProcessResult result = co_await Process::run(core->scheduler, core->token, spec);
        taken = result.ok();
    } catch (const Cancelled&) {
        cancelled = std::current_exception();
    }
    const bool inner = at.inner;
    auto work = [file, taken, inner, longest]() -> std::optional<std::optional<QByteArray>> {
        QImage picture;
        if (!taken || !picture.load(QString::fromStdString(file.string()))) return std::nullopt;
        return SimulatorScreen::upright(picture, inner && picture.width() < picture.height(), longest);
    };
    std::optional<std::optional<QByteArray>> png;
    if (!cancelled) {
        try {
            png = co_await onWorker(Workers::shared(), core->token, work);
        } catch (const Cancelled&) {
            cancelled = std::current_exception();
        }
    }
    std::error_code ignored;
    fs::remove(file, ignored);
    if (cancelled) std::rethrow_exception(cancelled);
    if (!png) throw poseFailed(core->name() + "'s screen couldn't be pictured. Is it still running?");
    if (!*png) throw poseFailed("The picture of " + core->name() + "'s screen couldn't be made.");
    co_return **png;
}

}  // namespace

Task<std::vector<SimulatorScreen>> PoseToolHands::screensOf(Scheduler& scheduler, CancelToken token,
                                                            SimulatorDevice device) {
    const std::optional<std::string> listed = co_await SimulatorRecording::displays(scheduler, token, device);
    if (!listed) co_return std::vector<SimulatorScreen>{};
    co_return SimulatorScreen::listedIn(*listed, device.isDuo());
}

Task<std::unique_ptr<SimulatorHands>> PoseToolHands::start(Scheduler& scheduler, SimulatorDevice device) {
    const std::optional<fs::path> tool = DuoHinge::tool();
    if (!tool) co_return std::unique_ptr<SimulatorHands>{};
    auto core = std::make_shared<Core>(scheduler, device);
    core->process = std::make_unique<Process>(scheduler);
    std::weak_ptr<Core> weak = core;
    core->process->onOutLine([weak](const std::string& line) {
        if (auto c = weak.lock()) c->heardLine(line);
    });
    core->process->onLongLine([weak](QProcess::ProcessChannel) {
        if (auto c = weak.lock()) c->lostOne();
    });
    core->process->onEnded([weak](const ProcessResult&) {
        if (auto c = weak.lock()) c->poke();
    });
    ProcessSpec spec = ProcessSpec::of(SimulatorRecording::driver(), {"simctl", "spawn", device.id, tool->string(), "serve"});
    spec.keepInput = true;
    spec.keep = size_t(64) * 1024;
    if (!core->process->start(std::move(spec))) co_return std::unique_ptr<SimulatorHands>{};
    const std::string readyLine = "ready";
    if (!co_await handsHears(core, readyLine, kReadyLimit)) {
        // Not ready is not kept: the group goes at once.
        core->process.reset();
        co_return std::unique_ptr<SimulatorHands>{};
    }
    core->screens = co_await screensOf(scheduler, core->token, device);
    co_return std::unique_ptr<SimulatorHands>(new PoseToolHands(std::move(core)));
}

PoseToolHands::~PoseToolHands() {
    end();
    core_->token.cancel();
    core_->look = nullptr;
    if (!core_->process || core_->process->hasEnded()) return;
    // The tool leaves by itself once it read the end of its input; if it
    // hasn't after the grace, its group is ended with the process.
    std::shared_ptr<Process> process(std::move(core_->process));
    core_->scheduler.after(kEndGrace, [process]() mutable { process.reset(); });
}

const SimulatorDevice& PoseToolHands::device() const { return core_->device; }

bool PoseToolHands::isRunning() const { return core_->running(); }

void PoseToolHands::end() {
    if (core_->process) core_->process->closeInput();
}

Task<> PoseToolHands::perform(SimulatorGesture gesture, SimulatorScreen on, std::function<void()> began) {
    return performOn(core_, std::move(gesture), std::move(on), std::move(began));
}

Task<> PoseToolHands::type(std::string text, double apart) { return typeOn(core_, std::move(text), apart); }

Task<> PoseToolHands::press(std::string key) { return pressOn(core_, std::move(key)); }

bool PoseToolHands::ruvi(Foldcast pose) {
    if (!core_->running()) return false;
    const std::string orient = FoldcastInfo::isTurned(pose) ? "landscape-left" : "portrait";
    const long degrees = std::lround(FoldcastInfo::defaultFoldDeg(pose));
    return core_->process->write("orient " + orient + "\nhinge " + std::to_string(degrees) + "\n");
}

Task<SimulatorTree> PoseToolHands::tree() { return treeOf(core_); }

Task<SimulatorScreen> PoseToolHands::screen(std::optional<bool> inner) { return screenOf(core_, inner); }

Task<QByteArray> PoseToolHands::look(SimulatorScreen at, int longest) { return lookAt(core_, std::move(at), longest); }

std::vector<SimulatorScreen> PoseToolHands::screens() const { return core_->screens; }

}  // namespace ostrel
