#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/timeline/DeviceMarkers.h"

namespace nimbalo::ShotScript {

namespace {

std::string foldsText(const std::vector<ostrel::DeviceFold>& folds) {
    std::string out;
    for (size_t i = 0; i < folds.size(); ++i) {
        out += (i ? ", " : "") + ostrel::NumText::fixed(folds[i].at, 2) + ":" + std::string(ostrel::FoldcastInfo::title(folds[i].ruvi));
        if (folds[i].turned.value_or(false)) out += ":turned";
    }
    return out;
}

// Up to `checks` looks a tenth of a second apart, until `done` holds.
ostrel::Task<> checks(ShotRun& run, int count, std::function<bool()> done) {
    for (int i = 0; i < count && !done(); ++i) co_await run.wait(0.1);
}

}  // namespace

// The sources were refreshed by the dispatch two seconds ago.
ostrel::Task<> recordRun(ShotRun& run) {
    AppModel& m = run.model;
    Recording& recording = run.window.recording;
    const auto simulators = recording.simulators();
    std::vector<std::string> names;
    for (const auto& device : simulators) names.push_back(device.name);
    run.print("simulators: " + ostrel::NumText::textList(names));
    const auto wanted = run.env().text("NIMBALO_RECORD_DEVICE");
    std::optional<SimulatorDevice> chosen;
    for (const auto& device : simulators)
        if (!wanted || device.name == *wanted) {
            chosen = device;
            break;
        }
    if (!chosen) {
        if (wanted && !simulators.empty())
            run.check("record: no Simulator named '" + *wanted + "' is running", false);
        else
            run.check("record: no Simulator is running", false);
        run.end();
        co_return;
    }
    recording.recordSimulator(*chosen);
    co_await checks(run, 100, [&] { return recording.screenRecording() || !recording.recordingStatus().empty(); });
    const bool started = recording.screenRecording() != nullptr;
    run.check(std::string("record: started ") + (started ? "true" : "false") + ", status '" +
                  recording.recordingStatus() + "'",
              started);
    co_await run.wait(run.env().number("NIMBALO_RECORD").value_or(0));
    std::optional<std::filesystem::path> file;
    if (const auto& take = recording.screenRecording()) file = take->url();
    recording.stopRecording();
    co_await checks(run, 150, [&] { return m.query().duration() != 0 || !recording.recordingStatus().empty(); });
    std::error_code ec;
    const std::uintmax_t bytes = file ? std::filesystem::file_size(*file, ec) : 0;
    const std::uintmax_t kilobytes = file && !ec ? bytes / 1024 : 0;
    const auto input = m.input();
    const std::string taken = file ? file->filename().string() : std::string();
    // No take is opened by nothing in the window.
    const bool opened = file && input && input->filename().string() == taken;
    run.print("record: stopped; file " + (file ? taken : std::string("none")) + " (" + std::to_string(kilobytes) +
              " KB); opened " + (opened ? "true" : "false") + " at " + ostrel::NumText::fixed(m.query().duration(), 1) + " s; status '" +
              recording.recordingStatus() + "'");
    run.print("record: folds " + foldsText(m.foldMarkers()));
    if (file) std::filesystem::remove(*file, ec);
    run.end();
}

}  // namespace nimbalo::ShotScript
