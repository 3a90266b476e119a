#pragma once
// The strip under the inspector's page: a divider, then the one next step of
// the mode. In the style mode "Edit Timing & Titles" (Ctrl+Return) moves on
// to the edit mode; in the edit and share modes "Looks" (Ctrl+L) opens the
// looks popover beside the panel, towards the canvas. Both are disabled
// without a recording. The shortcuts are the catalogue's rows, the window's
// while the footer shows; the popover is open while the window's state says
// so, which the Looks row toggles wherever it runs from.
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <string>

#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/LooksPopover.h"
#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/kit/widgets/CommandShortcut.h"

namespace nimbalo {

struct Features;

// The "Looks" pill: the grid symbol and the word at its left, the shortcut
// hint of its key ("Ctrl+L") in the tertiary colour at its right.
class LooksButton : public InspectorPillButton {
public:
    explicit LooksButton(QWidget* parent = nullptr);
    static std::string hint();

protected:
    void paintEvent(QPaintEvent* event) override;
};

class InspectorFooter : public QWidget {
public:
    explicit InspectorFooter(Features& window, QWidget* parent = nullptr);
    ~InspectorFooter() override;

    QPushButton* editButton() const { return edit_; }
    LooksButton* looksButton() const { return looks_; }
    CommandShortcut* editShortcut() const { return editKey_; }
    CommandShortcut* looksShortcut() const { return looksKey_; }
    bool showLooks() const { return popover_ != nullptr; }
    LooksPopover* popover() const { return popover_; }
    // Opens or closes the popover through the window's state.
    void setShowLooks(bool show);
    // Shows the mode's button.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Features& window_;
    QPushButton* edit_;
    LooksButton* looks_;
    CommandShortcut* editKey_;
    CommandShortcut* looksKey_;
    QPointer<LooksPopover> popover_;
    Watches watches_;

    // Opens or closes the popover as the window's state says.
    void followLooks();
};

}  // namespace nimbalo
