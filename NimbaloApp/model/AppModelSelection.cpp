// The primary selection and the extra ones: what the timeline selects
// together, leaving out whatever lies on a locked lane or locked device.
#include <algorithm>

#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"

namespace nimbalo {

using ostrel::TrackLane;

// The rules run on every assignment, an equal one too: selecting nothing
// again still drops the clip selection, and selecting the same item again
// still brings the inspector to it.
void AppModel::select(OptionalSelection item) {
    const bool asked = item.has_value();
    if (item && noticed(*this, laneOpen(*this, *item))) item.reset();
    selection_.setValue(item);
    if (!window().extendingSelection()) setAlsoSelected({});
    if (!item) {
        // A refused item leaves the clip selection as it was.
        if (!asked && selectedClip()) setSelectedClip(std::nullopt);
        return;
    }
    if (selectedClip()) setSelectedClip(std::nullopt);
    if (window().inspectorTab() != InspectorTab::item) window().setInspectorTab(InspectorTab::item);
    if (window().mode() == AppMode::edit) window().setShowInspector(true);
}

AppModel::Selections AppModel::allSelected() const {
    Selections all;
    auto add = [&](const Selection& s) {
        if (std::find(all.begin(), all.end(), s) == all.end()) all.push_back(s);
    };
    if (const auto primary = selection()) add(*primary);
    for (const auto& s : alsoSelected()) add(s);
    return all;
}

bool AppModel::isSelected(const Selection& item) const {
    if (selection() == item) return true;
    const auto& also = alsoSelected();
    return std::find(also.begin(), also.end(), item) != also.end();
}

void AppModel::setSelection(const Selections& items) {
    Selections taken;
    for (const auto& item : items) {
        if (laneOpen(*this, item).ok()) taken.push_back(item);
    }
    window().setExtendingSelection(true);
    if (taken.empty()) {
        select(std::nullopt);
        setAlsoSelected({});
    } else {
        select(taken.back());
        taken.pop_back();
        setAlsoSelected(taken);
    }
    window().setExtendingSelection(false);
}

void AppModel::toggleInSelection(const Selection& item) {
    auto all = allSelected();
    if (auto at = std::find(all.begin(), all.end(), item); at != all.end())
        all.erase(at);
    else
        all.push_back(item);
    setSelection(all);
}

void AppModel::selectAllTimelineItems() {
    const auto& locked = lockedLanes();
    Selections items;
    if (!locked.contains(TrackLane::titles)) {
        for (const auto& t : titles()) items.push_back(Selection::title(t.id));
        for (const auto& c : callouts()) items.push_back(Selection::callout(c.id));
    }
    for (const auto& shot : shots())
        if (!locked.contains(shot.isDevice() ? TrackLane::device : TrackLane::camera))
            items.push_back(Selection::shot(shot.id));
    if (!locked.contains(TrackLane::blur))
        for (const auto& c : censors()) items.push_back(Selection::censor(c.id));
    if (!locked.contains(TrackLane::captions))
        for (const auto& cue : captions().cues) items.push_back(Selection::caption(cue.id));
    for (const auto& clip : audio().clips)
        if (!locked.contains(ostrel::trackLane(clip.lane))) items.push_back(Selection::audio(clip.id));
    setSelection(items);
}

bool AppModel::hasTimelineSelection() const { return !selectedItems().empty(); }

std::vector<TimelineItem> AppModel::selectedItems() const {
    std::vector<TimelineItem> items;
    auto find = [&](const auto& list, const ostrel::Uuid& id) {
        return std::find_if(list.begin(), list.end(), [&](const auto& x) { return x.id == id; });
    };
    for (const auto& s : allSelected()) {
        using K = Selection::Kind;
        switch (s.kind) {
            case K::title:
                if (auto it = find(titles(), s.id); it != titles().end()) items.emplace_back(*it);
                break;
            case K::shot:
                if (auto it = find(shots(), s.id); it != shots().end()) items.emplace_back(*it);
                break;
            case K::censor:
                if (auto it = find(censors(), s.id); it != censors().end()) items.emplace_back(*it);
                break;
            case K::audio:
                if (auto it = find(audio().clips, s.id); it != audio().clips.end()) items.emplace_back(*it);
                break;
            case K::caption:
                if (auto it = find(captions().cues, s.id); it != captions().cues.end()) items.emplace_back(*it);
                break;
            default: break;
        }
    }
    return items;
}

}  // namespace nimbalo
