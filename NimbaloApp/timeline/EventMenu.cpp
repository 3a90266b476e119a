#include "NimbaloApp/timeline/EventMenu.h"

#include <algorithm>
#include <string>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/callouts/CalloutStyleEdit.h"
#include "NimbaloApp/editing/multidevice/DeviceMarkerOps.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/EventSelection.h"
#include "OstrelKit/timeline/DeviceMarkers.h"

namespace nimbalo::EventMenu {

namespace {

using ostrel::Uuid;

MenuSpec menuEntry(std::string id, std::string title, std::function<void()> action) {
    return MenuSpec::item(std::move(id), std::move(title), "", true, std::move(action));
}

std::string countedTitle(const char* verb, size_t n) { return std::string(verb) + " " + std::to_string(n) + " Items"; }

struct FoldMenuEntry {
    ostrel::Foldcast pose;
    const char* name;
    int angle;
};

const std::vector<FoldMenuEntry>& foldMenuEntries() {
    using ostrel::Foldcast;
    static const std::vector<FoldMenuEntry> entries = {
        {Foldcast::closed, "Closed", 0},         {Foldcast::book, "Book", 132},
        {Foldcast::open, "Open", 180},           {Foldcast::openPortrait, "Open Portrait", 180},
        {Foldcast::handheld, "Handheld", 120},   {Foldcast::tabletop, "Tabletop", 108},
        {Foldcast::tent, "Tent", 68},
    };
    return entries;
}

void kindMenuEntries(std::vector<MenuSpec>& out, Features& f, const TimelineEvent& event, const EventMenuPorts& ports) {
    AppModel& m = f.model;
    Features* fp = &f;
    AppModel* mp = &m;
    const Uuid id = event.modelID;
    switch (event.kind) {
        case EventKind::title:
            out.push_back(menuEntry("event.copyStyle", "Copy Style", [fp, id, copy = ports.copyStyle] {
                fp->selection.setSelectedTitle(id);
                if (copy) copy(*fp);
            }));
            out.push_back(menuEntry("event.pasteStyle", "Paste Style", [fp, id, paste = ports.pasteStyle] {
                fp->selection.setSelectedTitle(id);
                if (paste) paste(*fp, false);
            }));
            out.push_back(menuEntry("event.pasteStyleAll", "Paste Style to All Titles", [fp, paste = ports.pasteStyle] {
                if (paste) paste(*fp, true);
            }));
            out.push_back(MenuSpec::separator());
            out.push_back(menuEntry("event.delete.title", "Delete Title", [fp, id] { fp->items.removeTitle(id); }));
            return;
        case EventKind::callout:
            for (auto style : {ostrel::CalloutStyle::label, ostrel::CalloutStyle::outline,
                               ostrel::CalloutStyle::spotlight}) {
                const char* name = style == ostrel::CalloutStyle::label     ? "Label"
                                   : style == ostrel::CalloutStyle::outline ? "Outline"
                                                                            : "Spotlight";
                out.push_back(menuEntry(std::string("event.callout.") + name, name,
                                        [mp, id, style] { setCalloutStyle(*mp, id, style); }));
            }
            out.push_back(MenuSpec::separator());
            out.push_back(
                menuEntry("event.delete.callout", "Delete Callout", [fp, id] { fp->callouts.deleteCallout(id); }));
            return;
        case EventKind::caption:
            out.push_back(
                menuEntry("event.delete.caption", "Delete Caption", [fp, id] { fp->captions.removeCaptionCue(id); }));
            return;
        case EventKind::camera: {
            const auto& shots = m.shots();
            const auto s = std::find_if(shots.begin(), shots.end(), [&](const auto& x) { return x.id == id; });
            if (s != shots.end() && s->canEditAsKeyframes())
                out.push_back(menuEntry("event.editAsKeyframes", "Edit as Keyframes", [fp, id] {
                    fp->items.editAsKeyframes(id);
                }));
            out.push_back(menuEntry("event.delete.camera", "Delete Camera Move", [fp, id] { fp->items.removeShot(id); }));
            return;
        }
        case EventKind::device:
            out.push_back(menuEntry("event.delete.device", "Delete Device Move", [fp, id] { fp->items.removeShot(id); }));
            return;
        case EventKind::rotation: {
            struct Angle {
                float deg;
                const char* text;
            };
            static const Angle angles[] = {{0, "Portrait (0°)"},
                                           {90, "Landscape Right (90°)"},
                                           {-90, "Landscape Left (\u221290°)"},
                                           {180, "Upside Down (180°)"}};
            for (const auto& a : angles) {
                out.push_back(menuEntry("event.angle." + std::to_string(int(a.deg)), a.text,
                                        [mp, id, deg = a.deg] { setRotationAngle(*mp, id, deg); }));
            }
            out.push_back(MenuSpec::separator());
            out.push_back(menuEntry("event.delete.rotation", "Delete Rotation",
                                    [mp, id] { nimbalo::removeRotationMarker(*mp, id); }));
            return;
        }
        case EventKind::fold:
            for (const auto& p : foldMenuEntries()) {
                const std::string title = std::string(p.name) + " (" + std::to_string(p.angle) + "°)";
                out.push_back(
                    menuEntry(std::string("event.pose.") + p.name, title,
                              [mp, id, pose = p.pose, deg = p.angle] { setFoldPose(*mp, id, pose, float(deg)); }));
            }
            out.push_back(MenuSpec::separator());
            out.push_back(menuEntry("event.delete.fold", "Delete Fold Keyframe",
                                    [mp, id] { nimbalo::removeFoldMarker(*mp, id); }));
            return;
        case EventKind::blur:
            if (event.members.size() <= 1)
                out.push_back(menuEntry("event.delete.blur", "Delete Blur", [fp, id] { fp->items.removeCensor(id); }));
            return;
    }
}

}  // namespace

size_t itemCount(const AppModel& model, const TimelineEvent& event) {
    if (EventSelection::isSelected(model, event)) return model.allSelected().size();
    return EventSelection::selections(event).size();
}

std::vector<MenuSpec> menu(Features& f, const TimelineEvent& event, const EventMenuPorts& ports) {
    std::vector<MenuSpec> out;
    AppModel* m = &f.model;
    Features* fp = &f;
    const size_t n = itemCount(f.model, event);
    const bool clipboard = event.kind == EventKind::title || event.kind == EventKind::caption ||
                           event.kind == EventKind::camera || event.kind == EventKind::device ||
                           event.kind == EventKind::blur;
    if (clipboard) {
        out.push_back(menuEntry("event.copy", n < 2 ? "Copy" : countedTitle("Copy", n), [m, fp, event] {
            EventSelection::selectForMenu(*m, event);
            fp->items.copyTimelineSelection();
        }));
        out.push_back(menuEntry("event.duplicate", n < 2 ? "Duplicate" : countedTitle("Duplicate", n), [m, fp, event] {
            EventSelection::selectForMenu(*m, event);
            fp->items.duplicateTimelineSelection();
        }));
    }
    if (n >= 2)
        out.push_back(menuEntry("event.delete.items", countedTitle("Delete", n), [m, fp, event] {
            EventSelection::selectForMenu(*m, event);
            fp->items.deleteAllSelected();
        }));
    out.push_back(MenuSpec::separator());
    kindMenuEntries(out, f, event, ports);
    return out;
}

}  // namespace nimbalo::EventMenu
