#pragma once
// One editor window over the real preview on the engine, for the benchmarks
// of a window's long operations: a virtual clock, blocking work inline (or on
// owned threads, as the editor runs it, once asked), and the recording loaded
// into the preview before the model gets its footage.
#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/ControllerPreview.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "BenchApp.h"
#include "PreviewFakes.h"

namespace bench_window {

// Runs blocking work at once on the calling thread (an await of it finishes
// without suspending) until `useThreads` hands it to a pool of owned threads.
class Workers final : public ostrel::Workers {
public:
    void post(std::function<void()> job) override {
        if (pool_)
            pool_->post(std::move(job));
        else
            job();
    }
    void useThreads(unsigned threads) { pool_ = std::make_unique<ostrel::WorkerPool>(threads); }

private:
    std::unique_ptr<ostrel::WorkerPool> pool_;
};

// Titles are measured by the overlay renderers, which draw text: they need
// an application, made once.
using bench_app::application;

struct Window {
    std::shared_ptr<Workers> workers = std::make_shared<Workers>();  // the preview's and the window's blocking work
    std::shared_ptr<fakes::VirtualScheduler> clock = std::make_shared<fakes::VirtualScheduler>(1000);
    std::shared_ptr<ostrel::PreviewController> controller;
    std::unique_ptr<nimbalo::AppModel> model;  // none when the recording could not be loaded
    std::unique_ptr<nimbalo::Features> features;
    bool ready = false;  // set by the benchmark once its project is filled in

    Window(const std::filesystem::path& recording, double seconds) {
        auto services =
            std::make_shared<ostrel::SystemPreviewServices>([] { return std::make_unique<ostrel::NullAudioOutput>(); },
                                                            clock, workers);
        controller = std::make_shared<ostrel::PreviewController>(1280, 720, services);
        if (!fakes::finishedNow(controller->load(recording))) return;
        model = std::make_unique<nimbalo::AppModel>(
            nimbalo::AppModel::Services{std::make_unique<nimbalo::ControllerPreview>(controller), clock.get(), nullptr,
                                        nullptr, nullptr, workers.get()});
        features = std::make_unique<nimbalo::Features>(*model);
        model->setFootage(ostrel::Footage::single(recording, seconds));
    }
    // A few frames of the clock, so the preview takes in what the model pushed.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            clock->advance(1.0 / 60);
            controller->tick();
        }
    }
};

}  // namespace bench_window
