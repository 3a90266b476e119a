#include "NimbaloApp/notes/NoteActions.h"

#include <cstdlib>

#include "NimbaloApp/model/EditingPorts.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/notes/NoteViews.h"
#include "NimbaloApp/model/Refusals.h"

namespace nimbalo::notes {

void goTo(Features& window, const ostrel::Uuid& id) {
    const CutNote* note = window.notes.note(id);
    if (!note) return;
    const double pin = note->pin;
    ostrel::PreviewTransport& preview = window.model.transport();
    preview.pause();
    preview.seek(pin);
    window.notes.setShowing(id);
}

void openPin(Features& window, const ostrel::Uuid& id) {
    if (!window.notes.note(id)) return;
    goTo(window, id);
    WindowState& w = window.model.window();
    if (!w.showInspector()) w.setShowInspector(true);
    if (w.inspectorTab() != InspectorTab::notes) w.setInspectorTab(InspectorTab::notes);
}

bool give(Features& window, const std::string& text) {
    const auto given = toGive(text, window.notes.working());
    if (!given) return false;
    window.notes.give(*given);
    return true;
}

void point(Features& window) {
    if (window.notes.working() || window.notes.picking()) return;
    window.notes.setPicking(true);
}

void stopPointing(Features& window) { window.notes.setSpot(std::nullopt); }

bool pick(Features& window, CanvasPoints* points, double x, double y, double width, double height) {
    NoteSession& n = window.notes;
    std::optional<std::pair<double, double>> screen;
    if (points && width > 0 && height > 0) screen = points->screenPoint(x / width, y / height);
    const auto spot = spotAt(x, y, width, height, screen);
    if (!spot) {
        refuse(window.model, "A note points at the recorded screen: click inside the screen.");
        return false;
    }
    n.setSpot(spot);
    if (n.picking()) n.setPicking(false);
    openNote(window);
    return true;
}

bool claudeFound() {
    if (NoteSession::claude()) return true;
    const char* home = std::getenv("HOME");
    const auto found =
        agent_cli::firstExecutable(agent_cli::candidates(home ? home : "", std::getenv("KESTRUNE_CLAUDE")));
    if (found) NoteSession::shared().claude = found;
    return found.has_value();
}

bool checkAgain(Features& window) {
    NoteSession::checkAgain();
    // Still missing: the notice stays until a note or the next check finds it.
    if (!claudeFound()) NoteSession::shared().searchFailed = true;
    return !window.notes.unavailable();
}

}  // namespace nimbalo::notes
