#include "NimbaloApp/shell/QuitFlow.h"

#include <algorithm>
#include <variant>

#include "NimbaloApp/editing/Features.h"

namespace nimbalo {

namespace {

class QuitFeaturesWork final : public QuitWork {
public:
    explicit QuitFeaturesWork(Features& f) : f_(f) {}
    bool exporting() const override {
        return std::holds_alternative<ExportState::Running>(f_.exports.exportState().value);
    }
    bool recording() const override { return f_.recording.screenRecording() != nullptr; }
    bool startingRecording() const override { return f_.recording.startingRecording(); }
    // A take that does not say what it records leaves the question naming "A screen".
    std::string deviceName() const override {
        const auto& take = f_.recording.screenRecording();
        return take ? take->deviceName() : std::string();
    }
    ostrel::Task<> stopExport(double atMost, ostrel::CancelToken token) override {
        return f_.exports.stopExport(atMost, std::move(token));
    }
    ostrel::Task<> finishRecording(double atMost, ostrel::CancelToken token) override {
        return f_.recording.finishRecording(atMost, std::move(token));
    }

private:
    Features& f_;
};

bool quitBusy(const QuitWork& w) { return w.exporting() || w.recording() || w.startingRecording(); }

}  // namespace

std::unique_ptr<QuitWork> featuresWork(Features& features) { return std::make_unique<QuitFeaturesWork>(features); }

QuitFlow::QuitFlow(ostrel::Scheduler& scheduler, Prompter& prompter, Windows windows, std::function<void()> terminate,
                   bool harness)
    : scheduler_(scheduler),
      prompter_(prompter),
      windows_(std::move(windows)),
      terminate_(std::move(terminate)),
      harness_(harness) {}

bool QuitFlow::anyBusy() const {
    for (const auto& w : windows_())
        if (quitBusy(*w)) return true;
    return false;
}

void QuitFlow::request(std::function<void(QuitReply)> replied) {
    if (harness_) return replied(QuitReply::now);
    if (underWay_) return replied(QuitReply::cancel);
    auto all = windows_();
    const auto exporting = std::find_if(all.begin(), all.end(), [](const auto& w) { return w->exporting(); });
    if (exporting == all.end()) return askRecording(std::move(all), std::move(replied));

    underWay_ = true;
    AlertQuestion q{"An export is still running", "Quitting now stops it before the file is finished.",
                    {"Keep Exporting", "Quit"}};
    q.escape = 0;
    settling_.keep(askThen(std::move(q), &QuitFlow::askRecording, std::move(all), std::move(replied)));
}

ostrel::Task<> QuitFlow::askThen(AlertQuestion question, Next next, std::vector<std::shared_ptr<QuitWork>> all,
                                 std::function<void(QuitReply)> replied) {
    const std::optional<size_t> answer = co_await prompter_.alerted(std::move(question), settling_.token());
    underWay_ = false;
    // Any answer but the second keeps the application running.
    if (answer != size_t(1)) {
        replied(QuitReply::cancel);
        co_return;
    }
    (this->*next)(std::move(all), std::move(replied));
}

void QuitFlow::askRecording(std::vector<std::shared_ptr<QuitWork>> all, std::function<void(QuitReply)> replied) {
    const auto recording = std::find_if(all.begin(), all.end(),
                                        [](const auto& w) { return w->recording() || w->startingRecording(); });
    if (recording == all.end()) return windDown(std::move(all), std::move(replied));

    underWay_ = true;
    std::string name = (*recording)->recording() ? (*recording)->deviceName() : std::string();
    if (name.empty()) name = "A screen";
    AlertQuestion q{name + " is still being recorded",
                    "Quitting stops the recording. What's been recorded so far is kept in the Kestrune folder in "
                    "Movies.",
                    {"Keep Recording", "Stop and Quit"}};
    q.escape = 0;
    settling_.keep(askThen(std::move(q), &QuitFlow::windDown, std::move(all), std::move(replied)));
}

void QuitFlow::windDown(std::vector<std::shared_ptr<QuitWork>> all, std::function<void(QuitReply)> replied) {
    if (!settle_) return stopBusy(std::move(all), std::move(replied));
    underWay_ = true;  // a second request while a question is up waits for this one
    settling_.keep(settleTask(std::move(all), std::move(replied)));
}

ostrel::Task<> QuitFlow::settleTask(std::vector<std::shared_ptr<QuitWork>> all,
                                    std::function<void(QuitReply)> replied) {
    const bool go = co_await settle_(settling_.token());
    underWay_ = false;
    if (!go) {
        replied(QuitReply::cancel);
        co_return;
    }
    stopBusy(std::move(all), std::move(replied));
}

void QuitFlow::stopBusy(std::vector<std::shared_ptr<QuitWork>> all, std::function<void(QuitReply)> replied) {
    std::vector<std::shared_ptr<QuitWork>> busy;
    for (auto& w : all)
        if (quitBusy(*w)) busy.push_back(w);
    if (busy.empty()) return replied(QuitReply::now);
    underWay_ = true;
    windingDown_ = true;
    replied(QuitReply::later);
    settling_.keep(windDownTask(std::move(busy)));
}

ostrel::Task<> QuitFlow::windDownTask(std::vector<std::shared_ptr<QuitWork>> busy) {
    for (const std::shared_ptr<QuitWork>& w : busy) {
        const Step stop = [w](ostrel::CancelToken token) { return w->stopExport(kWaitLimit, std::move(token)); };
        co_await bounded(stop);
        const Step finish = [w](ostrel::CancelToken token) { return w->finishRecording(kWaitLimit, std::move(token)); };
        co_await bounded(finish);
    }
    windingDown_ = false;
    underWay_ = false;
    if (terminate_) terminate_();
}

ostrel::Task<> QuitFlow::signalEnd(ostrel::Task<> step, std::function<void()> ended) {
    try {
        co_await std::move(step);
    } catch (const ostrel::Cancelled&) {
        // A window that went ended its own wait: quitting goes on.
    }
    ended();
}

ostrel::Task<> QuitFlow::bounded(Step step) {
    // The window's own wait is bounded too; this one holds even for work
    // that never answers, and only the first end counts.
    ostrel::TaskScope running;
    ostrel::TimerHandle limit;
    auto waiting = [&](std::function<void()> answer) {
        limit = scheduler_.after(kWaitLimit, answer);
        running.keep(signalEnd(step(running.token()), answer));
    };
    co_await ostrel::answered(settling_.token(), waiting);
    limit.cancel();
}

}  // namespace nimbalo
