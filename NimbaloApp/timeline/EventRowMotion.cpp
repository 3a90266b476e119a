#include "NimbaloApp/timeline/EventRowMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace nimbalo {

namespace {

constexpr double kRowMotionRest = 0.001;

double motionBetween(double a, double b, double p) { return a + (b - a) * p; }

EventRowMotion::Look motionMix(const EventRowMotion::Look& a, const EventRowMotion::Look& b, double p) {
    EventRowMotion::Look l;
    l.place = {motionBetween(a.place.x, b.place.x, p), motionBetween(a.place.y, b.place.y, p),
               motionBetween(a.place.width, b.place.width, p)};
    // A fade or a growth that overshoots would flash: they stop at their ends.
    l.opacity = std::clamp(motionBetween(a.opacity, b.opacity, p), 0.0, 1.0);
    l.scale = std::clamp(motionBetween(a.scale, b.scale, p), std::min(a.scale, b.scale), std::max(a.scale, b.scale));
    return l;
}

std::vector<std::string> motionIds(const std::vector<TimelineEvent>& events) {
    std::vector<std::string> ids;
    ids.reserve(events.size());
    for (const auto& e : events) ids.push_back(e.id);
    return ids;
}

}  // namespace

double RowSpring::progress(double t) const {
    if (t <= 0) return 0;
    const double w0 = 2 * std::numbers::pi / std::fmax(response, 1e-3);
    const double z = std::fmax(damping, 0.0);
    if (z >= 1) return 1 - std::exp(-w0 * t) * (1 + w0 * t);  // critically damped at most
    const double wd = w0 * std::sqrt(1 - z * z);
    return 1 - std::exp(-z * w0 * t) * (std::cos(wd * t) + z * w0 / wd * std::sin(wd * t));
}

double RowSpring::settles() const {
    const double w0 = 2 * std::numbers::pi / std::fmax(response, 1e-3);
    const double z = std::fmin(std::fmax(damping, 0.05), 1.0);
    // The envelope of the swing, with room for the sine's share of it.
    const double reach = z >= 1 ? 2 : 1 + z / std::sqrt(1 - z * z);
    return std::log(reach / kRowMotionRest) / (z * w0);
}

EventRowMotion::Look EventRowMotion::Track::at(double now) const {
    return done(now) ? to : motionMix(from, to, spring.progress(now - start));
}

void EventRowMotion::prune(double now) {
    for (auto it = tracks_.begin(); it != tracks_.end();)
        it = it->second.done(now) ? tracks_.erase(it) : std::next(it);
    if (rowFade_ && now - rowFade_->start >= rowFade_->spring.settles()) rowFade_.reset();
}

void EventRowMotion::show(const std::vector<TimelineEvent>& before, const std::vector<TimelineEvent>& after, int rows,
                          const Placer& place, double now, bool still) {
    prune(now);
    const int oldRows = rows_;
    rows_ = rows;
    const bool first = !shown_;
    shown_ = true;
    if (still) {
        tracks_.clear();
        rowFade_.reset();
        return;
    }
    const bool idsChanged = motionIds(before) != motionIds(after);
    if (first || (!idsChanged && oldRows == rows)) {
        // Shown at once: a bar still fading in stands where it is now put
        // (under a dragging pointer, say); only its fade goes on.
        for (const auto& e : after)
            if (auto it = tracks_.find(e.id); it != tracks_.end() && !it->second.leaving)
                it->second.from.place = it->second.to.place = place(e);
        return;
    }
    const RowSpring spring = idsChanged ? kBars : kRows;
    std::map<std::string, const TimelineEvent*> was;
    for (const auto& e : before) was.emplace(e.id, &e);
    std::set<std::string> stays;
    for (const auto& e : after) {
        stays.insert(e.id);
        Track t;
        t.to = Look{place(e), 1, 1};
        if (const auto it = tracks_.find(e.id); it != tracks_.end())
            t.from = it->second.at(now);
        else if (const auto w = was.find(e.id); w != was.end())
            t.from = Look{place(*w->second), 1, 1};
        else
            t.from = Look{t.to.place, 0, e.lane ? 1 : kGrowFrom};
        if (t.from.place == t.to.place && t.from.opacity == 1 && t.from.scale == 1) {
            tracks_.erase(e.id);
            continue;
        }
        t.start = now;
        t.spring = spring;
        tracks_[e.id] = std::move(t);
    }
    for (const auto& e : before) {
        if (stays.count(e.id)) continue;
        Track t;
        const auto it = tracks_.find(e.id);
        if (it != tracks_.end() && it->second.leaving) continue;  // already on its way out
        t.from = it != tracks_.end() ? it->second.at(now) : Look{place(e), 1, 1};
        t.to = Look{t.from.place, 0, e.lane ? 1 : kGrowFrom};
        t.start = now;
        t.spring = spring;
        t.leaving = e;
        tracks_[e.id] = std::move(t);
    }
    if (rows > oldRows) rowFade_ = RowFade{oldRows, now, spring};
}

std::optional<EventRowMotion::Look> EventRowMotion::look(const std::string& id, double now) const {
    const auto it = tracks_.find(id);
    if (it == tracks_.end() || it->second.leaving || it->second.done(now)) return std::nullopt;
    return it->second.at(now);
}

std::vector<EventRowMotion::Leaving> EventRowMotion::leaving(double now) const {
    std::vector<std::pair<double, Leaving>> out;
    for (const auto& [id, t] : tracks_)
        if (t.leaving && !t.done(now)) out.push_back({t.start, Leaving{*t.leaving, t.at(now)}});
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Leaving> list;
    for (auto& o : out) list.push_back(std::move(o.second));
    return list;
}

double EventRowMotion::rowOpacity(int row, double now) const {
    if (!rowFade_ || row < rowFade_->from) return 1;
    const double t = now - rowFade_->start;
    if (t >= rowFade_->spring.settles()) return 1;
    return std::clamp(rowFade_->spring.progress(t), 0.0, 1.0);
}

bool EventRowMotion::moving(double now) const {
    if (rowFade_ && now - rowFade_->start < rowFade_->spring.settles()) return true;
    return std::any_of(tracks_.begin(), tracks_.end(), [now](const auto& t) { return !t.second.done(now); });
}

}  // namespace nimbalo
