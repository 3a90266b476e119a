#pragma once
// The outside pieces that loading, opening files and the Split command reach:
// the document machinery (its alerts and open panels go through the window's
// Prompter). The editor wires real ones; tests wire fakes. An unset port does
// nothing.
#include <cstdint>
#include <filesystem>
#include <optional>

#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/media/Footage.h"

namespace nimbalo {

class AppModel;

// The File menu's commands on the window's document.
enum class DocumentAct : uint8_t { save, duplicate, saveAs, rename, moveTo, revertToSaved, browseVersions };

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
    // Saves, duplicates, renames, moves or reverts the document, asking through the window.
    virtual void act(DocumentAct) {}
};

struct LoadPorts {
    DocumentPort* document = nullptr;
};

}  // namespace nimbalo
