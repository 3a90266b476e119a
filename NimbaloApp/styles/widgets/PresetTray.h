#pragma once
// The preset tray along the bottom of style mode: three tabs (templates,
// motions, looks) of picture cards in one scrolling row, a search field on
// the motion tab, the hint, and keyboard browsing while it has the focus
// (Left and Right preview the neighbour, Return applies it, Escape drops it).
// What it lists and does is PresetTraySession's; this draws and routes.
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QWidget>

#include <memory>
#include <vector>

#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/Look.h"
#include "NimbaloApp/model/PresetLibrary.h"
#include "NimbaloApp/styles/PresetTraySession.h"

namespace nimbalo {

struct Features;
class AppWide;
class Defaults;
struct CardMenuItem;

// What the tray does with the app-wide library of saved presets: the
// window's preset actions, made by the window's composition.
struct TrayLibrary {
    std::function<void()> saveMotion;  // asks for a name (and the moves)
    std::function<void()> saveLook;
    std::function<void(const SavedMotion&)> apply;
    std::function<bool(const SavedMotion&)> isCurrent;
    std::function<void(const ostrel::Uuid&)> renameLook, renameMotion, deleteLook, deleteMotion;
    std::function<void(const std::vector<SavedLook>&, const std::vector<SavedMotion>&, const std::string&)>
        exportPresets;
    std::function<void()> importPresets;
    std::function<Look(const SavedLook&)> lookOf;  // the saved look as cards show and apply it
};

class PresetTray final : public QWidget {
public:
    static constexpr int kHeight = 190;

    // Makes a window's library; none (or an answer of none): saved presets
    // show, but saving, applying and the menus do nothing.
    using LibraryMaker = std::function<std::shared_ptr<TrayLibrary>(Features&, AppWide&)>;

    // `defaults` and `app` none: the tab stays in this tray and no saved presets show.
    PresetTray(Features& window, Defaults* defaults, AppWide* app, QWidget* parent = nullptr,
               LibraryMaker library = {});
    ~PresetTray() override;

    PresetTraySession& session() { return session_; }
    // The cards (and divider) of the row, in order.
    std::vector<QWidget*> cards() const;
    QLineEdit* searchField() const { return search_; }
    QAbstractButton* tabButton(int index) const { return tabs_->button(index); }
    void rebuild();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Features& window_;
    AppWide* app_;
    LibraryMaker makeLibrary_;
    PresetTraySession session_;
    std::shared_ptr<TrayLibrary> library_;
    QButtonGroup* tabs_ = nullptr;
    QWidget* searchBox_ = nullptr;
    QLineEdit* search_ = nullptr;
    QToolButton* clear_ = nullptr;
    QLabel* hint_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* row_ = nullptr;
    QHBoxLayout* rowLayout_ = nullptr;
    Watches watches_;
    std::shared_ptr<void> presetsWatch_;
    bool rebuildQueued_ = false;

    void queueRebuild();
    void showTab();
    void addTemplates();
    void addMotions();
    void addLooks();
    std::vector<CardMenuItem> libraryMenu();
    // The library, made on first use (the window's prompter comes later than the tray).
    TrayLibrary* lib();
};

}  // namespace nimbalo
