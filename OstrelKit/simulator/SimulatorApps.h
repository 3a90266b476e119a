#pragma once
// A booted simulator's apps, Xcode builds for it, an app's data kept aside and
// put back, and the simulator dressed for filming: every step one run of an
// outside tool (the driver, du, the copy tool) with its own time limit. What
// comes from outside (bundle identifiers, paths, tool output) is checked
// before it reaches a command or the file system.
//
// Coroutines on the interface thread; the children report there.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/simulator/SimulatorDevice.h"

namespace ostrel {

// An app installed on a booted simulator.
struct SimulatorApp {
    std::string bundleID;
    std::string name;                 // the name to show
    std::optional<std::string> path;  // its .app folder, when known
    bool operator==(const SimulatorApp&) const = default;
};

// Ends processes named by their ids in a simulator tool's output. Only where
// a simulator's processes are this machine's own may that be a real signal.
class ProcessKiller {
public:
    virtual ~ProcessKiller() = default;
    virtual void kill(int32_t pid) = 0;
};
// This platform's: a simulator's processes are not ours to signal, and an id
// read from output is never sent a signal here.
ProcessKiller& noProcessKiller();

namespace SimulatorApps {

// Seconds each kind of command may take.
inline constexpr double kQueryLimit = 30;
inline constexpr double kLaunchLimit = 60;
inline constexpr double kInstallLimit = 300;
inline constexpr double kCopyLimit = 180;
inline constexpr double kListLimit = 120;
inline constexpr double kBuildLimit = 1800;
// Bytes kept of each channel; output past it is unreadable.
inline constexpr size_t kKeep = size_t(32) << 20;
// Seconds an ended app is given before its data are touched, the
// preferences daemons before a put-back app opens, and a reopened app.
inline constexpr double kSettle = 1.5;
inline constexpr double kPrefsSettle = 0.8;
inline constexpr double kReopenSettle = 2.0;

// One run of a tool.
struct Ran {
    // The exit status, the number of the signal that ended it, or -1 when it
    // could not be started.
    int status = -1;
    std::string out;  // empty when a log file took it
    std::string err;
    bool timedOut = false;
    bool truncated = false;  // a channel passed kKeep
    // A timed-out run never counts, whatever it reported.
    bool ok() const { return status == 0 && !timedOut; }
    // Whether its output may be read: nothing was dropped.
    bool readable() const { return ok() && !truncated; }
};

// Runs `tool` (a path, never through a shell) with `args` as they are, input
// closed, within `within` seconds (SIGTERM to its group, SIGKILL 2 s later).
// With `log`, both channels go to that file, emptied first. Never throws;
// output is UTF-8 with bad bytes as U+FFFD. The caller's cancellation does
// not stop a run: each ends by itself or at its limit.
Task<Ran> run(Scheduler& scheduler, std::string tool, std::vector<std::string> args, double within,
              std::optional<std::filesystem::path> log = std::nullopt);

// Letters, digits, ".", "-" and "_", not empty and not starting with "-".
bool isBundleID(std::string_view text);
// A simulator id as the booted list gives it: letters, digits and "-", not
// starting with "-".
bool isDeviceID(std::string_view text);

// --- apps (can fail with SimulatorError) ---
Task<std::vector<SimulatorApp>> installed(Scheduler& scheduler, SimulatorDevice device);
// The listing's user apps sorted by name; none when it is not a dictionary
// of dictionaries.
std::optional<std::vector<SimulatorApp>> appsIn(std::string_view listing);
// Returns the installed app's bundle identifier.
Task<std::string> install(Scheduler& scheduler, std::filesystem::path app, SimulatorDevice device);
Task<> launch(Scheduler& scheduler, std::string bundleID, SimulatorDevice device, bool fresh);
// Never fail.
Task<std::vector<std::string>> running(Scheduler& scheduler, SimulatorDevice device);
std::vector<std::string> runningIn(std::string_view list);
// The simulator's services ("launchctl list"); none when unreadable.
Task<std::optional<std::string>> services(Scheduler& scheduler, SimulatorDevice device);
Task<bool> isRunning(Scheduler& scheduler, std::string bundleID, SimulatorDevice device);
bool usesLocation(const SimulatorApp& app);
std::optional<std::string> bundleID(const std::filesystem::path& app);

// --- builds (can fail with SimulatorError) ---
// Returns the built .app folder.
Task<std::filesystem::path> build(Scheduler& scheduler, std::filesystem::path project,
                                  std::optional<std::string> scheme, SimulatorDevice device,
                                  std::filesystem::path into, std::filesystem::path log);
// `kind` is "-project" or "-workspace".
Task<std::string> defaultScheme(Scheduler& scheduler, std::filesystem::path project, std::string kind);
std::optional<std::string> defaultScheme(std::string_view listed, const std::string& named);

// --- kept data (never fail) ---
struct KeptData {
    struct Folder {
        std::filesystem::path container;
        std::filesystem::path copy;
        // The container's identity when it was kept: only that folder is
        // ever emptied by a put-back.
        uint64_t device = 0;
        uint64_t inode = 0;
        bool operator==(const Folder&) const = default;
    };
    std::vector<Folder> folders;
    bool operator==(const KeptData&) const = default;
};
// The app's data container, then its group containers: absolute folders
// that are no symbolic link, "/" or the home folder.
Task<std::vector<std::filesystem::path>> dataFolders(Scheduler& scheduler, std::string bundleID,
                                                     SimulatorDevice device);
// Copied aside while their whole megabytes are at most `atMost`. `token`
// only cuts the waits short.
Task<std::optional<KeptData>> keepData(Scheduler& scheduler, CancelToken token, std::string bundleID,
                                       SimulatorDevice device, int64_t atMost);
// Whether every folder was put back.
Task<bool> restore(Scheduler& scheduler, CancelToken token, KeptData kept, std::string bundleID,
                   SimulatorDevice device, ProcessKiller& killer);
void discard(const KeptData& kept);

// --- staging (never fails) ---
struct Location {
    double latitude = 0;
    double longitude = 0;
};
Task<> stage(Scheduler& scheduler, CancelToken token, SimulatorDevice device, std::optional<std::string> bundleID,
             bool grant, std::optional<Location> location);
Task<> unstage(Scheduler& scheduler, SimulatorDevice device);
// "%.6f,%.6f" in the C locale.
std::string coordinates(Location location);

}  // namespace SimulatorApps

}  // namespace ostrel
