#pragma once
// The live preview as the time axis's views read and drive it: a thin view
// over ostrel::IPreview that adds the card-aware times (display time =
// timeline time + the opening card's lead; output time of the finished
// video), the trim rule, and a watch that hears when anything these views
// read may have changed. Interface thread only.
#include <QObject>
#include <QUntypedBindable>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "OstrelKit/preview/IPreview.h"
#include "OstrelKit/timeline/CardTiming.h"

namespace nimbalo {

// The preview's time axes as plain numbers.
struct AxisTimes {
    double duration = 0;
    double trimStart = 0;
    double trimEnd = 0;
    ostrel::CardTiming cards;  // content = the trimmed length; the shown cards' lengths

    double introLead() const { return cards.lead(); }
    double outroTail() const { return cards.tail(); }
    double timelineStart() const { return -introLead(); }
    double timelineEnd() const { return duration + outroTail(); }
    // The whole timeline from the opening card's lead to the closing card's
    // tail; trimming changes it only through the closing card's overlap.
    double displayLength() const { return duration + introLead() + outroTail(); }
    double displayTime(double t) const { return t + introLead(); }
    // The finished video's length, which the trim shortens.
    double outputLength() const { return cards.total(); }
    double outputTime(double t) const;
    double timelineTime(double outputTime) const;
    // The trim after moving one or both bounds: each kept within
    // 0...duration, and when they come closer than 0.1 s the bound that was
    // given yields (the start, when both were).
    std::pair<double, double> trimmed(std::optional<double> start, std::optional<double> end) const;
};

class AxisPreview {
public:
    // Calls `changed` after each change of what the views read, for as long
    // as the returned handle is held (Binding's watch has the same shape).
    using Watch = std::function<std::shared_ptr<void>(std::function<void()> changed)>;

    // `spans` hears only what moves spans on the axis (length, trim, cards),
    // not the playhead or the play state; none: `watch` stands in for it.
    explicit AxisPreview(ostrel::IPreview& preview, Watch watch = {}, Watch spans = {});

    ostrel::IPreview& preview() const { return preview_; }
    AxisTimes times() const;
    double time() const { return preview_.time(); }
    bool isPlaying() const { return preview_.isPlaying(); }

    void pause() { preview_.pause(); }
    void play() { preview_.play(); }
    void seek(double t) { preview_.seek(t); }
    // Moves one bound of the trim by the trim rule and answers the trim that results.
    std::pair<double, double> setTrim(std::optional<double> start, std::optional<double> end);

    // Nothing (an empty handle) when no watch was given.
    std::shared_ptr<void> watch(std::function<void()> changed) const;
    // What a row that draws no playhead follows: it stays still while playing.
    std::shared_ptr<void> watchSpans(std::function<void()> changed) const;

private:
    ostrel::IPreview& preview_;
    Watch watch_;
    Watch spans_;
};

// A watch over observed values: `changed` runs after a change of any of them.
AxisPreview::Watch watchValues(std::vector<QUntypedBindable> values);
// Several watches as one.
AxisPreview::Watch watchAll(std::vector<AxisPreview::Watch> watches);

// Runs `changed` on a later turn of the event loop after the watch hears a
// change, once for any number of changes in one turn, never inside the
// change itself, and never once `owner` is gone. Hold the handle as long as
// the following should last.
std::shared_ptr<void> followNextTurn(QObject* owner, const AxisPreview::Watch& watch, std::function<void()> changed);

}  // namespace nimbalo
