#include "OstrelKit/analysis/TitleFixes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

namespace ostrel::Review {

namespace {

double titleEnd(const Title& t) { return t.start + t.duration; }

double togetherFor(const Title& a, const Title& b) {
    return std::fmin(titleEnd(a), titleEnd(b)) - std::fmax(a.start, b.start);
}

bool inTheScene(const Title& t) { return t.depth == LayerDepth::scene; }

// Titles whose boxes only share their outer 0.005 do not meet.
Rect paddedBox(const Rect& r) {
    return {r.x + 0.005, r.y + 0.005, r.width - 0.01, r.height - 0.01};
}

// The device covers the title in most of its samples, or hides it behind
// itself long enough to lose it.
bool hiddenByDevice(const Title& t, OutputAspect aspect, double content, const std::vector<DeviceSample>& device,
                    const TitleMeasure& measure) {
    const DeviceVerdict v =
        deviceOver(bounds(t, aspect, measure), t.depth == LayerDepth::back, shownSamples(t, content, device));
    return v.most || v.hiddenFor >= hiddenTitleSeconds;
}

bool inDeviceTrouble(const Title& t, OutputAspect aspect, double content, const std::vector<DeviceSample>& device,
                     const TitleMeasure& measure) {
    return checksDevice(t) && !device.empty() && hiddenByDevice(t, aspect, content, device, measure);
}

// Pieces between single spaces, empty ones dropped.
int64_t spaceSeparated(const std::string& text) {
    int64_t count = 0;
    bool inWord = false;
    for (char c : text) {
        if (c == ' ') {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++count;
        }
    }
    return count;
}

std::vector<Title> allBut(const std::vector<Title>& titles, size_t skip) {
    std::vector<Title> out;
    out.reserve(titles.size());
    for (size_t i = 0; i < titles.size(); ++i)
        if (i != skip) out.push_back(titles[i]);
    return out;
}

// from, from + 0.01, ... while below `to`; `to` itself only when a step lands on it.
std::vector<double> gridSteps(double from, double to) {
    std::vector<double> out;
    for (int64_t i = 0;; ++i) {
        const double v = from + double(i) * 0.01;
        if (v < to) {
            out.push_back(v);
            continue;
        }
        if (v == to) out.push_back(v);
        return out;
    }
}

// A spot is clear of the device when its body covers more than 5% of it in
// fewer than half the samples and never covers more than half of it for
// hiddenTitleSeconds. `sorted` by time.
bool clearOfDevice(const Rect& r, const std::vector<const DeviceSample*>& sorted) {
    const double whole = r.width * r.height;
    const int64_t n = int64_t(sorted.size());
    int64_t covered = 0;
    double longest = 0;
    bool open = false;
    double first = 0;
    for (const DeviceSample* s : sorted) {
        bool over = false;
        // The body lies inside its box: where the two boxes share no more
        // than 5% of the spot, neither can the body.
        const std::optional<Rect> meet = intersection(s->bodyBox, r);
        if (meet && meet->width * meet->height >= 0.05 * whole * (1 - 1e-9)) {
            const double c = clippedArea(s->body, r);
            if (c > 0.05 * whole) ++covered;
            over = c > 0.5 * whole;
        }
        if (over) {
            if (!open) first = s->time;
            open = true;
            longest = std::fmax(longest, s->time - first + sampleStep);
        } else {
            open = false;
        }
        if (2 * covered >= n || longest >= hiddenTitleSeconds) return false;
    }
    return true;
}

struct SpotCandidate {
    double cost = 0;
    int64_t order = 0;  // of generation: equal costs keep it
    double x = 0;
    double y = 0;
};

// Cheapest first; of equal costs, the one made first.
bool triedBefore(const SpotCandidate& a, const SpotCandidate& b) {
    return a.cost != b.cost ? a.cost < b.cost : a.order < b.order;
}

}  // namespace

Rect placementArea(OutputAspect aspect) {
    const Rect safe = safeArea(aspect);
    return {safe.x, safe.y + 0.008, safe.width, safe.height - 0.016};
}

std::optional<Title> clearSpot(const Title& title, const Title& near, OutputAspect aspect, double content,
                               const std::vector<DeviceSample>& device, const std::vector<Title>& others,
                               const TitleMeasure& measure) {
    const std::vector<DeviceSample> shown = shownSamples(title, content, device);
    std::vector<const DeviceSample*> samples;
    samples.reserve(shown.size());
    for (const DeviceSample& s : shown) samples.push_back(&s);
    std::stable_sort(samples.begin(), samples.end(), [](auto a, auto b) { return a->time < b->time; });
    const Rect area = placementArea(aspect);
    const Size f = frame(aspect);

    std::vector<Rect> blockers;
    for (const Title& o : others)
        if (!inTheScene(o) && hasText(o) && togetherFor(o, title) > 0.25)
            blockers.push_back(paddedBox(bounds(o, aspect, measure)));

    std::vector<float> sizes{title.size};
    for (int k = 0; k < 9; ++k) {
        const float s = near.size * (0.9f - 0.1f * float(k));
        if (s > titleFloor && s < title.size) sizes.push_back(s);
    }
    if (title.size > titleFloor) sizes.push_back(titleFloor);

    std::vector<std::string> texts;
    const auto addText = [&](const std::optional<Title>& t) {
        if (t && std::find(texts.begin(), texts.end(), t->text) == texts.end()) texts.push_back(t->text);
    };
    addText(title);
    addText(near);
    addText(wrapped(title));
    addText(wrapped(near));

    std::vector<SpotCandidate> candidates;
    for (float size : sizes) {
        std::optional<Title> best;
        double bestCost = 0;
        for (const std::string& text : texts) {
            Title v = title;
            v.text = text;
            v.size = size;
            const Rect b = bounds(v, aspect, measure);
            if (b.width > area.width || b.height > area.height) continue;

            candidates.clear();
            const std::vector<double> ys = gridSteps(area.y + b.height / 2, maxY(area) - b.height / 2);
            for (double x : gridSteps(area.x + b.width / 2, maxX(area) - b.width / 2)) {
                for (double y : ys) {
                    const double dx = f.width * (x - double(near.x)), dy = f.height * (y - double(near.y));
                    candidates.push_back({dx * dx + dy * dy, int64_t(candidates.size()), x, y});
                }
            }
            std::sort(candidates.begin(), candidates.end(), triedBefore);
            for (const SpotCandidate& c : candidates) {
                // Nothing further on can beat the best.
                if (best && !(c.cost < bestCost)) break;
                const Rect r{c.x - b.width / 2, c.y - b.height / 2, b.width, b.height};
                if (std::any_of(blockers.begin(), blockers.end(), [&](const Rect& k) { return intersects(k, r); }))
                    continue;
                if (!samples.empty() && r.width * r.height > 0 && !clearOfDevice(r, samples)) continue;
                v.x = float(c.x);
                v.y = float(c.y);
                best = v;
                bestCost = c.cost;
                break;
            }
        }
        // The first size with a free spot ends the search.
        if (best) return best;
    }
    return std::nullopt;
}

Placement place(Title& title, OutputAspect aspect, double content, const std::vector<DeviceSample>& device,
                const std::vector<Title>& others, const TitleMeasure& measure) {
    const Title untouched = title;
    const Rect safe = safeArea(aspect);
    Rect b = bounds(title, aspect, measure);
    bool moved = false;
    const bool inside = b.x >= safe.x - 0.004 && maxX(b) <= maxX(safe) + 0.004 && b.y >= safe.y - 0.004 &&
                        maxY(b) <= maxY(safe) + 0.004;
    if (!inside) {
        const Rect area = placementArea(aspect);
        // Two lines when that makes it narrower and it is too wide, or a
        // longer text spills past the sides.
        if (auto w = wrapped(title)) {
            const Rect bw = bounds(*w, aspect, measure);
            const bool spills = b.x < area.x - 0.004 || maxX(b) > maxX(area) + 0.004;
            if (bw.width < b.width && (area.width < b.width || (spills && spaceSeparated(title.text) > 2))) {
                title = std::move(*w);
                b = bw;
            }
        }
        for (int pass = 0; pass < 4; ++pass) {
            if (!((b.width > area.width || b.height > area.height) && title.size > titleFloor)) break;
            const double scale = std::fmin(area.height / b.height, area.width / b.width);
            title.size = std::fmax(title.size * float(scale) * 0.98f, titleFloor);
            b = bounds(title, aspect, measure);
        }
        // Slid inside, or centred when as large as the area.
        const double x = b.width >= area.width
                             ? area.x + area.width / 2
                             : std::fmin(std::fmax(double(title.x), area.x + b.width / 2), maxX(area) - b.width / 2);
        const double y = b.height >= area.height
                             ? area.y + area.height / 2
                             : std::fmin(std::fmax(double(title.y), area.y + b.height / 2), maxY(area) - b.height / 2);
        title.x = float(x);
        title.y = float(y);
        moved = true;
    }

    if (!checksDevice(title) || device.empty()) return {moved, false};
    const DeviceVerdict v =
        deviceOver(bounds(title, aspect, measure), title.depth == LayerDepth::back, shownSamples(title, content, device));
    if (!(v.most || v.hiddenFor >= hiddenTitleSeconds)) return {moved, false};
    // Behind the device that only passes over it: leave it be.
    if (title.depth == LayerDepth::back && !v.most) return {moved, false};
    std::optional<Title> spot = clearSpot(title, untouched, aspect, content, device, others, measure);
    const bool wasHidden = inDeviceTrouble(untouched, aspect, content, device, measure);
    if (!spot) {
        if (wasHidden) return {moved, false};
        title = untouched;
        return {false, false};
    }
    title = std::move(*spot);
    return wasHidden ? Placement{false, true} : Placement{true, false};
}

TitleFixes fixTitles(const std::vector<Title>& titles, OutputAspect aspect, double content,
                     const std::vector<DeviceSample>& device, const TitleMeasure& measure) {
    std::vector<Title> ts = titles;
    std::set<Uuid> enlarged, moved, cleared, lengthened, retimedApart, movedApart;
    const auto box = [&](const Title& t) { return bounds(t, aspect, measure); };

    // Size and place.
    for (size_t i = 0; i < ts.size(); ++i) {
        if (!hasText(ts[i])) continue;
        if (ts[i].size < 0.0405f) {
            ts[i].size = titleFloor;
            enlarged.insert(ts[i].id);
        }
        if (inTheScene(ts[i])) continue;
        const Placement p = place(ts[i], aspect, content, device, allBut(ts, i), measure);
        if (p.moved) moved.insert(ts[i].id);
        if (p.cleared) cleared.insert(ts[i].id);
    }

    // The order by start, fixed here for the passes that follow.
    std::vector<size_t> order;
    for (size_t i = 0; i < ts.size(); ++i)
        if (hasText(ts[i]) && ts[i].start < content) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ts[a].start < ts[b].start; });

    // Overlaps: end the first where the second begins, else show the second
    // after the first, else move the second.
    for (size_t a = 0; a < order.size(); ++a) {
        for (size_t b = a + 1; b < order.size(); ++b) {
            Title& first = ts[order[a]];
            Title& second = ts[order[b]];
            if (!(togetherFor(first, second) > 0.25) || inTheScene(first) || inTheScene(second)) continue;
            if (!intersects(paddedBox(box(first)), paddedBox(box(second)))) continue;
            if (second.start - first.start >= readingTime(first.text) - 0.05) {
                first.duration = second.start - first.start;
                retimedApart.insert(first.id);
                continue;
            }
            const double start = titleEnd(first);
            const double duration = std::fmin(content - start, second.duration);
            if (duration >= readingTime(second.text) - 0.05) {
                const Rect there = box(second);
                bool blocked = false;
                for (size_t c = 0; c < order.size() && !blocked; ++c) {
                    if (c == a || c == b) continue;
                    const Title& third = ts[order[c]];
                    blocked = start + duration > third.start && start < titleEnd(third) && intersects(box(third), there);
                }
                if (!blocked) {
                    second.start = start;
                    second.duration = duration;
                    retimedApart.insert(second.id);
                    continue;
                }
            }
            if (auto spot = clearSpot(second, second, aspect, content, device, allBut(ts, order[b]), measure)) {
                second = std::move(*spot);
                movedApart.insert(second.id);
            }
        }
    }

    // Reading time, between the titles it competes with for the same place
    // (or, in the scene, for the scene).
    for (size_t x : order) {
        Title& t = ts[x];
        const double reading = readingTime(t.text);
        if (!(std::fmin(content - t.start, t.duration) < reading - 0.05)) continue;
        const std::optional<Rect> own = inTheScene(t) ? std::nullopt : std::optional<Rect>(box(t));
        std::optional<double> nextStart;
        double previousEnd = 0;
        for (size_t j = 0; j < ts.size(); ++j) {
            const Title& o = ts[j];
            if (j == x || !hasText(o) || inTheScene(o) != inTheScene(t)) continue;
            if (own && !intersects(*own, box(o))) continue;
            if (o.start >= t.start + 0.01)
                nextStart = nextStart ? std::fmin(*nextStart, o.start) : o.start;
            else if (o.start < t.start)
                previousEnd = std::fmax(previousEnd, titleEnd(o));
        }
        double end = std::fmin(t.start + reading, content);
        if (nextStart) end = std::fmin(end, *nextStart);
        const double start = std::fmax(std::fmax(previousEnd, 0.0), std::fmin(end - reading, t.start));
        const double duration = end - start;
        if (duration > t.duration + 0.05 || start < t.start - 0.01) {
            t.start = start;
            t.duration = duration;
            lengthened.insert(t.id);
        }
    }

    // Off the device.
    if (!device.empty()) {
        for (size_t i = 0; i < ts.size(); ++i) {
            if (!inDeviceTrouble(ts[i], aspect, content, device, measure)) continue;
            if (auto spot = clearSpot(ts[i], ts[i], aspect, content, device, allBut(ts, i), measure)) {
                ts[i] = std::move(*spot);
                cleared.insert(ts[i].id);
            }
        }
    }

    TitleFixes out;
    out.titles = std::move(ts);
    out.lengthened = int64_t(lengthened.size());
    out.enlarged = int64_t(enlarged.size());
    for (const Uuid& id : moved) out.moved += cleared.count(id) ? 0 : 1;
    out.cleared = int64_t(cleared.size());
    out.clearedTitles = cleared;
    std::set<Uuid> retimed = movedApart;
    for (const Uuid& id : retimedApart)
        if (!lengthened.count(id)) retimed.insert(id);
    out.retimed = int64_t(retimed.size());
    return out;
}

}  // namespace ostrel::Review
