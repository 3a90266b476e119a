// Exports block while they encode, so each runs on a thread of the runner's
// own and sends its progress back to the interface thread; its end resumes
// the awaiting task there. The runner owns its threads: going away, it
// cancels their exports and joins them, so none outlives it.
#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "NimbaloApp/editing/exports/ExportServices.h"

namespace nimbalo {

namespace {

// The object on the interface thread that progress reports are delivered
// to; gone once the runner is, after which reports are dropped.
struct ReportHome {
    std::mutex lock;
    QObject* object = nullptr;

    template <class F>
    void post(F&& f) {
        std::lock_guard<std::mutex> guard(lock);
        if (object) QMetaObject::invokeMethod(object, std::forward<F>(f), Qt::QueuedConnection);
    }
};

// One thread a job, each kept until joined.
class ExportThreads final : public ostrel::Workers {
public:
    ~ExportThreads() override { joinAll(); }
    void post(std::function<void()> job) override {
        joinEnded();
        auto ended = std::make_shared<std::atomic<bool>>(false);
        threads_.push_back({std::thread([job = std::move(job), ended] {
                                job();
                                ended->store(true);
                            }),
                            ended});
    }
    void joinAll() {
        for (auto& t : threads_) t.thread.join();
        threads_.clear();
    }

private:
    struct Thread {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> ended;
    };
    std::vector<Thread> threads_;  // interface thread only

    // Threads whose export is over are joined at once (they are past their last report).
    void joinEnded() {
        for (auto it = threads_.begin(); it != threads_.end();) {
            if (it->ended->load()) {
                it->thread.join();
                it = threads_.erase(it);
            } else {
                ++it;
            }
        }
    }
};

class ThreadExportRunner final : public ExportRunner {
public:
    ThreadExportRunner() : home_(std::make_shared<ReportHome>()) { home_->object = new QObject; }
    ~ThreadExportRunner() override {
        for (auto& exporter : exporters_)
            if (auto running = exporter.lock()) running->cancel();
        threads_.joinAll();
        std::lock_guard<std::mutex> guard(home_->lock);
        delete home_->object;  // pending reports go with it
        home_->object = nullptr;
    }

    ostrel::Task<Outcome> run(std::shared_ptr<ostrel::Exporter> exporter, ostrel::Footage footage,
                              std::filesystem::path output, ostrel::ExportOptions options, Progress progress,
                              ostrel::CancelToken token) override {
        std::erase_if(exporters_, [](const std::weak_ptr<ostrel::Exporter>& e) { return e.expired(); });
        exporters_.push_back(exporter);
        ostrel::ExportProgress report;
        if (progress) report = [home = home_, progress](double p) { home->post([progress, p] { progress(p); }); };
        auto work = [exporter, footage = std::move(footage), output = std::move(output), options = std::move(options),
                     report]() -> Outcome { return exporter->exportFootage(footage, output, options, report); };
        co_return co_await ostrel::onWorker(threads_, std::move(token), work);
    }

private:
    std::shared_ptr<ReportHome> home_;
    std::vector<std::weak_ptr<ostrel::Exporter>> exporters_;  // interface thread only
    ExportThreads threads_;
};

}  // namespace

std::unique_ptr<ExportRunner> makeThreadExportRunner() { return std::make_unique<ThreadExportRunner>(); }

}  // namespace nimbalo
