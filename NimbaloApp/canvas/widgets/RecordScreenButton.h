#pragma once
// The one control that records: the stop button with a running timer while
// a take runs, a disabled "Starting…" while one starts, one button for the
// only source, or a menu of every source with the keyboard-shortcut switch.
// It reads the window's recording state and calls its operations; it keeps
// nothing of its own. Sources are listed again each time it comes on screen
// and whenever the application comes to the front while nothing records.
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "NimbaloApp/canvas/RecordFace.h"
#include "NimbaloApp/canvas/RecordingSourceItems.h"
#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/Scheduler.h"

class QMenu;
class QToolButton;

namespace nimbalo {

struct Features;
class Defaults;
class CommandShortcut;

class RecordScreenButton final : public QWidget {
public:
    struct Options {
        bool compact = false;  // "Record" and "Stop" only
        // The keystroke layer's trust; none: trusted where an X display
        // runs, else the request explains why keys cannot be recorded.
        std::optional<RecordingSourceItems::Trust> trust;
        Defaults* defaults = nullptr;  // the switch's setting; none: the window's settings
    };

    RecordScreenButton(Features& window, Options options, QWidget* parent = nullptr);
    ~RecordScreenButton() override;

    // Reads the model again.
    void refresh();
    // The application came to the front.
    void activated();

    const RecordFace::Face& face() const { return face_; }
    QToolButton* button() const { return button_; }
    // The items the menu shows now.
    std::vector<MenuSpec> menuItems() const;
    // The menu as drawn for the items now (the button's own menu when it has one).
    QMenu* menu() const;
    // The timer's text now; empty when no timer shows.
    std::string timerText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Features& window_;
    Options options_;
    RecordFace::Face face_;
    QToolButton* button_ = nullptr;
    QMenu* menu_ = nullptr;
    CommandShortcut* stopKey_ = nullptr;
    Watches watches_;
    std::optional<TaskHandle> tick_;

    RecordFace::Inputs inputs() const;
    bool windowsAllowed() const;
    Defaults* settings() const;
    RecordingSourceItems::Trust trust() const;
    double wallClock() const;
    void clicked();
    void fillMenu();
    void scheduleTick();
};

}  // namespace nimbalo
