#include "NimbaloApp/shell/widgets/MenuBarRenderer.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "NimbaloApp/documents/ActiveProject.h"
#include "NimbaloApp/documents/ProjectDocument.h"
#include "NimbaloApp/model/KeyMap.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/shell/Menus.h"

namespace nimbalo {

namespace {

constexpr const char* kWindowListAnchor = "windowListAnchor";
constexpr const char* kWindowEntry = "windowEntry";

// Qt reads "&" as the mark of a mnemonic; titles mean it as itself.
QString menuText(const std::string& title) {
    return QString::fromStdString(title).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QAction::MenuRole qtRole(MenuRole role) {
    switch (role) {
    case MenuRole::about: return QAction::AboutRole;
    case MenuRole::settings: return QAction::PreferencesRole;
    case MenuRole::quit: return QAction::QuitRole;
    case MenuRole::none:
    case MenuRole::windowList: break;
    }
    return QAction::NoRole;
}

// Whether `widget` is a window the Window menu lists.
bool listedWindow(const QWidget* widget) {
    if (!widget->isWindow() || !widget->isVisible() || widget->windowTitle().isEmpty()) return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

// What a tree holds where, without titles or states: two trees of one shape
// are drawn by the same menus and actions. An entry without an id has none.
void appendMenuShape(std::string& out, const std::vector<MenuSpec>& items) {
    for (const MenuSpec& spec : items) {
        if (spec.isSeparator()) {
            out += 's';
            continue;
        }
        if (spec.role == MenuRole::windowList) {
            out += 'w';
            continue;
        }
        out += spec.isMenu() ? 'm' : 'i';
        out += spec.id.empty() ? std::string("?") : spec.id;
        out += char('0' + int(spec.role));
        if (spec.isMenu()) {
            out += '{';
            appendMenuShape(out, spec.submenu);
            out += '}';
        }
        out += ';';
    }
}

}  // namespace

MenuBarRenderer::MenuBarRenderer(QMenuBar* bar, std::shared_ptr<const MenuInputs> inputs, Scheduler* scheduler)
    : QObject(bar),
      bar_(bar),
      inputs_(std::move(inputs)),
      scheduler_(scheduler ? *scheduler : QtScheduler::shared()),
      tracker_([this] { return Menus::menuBar(*inputs_); }, scheduler_, [this] { changed(); }) {
    bar_->setNativeMenuBar(false);
    if (Defaults* defaults = inputs_->defaults)
        for (const auto& key : Menus::settingsRead())
            settingWatches_.push_back(defaults->watch(key, [this] { tracker_.invalidate(); }));
    // A key may reach the shortcuts before the next turn draws the bar.
    qApp->installEventFilter(this);
}

MenuBarRenderer::~MenuBarRenderer() { qApp->removeEventFilter(this); }

bool MenuBarRenderer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && behind() && bar_ && !anyMenuOpen()) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == bar_->window()) render();
    }
    return QObject::eventFilter(watched, event);
}

void MenuBarRenderer::changed() {
    if (!behind()) return;  // drawn meanwhile
    // An open menu is not pulled from under the pointer: it is drawn once it closes.
    if (anyMenuOpen()) {
        renderWhenClosed_ = true;
        return;
    }
    render();
}

bool MenuBarRenderer::anyMenuOpen() const {
    for (const QMenu* m : topMenus_)
        if (m->isVisible()) return true;
    return false;
}

void MenuBarRenderer::render() {
    if (!bar_) return;
    renderWhenClosed_ = false;
    const MenuSpec& tree = tracker_.current();
    drawnBuilds_ = tracker_.builds();
    std::string shape;
    appendMenuShape(shape, tree.submenu);
    // Most changes only retitle or enable items (Undo's name, a selection):
    // the drawn menus take the new states; new menus cost a font look-up each.
    if (shape == drawnShape_ && shape.find('?') == std::string::npos && topMenus_.size() == tree.submenu.size()) {
        bool whole = true;
        for (size_t i = 0; i < tree.submenu.size() && whole; ++i) {
            const MenuSpec& spec = tree.submenu[i];
            topMenus_[i]->setTitle(menuText(spec.title));
            topMenus_[i]->setEnabled(spec.enabled);
            whole = restate(spec.submenu);
        }
        if (whole) return;
    }
    drawnShape_ = shape;
    // The top-level menus stay (one may be opening); what they hold is drawn afresh.
    if (topMenus_.size() != tree.submenu.size()) {
        bar_->clear();
        for (QMenu* m : topMenus_) delete m;
        topMenus_.clear();
        for (size_t i = 0; i < tree.submenu.size(); ++i) {
            auto* top = new QMenu(bar_);
            top->setToolTipsVisible(true);
            bar_->addMenu(top);
            topMenus_.push_back(top);
            connect(top, &QMenu::aboutToShow, this, [this, top] {
                if (behind()) render();
                listWindows(top);
            });
            connect(top, &QMenu::aboutToHide, this, [this] {
                if (!renderWhenClosed_) return;
                // Once the menu has gone.
                QPointer<MenuBarRenderer> self(this);
                scheduler_.after(0, [self] {
                    if (self) self->changed();
                });
            });
        }
    }
    menus_.clear();
    actions_.clear();
    for (size_t i = 0; i < tree.submenu.size(); ++i) {
        const MenuSpec& spec = tree.submenu[i];
        QMenu* top = topMenus_[i];
        top->clear();
        for (QMenu* sub : top->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) delete sub;
        top->setTitle(menuText(spec.title));
        top->setEnabled(spec.enabled);
        menus_[spec.id] = top;
        populate(top, spec.submenu);
    }
}

