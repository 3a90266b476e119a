// The cut's edits with every argument given: one request for every caller
// (a row of the window, an agent, a scripted run). Each is checked whole
// before it changes anything, so a refused one leaves the project as it was.
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "NimbaloApp/editing/clips/ClipEdits.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo {

using ostrel::EditList;

namespace {

constexpr double kShortestRange = 0.05;
constexpr double kShortestKept = 0.1;
constexpr double kKeptEndSlack = 0.01;
constexpr double kShortestFreeze = 0.1;
constexpr double kLongestFreeze = 10;

uint64_t fnv(std::string_view text, uint64_t hash) {
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

bool isClip(const EditList& cut, int64_t i) { return i >= 0 && size_t(i) < cut.segments.size(); }

EditStatus badValue(std::string message) { return refuseEdit(EditRefusal::Kind::badValue, std::move(message)); }

EditStatus noClip() { return refuseEdit(EditRefusal::Kind::notFound, "No clip has that number."); }

std::string onlyClip() {
    return Commands::withKey(CommandId::splitAtPlayhead,
                             "There's only one clip, so there's nothing to delete. Split it first ({key}), then delete "
                             "a part.");
}

}  // namespace

ostrel::Uuid ClipEdits::identityClip(const AppModel& model) {
    // Made from the window's own id, so every read of the uncut recording names its clip alike.
    const std::string seed = "uncut clip of " + model.agentID();
    const uint64_t a = fnv(seed, 0xcbf29ce484222325ull), b = fnv(seed, a ^ 0x9e3779b97f4a7c15ull);
    std::array<uint8_t, 16> bytes{};
    for (int i = 0; i < 8; ++i) {
        bytes[size_t(i)] = uint8_t(a >> (8 * i));
        bytes[size_t(8 + i)] = uint8_t(b >> (8 * i));
    }
    bytes[6] = uint8_t((bytes[6] & 0x0f) | 0x40);
    bytes[8] = uint8_t((bytes[8] & 0x3f) | 0x80);
    return ostrel::Uuid(bytes);
}

EditList ClipEdits::workingCut(const AppModel& model) {
    if (const auto& cut = model.edits()) return *cut;
    EditList identity = EditList::identity(model.sourceDuration());
    for (auto& clip : identity.segments) clip.id = identityClip(model);
    return identity;
}

Edited<EditList> ClipEdits::editableCut() const {
    if (auto open = laneOpen(model_, ostrel::TrackLane::video); !open) return ostrel::fail(open.error());
    if (!model_.canEdit())
        return refuseEdit(EditRefusal::Kind::noTimeline, "A screenshot has no timeline to cut; only recordings do.");
    return workingCut(model_);
}

EditStatus ClipEdits::install(const EditList& cut, bool ripple) {
    model_.checkpoint();
    if (ripple && model_.window().effectsFollowClips()) model_.ripple(model_.workingEdits(), cut);
    model_.tasks().keep(loadCut(cut));
    return ostrel::Ok{};
}

ostrel::Task<> ClipEdits::loadCut(EditList cut) {
    ++cutsLoading_;
    std::exception_ptr error;
    try {
        co_await model_.reloaded(std::move(cut), model_.tasks().token());
    } catch (...) {
        error = std::current_exception();
    }
    if (--cutsLoading_ > 0) co_return;
    auto waiting = std::move(cutWaiters_);
    cutWaiters_.clear();
    for (auto& answer : waiting) answer(error);
}

ostrel::Task<> ClipEdits::cutLoaded(ostrel::CancelToken token) {
    if (cutsLoading_ == 0) co_return;
    auto start = [this](std::function<void(std::exception_ptr)> answer) { cutWaiters_.push_back(std::move(answer)); };
    const std::exception_ptr error = co_await ostrel::answered<std::exception_ptr>(std::move(token), start);
    if (error) std::rethrow_exception(error);
}

EditStatus ClipEdits::split(double at) {
    auto cut = editableCut();
    if (!cut) return ostrel::fail(cut.error());
    if (!cut->split(model_.query().trimStart() + at))
        return badValue(ostrel::NumText::shortest(at) + " s is on a cut or an end: split inside a clip.");
    return install(*cut);
}

EditStatus ClipEdits::freeze(double at, double seconds) {
    auto cut = editableCut();
    if (!cut) return ostrel::fail(cut.error());
    const double time = model_.query().trimStart() + at;
    if (!(time >= 0 && time <= cut->duration()))
        return badValue("A frame to freeze is within the video (0 to " +
                        ostrel::NumText::fixed(cut->duration() - model_.query().trimStart(), 2) + " s).");
    // A hold past either end is held to it; only no number at all is refused.
    if (!std::isfinite(seconds)) return badValue("A frozen frame is held for 0.1 to 10 seconds.");
    cut->freeze(time, std::clamp(seconds, kShortestFreeze, kLongestFreeze));
    return install(*cut);
}

EditStatus ClipEdits::slip(int64_t clip, double by) {
    auto cut = editableCut();
    if (!cut) return ostrel::fail(cut.error());
    if (!isClip(*cut, clip)) return noClip();
    if (!cut->slip(int(clip), by, model_.sourceDuration()))
        return badValue(std::string("The recording has no footage that far ") + (by < 0 ? "before" : "after") +
                        " this clip that isn't in another clip.");
    // A slip changes no timing: nothing ripples.
    return install(*cut, false);
}

EditStatus ClipEdits::roll(int64_t clip, double by) {
    auto cut = editableCut();
    if (!cut) return ostrel::fail(cut.error());
    if (!isClip(*cut, clip)) return noClip();
    if (clip == 0) return badValue("The first clip has no cut before it: name the clip after the cut to move.");
    if (!cut->roll(int(clip - 1), by, model_.sourceDuration()))
        return badValue("The footage either side of the cut doesn't reach that far.");
    // Only the cut between two clips moves, so nothing else changes time.
    return install(*cut, false);
}

EditStatus ClipEdits::keep(std::vector<ostrel::EditSegment> ranges) {
    auto cut = editableCut();
    if (!cut) return ostrel::fail(cut.error());
    const double recording = model_.sourceDuration();
    const auto inside = [&](const ostrel::EditSegment& r) {
        return r.sourceEnd - r.sourceStart >= kShortestKept && r.sourceStart >= 0 &&
               r.sourceEnd <= recording + kKeptEndSlack;
    };
    if (ranges.empty() || !std::all_of(ranges.begin(), ranges.end(), inside))
        return badValue("Each stretch to keep lies within the recording (0 to " + ostrel::NumText::fixed(recording, 2) +
                        " s) and is at least 0.1 s long.");
    for (auto& r : ranges) r.sourceEnd = std::min(r.sourceEnd, recording);
    cut->segments = std::move(ranges);
    return install(*cut);
}

EditStatus ClipEdits::deleteRange(double from, double to) {
    auto cut = editableCut();
    if (!cut) return ostrel::fail(cut.error());
    const ostrel::PreviewQuery& preview = model_.query();
    const double trimStart = preview.trimStart();
    const double farthest = std::max(std::max(preview.trimEnd() - trimStart, 0.1), preview.duration() - trimStart);
    to = std::min(to, farthest);
    if (!(from >= 0 && to - from > kShortestRange))
        return badValue("A stretch to cut lies within the video and is at least 0.05 s long.");
    cut->cut(trimStart + from, trimStart + to);
    return install(*cut);
}

EditStatus ClipEdits::deleteClip(int64_t clip) {
    auto cut = editableCut();
    if (!cut) return ostrel::fail(cut.error());
    if (!isClip(*cut, clip)) return noClip();
    if (cut->segments.size() < 2) return badValue(onlyClip());
    cut->deleteSegment(int(clip));
    return install(*cut);
}

EditStatus ClipEdits::speed(int64_t clip, double rate) {
    auto cut = editableCut();
    if (!cut) return ostrel::fail(cut.error());
    if (auto set = setSpeed(*cut, clip, rate); !set) return set;
    return install(*cut);
}

EditStatus ClipEdits::moveTrimBound(std::optional<double> start, std::optional<double> end) {
    if (auto open = laneOpen(model_, ostrel::TrackLane::video); !open) return open;
    model_.push().setTrimEnds(start, end);
    return ostrel::Ok{};
}

EditStatus ClipEdits::trim(double in, double out) {
    if (auto open = laneOpen(model_, ostrel::TrackLane::video); !open) return open;
    const double length = model_.query().duration();
    in = std::max(in, 0.0);
    out = std::min(out, length);
    if (!(out - in >= kShortestTrim))
        return badValue("The In and Out points lie within the video (0 to " + ostrel::NumText::fixed(length, 2) +
                        " s), at least 0.5 s apart.");
    model_.checkpoint();
    model_.push().setTrim(in, out);
    return ostrel::Ok{};
}

}  // namespace nimbalo
