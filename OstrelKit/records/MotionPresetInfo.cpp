#include "OstrelKit/records/MotionPresetInfo.h"

namespace ostrel {

const std::vector<MotionPresetInfo>& motionPresets() {
    using P = MotionPreset;
    static const std::vector<MotionPresetInfo> rows = {
        {"tilt-slide", "Tilt & Slide", "Springs up into frame and untilts, then sways.", P::tiltSlide, 0.62, 2.5, "arrow.up.forward"},
        {"float", "Float", "Settles in gently, then bobs and sways.", P::float_, 2.4, 2.5, "cloud"},
        {"parallax-tilt", "Parallax Tilt", "Sweeps slowly side to side for depth.", P::parallaxTilt, 0.45, 2.5, "rotate.3d"},
        {"zoom-to-area", "Zoom to Area", "Pushes in on the top of the screen, then back out.", P::zoomToArea, 3.2, 0.5, "plus.magnifyingglass"},
        {"spin-reveal", "Spin Reveal", "Starts on the back and spins round to the front.", P::spinReveal, 0.62, 2.5, "arrow.trianglehead.2.clockwise.rotate.90"},
        {"slide-in", "Slide In", "Slides in from the right, leaning into the move.", P::slideIn, 0.68, 2.5, "arrow.left"},
        {"static", "Still", "A straight-on phone with no motion.", P::static_, 1.0, 0.5, "iphone"},
        {"orbit-glide", "Orbit Glide", "Arrives from depth, then the view glides round and back.", P::orbitGlide, 3.0, 2.5, "rotate.3d.circle"},
        {"orbit-high", "High Orbit", "Seen from above, turning slowly.", P::orbitHigh, 3.0, 2.5, "arrow.down.circle"},
        {"orbit-low", "Low Orbit", "Seen from below, turning slowly: a heroic angle.", P::orbitLow, 3.0, 2.5, "arrow.up.circle"},
        {"rise-up", "Rise Up", "Starts lying on its back and stands up to face you.", P::riseUp, 0.55, 2.5, "arrow.up.to.line"},
        {"flip-forward", "Flip Forward", "Tumbles forward from face-down onto its screen.", P::flipForward, 0.66, 2.5, "arrow.down.forward.circle"},
        {"flip-back", "Flip Back", "Tips back over its top edge and lands facing you.", P::flipBack, 0.66, 2.5, "arrow.up.backward.circle"},
        {"turn-around", "Turn Around", "Shows its screen, turns all the way round once, and settles.", P::turnAround, 2.46, 1.2, "arrow.clockwise.circle"},
        {"turn-from-side", "Turn from Side", "Starts edge-on and turns to face you.", P::turnFromSide, 0.5, 2.5, "rectangle.portrait.rotate"},
        {"drop-in", "Drop In", "Drops in from above and lands with a bounce.", P::dropIn, 0.45, 2.5, "arrow.down.to.line"},
        {"lift-up", "Lift Up", "Rises slowly from below the frame.", P::liftUp, 0.9, 2.5, "arrow.up"},
        {"push-top", "Push Top", "Pushes in on the top of the screen, holds, and pulls back.", P::pushTop, 3.0, 0.9, "arrow.up.left.and.arrow.down.right"},
        {"push-center", "Push Center", "Pushes in on the middle of the screen, holds, and pulls back.", P::pushCenter, 3.0, 0.9, "plus.magnifyingglass"},
        {"push-bottom", "Push Bottom", "Pushes in on the bottom of the screen, holds, and pulls back.", P::pushBottom, 3.0, 0.9, "arrow.down.right.and.arrow.up.left"},
        {"drift-across", "Drift Across", "Drifts in from far left and settles with a slow sway.", P::driftAcross, 1.25, 2.5, "arrow.right"},
        {"hover-in", "Hover In", "Floats up out of the distance and hovers.", P::hoverIn, 1.15, 2.5, "cloud.sun"},
        {"sweep-up", "Sweep Up", "Seen from above as it comes up, then levels out.", P::sweepUp, 0.5, 2.5, "arrow.up.forward"},
        {"twist-in", "Twist In", "Twists upright as it comes forward.", P::twistIn, 0.45, 2.5, "arrow.trianglehead.counterclockwise.rotate.90"},
        {"tilt-pop", "Tilt Pop", "Pops forward with a lively tilt that settles.", P::tiltPop, 0.3, 2.5, "sparkles"},
        {"front-on", "Front On", "Rises in and settles dead straight, facing you square on.", P::frontOn, 0.8, 2.5, "rectangle.portrait"},
        {"showcase", "Showcase", "Presents the screen, turns to show its side and back, and returns.", P::showcase, 3.0, 1.2, "rotate.3d"},
        {"flat-glide", "Flat Glide", "Lies nearly flat and glides across, rising as it goes.", P::flatGlide, 1.45, 2.5, "arrow.left.to.line"},
        {"lean-in", "Lean In", "Leans in toward you, then eases back.", P::leanIn, 2.6, 1.0, "arrow.down.right.and.arrow.up.left.circle"},
        {"dangle", "Dangle", "Drops in hanging from above and swings like a pendulum to rest.", P::dangle, 0.9, 2.5, "pendulum.2"},
        {"hoist-down", "Hoist Down", "Lowered slowly from above as if on a rope, swaying a little.", P::hoistDown, 1.2, 2.5, "arrow.down.to.line.compact"},
        {"edge-reveal", "Edge Reveal", "Slides out from behind the left edge, turning to face you.", P::edgeReveal, 0.7, 2.5, "rectangle.lefthalf.inset.filled.arrow.left"},
        {"roll-up", "Roll Up", "Lies on its side, face up, and springs upright.", P::rollUp, 0.5, 2.5, "rotate.right"},
        {"rise-from-afar", "Rise from Afar", "Lies flat in the distance and slowly stands up and comes forward.", P::riseFromAfar, 1.4, 4.5, "arrow.up.and.down.and.sparkles"},
        {"tip-up", "Tip Up", "Starts face down close to you and tips up to stand facing you.", P::tipUp, 1.0, 2.5, "arrow.uturn.up"},
        {"turn-and-sink", "Turn and Sink", "Shows its back up close, then turns to the front as it sinks into place.", P::turnAndSink, 0.9, 2.5, "arrow.turn.left.down"},
        {"grand-entrance", "Grand Entrance", "Swoops in edge-on from afar, swings past you one way then the other, and settles.", P::grandEntrance, 2.4, 5.5, "sparkles"},
        {"rise-and-grow", "Rise and Grow", "Starts small and lying flat, then lifts up and grows to full size.", P::riseAndGrow, 1.4, 2.5, "arrow.up.left.and.arrow.down.right"},
        {"double-flip", "Double Flip", "Turns in from the side, then spins all the way round and lands facing you.", P::doubleFlip, 1.9, 3.5, "arrow.triangle.2.circlepath"},
        {"zoom-look-around", "Zoom and Look", "Zooms in, looks to one side then the other, and pulls back.", P::zoomLookAround, 1.6, 5.2, "eyes"},
    };
    return rows;
}

const MotionPresetInfo& motionPresetInfo(MotionPreset preset) {
    const auto& rows = motionPresets();
    for (const auto& row : rows)
        if (row.preset == preset) return row;
    return rows.front();  // not reached: every preset has a row
}

std::optional<MotionPreset> motionPresetNamed(std::string_view name) {
    for (const auto& row : motionPresets())
        if (row.name == name) return row.preset;
    return std::nullopt;
}

const Style& defaultStyle() {
    static const Style style = defaultRenderSettings(16, 9, 0.5f).style;
    return style;
}

}  // namespace ostrel
