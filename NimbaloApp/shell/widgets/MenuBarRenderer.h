#pragma once
// The one renderer of menu trees: turns the menu bar's tree (Menus.h) into a
// window's QMenuBar, its actions with their shortcuts (KeyMap), enabled and
// checked states and tooltips, and draws it again whenever a value read while
// building changed (MenuTracker). A stale bar is built again before one of
// its menus opens and before a key reaches the window's shortcuts, so neither
// the pointer nor a key meets an old title or state. Chosen items run what
// the newest tree says. Interface thread only.
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NimbaloApp/kit/MenuInputs.h"
#include "NimbaloApp/shell/MenuTracker.h"

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

namespace nimbalo {

class MenuBarRenderer final : public QObject {
public:
    // Fills `bar` (kept by its window) from the bar's tree over `inputs`.
    // `scheduler` (none: the application's Qt timers) defers redrawing.
    MenuBarRenderer(QMenuBar* bar, std::shared_ptr<const MenuInputs> inputs, Scheduler* scheduler = nullptr);
    ~MenuBarRenderer() override;

    // Builds when stale and draws the bar now.
    void render();
    const MenuSpec& tree() { return tracker_.current(); }
    // The drawn bar is older than what it shows would be now.
    bool behind() const { return tracker_.stale() || tracker_.builds() != drawnBuilds_; }

    // The drawn menu or action of a tree entry, by its id; none when absent.
    QMenu* menu(const std::string& id) const;
    QAction* action(const std::string& id) const;
    // Runs the newest tree's item `id` when it is enabled; false when it did not run.
    bool trigger(const std::string& id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QMenuBar> bar_;
    std::shared_ptr<const MenuInputs> inputs_;
    Scheduler& scheduler_;
    MenuTracker tracker_;
    int drawnBuilds_ = -1;  // the tracker's build the bar shows
    std::vector<QMenu*> topMenus_;
    std::map<std::string, QPointer<QMenu>> menus_;
    std::map<std::string, QPointer<QAction>> actions_;
    std::vector<std::shared_ptr<void>> settingWatches_;
    bool renderWhenClosed_ = false;
    std::string drawnShape_;  // the drawn tree's menus, items and ids, without their states

    void changed();
    // Sets the drawn items' titles and states from `items` of the drawn shape;
    // false when one is missing (the bar is then drawn afresh).
    bool restate(const std::vector<MenuSpec>& items);
    bool anyMenuOpen() const;
    void populate(QMenu* menu, const std::vector<MenuSpec>& items);
    void listWindows(QMenu* menu);
};

// Gives `window` the application's menu bar over `inputs` and keeps it drawn;
// the renderer belongs to the window.
MenuBarRenderer* installMenuBar(QMainWindow* window, std::shared_ptr<const MenuInputs> inputs,
                                Scheduler* scheduler = nullptr);

// What Close closes: the key window, else the active project's window (it
// asks its own questions before it goes). Nothing when neither is there.
void closeFrontWindow(const MenuInputs& inputs);

// The About panel: the application's name and what it is for. It stays
// open beside the windows until closed.
void showAboutPanel(const std::string& appName);

}  // namespace nimbalo
