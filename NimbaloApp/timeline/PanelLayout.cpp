#include "NimbaloApp/timeline/PanelLayout.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/FormatTime.h"

namespace nimbalo {

namespace {

constexpr double kPanelRuler = 28;
constexpr double kPanelLane = 24;    // an event, suggestion or audio row
constexpr double kPanelDevice = 44;  // a device or the cover row
constexpr double kPanelTaps = 16;
constexpr double kPanelRowGap = 4;
constexpr double kPanelBlockGap = 8;
// The lane area's room beyond the content: its top inset and 22 below.
constexpr double kPanelBelow = 24;

}  // namespace

std::vector<PanelRow> panelRows(const PanelRowCounts& c, double videoHeight) {
    std::vector<PanelRow> rows;
    double y = 0;
    auto add = [&](PanelRowKind kind, int index, double height) {
        rows.push_back({kind, index, y, height});
        y += height;
    };
    add(PanelRowKind::ruler, 0, kPanelRuler);
    y += kPanelBlockGap;
    // One event row stays reserved even with no event.
    const int events = std::max(c.eventRows, 1);
    for (int i = 0; i < events; ++i) {
        if (i > 0) y += kPanelRowGap;
        add(PanelRowKind::event, i, kPanelLane);
    }
    if (c.suggestionRow) {
        y += kPanelRowGap;
        add(PanelRowKind::suggestion, 0, kPanelLane);
    }
    y += kPanelBlockGap;
    add(PanelRowKind::video, 0, videoHeight);
    if (c.tapRow) add(PanelRowKind::taps, 0, kPanelTaps);
    if (c.cover) {
        y += kPanelBlockGap;
        add(PanelRowKind::cover, 0, kPanelDevice);
    }
    if (c.deviceRows > 0) y += kPanelBlockGap;
    for (int i = 0; i < c.deviceRows; ++i) {
        if (i > 0) y += kPanelRowGap;
        add(PanelRowKind::device, i, kPanelDevice);
    }
    y += kPanelBlockGap;
    const int lanes = std::max(c.audioLanes, 1);
    for (int i = 0; i < lanes; ++i) {
        if (i > 0) y += kPanelRowGap;
        add(PanelRowKind::audio, i, kPanelLane);
    }
    return rows;
}

double panelContentHeight(const std::vector<PanelRow>& rows) {
    return rows.empty() ? 0 : rows.back().y + rows.back().height;
}

PanelHeight PanelHeight::of(const PanelRowCounts& counts, double stored) {
    PanelHeight h;
    h.content = panelContentHeight(panelRows(counts, 0)) + kPanelBelow;
    const double base = h.content + kGrip + kHeader;
    h.minimum = base + (counts.still ? 40 : 64);
    h.maximum = base + (counts.still ? 48 : 140);
    h.current = h.clamped(std::isfinite(stored) ? stored : kDefaultStored);
    h.video = h.current - kGrip - kHeader - h.content;
    return h;
}

double PanelHeight::clamped(double v) const { return std::min(maximum, std::max(minimum, v)); }

namespace panelzoom {

bool scrolls(double zoom) { return zoom > 1.01; }

double pinched(double base, double magnification) { return std::min(kMax, std::max(kMin, base * magnification)); }

double centred(double surfaceX, double contentWidth, double visible) {
    const double x = surfaceX + 14 - visible / 2;
    return std::min(std::max(x, 0.0), std::max(contentWidth - visible, 0.0));
}

}  // namespace panelzoom

std::string playheadValue(bool playing, double time, double intro, double displayLength,
                          const std::optional<std::string>& prefix) {
    if (playing) return prefix ? *prefix + ", playing" : "Playing";
    const double lead = intro >= 0.5 ? intro - 0.5 : 0;
    const std::string t = formatTime(time + lead);
    return prefix ? *prefix + ", " + t : t + " of " + formatTime(displayLength);
}

}  // namespace nimbalo
