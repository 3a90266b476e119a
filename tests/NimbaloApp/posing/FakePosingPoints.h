#pragma once
// The one stand-in for where the preview shows a device's screen: a table
// of answers per screen point, for the main device and per extra track.
// A point not in the table has no answer.
#include <QRectF>

#include <functional>
#include <map>
#include <utility>

#include "NimbaloApp/posing/PosingPoints.h"

namespace fakes {

class FakePosingPoints final : public nimbalo::PosingPoints {
public:
    using Key = std::pair<double, double>;
    std::map<Key, QPointF> main;
    std::map<ostrel::Uuid, std::map<Key, QPointF>> extra;

    int mainAsks = 0;
    std::optional<QPointF> framePoint(double x, double y) override {
        ++mainAsks;
        return find(main, x, y);
    }
    // The main screen's centre over time; none: no answer.
    std::function<std::optional<QPointF>(double time)> path;
    int pathAsks = 0;
    std::optional<QPointF> framePointAt(double time, double x, double y) override {
        ++pathAsks;
        if (!path || x != 0.5 || y != 0.5) return std::nullopt;
        return path(time);
    }
    std::optional<QPointF> extraFramePoint(const ostrel::Uuid& track, double x, double y) override {
        const auto it = extra.find(track);
        if (it == extra.end()) return std::nullopt;
        return find(it->second, x, y);
    }

    // A screen standing square in the frame: its corners, centre and right
    // edge's middle follow from its rectangle (fractions of the frame).
    static std::map<Key, QPointF> upright(QRectF r) {
        std::map<Key, QPointF> t;
        for (double x : {0.0, 0.5, 1.0})
            for (double y : {0.0, 0.5, 1.0})
                t[{x, y}] = QPointF(r.left() + x * r.width(), r.top() + y * r.height());
        return t;
    }

private:
    static std::optional<QPointF> find(const std::map<Key, QPointF>& t, double x, double y) {
        const auto it = t.find({x, y});
        if (it == t.end()) return std::nullopt;
        return it->second;
    }
};

}  // namespace fakes
