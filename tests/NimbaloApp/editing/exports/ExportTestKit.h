#pragma once
// Scripted stand-ins for what exports use around the model: a runner whose
// jobs the test ends by hand, a prompter answering from a list (the last
// button once it runs out), notices and a clipboard that record, and a model
// wired to all of them.
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/editing/exports/ExportServices.h"
#include "NimbaloApp/editing/exports/Exports.h"
#include "NimbaloApp/model/Defaults.h"
#include "support/FakePrompter.h"
#include "support/MediaFixtures.h"

namespace nimbalo::test {

class HeldRunner final : public ExportRunner {
public:
    using Done = std::function<void(Outcome)>;
    struct Job {
        std::shared_ptr<ostrel::Exporter> exporter;
        std::filesystem::path output;
        ostrel::ExportOptions options;
        Progress progress;
        Done done;
    };
    std::vector<Job> jobs;

    ostrel::Task<Outcome> run(std::shared_ptr<ostrel::Exporter> exporter, ostrel::Footage, std::filesystem::path output,
                              ostrel::ExportOptions options, Progress progress, ostrel::CancelToken token) override {
        jobs.push_back({std::move(exporter), std::move(output), std::move(options), std::move(progress), {}});
        auto held = [this](Done done) { jobs.back().done = std::move(done); };
        co_return co_await ostrel::answered<Outcome>(std::move(token), held);
    }
    Job& last() { return jobs.back(); }
    void succeed() { last().done(ostrel::ExportStats{}); }
    void fail(const std::string& message) { last().done(base::fail(ostrel::ExportError::writer(message))); }
    void cancelled() { last().done(base::fail(ostrel::ExportError::cancelled())); }
};

class RecordingNotices final : public ExportNotices {
public:
    bool active = false;
    int prepared = 0;
    std::vector<std::pair<std::string, std::string>> posted;
    void prepare() override { ++prepared; }
    bool applicationActive() const override { return active; }
    void post(const std::string& title, const std::string& body) override { posted.emplace_back(title, body); }
};

class RecordingPasteboard final : public ExportPasteboard {
public:
    std::vector<QByteArray> pngs;
    void putPng(const QByteArray& bytes) override { pngs.push_back(bytes); }
};

// What an agent's export ended with: its figures, or what it threw.
using ExportEnded = std::function<void(std::optional<ostrel::ExportStats>, std::exception_ptr)>;

inline ostrel::Task<> exportEnds(ostrel::Task<ostrel::ExportStats> exported, ExportEnded ended) {
    std::optional<ostrel::ExportStats> stats;
    std::exception_ptr error;
    try {
        stats = co_await std::move(exported);
    } catch (const ostrel::Cancelled&) {
        throw;
    } catch (...) {
        error = std::current_exception();
    }
    if (ended) ended(std::move(stats), error);
}

// An agent's export kept by the window's tasks to its end, which `ended` hears.
inline void agentExport(Exports& ex, AppModel& m, std::filesystem::path to,
                        std::function<void(ostrel::ExportOptions&)> adjust = {}, ExportEnded ended = {}) {
    m.tasks().keep(exportEnds(ex.agentExported(std::move(to), std::move(adjust), m.tasks().token()), std::move(ended)));
}

struct ExportRig {
    fixtures::MediaFolder folder;
    std::unique_ptr<Defaults> settings = std::make_unique<Defaults>(folder / "settings.json");
    ModelRig rig{false, settings.get()};
    fakes::FakePreview* preview = rig.preview;
    std::shared_ptr<HeldRunner> runner = std::make_shared<HeldRunner>();
    FakePrompter prompter;
    RecordingNotices notices;
    RecordingPasteboard pasteboard;

    explicit ExportRig(bool withFootage = true) {
        AppModel& m = rig.m();
        ExportServices& services = ex().services();
        services.runner = runner;
        prompter.unscripted = FakePrompter::Unscripted::last;
        m.setPrompter(&prompter);
        services.notices = &notices;
        services.pasteboard = &pasteboard;
        services.clock = [this] { return rig.clock.now(); };
        services.temporaryFolder = folder.path();
        if (withFootage) m.setFootage(ostrel::Footage::single(folder / "Onboarding.mov", 10));
        m.setProjectURL(folder / "Onboarding.kestrune");
        rig.clock.turn();
    }
    AppModel& m() { return rig.m(); }
    Exports& ex() { return rig.f().exports; }
    void turn() { rig.clock.turn(); }
    // Exports render for real on threads of their own, quickly: a still
    // camera, one sample a frame, no cards, 1080p.
    void exportForReal() {
        AppModel& m = rig.m();
        ex().services().runner = makeThreadExportRunner();
        ex().services().clock = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
        m.setMotion(ostrel::MotionPreset::static_);
        ostrel::Style s = m.style();
        s.motionBlur = 0;
        m.setStyle(s);
        ostrel::CardSettings cards = m.cards();
        cards.intro = false;
        cards.outro = false;
        m.setCards(cards);
        ex().setQuality(ostrel::OutputPreset::hd1080);
    }
    // The video's length with its cards, as the length question reads it.
    void lengthIs(double seconds) {
        preview->trimEndValue = seconds;
        preview->cardTimingValue = ostrel::CardTiming(seconds);
    }
};

}  // namespace nimbalo::test
