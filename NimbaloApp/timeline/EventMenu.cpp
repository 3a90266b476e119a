#include "NimbaloApp/timeline/EventMenu.h"

#include <algorithm>
#include <string>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/callouts/CalloutStyleEdit.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/editing/multidevice/DeviceMarkerOps.h"
#include "NimbaloApp/kit/CommandItems.h"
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

// The delete of the bar's one item, whatever else is selected.
MenuSpec deleteEntry(Features& f, const std::string& kind, std::string title, const TimelineEvent& event) {
    return Menus::contextItem(f, CommandId::deleteItem, "event.delete." + kind, std::move(title),
                              CommandCall{.items = {EventSelection::selection(event)}});
}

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
    AppModel* mp = &m;
    const Uuid id = event.modelID;
    switch (event.kind) {
        case EventKind::title: {
            // On this title alone: the style's source or target is the clicked one.
            const CommandCall onTitle{.items = {Selection::title(id)}, .alone = true};
            const auto paste = [paste = ports.pasteStyle](bool toAll) -> std::function<void(Features&)> {
                if (!paste) return {};
                return [paste, toAll](Features& w) { paste(w, toAll); };
            };
            out.push_back(Menus::contextItem(f, CommandId::copyStyle, "event.copyStyle", "Copy Style", onTitle,
                                             ports.copyStyle));
            out.push_back(Menus::contextItem(f, CommandId::pasteStyle, "event.pasteStyle", "Paste Style", onTitle,
                                             paste(false)));
            out.push_back(Menus::contextItem(f, CommandId::pasteStyleToAllTitles, "event.pasteStyleAll", {}, {},
                                             paste(true)));
            out.push_back(MenuSpec::separator());
            out.push_back(deleteEntry(f, "title", "Delete Title", event));
            return;
        }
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
            out.push_back(deleteEntry(f, "callout", "Delete Callout", event));
            return;
        case EventKind::caption:
            out.push_back(deleteEntry(f, "caption", "Delete Caption", event));
            return;
        case EventKind::camera: {
            const auto& shots = m.shots();
            const auto s = std::find_if(shots.begin(), shots.end(), [&](const auto& x) { return x.id == id; });
            if (s != shots.end() && s->canEditAsKeyframes())
                out.push_back(Menus::contextItem(f, CommandId::editShotAsKeyframes, "event.editAsKeyframes", {},
                                                 CommandCall{.items = {Selection::shot(id)}}));
            out.push_back(deleteEntry(f, "camera", "Delete Camera Move", event));
            return;
        }
        case EventKind::device:
            out.push_back(deleteEntry(f, "device", "Delete Device Move", event));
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
            out.push_back(deleteEntry(f, "rotation", "Delete Rotation", event));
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
            out.push_back(deleteEntry(f, "fold", "Delete Fold Keyframe", event));
            return;
        case EventKind::blur:
            if (event.members.size() <= 1) out.push_back(deleteEntry(f, "blur", "Delete Blur", event));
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
    const size_t n = itemCount(f.model, event);
    const bool clipboard = event.kind == EventKind::title || event.kind == EventKind::caption ||
                           event.kind == EventKind::camera || event.kind == EventKind::device ||
                           event.kind == EventKind::blur;
    // On the whole selection when the bar is selected, else on the bar's own items.
    const CommandCall onBar{.items = EventSelection::selections(event)};
    if (clipboard) {
        out.push_back(Menus::contextItem(f, CommandId::copy, "event.copy", n < 2 ? "Copy" : countedTitle("Copy", n),
                                         onBar));
        out.push_back(Menus::contextItem(f, CommandId::duplicate, "event.duplicate",
                                         n < 2 ? "Duplicate" : countedTitle("Duplicate", n), onBar));
    }
    if (n >= 2)
        out.push_back(Menus::contextItem(f, CommandId::deleteItems, "event.delete.items", countedTitle("Delete", n),
                                         onBar));
    out.push_back(MenuSpec::separator());
    kindMenuEntries(out, f, event, ports);
    return out;
}

}  // namespace nimbalo::EventMenu
