// The bar as a whole: the active project and its two flags, the order of the
// menus, the application's own menu and the Window menu, and the text form
// of a tree.
#include <sstream>

#include "NimbaloApp/documents/ActiveProject.h"
#include "NimbaloApp/documents/ProjectDocument.h"
#include "NimbaloApp/model/KeyMap.h"
#include "NimbaloApp/shell/FieldUndo.h"
#include "NimbaloApp/shell/Menus.h"

#ifndef TREVANTA_SITE_ADDRESS
#define TREVANTA_SITE_ADDRESS "https://quillane.com"
#endif

namespace nimbalo {

ActiveProject& MenuInputs::activeProject() const { return active ? *active : ActiveProject::shared(); }

FieldUndo& MenuInputs::fieldUndoFlags() const { return fieldUndo ? *fieldUndo : FieldUndo::shared(); }

ProjectDocument* MenuInputs::document(const AppModel& model) const {
    if (documentOf) return documentOf(model);
    return ProjectDocument::of(model);
}

Features* MenuInputs::features(const AppModel& model) const {
    if (featuresOf) return featuresOf(model);
    ProjectDocument* d = document(model);
    return d ? &d->features() : nullptr;
}

namespace Menus {

MenuState state(const MenuInputs& in) {
    MenuState s;
    // Observed: a new active model rebuilds the bar.
    s.model = in.activeProject().bindableModel().value();
    if (!s.model) return s;
    s.window = in.features(*s.model);
    const auto& footage = s.model->footage();
    s.videoLoaded = footage && footage->first();
    s.hasFile = s.model->projectURL().has_value();
    return s;
}

MenuSpec menuBar(const MenuInputs& in) {
    const MenuState s = state(in);
    return MenuSpec::menu("menubar", "",
                          {applicationMenu(in), fileMenu(in, s), editMenu(in, s), insertMenu(in, s),
                           playbackMenu(in, s), viewMenu(in, s), windowMenu(in), helpMenu(in, s)});
}

MenuSpec applicationMenu(const MenuInputs& in) {
    const AppCommands& app = in.app;
    std::vector<MenuSpec> items;
    items.push_back(MenuSpec::item("app.about", "About " + in.appName, "", true, app.showAbout)
                        .withRole(MenuRole::about));
    if (app.checkForUpdates)
        items.push_back(MenuSpec::item("app.updates", "Check for Updates\u2026", "", true, app.checkForUpdates));
    items.push_back(MenuSpec::separator());
    items.push_back(MenuSpec::item("app.settings", "Settings\u2026", "\u2318,", bool(app.showSettings),
                                   app.showSettings)
                        .withRole(MenuRole::settings));
    items.push_back(MenuSpec::separator());
    items.push_back(MenuSpec::item("app.quit", "Quit " + in.appName, "\u2318Q", true, app.quit)
                        .withRole(MenuRole::quit));
    return MenuSpec::menu("app", in.appName, std::move(items));
}

MenuSpec windowMenu(const MenuInputs& in) {
    std::vector<MenuSpec> items;
    items.push_back(MenuSpec::item("window.welcome", "Welcome to " + in.appName, "\u21E7\u23181", true,
                                   in.app.showWelcome));
    items.push_back(MenuSpec::separator());
    // The open windows, listed by the renderer when the menu opens.
    MenuSpec list;
    list.id = "window.list";
    list.role = MenuRole::windowList;
    items.push_back(std::move(list));
    return MenuSpec::menu("window", "Window", std::move(items));
}

const std::vector<std::string>& settingsRead() {
    static const std::vector<std::string> keys{"showDeviceHandles", "recordKeyboardShortcuts"};
    return keys;
}

std::string defaultSiteAddress() { return TREVANTA_SITE_ADDRESS; }

namespace {

std::string siteOf(const MenuInputs& in) {
    std::string site = in.siteAddress.empty() ? defaultSiteAddress() : in.siteAddress;
    while (!site.empty() && site.back() == '/') site.pop_back();
    return site;
}

void dumpInto(std::ostringstream& out, const MenuSpec& m, int depth) {
    const std::string indent(size_t(depth) * 2, ' ');
    if (m.isSeparator()) {
        out << indent << "---\n";
        return;
    }
    if (m.role == MenuRole::windowList) {
        out << indent << "(open windows)\n";
        return;
    }
    out << indent;
    if (m.checkable) out << (m.checked ? "[x] " : "[ ] ");
    out << m.title;
    if (m.isMenu()) out << " >";
    if (const std::string keys = KeyMap::text(m.shortcut); !keys.empty()) out << "  {" << keys << "}";
    if (!m.enabled) out << "  (off)";
    out << "\n";
    for (const auto& s : m.submenu) dumpInto(out, s, depth + 1);
}

}  // namespace

std::string supportAddress(const MenuInputs& in) { return siteOf(in) + "/support"; }
std::string privacyAddress(const MenuInputs& in) { return siteOf(in) + "/privacy"; }

std::string dump(const MenuSpec& menu) {
    std::ostringstream out;
    if (menu.id == "menubar") {
        for (const auto& m : menu.submenu) dumpInto(out, m, 0);
    } else {
        dumpInto(out, menu, 0);
    }
    return out.str();
}

}  // namespace Menus

}  // namespace nimbalo
