#include "NimbaloApp/keyframes/GraphEditing.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

using ostrel::CameraChannel;
using ostrel::CameraKeyframe;
using ostrel::CameraShot;

namespace {

double graphShotSpan(const CameraShot& s) { return std::fmax(s.duration, 0.01); }
float graphPlottedOf(const CameraKeyframe& k, CameraChannel c) {
    return Plotted::value(c, ostrel::CameraChannels::field(k, c));
}
double graphHundredth(double v) { return std::round(v * 100.0) / 100.0; }

}  // namespace

GraphEditing::GraphEditing(AppModel& model, Binding<CameraShot> shot, std::vector<ChannelSpec> specs,
                           Binding<Channels> hidden)
    : model_(model), shot_(std::move(shot)), specs_(std::move(specs)), hidden_(std::move(hidden)) {}

std::vector<size_t> GraphEditing::shown() const {
    const CameraShot s = shot_.get();
    const Channels hidden = hidden_ ? hidden_.get() : Channels{};
    std::vector<size_t> out;
    for (size_t i = 0; i < specs_.size(); ++i)
        if (!hidden.count(specs_[i].channel) && s.isAnimated(specs_[i].channel)) out.push_back(i);
    return out;
}

std::optional<size_t> GraphEditing::nearestCurve(const QPointF& p, const QRectF& plot,
                                                 const KeyframeCurves& curves) const {
    const int j = GraphPlot::sampleIndex(GraphPlot::fraction(plot, p.x()));
    std::optional<size_t> best;
    double bestDistance = 0;
    for (size_t i : shown()) {
        const double d = std::fabs(GraphPlot::y(plot, curves.ranges[i], curves.values[i][size_t(j)]) - p.y());
        if (!best || d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

std::optional<GraphEditing::Dot> GraphEditing::dot(const QPointF& p, const QRectF& plot,
                                                   const KeyframeCurves& curves) const {
    const CameraShot s = shot_.get();
    std::optional<Dot> best;
    double bestDistance = 0;
    for (size_t i : shown()) {
        const CameraChannel c = specs_[i].channel;
        for (const auto& k : s.keys) {
            if (!k.sets(c)) continue;
            const QPointF at = GraphPlot::point(plot, curves.ranges[i], k.at, graphPlottedOf(k, c));
            const double d = std::hypot(at.x() - p.x(), at.y() - p.y());
            if (d > kHitRadius) continue;
            if (!best || d < bestDistance) best = Dot{k, i}, bestDistance = d;
        }
    }
    return best;
}

std::optional<GraphStretch> GraphEditing::curve(const QPointF& p, const QRectF& plot,
                                                const KeyframeCurves& curves) const {
    const auto i = nearestCurve(p, plot, curves);
    if (!i) return std::nullopt;
    const double f = GraphPlot::fraction(plot, p.x());
    const int j = GraphPlot::sampleIndex(f);
    if (std::fabs(GraphPlot::y(plot, curves.ranges[*i], curves.values[*i][size_t(j)]) - p.y()) > kCurveReach)
        return std::nullopt;
    const CameraShot s = shot_.get();
    const CameraChannel c = specs_[*i].channel;
    const CameraKeyframe* from = nullptr;
    for (const auto& k : s.keys)
        if (k.sets(c) && k.at <= f && (!from || k.at > from->at)) from = &k;
    if (!from) return std::nullopt;
    return GraphStretch{from->id, c};
}

std::optional<GraphEditing::Ends> GraphEditing::stretchEnds() const {
    if (!stretch_) return std::nullopt;
    const auto spec = std::find_if(specs_.begin(), specs_.end(),
                                   [&](const ChannelSpec& x) { return x.channel == stretch_->channel; });
    if (spec == specs_.end()) return std::nullopt;
    const size_t index = size_t(spec - specs_.begin());
    const auto showing = shown();
    if (std::find(showing.begin(), showing.end(), index) == showing.end()) return std::nullopt;
    const CameraShot s = shot_.get();
    const CameraChannel c = stretch_->channel;
    const auto a = std::find_if(s.keys.begin(), s.keys.end(),
                                [&](const CameraKeyframe& k) { return k.id == stretch_->key && k.sets(c); });
    if (a == s.keys.end()) return std::nullopt;
    const CameraKeyframe* b = nullptr;
    for (const auto& k : s.keys)
        if (k.sets(c) && k.at > a->at && (!b || k.at < b->at)) b = &k;
    if (!b) return std::nullopt;
    Ends e{*a, *b, index, {}, true};
    if (const auto points = ostrel::bezier(a->easing))
        e.curve.assign(points->begin(), points->end());
    else if (a->easing == ostrel::CameraEasing::custom && a->curve.size() == 4)
        e.curve = a->curve;
    else
        e.curve = {0.42f, 0, 0.58f, 1}, e.live = false;
    return e;
}

std::optional<GraphEditing::Handles> GraphEditing::handles(const QRectF& plot, const KeyframeCurves& curves) const {
    const auto e = stretchEnds();
    if (!e || e->spec >= curves.ranges.size()) return std::nullopt;
    const CameraChannel c = specs_[e->spec].channel;
    const double pa = graphPlottedOf(e->a, c);
    const double pb = graphPlottedOf(e->b, c);
    const double dp = pb - pa;
    const double dt = e->b.at - e->a.at;
    if (std::fabs(dp) <= 0.0001 || dt <= 0.0001) return std::nullopt;
    const PlotRange& r = curves.ranges[e->spec];
    Handles h;
    h.from = GraphPlot::point(plot, r, e->a.at, pa);
    h.to = GraphPlot::point(plot, r, e->b.at, pb);
    h.one = GraphPlot::point(plot, r, e->a.at + dt * e->curve[0], pa + dp * e->curve[1]);
    h.two = GraphPlot::point(plot, r, e->a.at + dt * e->curve[2], pa + dp * e->curve[3]);
    h.color = specs_[e->spec].color();
    h.live = e->live;
    return h;
}

void GraphEditing::seek(double f) {
    const CameraShot s = shot_.get();
    model_.transport().seek(model_.query().trimStart() + s.start + f * s.duration);
}

void GraphEditing::key(const QPointF& p, const QRectF& plot) {
    CameraShot s = shot_.get();
    const KeyframeCurves curves(s, specs_);
    const double f = GraphPlot::fraction(plot, p.x());
    if (shown().empty()) return;
    const auto i = nearestCurve(p, plot, curves);
    if (!i) return;
    const CameraChannel c = specs_[*i].channel;
    model_.checkpoint();
    const float v = ostrel::CameraChannels::field(s.framing(f), c);
    const size_t index = s.set(c, v, f, (1.0 / 30.0) / graphShotSpan(s));
    shot_.set(s);
    model_.window().setSelectedKeyframe(s.keys[index].id);
    seek(f);
}

GraphEditing::DragKind GraphEditing::dragKind() const {
    if (std::holds_alternative<Scrub>(drag_)) return DragKind::scrub;
    if (std::holds_alternative<KeyDrag>(drag_)) return DragKind::key;
    if (std::holds_alternative<HandleDrag>(drag_)) return DragKind::handle;
    return DragKind::none;
}

void GraphEditing::startDragging() {
    if (!model_.window().canvasDragging()) model_.window().setCanvasDragging(true);
}

void GraphEditing::begin(const QPointF& start, const QRectF& plot) {
    const CameraShot s = shot_.get();
    KeyframeCurves curves(s, specs_);
    if (const auto h = handles(plot, curves)) {
        const double d1 = std::hypot(h->one.x() - start.x(), h->one.y() - start.y());
        const double d2 = std::hypot(h->two.x() - start.x(), h->two.y() - start.y());
        if (std::min(d1, d2) <= kHitRadius) {
            drag_ = HandleDrag{d2 < d1 ? 1 : 0, std::move(curves)};
            model_.transport().pause();
            model_.checkpoint();
            startDragging();
            return;
        }
    }
    if (const auto d = dot(start, plot, curves)) {
        const CameraChannel c = specs_[d->spec].channel;
        drag_ = KeyDrag{d->key.id, d->spec, d->key.at, graphPlottedOf(d->key, c), std::move(curves), std::nullopt};
        model_.transport().pause();
        model_.window().setSelectedKeyframe(d->key.id);
        seek(d->key.at);
        return;
    }
    stretch_ = curve(start, plot, curves);
    drag_ = Scrub{};
    model_.transport().pause();
}

void GraphEditing::dragged(const QPointF& start, const QPointF& current, const QRectF& plot) {
    if (std::holds_alternative<std::monostate>(drag_)) begin(start, plot);
    if (std::holds_alternative<Scrub>(drag_)) {
        seek(GraphPlot::fraction(plot, current.x()));
    } else if (auto* k = std::get_if<KeyDrag>(&drag_)) {
        dragKey(*k, current - start, plot);
    } else if (const auto* h = std::get_if<HandleDrag>(&drag_)) {
        dragHandle(*h, current, plot);
    }
}

void GraphEditing::dragKey(KeyDrag& d, const QPointF& t, const QRectF& plot) {
    if (!d.axis) {
        if (std::max(std::fabs(t.x()), std::fabs(t.y())) < kAxisLock) return;
        d.axis = std::fabs(t.x()) <= std::fabs(t.y()) ? Axis::vertical : Axis::horizontal;
        model_.checkpoint();
        startDragging();
    }
    CameraShot s = shot_.get();
    const auto it = std::find_if(s.keys.begin(), s.keys.end(), [&](const CameraKeyframe& k) { return k.id == d.id; });
    if (it == s.keys.end()) return;
    if (*d.axis == Axis::horizontal) {
        it->at = std::clamp(d.at + t.x() / std::max(plot.width(), 1.0), 0.0, 1.0);
        const double at = it->at;
        shot_.set(s);
        seek(at);
        return;
    }
    const ChannelSpec& spec = specs_[d.spec];
    const PlotRange& r = d.curves.ranges[d.spec];
    const double p = double(d.plotted) - (double(r.upper) - double(r.lower)) * t.y() / std::max(plot.height(), 1.0);
    const ChannelRange bounds = spec.storedRange();
    float v = Plotted::stored(spec.channel, float(p));
    v = std::isfinite(v) ? std::clamp(v, bounds.lower, bounds.upper) : bounds.lower;
    ostrel::CameraChannels::field(*it, spec.channel) = spec.stepped(v);
    shot_.set(s);
}

void GraphEditing::dragHandle(const HandleDrag& d, const QPointF& current, const QRectF& plot) {
    const auto e = stretchEnds();
    if (!e) return;
    CameraShot s = shot_.get();
    const auto it = std::find_if(s.keys.begin(), s.keys.end(), [&](const CameraKeyframe& k) { return k.id == e->a.id; });
    if (it == s.keys.end()) return;
    const CameraChannel c = specs_[e->spec].channel;
    const double pa = graphPlottedOf(e->a, c);
    const double pb = graphPlottedOf(e->b, c);
    if (std::fabs(pb - pa) <= 0.0001 || e->spec >= d.curves.ranges.size()) return;
    const PlotRange& r = d.curves.ranges[e->spec];
    const double f = GraphPlot::fraction(plot, current.x());
    double x = (f - e->a.at) / std::max(e->b.at - e->a.at, 0.000001);
    x = x < 0 ? 0 : graphHundredth(std::min(x, 1.0));
    const double q = r.lower + (double(r.upper) - double(r.lower)) * (plot.bottom() - current.y()) /
                                   std::max(plot.height(), 1.0);
    double y = (q - pa) / (pb - pa);
    y = y < -0.5 ? -0.5 : graphHundredth(std::min(y, 1.5));
    std::vector<float> points = e->curve;
    points[size_t(2 * d.handle)] = float(x);
    points[size_t(2 * d.handle + 1)] = float(y);
    it->curve = points;
    shot_.set(s);
    it->easing = ostrel::CameraEasing::custom;
    shot_.set(s);
}

void GraphEditing::ended() {
    if (std::holds_alternative<KeyDrag>(drag_) || std::holds_alternative<HandleDrag>(drag_)) {
        CameraShot s = shot_.get();
        s.settle();
        shot_.set(s);
    }
    drag_ = std::monostate{};
    model_.window().setCanvasDragging(false);
}

}  // namespace nimbalo
