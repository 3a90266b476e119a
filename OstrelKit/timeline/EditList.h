#pragma once
// The cut of the recording: pieces of it played one after another, each at
// its own speed or held as a still frame. It maps between two clocks, both in
// seconds: source time (the recording as loaded, clips joined) and edited time
// (the edited video, from 0 at the first piece). Nothing derived is cached;
// every query recomputes what it needs from the segments.
#include <optional>
#include <vector>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/records/InterfaceTypes.h"

namespace ostrel {

struct TouchSet;
struct Transition;
struct CompositionSource;
struct CompositionPlan;

struct EditSegment {
    static constexpr double defaultTransitionDuration = 0.8;

    Uuid id = Uuid::random();
    double sourceStart = 0;  // no initial value: given by the maker
    double sourceEnd = 0;    // no initial value: given by the maker; exclusive when mapping
    double speed = 1;        // source seconds per edited second
    bool freeze = false;     // shows the frame at sourceStart for `hold` seconds
    double hold = 0;
    std::optional<TransitionKind> transition;  // played where this piece begins
    std::optional<double> transitionDuration;  // none: the default

    // A piece with a new identifier and no transition.
    static EditSegment make(double sourceStart, double sourceEnd, double speed = 1,
                            bool freeze = false, double hold = 0);

    // Edited length: the hold of a frozen piece, else source length / speed.
    double duration() const;
    // The least recording a playing piece keeps: 0.1 s, and enough that it
    // plays at least 0.1 s at its speed.
    double shortestSource() const;

    bool operator==(const EditSegment&) const = default;
};

// A stretch of source time, for cutting pauses out of every segment.
struct SourceSpan {
    double start = 0;
    double end = 0;
    bool operator==(const SourceSpan&) const = default;
};

struct EditList {
    std::vector<EditSegment> segments;
    std::optional<TransitionKind> exit;  // played at the end of the edited video

    // The list that plays a whole recording of this length unchanged.
    static EditList identity(double duration);

    // ---- time mapping (1e-6 s tolerance unless noted)

    double duration() const;
    std::vector<double> starts() const;  // edited start of each segment
    bool isIdentity(double sourceDuration) const;
    // The segment playing at an edited time: a time just before a cut belongs
    // to the later segment, a time past the end to the last one.
    std::optional<int> segmentIndex(double at) const;
    double sourceTime(double at) const;
    // First edited time showing a source time; frozen pieces never answer.
    std::optional<double> editedTime(double ofSource) const;
    std::vector<double> editedTimes(double ofSource) const;
    // The showing of a source time nearest at or after `from`.
    std::optional<double> editedTime(double ofSource, double from) const;
    // The recording ranges that the edited range [editedFrom, editedTo] shows,
    // in segment order: one per unfrozen segment it overlaps by more than
    // 0.01 s (a held frame shows no range).
    std::vector<SourceSpan> sourceRanges(double editedFrom, double editedTo) const;
    // Where edited time `t` of this list (before an edit) lands in `after`.
    double moved(double t, const EditList& after) const;
    // Touches moved from source time to edited time.
    TouchSet remap(const TouchSet& touches) const;

    // ---- operations; none empties the list or touches `exit`. Those that
    // answer a bool return whether the list changed.

    bool split(double at);
    void cut(double from, double to);
    void deleteSegment(int segment);
    bool trim(int segment, std::optional<double> sourceStart, std::optional<double> sourceEnd,
              double recordingLength);
    bool slip(int segment, double by, double recordingLength);
    bool roll(int cut, double by, double recordingLength);
    void setHold(double seconds, int segment);
    void move(int segment, int to);
    void setSpeed(double speed, int segment);
    void freeze(double at, double seconds);
    void removeSource(std::vector<SourceSpan> pauses);
    // Any record with a source `start` and `end` (the analysis's pauses).
    template <class P>
        requires requires(const P& p) {
            double(p.start);
            double(p.end);
        }
    void removeSource(const std::vector<P>& pauses) {
        std::vector<SourceSpan> spans;
        spans.reserve(pauses.size());
        for (const auto& p : pauses) spans.push_back({double(p.start), double(p.end)});
        removeSource(std::move(spans));
    }

    // ---- what the players take

    // The pieces that make the edited video out of the recording.
    CompositionPlan compositionPlan(const CompositionSource& source) const;
    // Device transitions of the shown edited range [from, to], placed so that
    // `from` plays at output time `lead`.
    std::vector<Transition> deviceTransitions(double from, double to, double lead) const;

    bool operator==(const EditList&) const = default;
};

// Stored form. Reading also refuses pieces whose times cannot be played
// (speed not above 0, negative hold, end before start, infinite length).
void fromJson(const json::Value& v, EditSegment& out);
void fromJson(const json::Value& v, EditList& out);
json::Value toJson(const EditSegment& segment);
json::Value toJson(const EditList& list);

}  // namespace ostrel
