#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/clips/Split.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/timeline/EditList.h"

namespace nimbalo::ShotScript {

namespace clip_checks {

using Segments = std::vector<ostrel::EditSegment>;

Segments segmentsOf(const AppModel& m) { return m.edits() ? m.edits()->segments : Segments{}; }

// The label, the number of clips, the edited length and each clip's range of
// the recording, as a check line that passes when `passes` holds of the clips.
Segments dump(ShotRun& run, const std::string& label, const std::function<bool(const Segments&)>& passes) {
    const AppModel& m = run.model;
    const Segments segments = segmentsOf(m);
    const double length = m.edits() ? m.edits()->duration() : m.query().duration();
    std::string ranges;
    for (const ostrel::EditSegment& segment : segments) {
        if (!ranges.empty()) ranges += " ";
        ranges += "[" + ostrel::NumText::fixed(segment.sourceStart, 2) + "-" +
                  ostrel::NumText::fixed(segment.sourceEnd, 2) + "]";
    }
    run.check(label + ": " + std::to_string(segments.size()) + " clips, " + ostrel::NumText::fixed(length, 2) + " s: " + ranges,
              passes(segments));
    return segments;
}

bool sameRange(const ostrel::EditSegment& a, const ostrel::EditSegment& b) {
    return std::fabs(a.sourceStart - b.sourceStart) < 1e-6 && std::fabs(a.sourceEnd - b.sourceEnd) < 1e-6;
}

bool sameRanges(const Segments& a, const Segments& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameRange);
}

size_t clipCount(const AppModel& m) { return m.edits() ? m.edits()->segments.size() : 0; }

}  // namespace clip_checks

ostrel::Task<> clipChecks(ShotRun& run) {
    using namespace clip_checks;
    AppModel& m = run.model;
    ClipEdits& clips = run.window.clips;
    const std::filesystem::path file = run.env().path("NIMBALO_CLIPS").value_or(std::filesystem::path());
    if (!co_await run.openRecording(file)) co_return;
    run.window.modes.switchMode(AppMode::edit);
    m.transport().seek(4);
    run.edited(nimbalo::splitAtPlayhead(run.window));
    co_await run.wait(1.2);
    m.transport().seek(9);
    run.edited(nimbalo::splitAtPlayhead(run.window));
    co_await run.wait(1.2);
    const Segments split = dump(run, "split", [](const Segments& s) { return s.size() == 3; });
    // With fewer than two clips there is no second clip to trim, and the
    // lines below show the list unchanged.
    const bool twoClips = clip_checks::clipCount(m) >= 2;
    double s1 = 0, d1 = 0;
    if (twoClips) {
        s1 = m.edits()->starts()[1];
        d1 = m.edits()->segments[1].duration();
        run.edited(clips.trimClip(1, false, s1 + d1 - 1));
    }
    co_await run.wait(1.2);
    dump(run, "trim clip 2 end -1 s", [&](const Segments& s) {
        return s.size() == 3 && std::fabs(s[1].duration() - (d1 - 1)) < 1e-3;
    });
    if (twoClips) run.edited(clips.trimClip(1, false, s1 + d1 + 5));
    co_await run.wait(1.2);
    const Segments grown = dump(run, "grow clip 2 end +5 s (should stop at the next clip's start)", [&](const Segments& s) {
        return s.size() == 3 && split.size() == 3 && std::fabs(s[1].sourceEnd - split[2].sourceStart) < 1e-3;
    });
    if (clip_checks::clipCount(m) >= 3) run.edited(clips.moveClip(2, 0));
    co_await run.wait(1.2);
    dump(run, "move clip 3 first", [&](const Segments& s) {
        return s.size() == 3 && grown.size() == 3 && sameRange(s[0], grown[2]) && sameRange(s[1], grown[0]) &&
               sameRange(s[2], grown[1]);
    });
    m.undo();
    co_await run.wait(1.2);
    dump(run, "undo", [&](const Segments& s) { return sameRanges(s, grown); });
    co_await run.shot("clips");
    run.end();
}

}  // namespace nimbalo::ShotScript
