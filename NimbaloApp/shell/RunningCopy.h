#pragma once
// One running copy per user: the first launch serves a local socket; a later
// launch hands its files over to it (or, with none, asks it to reopen) and
// ends. This stands in for the system handing files to a running application.
// Interface thread only.
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLocalServer;

namespace nimbalo {

// Every argument the launch-path rule would open, in order: those that do
// not begin with "-" and do not directly follow one that does.
std::vector<std::string> launchPaths(const std::vector<std::string>& arguments);

class RunningCopy {
public:
    using Path = std::filesystem::path;
    // The files handed over; empty: a launch with no files (a reopen).
    using Received = std::function<void(std::vector<Path>)>;

    // The socket of this user's copy: $NIMBALO_RUNNING_COPY when set, else in the
    // user's runtime folder.
    static QString defaultName();

    // Hands `files` (absolute) to the copy serving `name`; true when it took
    // them, so this launch has nothing more to do. Waits at most `timeoutMs`.
    static bool handOver(const QString& name, const std::vector<Path>& files, int timeoutMs = 5000);

    RunningCopy();
    ~RunningCopy();
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    // Serves later launches; false when another copy serves the name.
    bool serve(const QString& name, Received received);

    // The message a launch sends, and its reading (none: not a hand-over).
    static std::string message(const std::vector<Path>& files);
    static std::optional<std::vector<Path>> files(const std::string& message);

private:
    std::unique_ptr<QLocalServer> server_;
    Received received_;
};

}  // namespace nimbalo
