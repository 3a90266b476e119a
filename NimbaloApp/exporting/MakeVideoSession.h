#pragma once
// What the "Auto-Create & Export" sheet shows and does, without widgets: the
// form's choices, one run of the make-video pipeline as one undo step, and
// the result. Made afresh each time the sheet opens. Interface thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/direction/Destination.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class AppModel;
class Desktop;
struct Features;
class Prompter;

class MakeVideoSession {
public:
    using Path = std::filesystem::path;

    struct Ports {
        MakeVideoRun run;             // none: every run fails with a sentence saying so
        Desktop* desktop = nullptr;   // none: files are not shown
    };

    MakeVideoSession(Features& window, Ports ports);
    ~MakeVideoSession() = default;
    MakeVideoSession(const MakeVideoSession&) = delete;
    MakeVideoSession& operator=(const MakeVideoSession&) = delete;

    // Heard after every change of what the sheet shows.
    std::function<void()> changed;

    // ---- the form
    Destination destination = Destination::reels;
    std::string headline;
    std::string appName;  // kept while hidden
    std::optional<Path> music;
    std::optional<Path> exportFolder;

    void setDestination(Destination d);
    bool showsAppName() const { return destination == Destination::launch; }
    // The sheet's folder, else the window's export folder, else the default file's.
    Path outputFolder() const;
    std::string musicButton() const;
    void chooseMusic();
    void removeMusic();
    void chooseFolder();

    // ---- the run
    const std::optional<std::string>& working() const { return working_; }
    bool running() const { return working_.has_value(); }
    const std::optional<std::string>& failure() const { return failure_; }
    const std::optional<MadeVideo>& made() const { return made_; }
    // What the run is asked for, from the form as it is now.
    MakeVideoRequest request() const;
    void make();

    // ---- the result
    std::string heading() const;
    // "Still worth a look: " and the first three open issues; none without any.
    std::optional<std::string> stillWorthALook() const;
    bool canShowFiles() const { return made_ && !made_->files.empty(); }
    void showFiles();
    // Edit mode, for a look at what the run did; the sheet then closes.
    void reviewEdit();

    static constexpr const char* kTitle = "Auto-Create & Export";
    static constexpr const char* kDescription =
        "Create and save a finished video automatically. Trevanta chooses a section of your recording, applies "
        "a template, adjusts the camera and exports for your destination. This changes your current edit; Undo "
        "restores the edit but keeps exported files.";

private:
    ostrel::Task<> run(MakeVideoRequest request);
    // The run as one step of the window's model; it needs nothing of the sheet.
    static ostrel::Task<MakeVideoResult> madeIn(AppModel& model, MakeVideoRun runner, MakeVideoRequest request,
                                                MakeVideoProgress progress);
    ostrel::Task<> chooseMusicTask(ostrel::CancelToken token);
    ostrel::Task<> chooseFolderTask(ostrel::CancelToken token);
    void tell();

    Features& window_;
    Ports ports_;
    std::optional<std::string> working_;
    std::optional<std::string> failure_;
    std::optional<MadeVideo> made_;
    // What the sheet waits on (its panels, the run's end); they end with it,
    // while the run itself, kept by the window, may outlive it.
    ostrel::TaskScope asks_;
};

}  // namespace nimbalo
