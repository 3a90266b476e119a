#pragma once
// The export settings, the running export (one file or a batch), the questions asked before it, agents' exports and snapshots.
#include <QVariant>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "NimbaloApp/editing/exports/ExportServices.h"
#include "NimbaloApp/model/ModelTypes.h"
#include "NimbaloApp/model/Observed.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/project/ExportOptions.h"
#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo {

class AppModel;
class Loading;
class Prompter;
struct ExportPresetSpec;

class Exports {
public:
    using Path = std::filesystem::path;
    using OptionalPath = std::optional<Path>;
    using OptionalText = std::optional<std::string>;
    using Paths = std::vector<Path>;
    using Texts = std::vector<std::string>;
    using TextSet = std::set<std::string>;

    // One output file with everything that renders it; `name` is the preset's
    // name in a batch, empty for a single export.
    struct ExportJob {
        Path url;
        ostrel::ExportOptions options;
        std::string name;
        bool operator==(const ExportJob&) const = default;
    };
    // Why an agent's export was refused before it began.
    class AgentExportRefusal : public std::exception {
    public:
        enum class Kind : uint8_t { standIns, previewLength, busy, noVideo };
        static AgentExportRefusal standIns(Texts texts);
        static AgentExportRefusal previewLength(double seconds);
        static AgentExportRefusal busy();
        static AgentExportRefusal noVideo();
        Kind kind() const { return kind_; }
        const Texts& texts() const { return texts_; }
        double seconds() const { return seconds_; }
        const char* what() const noexcept override { return text_.c_str(); }

    private:
        AgentExportRefusal(Kind kind, Texts texts, double seconds);
        Kind kind_;
        Texts texts_;
        double seconds_ = 0;
        std::string text_;
    };

    // The default file's folder is the loading's working folder.
    Exports(AppModel& model, Loading& loading);
    ~Exports();
    Exports(const Exports&) = delete;
    Exports& operator=(const Exports&) = delete;

    // ---- ports
    ExportServices& services() { return services_; }
    const ExportServices& services() const { return services_; }
    void missingPorts(std::vector<std::string>& out) const;

    // ---- settings
    // The export settings of the last export, read once per window.
    void loadExportSettings();
    void saveExportSettings();
    // What the current export settings give, before rendering.
    double estimatedBytes() const;
    double estimatedBytes(const ExportPresetSpec& destination) const;
    // The width a destination's GIF ends at once it keeps under its size limit.
    int64_t estimatedGifWidth(const ExportPresetSpec& destination) const;

    // ---- options and jobs
    ostrel::PixelSize outputSize() const;
    Path defaultExportURL() const;
    void chooseExportURL();
    void chooseExportFolder();
    ostrel::ExportOptions baseOptions() const;
    std::vector<ExportJob> batchJobs() const;
    // What one destination's file is exported with.
    ostrel::ExportOptions destinationOptions(const ExportPresetSpec& row) const;
    // A new video in the window: the file chosen for the old one goes, and
    // so does a finished export's result.
    void forgetLastVideo();

    // ---- the run
    void startExport(const std::optional<TextSet>& only = std::nullopt);
    // Stops the run; ends once the run has ended, `atMost` seconds have
    // passed or the window went (then on a later turn). A cancel of `token`
    // (the waiting owner went) ends it with Cancelled.
    ostrel::Task<> stopExport(double atMost, ostrel::CancelToken token);
    void resetExport();
    void retryExport();
    bool exportStopRequested() const { return stopRequested_; }
    void setExportStopRequested(bool on) { stopRequested_ = on; }
    // The exporter of the job running now; none between runs.
    const std::shared_ptr<ostrel::Exporter>& exporter() const { return exporter_; }

    // ---- the questions before a run, and snapshots
    std::vector<ostrel::Title> standInTitles() const;
    ostrel::Task<bool> confirmStandInTitles(ostrel::CancelToken token);
    ostrel::Task<std::optional<TextSet>> confirmPreviewLength(std::optional<Texts> batch, ostrel::CancelToken token);
    ostrel::Task<bool> confirmReplacing(Paths urls, ostrel::CancelToken token);
    // The file the user just chose in the save panel: not asked about again.
    const OptionalPath& replaceConfirmed() const { return replaceConfirmed_; }
    void setReplaceConfirmed(OptionalPath url) { replaceConfirmed_ = std::move(url); }
    void copySnapshot();
    // An agent's export, kept by the window's tasks to its end; a cancel of
    // `token` only ends the wait. Refusals and failures are thrown
    // (AgentExportRefusal, ExportError), never asked about.
    ostrel::Task<ostrel::ExportStats> agentExported(Path to, std::function<void(ostrel::ExportOptions&)> adjust,
                                                    ostrel::CancelToken token);

