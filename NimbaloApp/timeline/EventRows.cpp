#include "NimbaloApp/timeline/EventRows.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::EventRows {

using ostrel::Uuid;

namespace {

// Bars of one kind closer than this still share a row.
constexpr double kRowSlack = 0.01;
// Blur pieces of one label join a bar that ends this close before them...
constexpr double kBlurJoinGap = 0.12;
// ...or that they start inside of, when shorter than this.
constexpr double kBlurShortPiece = 0.5;
constexpr float kBlurHeightSlack = 0.25f;

struct FoldBarLook {
    const char* label;
    const char* symbol;
};

FoldBarLook foldBarLook(ostrel::Foldcast pose) {
    using ostrel::Foldcast;
    switch (pose) {
        case Foldcast::open: return {"Open", "ipad.landscape"};
        case Foldcast::book: return {"Book", "book.pages"};
        case Foldcast::closed: return {"Closed", "iphone.gen3"};
        case Foldcast::tabletop: return {"Tabletop", "laptopcomputer"};
        case Foldcast::tent: return {"Tent", "triangle"};
        case Foldcast::openPortrait: return {"Open Portrait", "ipad"};
        case Foldcast::handheld: break;
    }
    return {"Handheld", "hand.raised"};
}

TimelineEvent eventBar(std::string prefix, EventKind kind, const Uuid& id, double start, double end, std::string label) {
    TimelineEvent e;
    e.id = std::move(prefix) + id.string();
    e.kind = kind;
    e.modelID = id;
    e.start = start;
    e.end = end;
    e.label = std::move(label);
    return e;
}

std::vector<KeyMark> keyMarksOf(const ostrel::CameraShot& shot, uint16_t mask) {
    std::vector<KeyMark> marks;
    for (const auto& k : shot.keys) {
        const uint16_t keyed = k.keyed & mask;
        if (keyed == 0) continue;
        marks.push_back({k.id, k.at, keyed == mask});
    }
    return marks;
}

struct BlurBarPiece {
    const ostrel::Censor* censor;
    double start;
    double end;
    int index;
    bool alone;
};

}  // namespace

std::string firstLine(const std::string& text) {
    size_t from = 0;
    while (from <= text.size()) {
        size_t to = text.find('\n', from);
        if (to == std::string::npos) to = text.size();
        if (to > from) return text.substr(from, to - from);
        from = to + 1;
    }
    return {};
}

std::string titleLabel(const ostrel::Title& title) {
    std::string label = title.image ? title.image->stem().string() : firstLine(title.text);
    return label.empty() ? "Title" : label;
}

std::string rotationLabel(float degrees) {
    const double r = std::round(double(degrees));
    if (!std::isfinite(r) || std::fabs(r) > 2147483647.0) return "Rotate";
    return std::to_string(static_cast<long long>(r)) + "°";
}

std::string moveTitle(const ostrel::CameraShot& shot) {
    // The multi-device scenes will name a device's move; until then every
    // device move reads the same.
    if (shot.isDevice()) return "Device Move";
    return std::string(ostrel::title(shot.kind));
}

std::vector<TimelineEvent> blurBars(const std::vector<ostrel::Censor>& censors,
                                    const std::optional<ostrel::EditList>& edits, double duration) {
    std::vector<BlurBarPiece> pieces;
    for (const auto& c : censors) {
        const auto regions = ostrel::censorRegions({c}, edits);
        const bool alone = regions.size() == 1 && !c.wholeVideo;
        for (size_t j = 0; j < regions.size(); ++j)
            pieces.push_back({&c, std::max(regions[j].start, 0.0), std::min(regions[j].end, duration), int(j), alone});
    }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const BlurBarPiece& a, const BlurBarPiece& b) { return a.start < b.start; });

    std::vector<TimelineEvent> bars;
    std::vector<float> heights;
    for (const auto& p : pieces) {
        const ostrel::Censor& c = *p.censor;
        const float y = c.rect.size() > 1 ? c.rect[1] : 0.0f;
        std::string label = "Blur · " + c.label;
        const bool groups = c.label != "Area" && !c.wholeVideo;
        if (groups) {
            std::optional<size_t> best;
            for (size_t i = 0; i < bars.size(); ++i) {
                const auto& b = bars[i];
                if (b.members.empty() || b.label != label || std::fabs(heights[i] - y) > kBlurHeightSlack) continue;
                const bool abuts = std::fabs(b.end - p.start) <= kBlurJoinGap;
                const bool inside = p.start < b.end && p.end - p.start < kBlurShortPiece;
                if (!abuts && !inside) continue;
                if (!best || std::fabs(heights[i] - y) < std::fabs(heights[*best] - y)) best = i;
            }
            if (best) {
                auto& b = bars[*best];
                b.end = std::max(b.end, p.end);
                if (std::find(b.members.begin(), b.members.end(), c.id) == b.members.end()) b.members.push_back(c.id);
                b.movable = false;
                heights[*best] = y;
                continue;
            }
        }
        auto b = eventBar("c", EventKind::blur, c.id, p.start, p.end, std::move(label));
        b.id += "-" + std::to_string(p.index);
        b.movable = p.alone;
        if (groups) b.members = {c.id};
        bars.push_back(std::move(b));
        heights.push_back(y);
    }
    return bars;
}

