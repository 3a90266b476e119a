#pragma once
// The main window of one project: made once for its document, it shows the
// project's content and toolbar (shell/widgets), titles itself with the
// project's name followed by what it holds, reports which project window is
// main and asks before closing while the project still exports or records.
// A window nobody can see (minimized, hidden, unmapped on another desktop or
// wholly covered) pauses its playing preview and plays on once seen again.
#include <QMainWindow>

#include <string>

#include "NimbaloApp/documents/ProjectDocument.h"
#include "NimbaloApp/documents/WindowClosing.h"
#include "NimbaloApp/shell/ShellPorts.h"
#include "NimbaloApp/views/PreviewSight.h"

namespace nimbalo {

class Defaults;
class ProjectContent;
class ProjectDocumentController;
class ProjectToolbar;
class UnkeptBanner;

class ProjectWindowController final : public QMainWindow, public ProjectWindow {
public:
    static constexpr int initialWidth = 1440;
    static constexpr int initialHeight = 900;
    // Small enough for a 1024 x 640 screen with a title bar, a panel and a dock.
    static constexpr int minimumWidth = 960;
    static constexpr int minimumHeight = 560;
    // Windows share this name for their stored frame.
    static constexpr const char* frameName = "KestruneProject";

    // With `defaults`, the frame is stored under `frameName` and a stored
    // frame is taken in place of the centred one.
    ProjectWindowController(ProjectDocument& document, ProjectDocumentController* controller,
                            BusyWork* work = nullptr, Prompter* prompter = nullptr, Defaults* defaults = nullptr,
                            ShellPorts shell = {});

    ProjectDocument& document() const { return document_; }
    bool restorable() const { return restorable_; }
    ProjectContent* content() const { return content_; }
    ProjectToolbar* toolbar() const { return toolbar_; }
    UnkeptBanner* unkeptBanner() const { return unkeptBanner_; }

    // ---- ProjectWindow
    void setTitle(const std::string& title) override;
    void setEdited(bool edited) override;
    void setRestorable(bool restorable) override { restorable_ = restorable; }
    bool isVisible() const override { return QMainWindow::isVisible(); }
    void show() override;
    void dismiss() override;
    Prompter* ownPrompter() const override { return ownPrompter_.get(); }
    void showUnkept(const std::optional<UnkeptNotice>& notice) override;
    void setOwnPrompter(std::unique_ptr<Prompter> prompter) { ownPrompter_ = std::move(prompter); }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ProjectDocument& document_;
    ProjectDocumentController* controller_;
    BusyWork* work_;
    std::unique_ptr<BusyWork> ownWork_;  // the window's own features, when no work was lent
    Prompter* prompter_;
    std::unique_ptr<Prompter> ownPrompter_;
    Defaults* defaults_;
    bool restorable_ = false;
    bool dismissed_ = false;
    std::unique_ptr<PreviewSight> sight_;
    bool covered_ = false;        // wholly, by other windows
    std::function<std::unique_ptr<CoverWatch>(QWidget&, CoverChanged)> makeCoverWatch_;
    std::unique_ptr<CoverWatch> coverWatch_;
    ProjectContent* content_ = nullptr;
    ProjectToolbar* toolbar_ = nullptr;
    UnkeptBanner* unkeptBanner_ = nullptr;
    std::string title_;
    std::string subtitle_;
    // Closing's questions and waits; they end with the window.
    ostrel::TaskScope closing_;

    void storeFrame();
    // Whether anyone can see the window; pauses or plays on as that changes.
    bool seen() const;
    void sightChanged();
    ostrel::Task<> closeTask(ostrel::CancelToken token);
    // The title, then the subtitle: "Demo take — 1:05 of iPhone 15 Pro".
    void showTitle();
};

}  // namespace nimbalo
