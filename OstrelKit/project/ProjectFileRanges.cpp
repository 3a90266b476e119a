#include "OstrelKit/project/ProjectFileRanges.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "OstrelKit/media/StillClip.h"
#include "base/Num.h"
#include "base/Time.h"

namespace ostrel::ProjectFileRanges {

namespace {

using base::kTimeTolerance;

constexpr double kLongest = kLongestTime;
constexpr double kLongestHold = 3600;   // a held frame longer than an hour is no edit's doing
constexpr double kMinSpeed = 0.1;       // the speeds a piece can be given
constexpr double kMaxSpeed = 8;
constexpr double kMinHold = 0.1;
constexpr double kShortestStill = StillClip::minHold;  // what a picture can be held for
constexpr double kLongestStill = StillClip::maxHold;
constexpr double kShortestItem = 0.1;  // titles, shots and blur areas
constexpr double kShortestSound = 0.05;
constexpr double kEndSlack = 0.1;        // lengths read again may differ from the saved one by a frame
constexpr float kSmallestArea = 0.005f;  // a blur area narrower than this cannot be drawn
constexpr double kShortestTurn = 0.05;   // what a rotation or fold marker's turn lasts at least
constexpr float kWidestTurn = 360;       // degrees a device turns to, either way

// The names of the fields changed, each once, in the order first met.
class Changes {
public:
    void note(const std::string& field) {
        if (std::find(names_.begin(), names_.end(), field) == names_.end()) names_.push_back(field);
    }
    void check(bool changed, const std::string& field) {
        if (changed) note(field);
    }
    std::vector<std::string> take() { return std::move(names_); }

private:
    std::vector<std::string> names_;
};

// Holds `v` to [lo, hi] (NaN takes `lo`); whether it moved.
bool within(double& v, double lo, double hi) {
    if (v >= lo && v <= hi) return false;
    v = v > hi ? hi : lo;
    return true;
}

// A length that must be above 0: one that is not takes `shortest`.
bool lengthWithin(double& v, double shortest, double hi) {
    if (v > 0 && v <= hi) return false;
    v = v > hi ? hi : shortest;
    return true;
}

// One piece of the cut; false when clamping left a playing piece with nothing to play.
bool pieceInRange(EditSegment& s, std::optional<double> length, const std::string& in, Changes& c) {
    c.check(within(s.speed, kMinSpeed, kMaxSpeed), in + "edits.speed");
    // A playing piece keeps a hold of its own too, unused until it is frozen.
    c.check(s.freeze ? within(s.hold, kMinHold, kLongestHold) : within(s.hold, 0, kLongestHold), in + "edits.hold");
    if (s.transitionDuration) c.check(within(*s.transitionDuration, 0, kLongest), in + "edits.transitionDuration");
    const double end = length ? *length : kLongest;
    const double slack = length ? kEndSlack : 0;
    bool moved = false;
    if (!(s.sourceStart >= 0 && s.sourceStart <= end + slack)) {
        s.sourceStart = std::clamp(std::isnan(s.sourceStart) ? 0 : s.sourceStart, 0.0, end);
        c.note(in + "edits.sourceStart");
        moved = true;
    }
    if (!(s.sourceEnd >= s.sourceStart && s.sourceEnd <= end + slack)) {
        s.sourceEnd =
            std::clamp(std::isnan(s.sourceEnd) ? 0 : s.sourceEnd, s.sourceStart, std::max(end, s.sourceStart));
        c.note(in + "edits.sourceEnd");
        moved = true;
    }
    return s.freeze || !moved || s.sourceEnd - s.sourceStart > kTimeTolerance;
}

// `in` prefixes the names noted: "" for the main cut, "extraTracks." for a device's.
void cutInRange(std::optional<EditList>& edits, std::optional<double> length, const std::string& in, Changes& c) {
    if (!edits) return;
    std::set<Uuid> ids;
    std::vector<EditSegment> kept;
    for (EditSegment s : edits->segments) {
        // Pieces are found by id: two alike would make every edit of one hit the other.
        if (!ids.insert(s.id).second) {
            s.id = Uuid::random();
            ids.insert(s.id);
            c.note(in + "edits.id");
        }
        if (pieceInRange(s, length, in, c)) kept.push_back(std::move(s));
    }
    if (!kept.empty() && kept.front().transition != edits->segments.front().transition) {
        // The first piece's transition is the video's entrance: it stays with the head.
        kept.front().transition = edits->segments.front().transition;
        kept.front().transitionDuration = edits->segments.front().transitionDuration;
    }
    edits->segments = std::move(kept);
    // No piece left inside the recording: the whole recording plays.
    if (edits->segments.empty()) {
        edits.reset();
        c.note(in + "edits");
    }
}

void itemsInRange(ProjectFile& p, Changes& c) {
    for (auto& t : p.titles) {
        c.check(within(t.start, 0, kLongest), "titles.start");
        c.check(lengthWithin(t.duration, kShortestItem, kLongest), "titles.duration");
    }
    for (auto& s : p.shots) {
        c.check(within(s.start, 0, kLongest), "shots.start");
        c.check(lengthWithin(s.duration, kShortestItem, kLongest), "shots.duration");
    }
    AudioSettings& a = p.audio;
    c.check(within(a.musicOffset, 0, kLongest), "audio.musicOffset");
    c.check(within(a.musicFadeIn, 0, kLongest), "audio.musicFadeIn");
    c.check(within(a.musicFadeOut, 0, kLongest), "audio.musicFadeOut");
    for (auto& clip : a.clips) {
        c.check(within(clip.start, 0, kLongest), "audio.clips.start");
        c.check(within(clip.sourceIn, 0, kLongest), "audio.clips.sourceIn");
        if (clip.duration) c.check(lengthWithin(*clip.duration, kShortestSound, kLongest), "audio.clips.duration");
        c.check(within(clip.fadeIn, 0, kLongest), "audio.clips.fadeIn");
        c.check(within(clip.fadeOut, 0, kLongest), "audio.clips.fadeOut");
    }
}

// The part of a blur area inside the frame; none when too little of it is.
std::optional<std::vector<float>> areaInFrame(const std::vector<float>& r) {
    if (r.size() != 4 || !std::all_of(r.begin(), r.end(), [](float v) { return std::isfinite(v); }))
        return std::nullopt;
    const float x0 = std::max(std::min(r[0], r[0] + r[2]), 0.0f);
    const float y0 = std::max(std::min(r[1], r[1] + r[3]), 0.0f);
    const float x1 = std::min(std::max(r[0], r[0] + r[2]), 1.0f);
    const float y1 = std::min(std::max(r[1], r[1] + r[3]), 1.0f);
    if (!(x1 - x0 >= kSmallestArea && y1 - y0 >= kSmallestArea)) return std::nullopt;
    return std::vector<float>{x0, y0, x1 - x0, y1 - y0};
}

void censorsInRange(std::vector<Censor>& censors, const std::string& in, Changes& c) {
    constexpr float slack = 1e-6f;
    std::vector<Censor> kept;
    for (Censor b : censors) {
        const auto& r = b.rect;
        const bool inside = r.size() == 4 && r[0] >= 0 && r[1] >= 0 && r[2] >= 0 && r[3] >= 0 &&
                            r[0] + r[2] <= 1 + slack && r[1] + r[3] <= 1 + slack;
        if (!inside) {
            c.note(in + "censors.rect");
            auto cut = areaInFrame(r);
            if (!cut) continue;  // nothing of it on the screen
            b.rect = std::move(*cut);
        }
        c.check(within(b.start, 0, kLongest), in + "censors.start");
        if (!(b.end >= b.start && b.end <= kLongest + kShortestItem)) {
            b.end = b.end > b.start ? kLongest + kShortestItem : b.start + kShortestItem;
            c.note(in + "censors.end");
        }
        kept.push_back(std::move(b));
    }
    censors = std::move(kept);
}

void captionsInRange(std::optional<CaptionTrack>& captions, Changes& c) {
    if (!captions) return;
    for (auto& cue : captions->cues) {
        const bool startIn = cue.start >= 0 && cue.start <= kLongest;
        const bool endIn = cue.end >= cue.start && cue.end <= kLongest + kShortestItem;
        c.check(!startIn, "captions.start");
        c.check(!endIn, "captions.end");
        if (startIn && endIn) continue;
        // As a new cue is made: starting at 0 or later, at least its shortest length.
        const double start = std::clamp(std::isnan(cue.start) ? 0 : cue.start, 0.0, kLongest);
        cue = CaptionCue::make(cue.id, start, std::min(cue.end, kLongest), std::move(cue.text), std::move(cue.words));
    }
    for (auto& cue : captions->cues)
        for (auto& w : cue.words) {
            bool moved = within(w.start, 0, kLongest);
            moved = within(w.end, w.start, kLongest) || moved;
            c.check(moved, "captions.words");
        }
}

void rotationsInRange(std::vector<DeviceRotation>& markers, const std::string& in, Changes& c) {
    for (auto& r : markers) {
        c.check(within(r.at, 0, kLongest), in + "rotationMarkers.at");
        c.check(within(r.duration, kShortestTurn, kLongest), in + "rotationMarkers.duration");
        const bool turned = !(r.angleDeg >= -kWidestTurn && r.angleDeg <= kWidestTurn);
        if (turned) r.angleDeg = base::num::clamp(r.angleDeg, -kWidestTurn, kWidestTurn);
        c.check(turned, in + "rotationMarkers.angleDeg");
    }
}

void foldsInRange(std::vector<DeviceFold>& markers, Changes& c) {
    for (auto& f : markers) {
        c.check(within(f.at, 0, kLongest), "foldMarkers.at");
        c.check(within(f.duration, kShortestTurn, kLongest), "foldMarkers.duration");
    }
}

void shotsInRange(std::vector<CameraShot>& shots, Changes& c) {
    for (auto& s : shots) {
        c.check(within(s.blend, 0, kLongest), "shots.blend");
        if (s.blendOut) c.check(within(*s.blendOut, 0, kLongest), "shots.blendOut");
        for (auto& k : s.keys) c.check(within(k.at, 0, kLongest), "shots.keys.at");
    }
}

void devicesInRange(std::vector<DeviceTrack>& tracks, Changes& c) {
    const std::string in = "extraTracks.";
    for (auto& t : tracks) {
        c.check(within(t.start, 0, kLongest), in + "start");
        c.check(lengthWithin(t.duration, DeviceTrack::kShortestTrack, kLongest), in + "duration");
        c.check(within(t.sourceIn, 0, kLongest), in + "sourceIn");
        // The device's own recording is not opened here: its cut is held to a day.
        cutInRange(t.edits, std::nullopt, in, c);
        censorsInRange(t.censors, in, c);
        rotationsInRange(t.rotationMarkers, in, c);
    }
}

// The times of the main device's markers, the cover video and the notes.
void placesInRange(ProjectFile& p, Changes& c) {
    c.check(within(p.trimStart, 0, kLongest), "trimStart");
    c.check(within(p.trimEnd, 0, kLongest), "trimEnd");
    // Out of range, the main device shows to the end rather than never.
    if (p.primaryVisibleEnd && !(*p.primaryVisibleEnd >= 0 && *p.primaryVisibleEnd <= kLongest)) {
        p.primaryVisibleEnd.reset();
        c.note("primaryVisibleEnd");
    }
    if (p.outerVideoOffset) c.check(within(*p.outerVideoOffset, -kLongest, kLongest), "outerVideoOffset");
    if (p.rotationMarkers) rotationsInRange(*p.rotationMarkers, "", c);
    if (p.foldMarkers) foldsInRange(*p.foldMarkers, c);
    if (p.callouts)
        for (auto& callout : *p.callouts) c.check(within(callout.start, 0, kLongest), "callouts.start");
    if (p.notes)
        for (auto& n : *p.notes) {
            c.check(within(n.at, 0, kLongest), "notes.at");
            c.check(within(n.pin, 0, kLongest), "notes.pin");
        }
    c.check(within(p.cards.duration, kShortestItem, kLongest), "cards.duration");
    c.check(within(p.cards.outroDuration, kShortestItem, kLongest), "cards.outroDuration");
}

bool clipInRange(double& duration, double& sourceIn) {
    bool moved = within(sourceIn, 0, kLongest);
    if (!(duration >= 0 && duration <= kLongest)) {
        duration = 0;  // read from the file again
        moved = true;
    }
    return moved;
}

}  // namespace

std::vector<std::string> bringIntoRange(ProjectFile& p, std::optional<double> recordingLength) {
    if (recordingLength && !(*recordingLength > 0 && *recordingLength <= kLongest)) recordingLength.reset();
    Changes c;
    if (p.clips)
        for (auto& clip : *p.clips) {
            double sourceIn = clip.sourceIn.value_or(0);
            const bool moved = clipInRange(clip.duration, sourceIn);
            if (clip.sourceIn) clip.sourceIn = sourceIn;
            c.check(moved, "clips");
        }
    cutInRange(p.edits, recordingLength, "", c);
    if (p.stillDuration) c.check(within(*p.stillDuration, kShortestStill, kLongestStill), "stillDuration");
    itemsInRange(p, c);
    censorsInRange(p.censors, "", c);
    captionsInRange(p.captions, c);
    shotsInRange(p.shots, c);
    placesInRange(p, c);
    if (p.extraTracks) devicesInRange(*p.extraTracks, c);
    return c.take();
}

bool bringIntoRange(Footage& footage) {
    bool moved = false;
    for (auto& clip : footage.clips) moved = clipInRange(clip.duration, clip.sourceIn) || moved;
    return moved;
}

std::string notice(const std::vector<std::string>& fields) {
    std::string list;
    for (const auto& f : fields) list += (list.empty() ? "" : ", ") + f;
    return "Some values in this project were out of range and were brought into range: " + list + ".";
}

}  // namespace ostrel::ProjectFileRanges
