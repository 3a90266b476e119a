#pragma once
// The outside pieces that loading, opening files and the Split command reach:
// the document machinery, the status-bar island finder and the tap scan (its
// alerts and open panels go through the window's Prompter). The editor wires
// real ones; tests wire fakes. An unset port does nothing (an island finder
// that is not there finds no island).
#include <cstdint>
#include <filesystem>
#include <optional>

#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/media/Footage.h"

namespace nimbalo {

class AppModel;

// What the document layer does for the model's window.
class DocumentPort {
public:
    virtual ~DocumentPort() = default;
    // The load put the project into the window.
    virtual void projectLoaded() = 0;
    // The load failed: a document opened for that file closes.
    virtual void openFailed() = 0;
    // Opens a project file in this window (scripted runs).
    virtual void openProject(const std::filesystem::path& file) = 0;
    // Hands a file to the application's document controller: a project opens
    // as a document, other files in an empty front window or a new one.
    virtual void openDocument(const std::filesystem::path& file) = 0;
};

// The dynamic island or notch drawn into a phone recording's status bar, in
// the picture's pixels.
struct IslandBox {
    double width = 0;
    double height = 0;
    double y = 0;
    bool operator==(const IslandBox&) const = default;
};

class IslandFinder {
public:
    virtual ~IslandFinder() = default;
    virtual std::optional<IslandBox> find(const ostrel::VideoFrame& picture) = 0;
};

// The scan that finds the taps of a recording. It works on the footage it is
// given and drops its results when `scan` is outdated (a newer scan, a
// cancel) or its footage changes.
class TapScan {
public:
    virtual ~TapScan() = default;
    virtual void run(AppModel& model, const ostrel::Footage& footage, const ostrel::LatestWork::Ticket& scan,
                     bool amendStep) = 0;
};

struct LoadPorts {
    DocumentPort* document = nullptr;
    IslandFinder* islands = nullptr;
    TapScan* tapScan = nullptr;
};

}  // namespace nimbalo