bool MenuBarRenderer::restate(const std::vector<MenuSpec>& items) {
    for (const MenuSpec& spec : items) {
        if (spec.isSeparator() || spec.role == MenuRole::windowList) continue;
        if (spec.isMenu()) {
            QMenu* sub = menu(spec.id);
            if (!sub) return false;
            sub->setTitle(menuText(spec.title));
            sub->setEnabled(spec.enabled);
            if (!restate(spec.submenu)) return false;
            continue;
        }
        QAction* a = action(spec.id);
        if (!a) return false;
        // Each setter does nothing when the value is the one it has.
        a->setText(menuText(spec.title));
        a->setShortcuts(KeyMap::sequences(spec.shortcut));
        a->setEnabled(spec.enabled);
        a->setCheckable(spec.checkable);
        a->setChecked(spec.checked);
        a->setToolTip(QString::fromStdString(spec.help));
    }
    return true;
}

void MenuBarRenderer::populate(QMenu* menu, const std::vector<MenuSpec>& items) {
    for (const MenuSpec& spec : items) {
        if (spec.isSeparator()) {
            menu->addSeparator();
            continue;
        }
        if (spec.role == MenuRole::windowList) {
            QAction* anchor = menu->addSeparator();
            anchor->setVisible(false);
            anchor->setObjectName(kWindowListAnchor);
            continue;
        }
        if (spec.isMenu()) {
            QMenu* sub = menu->addMenu(menuText(spec.title));
            sub->setToolTipsVisible(true);
            sub->setEnabled(spec.enabled);
            if (!spec.id.empty()) menus_[spec.id] = sub;
            populate(sub, spec.submenu);
            continue;
        }
        QAction* a = menu->addAction(menuText(spec.title));
        a->setMenuRole(qtRole(spec.role));
        a->setShortcuts(KeyMap::sequences(spec.shortcut));
        a->setEnabled(spec.enabled);
        a->setCheckable(spec.checkable);
        a->setChecked(spec.checked);
        if (!spec.help.empty()) a->setToolTip(QString::fromStdString(spec.help));
        if (spec.id.empty()) continue;
        actions_[spec.id] = a;
        const std::string id = spec.id;
        connect(a, &QAction::triggered, this, [this, id] { trigger(id); });
    }
}

void MenuBarRenderer::listWindows(QMenu* menu) {
    QAction* anchor = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->objectName() == kWindowListAnchor) anchor = a;
        if (a->property(kWindowEntry).toBool()) {
            menu->removeAction(a);
            a->deleteLater();
        }
    }
    if (!anchor) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!listedWindow(w)) continue;
        QString title = w->windowTitle();
        title.replace(QStringLiteral("[*]"), QString());
        auto* a = new QAction(title.replace(QLatin1Char('&'), QStringLiteral("&&")), menu);
        a->setProperty(kWindowEntry, true);
        a->setCheckable(true);
        // Each window has its own bar: the one whose menu is open is in front.
        a->setChecked(bar_ && w == bar_->window());
        QPointer<QWidget> target(w);
        connect(a, &QAction::triggered, this, [target] {
            if (!target) return;
            target->raise();
            target->activateWindow();
        });
        menu->insertAction(anchor, a);
    }
}

QMenu* MenuBarRenderer::menu(const std::string& id) const {
    const auto it = menus_.find(id);
    return it == menus_.end() ? nullptr : it->second.data();
}

QAction* MenuBarRenderer::action(const std::string& id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second.data();
}

bool MenuBarRenderer::trigger(const std::string& id) {
    const MenuSpec* fresh = tracker_.current().find(id);
    if (!fresh || fresh->kind != MenuSpec::Kind::item || !fresh->enabled || !fresh->action) return false;
    // The tree may be built again while the action runs.
    const std::function<void()> run = fresh->action;
    run();
    // A tree built for this choice is drawn once the menu is done with its action.
    if (behind()) {
        QPointer<MenuBarRenderer> self(this);
        scheduler_.after(0, [self] {
            if (self) self->changed();
        });
    }
    return true;
}

void closeFrontWindow(const MenuInputs& inputs) {
    QWidget* front = QApplication::activeWindow();
    if (!front) {
        const auto model = inputs.activeProject().model();
        ProjectDocument* document = model ? inputs.document(*model) : nullptr;
        front = document ? dynamic_cast<QWidget*>(document->window()) : nullptr;
    }
    // As its close button would: the window's own checks run.
    if (front) front->close();
}

void showAboutPanel(const std::string& appName) {
    auto* panel = new QMessageBox(QMessageBox::NoIcon, QString::fromStdString("About " + appName),
                                  QString::fromStdString(appName), QMessageBox::Ok);
    panel->setInformativeText(QStringLiteral("Turn screen recordings into polished device demos."));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setModal(false);
    panel->show();
}

MenuBarRenderer* installMenuBar(QMainWindow* window, std::shared_ptr<const MenuInputs> inputs, Scheduler* scheduler) {
    auto* renderer = new MenuBarRenderer(window->menuBar(), std::move(inputs), scheduler);
    renderer->render();
    return renderer;
}

}  // namespace nimbalo
