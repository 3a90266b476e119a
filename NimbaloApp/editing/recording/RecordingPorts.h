#pragma once
// The outside pieces that recordings in the footage, tap detection, the first
// pass and recording reach: file checks, the finders of later analyses, the
// director and the recorders. The editor wires real ones; tests wire fakes.
// An unset finder finds nothing; an unset touch finder uses the touch-dot
// detector on the footage.
#include <atomic>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "NimbaloApp/model/Failure.h"
#include "OstrelBindings/StyleEnums.h"
#include "OstrelKit/analysis/ActivityDetection.h"
#include "OstrelKit/media/ClipCheck.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/recording/IPhoneDevice.h"
#include "OstrelKit/recording/Keystroke.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/recording/SimulatorDevice.h"
#include "OstrelKit/simulator/SimulatorGesture.h"
#include "OstrelKit/media/Footage.h"
#include "OstrelKit/timeline/DeviceMarkers.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace nimbalo {

// A stretch of screen activity worth zooming in on, found when a recording
// has no taps: the activity detection's own value.
using ScreenActivity = ostrel::Activity;

class Recording;

// Finds the touch dots of a footage. Blocks; runs off the interface thread,
// reporting progress from there and stopping soon once `cancel` is raised.
class TouchFinder {
public:
    virtual ~TouchFinder() = default;
    using Progress = std::function<void(double)>;
    virtual ostrel::Result<ostrel::TouchSet, Failure> find(const ostrel::Footage& footage, const Progress& progress,
                                                              const std::atomic<bool>* cancel) = 0;
};

// Finds moments of screen activity. Blocks; runs off the interface thread.
class ActivityFinder {
public:
    virtual ~ActivityFinder() = default;
    virtual ostrel::Result<std::vector<ScreenActivity>, Failure> find(const ostrel::Footage& footage,
                                                                         const TouchFinder::Progress& progress) = 0;
};

// Finds blank (empty) screens of at least `least` seconds, in joined time.
// Blocks; runs off the interface thread.
class BlankFinder {
public:
    virtual ~BlankFinder() = default;
    struct Blank {
        double start = 0;
        double end = 0;
        bool operator==(const Blank&) const = default;
    };
    virtual ostrel::Result<std::vector<Blank>, Failure> find(const ostrel::Footage& footage, double least) = 0;
};

// The camera director of the first pass.
class Director {
public:
    virtual ~Director() = default;
    // Finds what the taps point at. The finding is the director's: cancelling
    // `token` ends the await at once, never the finding.
    virtual ostrel::Task<> findTapTargets(ostrel::CancelToken token) = 0;
    // The project's shots with those planned for it as it was when asked,
    // handed over because it changed meanwhile; true once they are in.
    using LateShots = std::function<bool(const std::vector<ostrel::CameraShot>&)>;
    // Lays camera shots on the taps; true when it directed the camera. The
    // plan is for the project as it is at the call: changed meanwhile, the
    // shots go to `late` when given, else the plan is made again. Throws
    // Cancelled once `token` is.
    virtual ostrel::Task<bool> direct(ostrel::CancelToken token, LateShots late) = 0;
    // Edited times where a zoom would help, when the director did not direct.
    virtual std::vector<double> zoomSuggestions() = 0;
    virtual void addTapZoom(double atEdited) = 0;
};

// What can be recorded: the recorders' own records of a booted simulator
// and a cabled device, and the window a take would record.
using SimulatorDevice = ostrel::SimulatorDevice;
using IPhoneDevice = ostrel::IPhoneDevice;
struct MacWindow {
    uint32_t id = 0;
    std::string appName;
    std::string title;
    bool operator==(const MacWindow&) const = default;
};

struct RecordingSource {
    std::variant<SimulatorDevice, IPhoneDevice, MacWindow> value;
    // "sim-", "dev-" or "win-" and the source's identifier.
    std::string id() const;
    bool operator==(const RecordingSource&) const = default;
};

// A keyboard shortcut pressed during a take, at movie time `t`.
using Keystroke = ostrel::Keystroke;

