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
    settling_.keep(quit(std::move(replied)));
}

ostrel::Task<> QuitFlow::quit(std::function<void(QuitReply)> replied) {
    underWay_ = true;  // a second request while a question is up waits for this one
    auto all = windows_();
    const bool go = co_await mayQuit(all);
    std::vector<std::shared_ptr<QuitWork>> busy;
    if (go)
        for (auto& w : all)
            if (quitBusy(*w)) busy.push_back(w);
    if (!go || busy.empty()) {
        underWay_ = false;
        replied(go ? QuitReply::now : QuitReply::cancel);
        co_return;
    }
    replied(QuitReply::later);
    co_await windDownTask(std::move(busy));
}

ostrel::Task<bool> QuitFlow::mayQuit(std::vector<std::shared_ptr<QuitWork>> all) {
    const auto exporting = std::find_if(all.begin(), all.end(), [](const auto& w) { return w->exporting(); });
    if (exporting != all.end()) {
        AlertQuestion q{"An export is still running", "Quitting now stops it before the file is finished.",
                        {"Keep Exporting", "Quit"}};
        q.escape = 0;
        if (!co_await goesOn(std::move(q))) co_return false;
    }
    // Read after the first answer: a recording may have started or ended meanwhile.
    const auto recording = std::find_if(all.begin(), all.end(),
                                        [](const auto& w) { return w->recording() || w->startingRecording(); });
    if (recording != all.end()) {
        std::string name = (*recording)->recording() ? (*recording)->deviceName() : std::string();
        if (name.empty()) name = "A screen";
        AlertQuestion q{name + " is still being recorded",
                        "Quitting stops the recording. What's been recorded so far is kept in the Kestrune folder in "
                        "Movies.",
                        {"Keep Recording", "Stop and Quit"}};
        q.escape = 0;
        if (!co_await goesOn(std::move(q))) co_return false;
    }
    if (settle_ && !co_await settle_(settling_.token())) co_return false;
    co_return true;
}

ostrel::Task<bool> QuitFlow::goesOn(AlertQuestion question) {
    const std::optional<size_t> answer = co_await prompter_.alerted(std::move(question), settling_.token());
    // Any answer but the second keeps the application running.
    co_return answer == size_t(1);
}

ostrel::Task<> QuitFlow::windDownTask(std::vector<std::shared_ptr<QuitWork>> busy) {
    for (const std::shared_ptr<QuitWork>& w : busy) {
        const Step stop = [w](ostrel::CancelToken token) { return w->stopExport(kWaitLimit, std::move(token)); };
        co_await bounded(stop);
        const Step finish = [w](ostrel::CancelToken token) { return w->finishRecording(kWaitLimit, std::move(token)); };
        co_await bounded(finish);
    }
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
