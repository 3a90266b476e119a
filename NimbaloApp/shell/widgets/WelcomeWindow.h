#pragma once
// The welcome window: one small dark window apart from the project windows
// that offers the three ways to begin (make videos of an app open on a
// Simulator, record, open), lists the recent projects and shows the version.
// It goes off screen when a project window comes to the front, and closing
// it with no project open leaves an empty project window. Interface thread only.
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/shell/widgets/WelcomeRows.h"
#include "OstrelKit/platform/Scheduler.h"

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace nimbalo {

class AppWide;
class ZeroTouchRun;

struct WelcomePorts {
    using Path = std::filesystem::path;
    ZeroTouchRun* run = nullptr;       // required
    AppWide* appWide = nullptr;        // none: no recent files
    std::function<bool(const Path&)> fileExists;  // none: the file system
    bool sandboxed = false;
    std::string appName = "Trevanta";
    std::string version;               // empty: "–"
    std::optional<Path> sample;        // the sample movie, when this copy ships one
    std::function<void(const Path&)> openFile;
    // The open panel: `chosen` gets the file picked, never a cancel.
    std::function<void(std::function<void(const Path&)> chosen)> chooseFile;
    std::function<void()> record;      // a new project, recording the one booted simulator
    // What closing the window looks at and does.
    std::function<bool()> hasProjects;
    std::function<bool()> applicationActive;  // none: active
    std::function<void()> ensureWindow;
    // Whether a window that became main is a project window, which takes the
    // welcome window off screen. None: no window is.
    std::function<bool(QWidget*)> isProjectWindow;
    // This platform has no menu bar without a window: the welcome window
    // takes Quit and Open (Ctrl+Q, Ctrl+O) itself. None: not taken.
    std::function<void()> quit;
    ostrel::Scheduler* scheduler = nullptr;   // none: the application's
    RecentThumbs thumbs;               // none: placeholder symbols
    std::string home;                  // empty: the user's home folder
    std::function<double()> now;       // none: the clock
};

// The window's content.
class WelcomeView final : public QWidget {
public:
    static constexpr int kWidth = 740, kHeight = 460, kStartWidth = 430;

    explicit WelcomeView(WelcomePorts& ports, QWidget* parent = nullptr);
    ~WelcomeView() override;

    // The rows, as they are now.
    WelcomeRow* makeRow() const { return makeRow_; }
    WelcomeRow* recordRow() const { return recordRow_; }
    WelcomeRow* openRow() const { return openRow_; }
    QToolButton* spottedMenu() const { return spottedMenu_; }
    QLabel* statusLine() const { return status_; }
    std::vector<WelcomeRecentRow*> recentRows() const;
    QLabel* emptyRecents() const { return emptyRecents_; }
    QLabel* versionLabel() const { return version_; }

    // Lists the recent files that exist now.
    void refreshRecents();
    // Brings the zero-touch block up to date with the run.
    void refreshRun();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    WelcomePorts& ports_;
    WelcomeRow* makeRow_ = nullptr;
    WelcomeRow* recordRow_ = nullptr;
    WelcomeRow* openRow_ = nullptr;
    QToolButton* spottedMenu_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* emptyRecents_ = nullptr;
    QVBoxLayout* recentList_ = nullptr;
    std::shared_ptr<void> runWatch_;
    std::shared_ptr<void> recentsWatch_;

    void placeMenu();
};

class WelcomeWindow {
public:
    explicit WelcomeWindow(WelcomePorts ports);
    ~WelcomeWindow();
    WelcomeWindow(const WelcomeWindow&) = delete;
    WelcomeWindow& operator=(const WelcomeWindow&) = delete;

    // Makes the window on the first call; every call looks for apps and
    // brings it to the front. The first also starts following which window
    // becomes main (the application's active window), for good.
    void show();
    // A window became main: a project window takes the welcome window off
    // screen, unless a zero-touch run is busy.
    void windowBecameMain(QWidget* window, bool projectWindow);

    QWidget* window() const { return window_; }
    WelcomeView* view() const { return view_; }
    bool onScreen() const;
    WelcomePorts& ports() { return ports_; }

private:
    WelcomePorts ports_;
    QPointer<QWidget> window_;
    WelcomeView* view_ = nullptr;
    std::vector<ostrel::TimerHandle> pending_;
    bool observing_ = false;

    void closed();
    ostrel::Scheduler& scheduler() const;
    friend class WelcomeFrame;
};

}  // namespace nimbalo
