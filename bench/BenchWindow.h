#pragma once
// One editor window over the real preview on the engine, for the benchmarks
// of a window's long operations: a virtual clock, blocking work inline (or on
// owned threads, as the editor runs it, once asked), and the recording loaded
// into the preview before the model gets its footage.
#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/preview/ControllerPreview.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "BenchApp.h"
#include "BenchWorkers.h"
#include "PreviewFakes.h"

namespace bench_window {

using Workers = bench_workers::Workers;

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

    // `renderThread`: the preview's frames are drawn there, as the editor's are;
    // none draws them on the thread that asks.
    Window(const std::filesystem::path& recording, double seconds,
           std::shared_ptr<ostrel::Workers> renderThread = nullptr) {
        auto services =
            std::make_shared<ostrel::SystemPreviewServices>([] { return std::make_unique<ostrel::NullAudioOutput>(); },
                                                            clock, workers, std::move(renderThread));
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
            controller->playback().tick();
        }
    }
};

// Runs `start`, then turns the event loop, the clock and the preview as the
// editor does until `done`: the longest piece of interface-thread work between
// two returns to the loop, in milliseconds; none when it did not end in two minutes.
inline std::optional<double> longestHold(Window& w, const std::function<void()>& start, const bool& done) {
    using Clock = std::chrono::steady_clock;
    double longest = 0;
    const auto timed = [&longest](auto&& work) {
        const auto held = Clock::now();
        work();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - held).count());
    };
    timed(start);
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    while (!done && Clock::now() < deadline) {
        timed([] { QCoreApplication::processEvents(); });
        if (done) break;
        timed([&w] { w.clock->advance(1.0 / 60); });
        timed([&w] { w.controller->playback().tick(); });
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!done) return std::nullopt;
    return longest;
}

// Turns the loop, the clock and the preview as the editor does until no
// picture draws or arrives (`shown` counts those that arrive) for a fifth of a
// second, so the state's last picture is in (ten seconds at most); each piece
// of work counts towards `longest` when it is given.
inline void quieten(Window& w, const int& shown, double* longest = nullptr) {
    using Clock = std::chrono::steady_clock;
    const auto timed = [longest](auto&& work) {
        const auto held = Clock::now();
        work();
        if (longest) *longest = std::max(*longest, std::chrono::duration<double, std::milli>(Clock::now() - held).count());
    };
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    auto quietSince = Clock::now();
    int seen = shown;
    while (Clock::now() < deadline) {
        timed([] { QCoreApplication::processEvents(); });
        timed([&w] { w.clock->advance(1.0 / 60); });
        timed([&w] { w.controller->playback().tick(); });
        if (shown != seen || w.controller->frames().isDrawing()) {
            seen = shown;
            quietSince = Clock::now();
        } else if (Clock::now() - quietSince > std::chrono::milliseconds(200)) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace bench_window
