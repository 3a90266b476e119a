#pragma once
// The preview's time axes: the timeline the playhead moves on (intro card
// before 0, the scene, the outro card after its end), the output time of the
// finished video the engine draws, and the time inside the played recording.
// Pure values; any thread.
#include <optional>

#include "OstrelKit/timeline/CardSettings.h"
#include "OstrelKit/timeline/CardTiming.h"

namespace ostrel {

struct PreviewTimeline {
    double duration = 0;         // the scene's length (timeline seconds)
    double trimStart = 0;        // the play range, inside 0 ... duration
    double trimEnd = 0;
    double primaryDuration = 0;  // the recording's own length
    CardSettings cards;

    // content = trimmed length (at least 0.1 s); card lengths of the cards that show.
    CardTiming cardTiming() const;
    double introLead() const { return cardTiming().lead(); }
    double outroTail() const { return cardTiming().tail(); }
    double outputLength() const { return cardTiming().total(); }
    double timelineStart() const { return -introLead(); }
    double timelineEnd() const { return duration + outroTail(); }
    // Where playback starts and loops: the cards' edges when they stand outside the scene.
    double playStart() const;
    double playEnd() const;
    double displayTime(double t) const { return t + introLead(); }
    double displayLength() const { return duration + introLead() + outroTail(); }

    std::optional<CardKind> card(double t) const;
    double outputTime(double t) const;
    double timelineTime(double outputTime) const;
    double holdTime(CardKind kind) const;
    // The time in the played recording: a card shows the trim edge it stands beside.
    double videoTime(double t) const;
    bool isPlayable(double t) const;

    bool operator==(const PreviewTimeline&) const = default;
};

}  // namespace ostrel