    // ---- export settings and the running job
    NIMBALO_OBSERVED_THEN(ostrel::OutputKind, outputKind, OutputKind, outputKindWritten, ostrel::OutputKind::mp4)
    NIMBALO_OBSERVED(int64_t, gifFPS, GifFPS, 20)
    NIMBALO_OBSERVED(int64_t, gifWidth, GifWidth, 800)
    NIMBALO_OBSERVED(bool, stillAtPlayhead, StillAtPlayhead, false)
    NIMBALO_OBSERVED_THEN(ostrel::OutputCodec, codec, Codec, codecWritten, ostrel::OutputCodec::hevc)
    NIMBALO_OBSERVED(bool, tenBit, TenBit, false)
    NIMBALO_OBSERVED(ostrel::OutputPreset, quality, Quality, ostrel::OutputPreset::uhd4k)
    NIMBALO_OBSERVED(int64_t, fps, Fps, 60)
    NIMBALO_OBSERVED(OptionalPath, exportURL, ExportURL)
    NIMBALO_OBSERVED(ExportState, exportState, ExportState)
    NIMBALO_OBSERVED(ExportMode, exportMode, ExportMode, ExportMode::single)
    NIMBALO_OBSERVED(TextSet, batchPresets, BatchPresets, TextSet{"youtube-4k", "reels", "app-store"})
    NIMBALO_OBSERVED(OptionalPath, exportFolder, ExportFolder)
    NIMBALO_OBSERVED(OptionalText, exportLabel, ExportLabel)
    NIMBALO_OBSERVED(Paths, exportedFiles, ExportedFiles)
    NIMBALO_OBSERVED(Texts, exportJobIDs, ExportJobIDs)
    NIMBALO_OBSERVED(int64_t, exportJobIndex, ExportJobIndex, 0)
    NIMBALO_OBSERVED(TextSet, exportFailedIDs, ExportFailedIDs)
    NIMBALO_OBSERVED(double, exportJobProgress, ExportJobProgress, 0.0)

private:
    struct ExportRunState;

    AppModel& model_;
    Loading& loading_;
    ExportServices services_;
    std::shared_ptr<ostrel::Exporter> exporter_;
    std::shared_ptr<ExportRunState> exportRun_;
    bool stopRequested_ = false;
    OptionalPath replaceConfirmed_;
    std::optional<QPropertyNotifier> exportWatch_;  // tells the preview when exports run

    // A movie's file name follows its codec; another kind forgets the file.
    void codecWritten();
    void outputKindWritten();
    // An App Store shape takes H.264 at 30 frames, 8-bit.
    void followAppStore();
    void writeSetting(const std::string& key, const QVariant& value);

    ostrel::Task<> exportRunTask(std::shared_ptr<ExportRunState> run);
    ostrel::Task<> startExportTask(std::optional<TextSet> only, ostrel::CancelToken token);
    ostrel::Task<> chooseExportURLTask(ostrel::CancelToken token);
    ostrel::Task<> chooseExportFolderTask(ostrel::CancelToken token);
    // False when the job's end ended the run.
    bool exportJobEnded(const std::shared_ptr<ExportRunState>& run, size_t index, const ExportRunner::Outcome& outcome);
    void exportRunFinished(const std::shared_ptr<ExportRunState>& run);
    void endExportRun(const std::shared_ptr<ExportRunState>& run);
    // Refuses by throwing, else sets the export running and gives its options.
    ostrel::ExportOptions agentExportBegun(const Path& to, const std::function<void(ostrel::ExportOptions&)>& adjust);
    ostrel::Task<ostrel::ExportStats> agentExportTask(Path to, ostrel::ExportOptions options, double start);
    ostrel::Task<> snapshotTask(ostrel::Footage source, Path file, ostrel::ExportOptions options,
                                ostrel::PixelSize size);
    double exportNow() const;
    // The window's prompter, or none in a scripted run (every question goes on).
    Prompter* exportPrompter() const;
};

}  // namespace nimbalo
