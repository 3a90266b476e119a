#pragma once
// The live preview as the time axis's views read and drive it: a thin view
// over the preview's faces that adds the card-aware times (display time =
// timeline time + the opening card's lead; output time of the finished
// video), the trim rule, and a watch that hears when anything these views
// read may have changed. Interface thread only.
#include <QObject>
#include <QUntypedBindable>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "OstrelKit/preview/PreviewFaces.h"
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

// The faces of the preview the axis's views take, and where a trim drag's
// moved bounds go (the window's model; a test's preview takes them itself).
struct AxisFaces {
    using MoveTrim = std::function<void(std::optional<double> start, std::optional<double> end)>;
    ostrel::PreviewQuery& query;
    ostrel::PreviewTransport& transport;
    ostrel::PreviewReadBack& readBack;
    MoveTrim moveTrim;
};

class AxisPreview {
public:
    // Calls `changed` after each change of what the views read, for as long
    // as the returned handle is held (Binding's watch has the same shape).
    using Watch = std::function<std::shared_ptr<void>(std::function<void()> changed)>;

    // `spans` hears only what moves spans on the axis (length, trim, cards),
    // not the playhead or the play state; none: `watch` stands in for it.
    explicit AxisPreview(AxisFaces faces, Watch watch = {}, Watch spans = {});
    // A preview that is every face at once (a test's fake or controller).
    template <class P>
        requires std::is_base_of_v<ostrel::PreviewQuery, P> && std::is_base_of_v<ostrel::PreviewPush, P>
    explicit AxisPreview(P& preview, Watch watch = {}, Watch spans = {})
        : AxisPreview(AxisFaces{preview, preview, preview,
                                [&preview](std::optional<double> start, std::optional<double> end) {
                                    preview.setTrimEnds(start, end);
                                }},
                      std::move(watch), std::move(spans)) {}

    ostrel::PreviewQuery& query() const { return faces_.query; }
    ostrel::PreviewTransport& transport() const { return faces_.transport; }
    ostrel::PreviewReadBack& readBack() const { return faces_.readBack; }
    AxisTimes times() const;
    double time() const { return faces_.query.time(); }
    bool isPlaying() const { return faces_.query.isPlaying(); }

    void pause() { faces_.transport.pause(); }
    void play() { faces_.transport.play(); }
    void seek(double t) { faces_.transport.seek(t); }
    // Moves one bound of the trim by the trim rule and answers the trim that results.
    std::pair<double, double> setTrim(std::optional<double> start, std::optional<double> end);

    // Nothing (an empty handle) when no watch was given.
    std::shared_ptr<void> watch(std::function<void()> changed) const;
    // What a row that draws no playhead follows: it stays still while playing.
    std::shared_ptr<void> watchSpans(std::function<void()> changed) const;

private:
    AxisFaces faces_;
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