void assignRows(std::vector<TimelineEvent>& events) {
    std::vector<TimelineEvent*> sorted;
    sorted.reserve(events.size());
    for (auto& e : events) sorted.push_back(&e);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TimelineEvent* a, const TimelineEvent* b) { return a->start < b->start; });
    int base = 0;
    std::vector<double> rowEnds;
    for (EventKind kind : eventkind::order()) {
        rowEnds.clear();
        for (TimelineEvent* e : sorted) {
            if (e->kind != kind) continue;
            size_t i = 0;
            while (i < rowEnds.size() && !(rowEnds[i] <= e->start + kRowSlack)) ++i;
            if (i == rowEnds.size()) rowEnds.push_back(e->end);
            rowEnds[i] = e->end;
            e->row = base + int(i);
        }
        base += int(rowEnds.size());
    }
    std::vector<TimelineEvent> out;
    out.reserve(events.size());
    for (TimelineEvent* e : sorted) out.push_back(std::move(*e));
    events = std::move(out);
}

std::vector<TimelineEvent> events(const AppModel& model, const ostrel::PreviewQuery& preview) {
    const double t0 = preview.trimStart();
    std::vector<TimelineEvent> out;
    for (const auto& t : model.titles()) {
        auto e = eventBar("t", EventKind::title, t.id, t0 + t.start, t0 + t.start + t.duration, titleLabel(t));
        if (t.isPicture()) e.symbol = "photo";
        out.push_back(std::move(e));
    }
    for (const auto& c : model.callouts())
        out.push_back(eventBar("co", EventKind::callout, c.id, t0 + c.start, t0 + (c.start + c.duration),
                          c.hasLabel() ? c.text : "Outline"));
    for (const auto& cue : model.captions().cues) {
        std::string label = firstLine(cue.text);
        out.push_back(eventBar("cap", EventKind::caption, cue.id, cue.start, cue.end, label.empty() ? "Caption" : label));
    }
    for (const auto& s : model.shots()) {
        auto e = eventBar("s", s.isDevice() ? EventKind::device : EventKind::camera, s.id, t0 + s.start,
                     t0 + s.start + s.duration, moveTitle(s));
        if (s.kind == ostrel::CameraMoveKind::keyframes) e.marks = keyMarksOf(s, ostrel::CameraChannels::all);
        out.push_back(std::move(e));
    }
    for (const auto& r : model.rotationMarkers())
        out.push_back(eventBar("r", EventKind::rotation, r.id, r.at, r.at + r.duration, rotationLabel(r.angleDeg)));
    for (const auto& f : model.foldMarkers()) {
        const FoldBarLook look = foldBarLook(f.ruvi);
        auto e = eventBar("f", EventKind::fold, f.id, f.at, f.at + f.duration, look.label);
        e.symbol = look.symbol;
        out.push_back(std::move(e));
    }
    for (auto& b : blurBars(model.censors(), model.edits(), preview.duration())) out.push_back(std::move(b));
    assignRows(out);
    return withKeyLanes(std::move(out), model);
}

std::vector<TimelineEvent> withKeyLanes(std::vector<TimelineEvent> events, const AppModel& model) {
    if (!model.window().showKeyLanes()) return events;
    const auto sel = model.selection();
    if (!sel || sel->kind != Selection::Kind::shot || model.allSelected().size() > 1) return events;
    const auto& shots = model.shots();
    const auto shot = std::find_if(shots.begin(), shots.end(), [&](const auto& s) { return s.id == sel->id; });
    if (shot == shots.end() || shot->kind != ostrel::CameraMoveKind::keyframes) return events;
    const auto moveBar = std::find_if(events.begin(), events.end(), [&](const TimelineEvent& e) {
        return e.modelID == shot->id && (e.kind == EventKind::camera || e.kind == EventKind::device);
    });
    if (moveBar == events.end()) return events;
    const TimelineEvent owner = *moveBar;
    const auto lanes = KeyLane::lanes(shot->isDevice());
    const int n = int(lanes.size());
    for (auto& e : events)
        if (e.row > owner.row) e.row += n;
    for (int j = 0; j < n; ++j) {
        TimelineEvent lane = owner;
        lane.id = owner.id + "-lane" + std::to_string(j);
        lane.label = lanes[size_t(j)].title;
        lane.marks = keyMarksOf(*shot, lanes[size_t(j)].mask);
        lane.movable = false;
        lane.members.clear();
        lane.row = owner.row + 1 + j;
        lane.symbol.reset();
        lane.lane = lanes[size_t(j)];
        events.push_back(std::move(lane));
    }
    return events;
}

std::map<int, std::string> laneTitles(const std::vector<TimelineEvent>& events) {
    std::map<int, std::string> titles;
    for (const auto& e : events)
        if (e.lane) titles.emplace(e.row, e.lane->title);
    return titles;
}

std::vector<EventKind> rowKinds(const std::vector<TimelineEvent>& events) {
    int rows = 0;
    for (const auto& e : events) rows = std::max(rows, e.row + 1);
    std::vector<EventKind> kinds(size_t(rows), EventKind::title);
    std::vector<bool> seen(size_t(rows), false);
    for (const auto& e : events) {
        if (e.row < 0 || seen[size_t(e.row)]) continue;
        seen[size_t(e.row)] = true;
        kinds[size_t(e.row)] = e.kind;
    }
    return kinds;
}

std::optional<int> cameraRow(const std::vector<TimelineEvent>& events) {
    for (const auto& e : events)
        if (e.kind == EventKind::camera) return e.row;
    return std::nullopt;
}

}  // namespace nimbalo::EventRows
