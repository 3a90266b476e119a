#include "NimbaloApp/timeline/AxisPreview.h"

#include <QMetaObject>
#include <QPointer>
#include <QPropertyNotifier>
#include <algorithm>
#include <cmath>

namespace nimbalo {

namespace {

constexpr double kAxisShortestTrim = 0.1;

}  // namespace

double AxisTimes::outputTime(double t) const { return cards.outputTime(t, duration, trimStart); }

double AxisTimes::timelineTime(double o) const { return cards.timelineTime(o, duration, trimStart); }

std::pair<double, double> AxisTimes::trimmed(std::optional<double> start, std::optional<double> end) const {
    const double d = std::fmax(duration, 0.0);
    double s = std::fmin(std::fmax(start.value_or(trimStart), 0.0), d);
    double e = std::fmin(std::fmax(end.value_or(trimEnd), 0.0), d);
    if (e < s + kAxisShortestTrim) {
        if (!start)
            e = std::fmin(s + kAxisShortestTrim, d);
        else
            s = std::fmax(e - kAxisShortestTrim, 0.0);
    }
    return {s, e};
}

AxisPreview::AxisPreview(AxisFaces faces, Watch watch, Watch spans)
    : faces_(faces), watch_(std::move(watch)), spans_(std::move(spans)) {}

AxisTimes AxisPreview::times() const {
    const ostrel::PreviewQuery& q = faces_.query;
    return AxisTimes{q.duration(), q.trimStart(), q.trimEnd(), q.cardTiming()};
}

std::pair<double, double> AxisPreview::setTrim(std::optional<double> start, std::optional<double> end) {
    const auto [s, e] = times().trimmed(start, end);
    // Only the moved bound is handed on: the preview applies the same rule.
    faces_.moveTrim(start ? std::optional<double>(s) : std::nullopt, end ? std::optional<double>(e) : std::nullopt);
    return {faces_.query.trimStart(), faces_.query.trimEnd()};
}

std::shared_ptr<void> AxisPreview::watch(std::function<void()> changed) const {
    return watch_ ? watch_(std::move(changed)) : nullptr;
}

std::shared_ptr<void> AxisPreview::watchSpans(std::function<void()> changed) const {
    if (spans_) return spans_(std::move(changed));
    return watch(std::move(changed));
}

AxisPreview::Watch watchValues(std::vector<QUntypedBindable> values) {
    return [values = std::move(values)](std::function<void()> changed) -> std::shared_ptr<void> {
        auto notifiers = std::make_shared<std::vector<QPropertyNotifier>>();
        for (QUntypedBindable value : values) notifiers->push_back(value.addNotifier(changed));
        return notifiers;
    };
}

AxisPreview::Watch watchAll(std::vector<AxisPreview::Watch> watches) {
    return [watches = std::move(watches)](std::function<void()> changed) -> std::shared_ptr<void> {
        auto handles = std::make_shared<std::vector<std::shared_ptr<void>>>();
        for (const auto& w : watches)
            if (w) handles->push_back(w(changed));
        return handles;
    };
}

std::shared_ptr<void> followNextTurn(QObject* owner, const AxisPreview::Watch& watch, std::function<void()> changed) {
    if (!watch) return nullptr;
    struct State {
        QPointer<QObject> owner;
        std::function<void()> changed;
        bool pending = false;
    };
    auto state = std::make_shared<State>(State{owner, std::move(changed)});
    std::weak_ptr<State> weak = state;
    auto handle = watch([weak] {
        auto s = weak.lock();
        if (!s || s->pending || !s->owner) return;
        s->pending = true;
        QMetaObject::invokeMethod(
            s->owner.data(),
            [weak] {
                auto live = weak.lock();
                if (!live) return;
                live->pending = false;
                live->changed();
            },
            Qt::QueuedConnection);
    });
    return std::make_shared<std::pair<std::shared_ptr<State>, std::shared_ptr<void>>>(std::move(state),
                                                                                      std::move(handle));
}

}  // namespace nimbalo
