// The timeline clipboard shared by all windows: copy, cut, paste and
// duplicate keep the items' distances from one another.
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/editing/items/ItemEdits.h"
#include "NimbaloApp/model/ClipLock.h"

#include <algorithm>
#include <string>

#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Refusals.h"

namespace nimbalo {

using ostrel::TrackLane;

std::vector<TimelineItem>& ItemEdits::timelineClipboard() {
    static std::vector<TimelineItem> items;
    return items;
}

namespace {

constexpr double kEndMargin = 0.1;
constexpr double kShortestArea = 0.1;
constexpr double kShortestPastedWord = 0.04;
constexpr float kWholeVideoOffset = 0.04f;

std::string nothingSelected(const char* verb) {
    return std::string("Nothing is selected to ") + verb + ": click an item on the timeline first.";
}

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

// Start and end on the scale of the playhead less the trim start.
std::pair<double, double> ItemEdits::videoSpan(const TimelineItem& item) const {
    const double trim = model_.query().trimStart();
    auto edited = [&](double source) {
        if (model_.edits())
            if (const auto t = model_.edits()->editedTime(source)) return *t;
        return source;
    };
    return std::visit(Overloaded{
                          [&](const ostrel::Title& t) { return std::pair{t.start, t.start + t.duration}; },
                          [&](const ostrel::CameraShot& s) { return std::pair{s.start, s.start + s.duration}; },
                          [&](const ostrel::AudioClip& c) { return std::pair{c.start, c.start + length(c)}; },
                          [&](const ostrel::CaptionCue& c) { return std::pair{c.start - trim, c.end - trim}; },
                          [&](const ostrel::Censor& c) {
                              return std::pair{edited(c.start) - trim, edited(c.end) - trim};
                          },
                      },
                      item);
}

void ItemEdits::copyTimelineSelection() {
    const auto items = model_.selectedItems();
    if (items.empty()) {
        refuse(model_, nothingSelected("copy"));
        return;
    }
    timelineClipboard() = items;
    if (items.size() == 1)
        model_.notify(Commands::withKey(CommandId::paste, "Copied. Move the playhead and press {key} to paste."));
    else
        model_.notify(Commands::withKey(CommandId::paste, "Copied " + std::to_string(items.size()) +
                                                              " items. {key} pastes them at the playhead."));
}

void ItemEdits::cutTimelineSelection() {
    const auto items = model_.selectedItems();
    if (items.empty()) {
        refuse(model_, nothingSelected("cut"));
        return;
    }
    timelineClipboard() = items;
    deleteAllSelected();
}

bool ItemEdits::canPasteTimeline() const {
    return !timelineClipboard().empty() && model_.footage() && model_.footage()->first().has_value();
}

void ItemEdits::pasteTimeline() {
    if (!canPasteTimeline()) {
        refuse(model_, timelineClipboard().empty() ? "There's nothing to paste: copy an item on the timeline first."
                                                  : "Open a recording to paste into.");
        return;
    }
    // A copy: placing may run while the clipboard is replaced.
    const auto items = timelineClipboard();
    place(items, std::max(0.0, model_.query().time() - model_.query().trimStart()));
}

void ItemEdits::duplicateTimelineSelection() {
    const auto items = model_.selectedItems();
    if (items.empty()) {
        refuse(model_, nothingSelected("duplicate"));
        return;
    }
    double last = videoSpan(items.front()).second;
    for (const auto& item : items) last = std::max(last, videoSpan(item).second);
    place(items, last);
}

void ItemEdits::place(const std::vector<TimelineItem>& items, double at) {
    auto laneOf = [](const TimelineItem& item) {
        return std::visit(
            Overloaded{
                [](const ostrel::Title&) { return TrackLane::titles; },
                [](const ostrel::CameraShot& s) { return s.isDevice() ? TrackLane::device : TrackLane::camera; },
                [](const ostrel::Censor&) { return TrackLane::blur; },
                [](const ostrel::AudioClip& c) { return ostrel::trackLane(c.lane); },
                [](const ostrel::CaptionCue&) { return TrackLane::captions; },
            },
            item);
    };
    for (const auto& item : items)
        if (noticed(model_, laneOpen(model_, laneOf(item)))) break;
    std::vector<TimelineItem> kept;
    std::copy_if(items.begin(), items.end(), std::back_inserter(kept),
                 [&](const TimelineItem& item) { return laneOpen(model_, laneOf(item)).ok(); });
    if (kept.empty()) return;

    double earliest = videoSpan(kept.front()).first;
    for (const auto& item : kept) earliest = std::min(earliest, videoSpan(item).first);
    const double trim = model_.query().trimStart();
    const double limit = std::max(model_.query().trimEnd() - trim, kEndMargin) - kEndMargin;
    auto recording = [&](double edited) { return model_.edits() ? model_.edits()->sourceTime(edited) : edited; };

    model_.checkpoint();
    std::vector<Selection> placed;
    for (const auto& item : kept) {
        const auto [start, end] = videoSpan(item);
        const double u = at + (start - earliest);
        if (!(u < limit)) continue;
        std::visit(Overloaded{
                       [&](ostrel::Title t) {
                           t.id = ostrel::Uuid::random();
                           t.start = u;
                           auto l = model_.titles();
                           l.push_back(t);
                           model_.setTitles(l);
                           placed.push_back(Selection::title(t.id));
                       },
                       [&](ostrel::CameraShot s) {
                           s.id = ostrel::Uuid::random();
                           s.start = u;
                           auto l = model_.shots();
                           l.push_back(s);
                           model_.setShots(l);
                           placed.push_back(Selection::shot(s.id));
                       },
                       [&](ostrel::AudioClip c) {
                           c.id = ostrel::Uuid::random();
                           c.start = u;
                           auto a = model_.audio();
                           a.clips.push_back(c);
                           model_.setAudio(a);
                           placed.push_back(Selection::audio(c.id));
                       },
                       [&](ostrel::CaptionCue c) {
                           c.id = ostrel::Uuid::random();
                           const double d = u + trim - c.start;
                           c.start += d;
                           c.end += d;
                           for (auto& w : c.words) {
                               w.start += d;
                               w.end = std::max(w.end + d, w.start + kShortestPastedWord);
                           }
                           auto track = model_.captions();
                           track.cues.push_back(c);
                           std::stable_sort(track.cues.begin(), track.cues.end(),
                                            [](const auto& a, const auto& b) { return a.start < b.start; });
                           model_.setCaptions(track);
                           placed.push_back(Selection::caption(c.id));
                       },
                       [&](ostrel::Censor c) {
                           c.id = ostrel::Uuid::random();
                           if (c.wholeVideo) {
                               if (c.rect.size() >= 4) {
                                   c.rect[0] = std::min(std::max(1 - c.rect[2], 0.0f),
                                                        std::max(c.rect[0] + kWholeVideoOffset, 0.0f));
                                   c.rect[1] = std::min(std::max(1 - c.rect[3], 0.0f),
                                                        std::max(c.rect[1] + kWholeVideoOffset, 0.0f));
                               }
                           } else {
                               const double s = recording(u + trim);
                               const double e = recording(u + trim + (end - start));
                               if (!(e - s > kShortestArea)) return;
                               c.start = s;
                               c.end = e;
                           }
                           auto l = model_.censors();
                           l.push_back(c);
                           model_.setCensors(l);
                           model_.pushCensors();
                           placed.push_back(Selection::censor(c.id));
                       },
                   },
                   item);
    }
    if (placed.empty()) {
        model_.notify("No room after the end of the video. Move the playhead earlier.");
        return;
    }
    if (placed.size() < kept.size()) model_.notify("Some items didn't fit before the end of the video.");
    model_.setSelection(placed);
}

}  // namespace nimbalo
