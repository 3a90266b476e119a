#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Snapshot.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/project/ProjectPackage.h"

namespace nimbalo::ShotScript {

namespace {

std::string yesNo(bool value) { return value ? "true" : "false"; }

bool footageInsidePackages(const AppModel& m) {
    const auto& footage = m.footage();
    if (!footage || footage->clips.empty()) return false;
    return std::all_of(footage->clips.begin(), footage->clips.end(), [](const ostrel::FootageClip& clip) {
        return ostrel::ProjectPackage::isInsidePackage(clip.url);
    });
}

// The names in the package's "Media" folder, sorted; none when it can't be listed.
std::vector<std::string> mediaNames(const std::filesystem::path& package) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(package / "Media", ec);
    if (ec) return {};
    for (const auto end = std::filesystem::directory_iterator(); it != end; it.increment(ec)) {
        if (ec) return {};
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string differences(const Snapshot& a, const Snapshot& b) {
    return "diff: motion " + yesNo(a.motion == b.motion) + " style " + yesNo(a.style == b.style) + " bg " +
           yesNo(a.backgroundMode == b.backgroundMode) + " c1 " + yesNo(a.color1 == b.color1) + " titles " +
           yesNo(a.titles == b.titles) + " shots " + yesNo(a.shots == b.shots) + " censors " +
           yesNo(a.censors == b.censors) + " audio " + yesNo(a.audio == b.audio) + " edits " +
           yesNo(a.edits == b.edits) + " touches " + yesNo(a.touches == b.touches) + " cards " +
           yesNo(a.cards == b.cards);
}

}  // namespace

ostrel::Task<> projectReopenShots(ShotRun& run) {
    AppModel& m = run.model;
    Features& w = run.window;
    const std::filesystem::path out = run.env().path("NIMBALO_OUT").value_or(std::filesystem::path());
    run.trim(1.5, 12);
    co_await run.wait(1);
    // The package write replaces whatever is there; only an empty place or a
    // project may be taken.
    // Opened again by its name, which must say it is a project.
    if (!Loading::isProjectFile(out)) {
        run.fail("not saving the project to " + out.string() +
                 ": a project's name ends in .kestrune or .nimbalo, or it would not open again as one.");
        co_return;
    }
    if (auto free = ostrel::ProjectPackage::replaceable(out); !free) {
        run.fail("not saving the project to " + out.string() + ": " + free.error().description);
        co_return;
    }
    const Snapshot saved = m.snapshot();
    if (auto written = w.loading.write(out); !written) {
        run.fail("couldn't save the project: " + Loading::describe(written.error()));
        co_return;
    }
    run.print("saved: edited=" + yesNo(m.isEdited()) + ", title '" + m.fileName() + "'");
    SceneEdits::editStyle(m, [](ostrel::Style& style) { style.shadowSoftness = 0.1f; });
    co_await run.wait(0.6);
    run.print("after a change: edited=" + yesNo(m.isEdited()));
    const auto away = run.env().path("NIMBALO_INPUT").value_or(run.env().path("NIMBALO_PROJECT").value_or(out));
    if (!co_await run.openRecording(away)) co_return;
    co_await run.wait(0.8);
    if (!co_await run.openProject(out)) co_return;
    co_await run.wait(0.5);
    run.print("recordings from the package: " + yesNo(footageInsidePackages(m)) +
              ", Media: " + ostrel::NumText::textList(mediaNames(out)));
    Snapshot reopened = m.snapshot();
    // The clips' files moved into the package; their references are not compared.
    if (reopened.clips->size() == saved.clips->size()) reopened.clips = saved.clips;
    const bool equal = saved == reopened;
    const auto& titles = m.titles();
    run.print("reopened equal: " + yesNo(equal) + ", trim " + ostrel::NumText::fixed(m.query().trimStart(), 2) +
              "-" + ostrel::NumText::fixed(m.query().trimEnd(), 2) + ", clips " +
              std::to_string(w.clips.clipSegments().size()) + ", title '" +
              (titles.empty() ? std::string("-") : titles.front().text) + "', edited=" + yesNo(m.isEdited()) +
              ", undo '" + m.undoTitle() + "'");
    if (!equal) run.print(differences(saved, reopened));
    run.end();
}

}  // namespace nimbalo::ShotScript
