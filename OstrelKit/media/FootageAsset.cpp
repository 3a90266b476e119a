#include "OstrelKit/media/FootageAsset.h"

#include <cmath>

#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/media/MovieFacts.h"
#include "OstrelKit/media/StillClip.h"

namespace ostrel {

namespace {

constexpr double kStartsAtZero = 0.0005;  // a source-in this small plays the file itself
constexpr double kShortestClip = 0.01;

// One movie played whole: the file itself.
Result<JoinedAsset, ExportError> wholeFile(const FootageClip& clip) {
    auto facts = MovieFacts::load(clip.url);
    if (!facts) return fail(facts.error());
    if (!facts->hasVideo) return fail(ExportError::noVideoTrack());
    JoinedAsset a;
    a.video.push_back({clip.url, false, 0, 0, facts->duration});
    if (facts->hasSound) a.sound.push_back({clip.url, 0, 0, facts->duration});
    a.transform = facts->transform;
    a.stillTurns = facts->info.quarterTurns;
    a.size = facts->size;
    a.frameRate = facts->frameRate;
    a.rangeStart = facts->videoStart;
    a.rangeEnd = facts->videoStart + facts->info.duration;
    return a;
}

// What joining needs of one clip's file.
struct ClipFile {
    double duration = 0;
    bool hasSound = false;
    NaturalSize size;
};

Result<ClipFile, ExportError> readClip(const FootageClip& clip, uint32_t turns) {
    if (MediaInput::isImage(clip.url)) {
        auto picture = MediaInput::loadImage(clip.url);
        if (!picture) return fail(picture.error());
        const bool across = turns % 2 == 1;
        const double w = (*picture)->width(), h = (*picture)->height();
        return ClipFile{StillClip::maxHold, false, across ? NaturalSize{h, w} : NaturalSize{w, h}};
    }
    auto facts = MovieFacts::load(clip.url);
    if (!facts) return fail(facts.error());
    if (!facts->hasVideo) return fail(ExportError::noVideoTrack());
    return ClipFile{facts->duration, facts->hasSound, facts->size};
}

// How long a clip plays of a file that lasts `fileDuration`.
double playedLength(const FootageClip& clip, double fileDuration) {
    const double rest = fileDuration - clip.sourceIn;
    const double length = clip.duration > 0 ? std::fmin(clip.duration, rest) : rest;
    return std::fmax(length, kShortestClip);
}

bool playsWholeFile(const Footage& footage) {
    if (footage.clips.size() != 1) return false;
    const FootageClip& only = footage.clips.front();
    return only.sourceIn <= kStartsAtZero && !MediaInput::isImage(only.url);
}

}  // namespace

bool joinsTheSame(const Footage& a, const Footage& b) {
    if (a == b) return true;
    return playsWholeFile(a) && playsWholeFile(b) && a.clips.front().url == b.clips.front().url;
}

Result<JoinedAsset, ExportError> asset(const Footage& footage) {
    if (footage.clips.empty()) return fail(ExportError::reader("no recording"));
    const FootageClip& first = footage.clips.front();
    if (playsWholeFile(footage)) return wholeFile(first);

    JoinedAsset a;
    // Every clip takes the orientation of the first movie among them.
    bool hasReference = false;
    for (const FootageClip& clip : footage.clips) {
        if (MediaInput::isImage(clip.url)) continue;
        auto facts = MovieFacts::load(clip.url);
        if (!facts) return fail(facts.error());
        if (facts->hasVideo) {
            hasReference = true;
            a.transform = facts->transform;
            a.stillTurns = facts->info.quarterTurns;
            a.size = facts->size;
            a.frameRate = facts->frameRate;
        }
        break;
    }

    double cursor = 0;
    for (const FootageClip& clip : footage.clips) {
        auto file = readClip(clip, a.stillTurns);
        if (!file) return fail(file.error());
        if (!hasReference && a.video.empty()) a.size = file->size;
        const double length = playedLength(clip, file->duration);
        a.video.push_back({clip.url, MediaInput::isImage(clip.url), cursor, clip.sourceIn, length});
        if (file->hasSound) {
            // Clips before the first with sound stay silent.
            if (a.sound.empty() && cursor > 0) a.sound.push_back({std::nullopt, 0, 0, cursor});
            a.sound.push_back({clip.url, cursor, clip.sourceIn, length});
        } else if (!a.sound.empty()) {
            a.sound.push_back({std::nullopt, cursor, 0, length});
        }
        cursor += length;
    }
    a.rangeEnd = cursor;
    return a;
}

}  // namespace ostrel
