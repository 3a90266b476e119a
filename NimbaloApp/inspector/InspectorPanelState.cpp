#include "NimbaloApp/inspector/InspectorPanelState.h"

#include <algorithm>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

std::string tabName(InspectorTab tab) {
    switch (tab) {
    case InspectorTab::canvas: return "canvas";
    case InspectorTab::scene: return "scene";
    case InspectorTab::item: return "item";
    case InspectorTab::notes: return "notes";
    }
    return "canvas";
}

namespace InspectorPanel {

std::optional<InspectedItem> panelItem(const std::optional<InspectedItem>& inspected, bool recording) {
    if (inspected) return inspected;
    if (recording) return InspectedItem{"video", "film", "Video"};
    return std::nullopt;
}

InspectorTab shownTab(InspectorTab stored, const std::optional<InspectedItem>& item) {
    return stored == InspectorTab::item && !item ? InspectorTab::canvas : stored;
}

std::string pageIdentity(InspectorTab shown, const std::optional<InspectedItem>& item) {
    if (shown != InspectorTab::item) return tabName(shown);
    return item ? item->key : "item";
}

std::vector<TabSegment> segments(const std::optional<InspectedItem>& item, bool working) {
    std::vector<TabSegment> out{{InspectorTab::canvas, "square.on.square", "Canvas"},
                                {InspectorTab::scene, "globe", "Scene & Lighting"}};
    if (item) {
        out.push_back({InspectorTab::item, item->symbol, item->name});
        out.push_back({InspectorTab::notes, working ? "ellipsis.bubble" : "text.bubble", "Notes"});
    }
    return out;
}

PanelFooter footer(bool recording, InspectorTab shown, AppMode mode) {
    if (!recording) return PanelFooter::none;
    if (shown == InspectorTab::notes) return PanelFooter::composer;
    return mode == AppMode::style ? PanelFooter::editTiming : PanelFooter::looks;
}

const std::vector<AspectEntry>& aspectMenu() {
    using A = ostrel::OutputAspect;
    static const std::vector<AspectEntry> menu{
        {A::landscape, "16:9 Landscape"},
        {A::portrait, "9:16 Vertical"},
        {A::social, "4:5 Feed"},
        {A::square, "1:1 Square"},
        {std::nullopt, ""},
        {A::appStore886, "App Preview 886\u00d71920"},
        {A::appStore1080, "App Preview 1080\u00d71920"},
    };
    return menu;
}

std::string aspectLabel(ostrel::OutputAspect aspect) {
    for (const auto& entry : aspectMenu())
        if (entry.aspect == aspect) return entry.label;
    return {};
}

std::string noteSignature(const std::optional<NewestNote>& newest) {
    if (!newest) return {};
    const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    return newest->state + " " + std::to_string(newest->takes) + " " +
           flag(newest->takes > 0 && newest->newestTakeHasPicture) + " " + flag(newest->hasBefore);
}

}  // namespace InspectorPanel

InspectorPanelState InspectorPanelState::of(const Features& window, bool working) {
    const AppModel& model = window.model;
    InspectorPanelState s;
    s.recording = window.modes.hasRecording();
    s.item = InspectorPanel::panelItem(window.inspection.inspectedItem(), s.recording);
    s.stored = model.window().inspectorTab();
    s.shown = InspectorPanel::shownTab(s.stored, s.item);
    if (!s.recording)
        s.page = PanelPage::canvas;
    else
        s.page = PanelPage(uint8_t(s.shown));
    s.identity = InspectorPanel::pageIdentity(s.shown, s.item);
    s.segments = InspectorPanel::segments(s.item, working);
    s.footer = InspectorPanel::footer(s.recording, s.shown, model.window().mode());
    return s;
}

namespace ItemPages {

double videoLength(double trimStart, double trimEnd) { return std::max(0.5, trimEnd - trimStart); }

ItemPageChoice choose(const Features& window) {
    const AppModel& model = window.model;
    ItemPageChoice c;
    c.videoLength = videoLength(model.query().trimStart(), model.query().trimEnd());
    c.recordingLength = model.query().duration();
    const auto selection = model.selection();
    if (!selection) {
        c.clip = model.selectedClip();
        return c;
    }
    if (!window.inspection.inspectedItem()) return c;  // gone: the whole recording
    const Selection& s = *selection;
    using Kind = Selection::Kind;
    c.id = s.id;
    switch (s.kind) {
    case Kind::title: {
        const auto title = window.inspection.binding(s.id);
        c.inspector = !title ? ItemInspector::nothing
                             : title->get().isPicture() ? ItemInspector::picture : ItemInspector::title;
        break;
    }
    case Kind::shot:
        c.inspector = window.inspection.shotBinding(s.id) ? ItemInspector::shot : ItemInspector::nothing;
        break;
    case Kind::censor:
        c.inspector = window.inspection.censorBinding(s.id) ? ItemInspector::censor : ItemInspector::nothing;
        break;
    case Kind::tap:
        c.inspector = ItemInspector::tap;
        c.id.reset();
        c.time = s.time;
        break;
    case Kind::audio: c.inspector = ItemInspector::audio; break;
    case Kind::music:
        c.inspector = ItemInspector::music;
        c.id.reset();
        break;
    case Kind::deviceTrack: c.inspector = ItemInspector::deviceTrack; break;
    case Kind::rotation: c.inspector = ItemInspector::rotation; break;
    case Kind::fold: c.inspector = ItemInspector::fold; break;
    case Kind::cover:
        c.inspector = ItemInspector::cover;
        c.id.reset();
        break;
    case Kind::caption: c.inspector = ItemInspector::caption; break;
    case Kind::card:
        c.inspector = ItemInspector::card;
        c.id.reset();
        c.card = s.card;
        break;
    case Kind::callout: c.inspector = ItemInspector::callout; break;
    }
    return c;
}

std::string inspectorName(ItemInspector inspector) {
    switch (inspector) {
    case ItemInspector::video: return "Video";
    case ItemInspector::picture: return "Picture";
    case ItemInspector::title: return "Title";
    case ItemInspector::shot: return "Shot";
    case ItemInspector::censor: return "Blur";
    case ItemInspector::tap: return "Tap";
    case ItemInspector::audio: return "Audio Clip";
    case ItemInspector::music: return "Music";
    case ItemInspector::deviceTrack: return "Device Track";
    case ItemInspector::rotation: return "Rotation";
    case ItemInspector::fold: return "Fold";
    case ItemInspector::cover: return "Cover Screen";
    case ItemInspector::caption: return "Caption Cue";
    case ItemInspector::card: return "Card";
    case ItemInspector::callout: return "Callout";
    case ItemInspector::nothing: return "";
    }
    return "";
}

}  // namespace ItemPages

}  // namespace nimbalo