// A running take.
class ScreenRecording {
public:
    virtual ~ScreenRecording() = default;
    using Stopped = ostrel::Result<std::filesystem::path, std::string>;
    // Finishes the file, back on the interface thread. The movie is the
    // recorder's to finish: cancelling `token` ends only the await.
    virtual ostrel::Task<Stopped> stop(ostrel::CancelToken token) = 0;
    // Abandons the take. A recorder that cannot throw its take away at
    // least ends it, so nothing keeps capturing; nobody awaits that end.
    virtual void cancel() { ostrel::Task<Stopped> ending = stop(ostrel::CancelToken{}); }
    virtual bool isWindowRecording() const { return false; }
    // The name of what is being recorded.
    virtual std::string deviceName() const { return {}; }
    virtual std::optional<ostrel::TouchSet> recordedTouches() const { return std::nullopt; }
    virtual std::vector<Keystroke> recordedKeys() const { return {}; }
    virtual std::optional<std::filesystem::path> outerURL() const { return std::nullopt; }
    virtual std::vector<ostrel::DeviceFold> recordedFolds() const { return {}; }
    // The two-screen foldable, whose pose the recording can change.
    virtual bool isDuo() const { return false; }
    virtual void triggerFoldcast(ostrel::Foldcast) {}
    // The movie being written; empty for a take that doesn't say.
    virtual std::filesystem::path url() const { return {}; }
    // The simulator of a simulator's take; none for any other take.
    virtual std::optional<SimulatorDevice> device() const { return std::nullopt; }
    // A pose of the foldable is asked for or its effect is awaited.
    virtual bool isFolding() const { return false; }
    // Whether the take's newest piece shows the inner screen; none before a piece.
    virtual std::optional<bool> showsInner() const { return std::nullopt; }
    // A touch played on the simulator now, as the finger's path, on the inner
    // screen or not. Interface thread.
    virtual void note(const std::vector<ostrel::SimulatorGesture::PathPoint>&, bool) {}
    // Told, on the interface thread, of trouble the take goes on through
    // (a screen of the foldable it could not follow), as a sentence.
    virtual void onTrouble(std::function<void(const std::string&)>) {}
};

// Starts a recorder into a file: the running take, or the sentence saying
// why it didn't start; back on the interface thread.
using StartedTake = ostrel::Result<std::shared_ptr<ScreenRecording>, std::string>;
using RecorderFactory = std::function<ostrel::Task<StartedTake>(std::filesystem::path file, ostrel::CancelToken token)>;

// The recorders of the platform and what they list.
class Recorders {
public:
    virtual ~Recorders() = default;
    virtual ostrel::Task<std::vector<SimulatorDevice>> bootedSimulators(ostrel::CancelToken token) = 0;
    virtual std::vector<IPhoneDevice> connectedDevices() = 0;
    virtual bool windowsAllowed() = 0;
    virtual ostrel::Task<std::vector<MacWindow>> windows(ostrel::CancelToken token) = 0;
    virtual bool requestWindowAccess() = 0;
    // Called when devices come or go.
    virtual void observeDevices(std::function<void()> changed) = 0;
    virtual RecorderFactory simulator(const SimulatorDevice& device) = 0;
    virtual RecorderFactory device(const IPhoneDevice& device) = 0;
    virtual RecorderFactory window(const MacWindow& window) = 0;
};

struct RecordingPorts {
    // Reads a candidate clip's facts; none: the real reader.
    ostrel::ClipCheck::InfoReader clipReader;
    // Offers files of another shape as device tracks; none: the clip-problem alert.
    std::function<void(const std::vector<std::filesystem::path>&, const ostrel::ClipCheck::Problem&)> offerDeviceTrack;
    TouchFinder* touches = nullptr;
    ActivityFinder* activities = nullptr;
    BlankFinder* blanks = nullptr;
    Director* director = nullptr;
    Recorders* recorders = nullptr;
    bool sandboxed = false;
    // The wall clock (seconds since the epoch); none: the system's.
    std::function<std::time_t()> now;
    // The user's Movies folder; none: the home folder.
    std::function<std::optional<std::filesystem::path>()> moviesFolder;
    // Opens the system's settings for screen recording.
    std::function<void()> openScreenRecordingSettings;
    // Told of every change of the window's running take, set or cleared (the
    // application's recording controls listen); none: nobody listens.
    std::function<void(Recording&)> recorderChanged;
};

// Where a take of `name` started at `when` (local time) is written inside
// the movies folder: "Kestrune/<name> yyyy-MM-dd at HH.mm.ss.mov", the name
// made one safe file name (SafeFs::cleanName).
std::filesystem::path takeFile(const std::filesystem::path& movies, const std::string& name, std::time_t when);

}  // namespace nimbalo
