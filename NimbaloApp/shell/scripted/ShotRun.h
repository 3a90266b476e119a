#pragma once
// The state and the common steps of one scripted run: waits on the window's
// scheduler, named snapshots with their lines, the appearance, the opening
// of a recording, bounded polls of the model and the end of the run. The
// window itself is reached through one port, so a scenario runs in a test
// over a fake preview on virtual time. Interface thread only.
#include <QProperty>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/shell/scripted/PreviewProbe.h"
#include "NimbaloApp/shell/scripted/ShotEnv.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/Title.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {
class AppModel;
class AppWide;
struct Features;
}  // namespace nimbalo

namespace nimbalo::ShotScript {

class ScriptedPrompter;

// What a run does to the window beyond its model.
class ShotSurface {
public:
    virtual ~ShotSurface() = default;
    // The main window at 1440 x 900, centred on its screen; nothing without one.
    virtual void placeMainWindow() = 0;
    // A PNG of the main window, or nothing without one; false when the file could not be written.
    virtual bool writeSnapshot(const std::filesystem::path& file) = 0;
    virtual void setAppearance(bool dark) = 0;
    // Scrolls the inspector column: 0 its top, 1 its bottom.
    virtual void scrollInspector(double fraction) = 0;
    // Whether the real pointer's events reach the main window.
    virtual void ignoreMouse(bool) {}
};

struct ShotPorts {
    std::shared_ptr<ShotSurface> surface;            // none: no pictures, no window changes
    std::function<void(const std::string&)> out;     // one line on standard output, flushed
    std::function<void(const std::string&)> err;     // one line on standard error
    std::function<void()> quit;                      // the application's quit
    std::function<void(int status)> fail;            // ends the application with `status`
    std::function<void(const std::filesystem::path&)> open;  // none: the window's own opening
    std::filesystem::path tempFolder;                // where the default run's movie goes
    AppWide* app = nullptr;                          // none: the application's own
    // Whether the files and folders the variables name are looked into
    // before the first step; a test's fake preview opens any name.
    bool checkFiles = false;
    // Holds a playing preview at its playhead, still playing, drawing the
    // frame of that moment, or lets it play on; none: pictured as it plays.
    std::function<void(bool held)> holdPlayback;
};

class ShotRun {
public:
    // Model-time bounds of waits that could otherwise never end, each
    // counted from the window's last sign of work (see `until`).
    static constexpr double kOpeningBound = 60;
    static constexpr double kLongWorkBound = 900;
    // Qt's PNG quality for the run's pictures: 80 is zlib's fastest level,
    // the pixels the same.
    static constexpr int kShotPngQuality = 80;
    // The status a run that could not do its scenario exits with.
    static constexpr int kFailedStatus = 1;

    ShotRun(Features& window, ShotEnv env, ShotPorts ports, ostrel::CancelToken token);
    ~ShotRun();
    ShotRun(const ShotRun&) = delete;
    ShotRun& operator=(const ShotRun&) = delete;

    Features& window;
    AppModel& model;
    const ShotEnv& env() const { return env_; }
    const ShotPorts& ports() const { return ports_; }
    const std::filesystem::path& folder() const { return folder_; }
    const ostrel::CancelToken& token() const { return token_; }

    ostrel::Task<> wait(double seconds);
    // Waits 0.6 s and for the preview's frame of the state now (a playing
    // one held at its playhead meanwhile), writes name.png into the folder
    // and prints "shot " + name; a picture that cannot be written fails the
    // run instead.
    ostrel::Task<> shot(std::string name);
    // Switches the appearance, then waits 0.4 s.
    ostrel::Task<> appearance(bool dark);
    // Tests `ready` at once and every `every` seconds; once `bound` seconds
    // have passed without it and without a sign of the window at work (an
    // activity's or an export's progress, a frame drawn, a load or a scan
    // beginning or ending), prints "timed out: " + what, fails the run and
    // answers false: a busy machine is slow, not hung. A run that failed
    // meanwhile answers false at once.
    ostrel::Task<bool> until(std::function<bool()> ready, double every, double bound, std::string what);
    // What a wait knows of the state it waits for beyond `ready`.
    struct Awaited {
        // The signs of progress toward it: the bound counts from their last
        // change (none: any sign of the window at work, as above).
        std::function<std::vector<double>()> progress;
        // Whether it can no longer come: the wait then fails at once, as a
        // bound run out does (none: it always can).
        std::function<bool()> lost;
    };
    ostrel::Task<bool> until(std::function<bool()> ready, double every, double bound, std::string what,
                             Awaited awaited);
    // Pauses the preview at `t`, waits `seconds`, and pauses it there again
    // if a new recording's playback began meanwhile (it starts once its first
    // frame is on screen, which may come after the first pause).
    ostrel::Task<> pausedAt(double t, double seconds);
    // Opens the file and waits until the preview and the model have its
    // length and no taps are being detected; a file that cannot be opened
    // fails the run at once.
    ostrel::Task<bool> openRecording(std::filesystem::path file);
    // Opens the project and waits until the window holds it and its load has
    // settled: the project open before it may look ready already.
    ostrel::Task<bool> openProject(std::filesystem::path file);
    void open(const std::filesystem::path& file);
    // Whether the recording is ready: a length, the source's too, its load settled, no tap detection running.
    bool recordingReady() const;
    // What tells the window at work from a hung one: it changes as work goes on.
    std::vector<double> workSigns() const;
    // The tap scan's own progress: a scan begun or ended, its activity's fraction.
    std::vector<double> tapScanSigns() const;
    // Tap scans that have ended since the run began.
    int tapScansEnded() const { return tapScansEnded_; }

    void print(const std::string& line) const;
    void printError(const std::string& line) const;
    // Prints a check line; one in its failing form makes the run end failed,
    // its last line on standard error naming each such line.
    void check(const std::string& line, bool passes);
    // Asks the application to quit (standard output is flushed line by line),
    // or fails the run when a check line failed.
    void end();
    // Ends a run that cannot do its scenario at once, with `reason` on
    // standard error (none when a check line said it) and a failed status.
    void fail(const std::string& reason);
    // A feature's edit as the run asked it: a refusal is a failing check line
    // with its sentence, so the run goes on and ends failed naming it.
    void edited(const EditStatus& status);
    // The In and Out points through the window's trim, held within the
    // timeline: on a recording shorter than the run expects, the last
    // stretch the trim allows.
    void trim(double in, double out);
    // The camera's own moves, the device moves left out.
    std::vector<ostrel::CameraShot> cameraMoves() const;
    // The newest title changed through the binding the title's inspector
    // fields write through; nothing without a title.
    void editNewestTitle(const std::function<void(ostrel::Title&)>& change);
    bool ended() const { return ended_; }
    bool failed() const { return failed_; }

private:
    ShotEnv env_;
    ShotPorts ports_;
    std::filesystem::path folder_;
    ostrel::CancelToken token_;
    bool ended_ = false;
    bool failed_ = false;
    std::vector<std::string> failedChecks_;
    // Why the file being opened could not be, once the window said so.
    std::optional<std::string> openFailure_;
    ScriptedPrompter* watched_ = nullptr;  // told of the opening's alerts
    int tapScansEnded_ = 0;
    QPropertyNotifier tapScanWatch_;

    // Fails the run once the window reports that `file` cannot be opened.
    void watchOpening(const std::filesystem::path& file);
};

}  // namespace nimbalo::ShotScript
