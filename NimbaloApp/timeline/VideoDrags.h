#pragma once
// The video row's drags as state machines over the model and the preview,
// apart from their widgets: the trim handles (an undo step taken as the drag
// begins, then the preview's trim), the clip edges (a trim, or with Option at
// a cut that can roll, a roll), and the clip drag (a move, or with Option or
// the slip tool, a slip). Edge, roll, move and slip call the model once, at
// the end. The mode of a drag is fixed by its first change. Pointer x is
// content x in points. Interface thread only.
#include <optional>

#include "NimbaloApp/timeline/VideoRowLayout.h"

namespace nimbalo {

struct Features;
class AxisPreview;
class Haptics;
class Modifiers;

class VideoDrags {
public:
    struct EdgeDrag {
        int index = 0;
        bool leading = false;
        double time = 0;
    };
    struct RollDrag {
        int cut = 0;  // the clip after the cut
        double time = 0;
    };
    struct MoveDrag {
        int index = 0;
        double x = 0;
    };
    struct SlipDrag {
        int index = 0;
        double dx = 0;
    };

    // `modifiers`: where Option is read at a drag's first change; none: never held.
    VideoDrags(Features& features, AxisPreview& preview, const Modifiers* modifiers = nullptr);

    void setScale(const TimelineScale& scale) { scale_ = scale; }
    // Where a clip edge that catches a beat ticks; none: no tick.
    void setHaptics(Haptics* haptics) { haptics_ = haptics; }
    const TimelineScale& scale() const { return scale_; }

    // ---- trim handles (a press already counts as a change)
    void trimChanged(bool start, double x);
    void trimEnded() { trimming_.reset(); }
    // ---- clip edges
    void edgeChanged(int index, bool leading, double x);
    void edgeEnded(int index, bool leading, double x);
    // ---- clip drags: x the pointer, dx the translation since the press
    void clipChanged(int index, double x, double dx, const videorow::Segs& segs);
    void clipEnded(int index, double x, const videorow::Segs& segs);

    const std::optional<bool>& trimming() const { return trimming_; }
    const std::optional<EdgeDrag>& edgeDrag() const { return edge_; }
    const std::optional<RollDrag>& rollDrag() const { return roll_; }
    const std::optional<MoveDrag>& moveDrag() const { return move_; }
    const std::optional<SlipDrag>& slipDrag() const { return slip_; }
    // Any drag under way: hovering then does not skim.
    bool active() const { return trimming_ || edge_ || roll_ || move_ || slip_; }

    // Seconds of source a slip of clip `index` by dx points moves, at that
    // clip's speed (1 without an edit list or past its end).
    double slipSeconds(int index, double dx) const;
    // A time snapped to the music's beats.
    double onBeat(double t) const;

private:
    Features& f_;
    AxisPreview& preview_;
    const Modifiers* modifiers_;
    Haptics* haptics_ = nullptr;
    TimelineScale scale_;
    bool onBeat_ = false;  // the edge's last time was caught by a beat
    std::optional<bool> trimming_;
    std::optional<EdgeDrag> edge_;
    std::optional<RollDrag> roll_;
    std::optional<MoveDrag> move_;
    std::optional<SlipDrag> slip_;

    bool optionHeld() const;
    double edgeTime(double x) const;
    // The edge's time, ticking once as it catches a beat.
    double edgeTimeNoted(double x);
};

}  // namespace nimbalo
