#pragma once
// Everything the menu bar is built from and acts through: the active project
// (the model of the project window that became main last), the application's
// shared state and settings, the focused text field, the desktop, what the
// application itself does (new windows, panels, quitting) and, by name, what
// later parts of the editor will do. The application fills one of these for
// every window's menu bar; tests fill one with fakes. The trees built from
// it refer to it, so it must outlive them. Interface thread only.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/recording/RecordingPorts.h"
#include "NimbaloApp/kit/MenuSpec.h"
#include "OstrelKit/timeline/CardSettings.h"

namespace nimbalo {

class ActiveProject;
class AppModel;
class AppWide;
class Defaults;
class Desktop;
class FieldUndo;
class ProjectDocument;
class TextFocus;
struct Features;

// What the application does for the menus, wired once in main.
struct AppCommands {
    using Path = std::filesystem::path;
    std::function<void()> newDocument;                // a new untitled project window
    // The open panel of Open…: `chosen` gets the file once the user picks one, never when cancelled.
    std::function<void(std::function<void(const Path&)> chosen)> chooseFile;
    std::function<void(const Path&)> openFile;        // the document controller's way into opening
    std::function<void()> showWelcome;
    std::function<void()> showSettings;     // none: the Settings item is disabled
    std::function<void()> showAbout;        // the About panel
    std::function<void()> checkForUpdates;  // none: no updater, and no item for it
    std::function<void()> quit;
    // Close: the key window, else the main one, else the active project's.
    std::function<void()> closeFrontWindow;
};

// What later parts of the editor do, by name. An entry left unset keeps its
// item in the menu, with its title, shortcut and enabled rule, doing nothing.
struct LaterActions {
    // None: the window's own polish.
    std::function<void(Features&)> polishWholeVideo;
    // Directs the camera over the whole video; false when nothing changed.
    // None: the window's director port, else nothing is directed.
    std::function<bool(Features&)> applyDirector;
    std::function<void(Features&)> generateCaptions;
    std::function<void(Features&)> openNote;
    std::function<void(Features&)> copyStyle;
    std::function<void(Features&, bool toAllTitles)> pasteStyle;
    std::function<void(Features&)> chooseDeviceTrack;
    std::function<void(Features&)> addCaptionCue;
    std::function<void(Features&)> chooseFaceCam;
    std::function<void(Features&, ostrel::CardKind)> insertCard;
    std::function<void(Features&)> addRotationMarker;
    std::function<void(Features&)> addFoldMarker;
    // The content of the File menu's "Record" submenu; none: the list the
    // menus make themselves, one item per source.
    std::function<std::vector<MenuSpec>(Features&, const std::vector<RecordingSource>&, bool keyboardShortcuts)>
        recordingSourceItems;
};

struct MenuInputs {
    using Path = std::filesystem::path;

    ActiveProject* active = nullptr;  // none: ActiveProject::shared()
    // The document and the features of a model; none: the model's document.
    std::function<ProjectDocument*(const AppModel&)> documentOf;
    std::function<Features*(const AppModel&)> featuresOf;
    AppWide* appWide = nullptr;      // none: no recent files
    Defaults* defaults = nullptr;    // none: settings at their defaults, and toggles keep nothing
    FieldUndo* fieldUndo = nullptr;  // none: FieldUndo::shared()
    TextFocus* text = nullptr;       // none: no text field ever has the focus
    Desktop* desktop = nullptr;      // none: web pages are not opened
    AppCommands app;
    LaterActions later;

    std::string appName = "Trevanta";
    // The maker's web site; its "/support" and "/privacy" pages open from Help.
    std::string siteAddress;
    bool sandboxed = false;
    // Whether the screen may be captured now; none: the window's recorders say.
    std::function<bool(Features&)> screenCaptureAllowed;
    // Whether a recent file is still there; none: the file system.
    std::function<bool(const Path&)> fileExists;

    // The lookups with their defaults applied. The shell defines them
    // (shell/MenuBar.cpp): it alone knows the shared ones and a model's document.
    ActiveProject& activeProject() const;
    FieldUndo& fieldUndoFlags() const;
    ProjectDocument* document(const AppModel& model) const;
    Features* features(const AppModel& model) const;
};

}  // namespace nimbalo
