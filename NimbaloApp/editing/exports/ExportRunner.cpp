// Exports block while they encode, so each runs on a thread of the runner's
// own and sends its progress and its end back to the interface thread. The
// runner owns its threads: going away, it cancels their exports and joins
// them, so none outlives it.
#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "NimbaloApp/editing/exports/ExportServices.h"

namespace nimbalo {

namespace {

// The object on the interface thread that reports are delivered to; gone
// once the runner is, after which reports are dropped.
struct ReportHome {
    std::mutex lock;
    QObject* object = nullptr;

    template <class F>
    void post(F&& f) {
        std::lock_guard<std::mutex> guard(lock);
        if (object) QMetaObject::invokeMethod(object, std::forward<F>(f), Qt::QueuedConnection);
    }
};

class ThreadExportRunner final : public ExportRunner {
public:
    ThreadExportRunner() : home_(std::make_shared<ReportHome>()) { home_->object = new QObject; }
    ~ThreadExportRunner() override {
        for (auto& job : jobs_) job.exporter->cancel();
        for (auto& job : jobs_) job.thread.join();
        std::lock_guard<std::mutex> guard(home_->lock);
        delete home_->object;  // pending reports go with it
        home_->object = nullptr;
    }

    void run(std::shared_ptr<ostrel::Exporter> exporter, ostrel::Footage footage, std::filesystem::path output,
             ostrel::ExportOptions options, Progress progress, Done done) override {
        joinEnded();
        auto ended = std::make_shared<std::atomic<bool>>(false);
        std::thread thread([home = home_, exporter, ended, footage = std::move(footage), output = std::move(output),
                            options = std::move(options), progress = std::move(progress),
                            done = std::move(done)]() mutable {
            ostrel::ExportProgress report;
            if (progress) report = [home, progress](double p) { home->post([progress, p] { progress(p); }); };
            Outcome outcome = exporter->exportFootage(footage, output, options, report);
            home->post([done = std::move(done), outcome = std::move(outcome)]() mutable { done(outcome); });
            ended->store(true);
        });
        jobs_.push_back({std::move(exporter), std::move(thread), std::move(ended)});
    }

private:
    struct Job {
        std::shared_ptr<ostrel::Exporter> exporter;
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> ended;
    };

    // Threads whose export is over are joined at once (they are past their last report).
    void joinEnded() {
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            if (it->ended->load()) {
                it->thread.join();
                it = jobs_.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::shared_ptr<ReportHome> home_;
    std::vector<Job> jobs_;  // interface thread only
};

}  // namespace

std::unique_ptr<ExportRunner> makeThreadExportRunner() { return std::make_unique<ThreadExportRunner>(); }

}  // namespace nimbalo
