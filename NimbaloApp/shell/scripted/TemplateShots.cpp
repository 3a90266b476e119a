#include <QImage>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Template.h"
#include "OstrelKit/preview/PreviewFaces.h"
#include "NimbaloApp/shell/scripted/CaseText.h"
#include "NimbaloApp/shell/scripted/PreviewProbe.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelKit/media/PictureFile.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::ShotScript {

namespace {

constexpr const char* kCardName = "Trevanta";

// What a template's one undo must bring back.
struct Before {
    ostrel::MotionPreset motion{};
    size_t titles = 0;
    size_t shots = 0;
    float deviceX = 0;
    bool intro = false;
    AppModel::Snapshot snapshot;

    static Before of(AppModel& m) {
        return {m.motion(), m.titles().size(), m.shots().size(), m.style().deviceX, m.cards().intro, m.snapshot()};
    }
    bool back(AppModel& m) const {
        return m.motion() == motion && m.titles().size() == titles && m.shots().size() == shots &&
               m.style().deviceX == deviceX && m.cards().intro == intro;
    }
};

// The preview's frame of the state now as name.png in the frames folder,
// waited for as a snapshot is; nothing without a rendered frame or a
// writable folder.
ostrel::Task<> saveFrame(ShotRun& run, std::string name) {
    const auto folder = run.env().path("NIMBALO_OUT");
    if (!folder) co_return;
    co_await currentFrame(run);
    if (run.ended()) co_return;
    const QImage frame = run.model.readBack().lastFrame();
    if (frame.isNull()) co_return;
    (void)ostrel::PictureFile::save(frame, *folder / (name + ".png"), "PNG", ShotRun::kShotPngQuality);
}

// Where the screen's centre shows across the frame, `t` seconds into the
// trimmed video; -1 off the frame.
double centreAt(AppModel& m, double t) {
    const auto point = m.query().framePoint(t, 0.5f, 0.5f);
    return point ? double(point->x) : -1;
}

// The centre 2 s into the trimmed video, read at the playhead once it has shown.
ostrel::Task<double> centre(ShotRun& run) {
    run.model.transport().pause();
    run.model.transport().seek(run.model.query().trimStart() + 2);
    co_await run.wait(0.6);
    co_return centreAt(run.model, run.model.query().time() - run.model.query().trimStart());
}

ostrel::Task<> previewCheck(ShotRun& run) {
    AppModel& m = run.model;
    m.transport().pause();
    const auto headline = Template::named("Headline");
    if (!headline) co_return;
    const AppModel::Snapshot baseline = m.snapshot();
    const double c0 = co_await centre(run);
    run.window.hover.previewTemplate(*headline);
    const double c1 = co_await centre(run);
    co_await saveFrame(run, "preview-Headline");
    const bool u1 = m.snapshot() == baseline;
    run.window.hover.previewTemplate(std::nullopt);
    const double c2 = co_await centre(run);
    const bool unchanged = u1 && m.snapshot() == baseline;
    run.print("preview: device centre " + ostrel::NumText::fixed(c0, 2) + " -> " + ostrel::NumText::fixed(c1, 2) +
              " while previewing -> " + ostrel::NumText::fixed(c2, 2) + " after; project unchanged: " +
              (unchanged ? "true" : "false"));
}

std::string centreAcross(AppModel& m, double length) {
    std::string line = "  centre across: ";
    const double bound = length + 0.001;
    bool first = true;
    // Counted in halves so the samples do not drift.
    for (int half = 0; bound >= 0 && half * 0.5 <= bound; ++half) {
        const double t = half * 0.5;
        const auto point = m.query().framePoint(t, 0.5f, 0.5f);
        if (!first) line += ' ';
        first = false;
        line += ostrel::NumText::fixed(t, 1) + ":" + (point ? ostrel::NumText::fixed(point->x, 2) : std::string("--"));
    }
    return line;
}

std::string templateLine(AppModel& m, const Template& t) {
    const auto exit = m.exitMove();
    return "template " + t.name + ": motion " + caseText(m.motion()) + ", device x " +
           ostrel::NumText::shortest(m.style().deviceX) + " size " + ostrel::NumText::shortest(m.style().deviceScale) +
           ", titles " + std::to_string(m.titles().size()) + ", moves " + std::to_string(m.shots().size()) +
           ", exit " + (exit ? caseText(*exit) : std::string("none")) + ", cards " + (m.cards().intro ? "true" : "false");
}

}  // namespace

ostrel::Task<> templateShots(ShotRun& run) {
    AppModel& m = run.model;
    co_await previewCheck(run);
    for (const Template& t : Template::all()) {
        const Before before = Before::of(m);
        run.window.styles.apply(t, std::string(kCardName));
        co_await run.wait(1.2);
        const double length = m.query().trimEnd() - m.query().trimStart();
        const std::vector<std::pair<const char*, double>> marks{{"a", 2.2}, {"b", length * 0.5}, {"c", length - 1.4}};
        for (const auto& [label, at] : marks) {
            m.transport().seek(m.query().trimStart() + at);
            co_await run.wait(0.8);
            co_await saveFrame(run, t.name + "-" + label);
        }
        run.print(centreAcross(m, length));
        run.print(templateLine(m, t));
        if (m.snapshot() == before.snapshot) {
            run.print("  changed nothing");
            continue;
        }
        m.undo();
        co_await run.wait(0.9);
        run.print(std::string("  one undo puts it back: ") + (before.back(m) ? "true" : "false"));
    }
    run.end();
}

}  // namespace nimbalo::ShotScript
