#include <cstddef>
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

// The label, the number of clips, the edited length and each clip's range of the recording.
void dump(ShotRun& run, const std::string& label) {
    const AppModel& m = run.model;
    const auto& edits = m.edits();
    const size_t count = edits ? edits->segments.size() : 0;
    const double length = edits ? edits->duration() : m.query().duration();
    std::string ranges;
    if (edits)
        for (const ostrel::EditSegment& segment : edits->segments) {
            if (!ranges.empty()) ranges += " ";
            ranges += "[" + ostrel::NumText::fixed(segment.sourceStart, 2) + "-" +
                      ostrel::NumText::fixed(segment.sourceEnd, 2) + "]";
        }
    run.print(label + ": " + std::to_string(count) + " clips, " + ostrel::NumText::fixed(length, 2) + " s: " + ranges);
}

size_t clipCount(const AppModel& m) { return m.edits() ? m.edits()->segments.size() : 0; }

}  // namespace clip_checks

ostrel::Task<> clipChecks(ShotRun& run) {
    using clip_checks::dump;
    AppModel& m = run.model;
    ClipEdits& clips = run.window.clips;
    const std::filesystem::path file = run.env().path("NIMBALO_CLIPS").value_or(std::filesystem::path());
    if (!co_await run.openRecording(file)) co_return;
    run.window.modes.switchMode(AppMode::edit);
    m.transport().seek(4);
    nimbalo::splitAtPlayhead(run.window);
    co_await run.wait(1.2);
    m.transport().seek(9);
    nimbalo::splitAtPlayhead(run.window);
    co_await run.wait(1.2);
    dump(run, "split");
    // With fewer than two clips there is no second clip to trim, and the
    // lines below show the list unchanged.
    const bool twoClips = clip_checks::clipCount(m) >= 2;
    double s1 = 0, d1 = 0;
    if (twoClips) {
        s1 = m.edits()->starts()[1];
        d1 = m.edits()->segments[1].duration();
        clips.trimClip(1, false, s1 + d1 - 1);
    }
    co_await run.wait(1.2);
    dump(run, "trim clip 2 end -1 s");
    if (twoClips) clips.trimClip(1, false, s1 + d1 + 5);
    co_await run.wait(1.2);
    dump(run, "grow clip 2 end +5 s (should stop at the next clip's start)");
    if (clip_checks::clipCount(m) >= 3) clips.moveClip(2, 0);
    co_await run.wait(1.2);
    dump(run, "move clip 3 first");
    m.undo();
    co_await run.wait(1.2);
    dump(run, "undo");
    co_await run.shot("clips");
    run.end();
}

}  // namespace nimbalo::ShotScript
