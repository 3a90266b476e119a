#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/cards/CardEdits.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/scripted/PreviewProbe.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelBindings/EnumCases.h"
#include "OstrelKit/records/RawEnum.h"
#include "OstrelKit/timeline/CardSettings.h"
#include "OstrelKit/timeline/CardTiming.h"
#include "OstrelKit/timeline/Title.h"

namespace nimbalo::ShotScript {

namespace {

using ostrel::TextAnim;

struct GalleryEntry {
    std::string_view name;
    TextAnim anim;
    double at;  // after the trim start; the headline enters at 0.5
};

constexpr std::array<GalleryEntry, 18> kGallery{{
    {"cascade", TextAnim::cascade, 0.75},   {"typewriter", TextAnim::typewriter, 0.8},
    {"ascend", TextAnim::ascend, 0.8},      {"wave", TextAnim::wave, 0.75},
    {"tracking", TextAnim::tracking, 0.65}, {"words", TextAnim::words, 0.8},
    {"stack", TextAnim::stack, 0.75},       {"weave", TextAnim::weave, 0.75},
    {"swing", TextAnim::swing, 0.62},       {"streak", TextAnim::streak, 0.62},
    {"flip", TextAnim::flip, 0.75},         {"tumble", TextAnim::tumble, 0.75},
    {"twirl", TextAnim::twirl, 0.75},       {"shuffle", TextAnim::shuffle, 0.7},
    {"scatter", TextAnim::scatter, 0.7},    {"rain", TextAnim::rain, 0.8},
    {"bounce", TextAnim::bounce, 0.65},     {"punch", TextAnim::punch, 0.58},
}};

ostrel::Title galleryHeadline() {
    ostrel::Title title;
    title.text = "Ship faster\nwith less effort";
    title.size = 0.08f;
    title.y = 0.2f;
    title.start = 0.5;
    title.duration = 4;
    return title;
}

}  // namespace

ostrel::Task<> textGallery(ShotRun& run) {
    AppModel& m = run.model;
    ostrel::IPreview& p = m.preview();
    const auto file = run.env().path("NIMBALO_TEXT").value_or(std::filesystem::path());
    if (!co_await run.openRecording(file)) co_return;
    run.window.modes.switchMode(AppMode::style);
    SceneEdits::setMotion(m, ostrel::MotionPreset::static_);
    ostrel::Title title = galleryHeadline();
    // The headline alone: added once, then changed for each entry.
    ListEdit<ostrel::Title> alone = ListEdit<ostrel::Title>::removing(m.titles());
    alone.added.push_back(title);
    run.edited(run.window.items.editTitles(alone));
    for (const GalleryEntry& entry : kGallery) {
        title.animIn = entry.anim;
        run.edited(run.window.items.editTitles(ListEdit<ostrel::Title>::changing({title})));
        co_await pausedShot(run, "t-" + std::string(entry.name), entry.at + p.trimStart());
    }
    title.background = ostrel::TitleBackground::pill;
    title.animIn = TextAnim::words;
    run.edited(run.window.items.editTitles(ListEdit<ostrel::Title>::changing({title})));
    co_await pausedShot(run, "t-words-pill", p.trimStart() + 0.8);

    run.edited(run.window.items.editTitles(ListEdit<ostrel::Title>::removing(m.titles())));
    editCardSettings(m, [](ostrel::CardSettings& c) { c.outro = true; });
    editCardSettings(m, [](ostrel::CardSettings& c) { c.name = "Northwind"; });
    editCardSettings(m, [](ostrel::CardSettings& c) { c.outroTagline = "Plan less. Ship more."; });
    if (const auto logo = run.env().path("NIMBALO_LOGO"))
        editCardSettings(m, [&logo](ostrel::CardSettings& c) { c.logo = *logo; });
    for (const TextAnim anim : {TextAnim::orbit, TextAnim::swoop}) {
        editCardSettings(m, [](ostrel::CardSettings& c) { c.layout = ostrel::CardLayout::logoTop; });
        editCardSettings(m, [anim](ostrel::CardSettings& c) { c.logoAnim = anim; });
        co_await pausedShot(run, "c-logo-" + std::string(ostrel::caseName(anim)),
                          p.timelineTime(p.cardTiming().outroStart() + 0.25 + 0.3));
    }
    editCardSettings(m, [](ostrel::CardSettings& c) { c.logoAnim = TextAnim::pop; });
    for (const ostrel::CardLayout layout : ostrel::allCases<ostrel::CardLayout>()) {
        editCardSettings(m, [layout](ostrel::CardSettings& c) { c.layout = layout; });
        editCardSettings(m, [](ostrel::CardSettings& c) { c.textAnim = TextAnim::cascade; });
        co_await pausedShot(run, "c-" + std::string(ostrel::rawValue(layout)),
                          p.timelineTime(p.cardTiming().holdTime(ostrel::CardKind::outro)));
    }
    run.end();
}

}  // namespace nimbalo::ShotScript
