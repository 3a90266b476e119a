#pragma once
// The window's scans of its footage: taps, private information, the status-bar island, and the first pass that directs a new recording.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QProperty>

#include "NimbaloApp/model/EditingPorts.h"
#include "NimbaloApp/editing/recording/RecordingPorts.h"
#include "NimbaloApp/editing/scans/ScanPorts.h"
#include "NimbaloApp/model/ModelTypes.h"
#include "NimbaloApp/model/Observed.h"
#include "NimbaloApp/model/Scheduler.h"
#include "NimbaloApp/model/Snapshot.h"
#include "OstrelKit/media/Footage.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/Censor.h"

namespace nimbalo {

class AppModel;
class PausesAndBeats;

class Scans {
public:
    using OptionalText = std::optional<std::string>;
    using OptionalNumber = std::optional<double>;

    struct Ports {
        IslandFinder* islands = nullptr;
        TapScan* tapScan = nullptr;
        PrivacyScanner* privacyScanner = nullptr;
    };

    Scans(AppModel& model, PausesAndBeats& timing);
    Scans(const Scans&) = delete;
    Scans& operator=(const Scans&) = delete;

    Ports& ports() { return ports_; }
    const Ports& ports() const { return ports_; }
    // The recording ports (the touch, activity and blank finders, the
    // director), which a later feature keeps; set by Features. None: the
    // touch-dot detector finds the taps and nothing else is found.
    std::function<const RecordingPorts*()> recordingPorts;
    // Adds the names of the unset ports to `out`.
    void missingPorts(std::vector<std::string>& out) const;

    // ---- taps
    void detectTaps(bool amendStep);
    // The body of a tap scan started by `detectTaps`.
    void scanTaps(const ostrel::Footage& footage, const ostrel::LatestWork::Ticket& scan, bool amendStep);
    // Whether `scan` is the newest tap scan and still running.
    bool isCurrentTapScan(const ostrel::LatestWork::Ticket& scan) const;
    // Tasks of the window not yet ended.
    size_t runningTasks() const;
    // The scan that uses the recording ports and the touch-dot detector.
    static TapScan& touchTapScan();
    // The times of the taps on the output time line.
    std::vector<double> tapTimes() const;
    // What the last scan of a recording without taps found to zoom in on.
    const std::vector<ScreenActivity>& activities() const { return activities_; }

    // ---- private information
    void findPrivateInfo();
    static std::string privacyReport(const std::vector<ostrel::Censor>& found);

    // ---- the status-bar island
    // Reads the status-bar island of the footage shown now.
    ostrel::Task<> islandTask(ostrel::CancelToken token);

    // ---- the first pass and its banner
    // Whether a newly opened recording gets a first pass; none: the setting.
    const std::optional<bool>& directsOnOpen() const { return directsOnOpen_; }
    void setDirectsOnOpen(std::optional<bool> directs) { directsOnOpen_ = directs; }
    // The next tap scan ends with a first pass.
    bool directsAfterScan() const { return directsAfterScan_; }
    void setDirectsAfterScan(bool directs) { directsAfterScan_ = directs; }
    void undoFirstPass();
    void showDirectedSummary(const std::string& text, OptionalNumber seconds, bool undoable, OptionalText undoHelp);
    void dismissDirectedSummary();

    // ---- a new footage
    // Forgets what the scans said of the footage before; a new recording's
    // first pass follows `directsOnOpen` or the setting.
    void resetForMedia();
    // The same for a project, which gets no first pass.
    void resetForProject();

    NIMBALO_OBSERVED(bool, scanningPrivacy, ScanningPrivacy, false)
    NIMBALO_OBSERVED(std::string, privacyStatus, PrivacyStatus)
    NIMBALO_OBSERVED(bool, detectingTaps, DetectingTaps, false)
    NIMBALO_OBSERVED(std::string, tapStatus, TapStatus)
    NIMBALO_OBSERVED(OptionalText, directedSummary, DirectedSummary)
    NIMBALO_OBSERVED(bool, summaryUndoable, SummaryUndoable, true)
    NIMBALO_OBSERVED(OptionalText, summaryUndoHelp, SummaryUndoHelp)

private:
    AppModel& model_;
    PausesAndBeats& timing_;
    Ports ports_;
    // The running tap and privacy scans: a newer one outdates the older.
    ostrel::LatestWork tapWork_;
    ostrel::LatestWork privacyWork_;
    std::optional<ActivityRecord> tapActivity_;
    std::vector<ScreenActivity> activities_;
    std::optional<bool> directsOnOpen_;
    bool directsAfterScan_ = false;
    std::optional<TaskHandle> directedSummaryTask_;
    // The window as the banner's change left it: its Undo works only then.
    std::optional<Snapshot> directedState_;
    // The camera moves there were when the banner came: one deleted, and the
    // banner telling of them goes.
    std::vector<ostrel::Uuid> directedMoves_;
    QPropertyNotifier movesWatch_;
    void keepDirectedMoves();

    const RecordingPorts* finders() const { return recordingPorts ? recordingPorts() : nullptr; }
    // The scans' part of the model's cancelActivity.
    void stopActivity();
    // Starts a tap scan of `footage` on a later turn, outdating the one before.
    void startTapScan(const ostrel::Footage& footage, bool amendStep);
    // Stops the tap and privacy scans; what they find later is dropped.
    void cancelScans();
    ostrel::Task<> tapScanTask(ostrel::Footage footage, ostrel::LatestWork::Ticket scan, bool amendStep);
    void tapScanEnded(const ostrel::LatestWork::Ticket& scan);
    // The tap detection's progress line; the privacy scan's line wins.
    void showTapActivity(const ActivityRecord& line);
    ostrel::Task<> directFirstPass(ostrel::Footage scanned, ostrel::CancelToken token);
    ostrel::Task<> privacyScanTask(ostrel::Footage scanned, ostrel::LatestWork::Ticket scan);
    void settleIsland(const ostrel::Footage& read, IslandBox box);
};

}  // namespace nimbalo
