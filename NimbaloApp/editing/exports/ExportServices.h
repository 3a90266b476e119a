#pragma once
// What the window's exports need of the world around the model besides the
// window's Prompter: the clipboard, desktop notifications, a wall clock, the
// settings file, and a way to run one blocking export off the interface
// thread. The editor supplies real ones; tests script them.
// Everything here is called on the interface thread.
#include <QByteArray>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/project/ExportOptions.h"
#include "OstrelKit/export/ExportStats.h"
#include "OstrelKit/export/Exporter.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/media/Footage.h"

namespace nimbalo {

class Defaults;

// The system clipboard, as far as exports write it.
class ExportPasteboard {
public:
    virtual ~ExportPasteboard() = default;
    // Clears the clipboard and puts the bytes on it as a PNG picture.
    virtual void putPng(const QByteArray& bytes) = 0;
};

// Desktop notifications about finished exports.
class ExportNotices {
public:
    virtual ~ExportNotices() = default;
    // Asks once for permission to show notifications.
    virtual void prepare() = 0;
    virtual bool applicationActive() const = 0;
    // Asks for the user's attention (informational) and posts one notice.
    virtual void post(const std::string& title, const std::string& body) = 0;
};

// Runs one export off the interface thread and ends with its outcome;
// `progress` is called back on the interface thread. A cancel of `token` ends
// the await at once (the export itself stops through its exporter).
class ExportRunner {
public:
    using Progress = std::function<void(double)>;
    using Outcome = ostrel::Result<ostrel::ExportStats, ostrel::ExportError>;
    virtual ~ExportRunner() = default;
    virtual ostrel::Task<Outcome> run(std::shared_ptr<ostrel::Exporter> exporter, ostrel::Footage footage,
                                      std::filesystem::path output, ostrel::ExportOptions options,
                                      Progress progress, ostrel::CancelToken token) = 0;
};

// Each export on a thread the runner owns; its reports hop back to the thread
// that made the runner, which must run a Qt event loop. Destroying the runner
// cancels the exports still running and joins their threads.
std::unique_ptr<ExportRunner> makeThreadExportRunner();

// The seams of one window's exports. Unset members take the application's
// own: thread runner, steady clock, standard settings; without a pasteboard
// or notices nothing is shown.
struct ExportServices {
    std::shared_ptr<ExportRunner> runner;
    ExportPasteboard* pasteboard = nullptr;
    ExportNotices* notices = nullptr;
    Defaults* settings = nullptr;
    std::function<double()> clock;  // wall seconds
    // The folder temporary snapshot files go to.
    std::optional<std::filesystem::path> temporaryFolder;
};

}  // namespace nimbalo
