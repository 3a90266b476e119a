#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/posing/Placement.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/scripted/PreviewProbe.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace nimbalo::ShotScript {

namespace {

struct DeviceSizes {
    std::vector<float> sizes;
    std::vector<std::string> refused;  // the pieces that are numbers but no device size
};

// The scales listed, cut at commas; a piece that is not wholly a number is
// skipped. A number at or below 0, or not finite, would draw the smallest
// device under a name of its own, so it is refused.
DeviceSizes deviceSizes(const ShotEnv& env) {
    DeviceSizes out;
    const auto text = env.text("NIMBALO_SIZES");
    if (!text) return out;
    std::string_view rest = *text;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        if (!piece.empty())
            if (const auto value = ostrel::NumText::wholeNumber(piece)) {
                if (std::isfinite(float(*value)) && float(*value) > 0)
                    out.sizes.push_back(float(*value));
                else
                    out.refused.emplace_back(piece);
            }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return out;
}

void placeDevice(AppModel& m, Placement p) {
    ostrel::Style style = m.style();
    Placements::apply(p, style, ostrel::defaultStyle().deviceScale);
    SceneEdits::setStyle(m, style);
}

// The frame 2.5 s into the trim, after 0.7 s and once the preview shows the
// state made, with playback that began late stopped again.
ostrel::Task<> framed(ShotRun& run) {
    co_await run.pausedAt(run.model.query().trimStart() + 2.5, 0.7);
    co_await currentFrame(run);
}

// False, with the run failed, when the preview drew a frame the folder would not take.
bool keptFrame(ShotRun& run, const PreviewProbe& probe, const std::filesystem::path& file) {
    if (probe.writeFrame(file) || !probe.rendering()) return true;
    run.fail("couldn't write the frame " + file.string());
    return false;
}

}  // namespace

ostrel::Task<> framingShots(ShotRun& run) {
    AppModel& m = run.model;
    const PreviewProbe probe(m.faces());
    const std::filesystem::path out = run.env().path("NIMBALO_OUT").value_or(std::filesystem::path());
    const DeviceSizes sizes = deviceSizes(run.env());
    if (!sizes.refused.empty()) {
        std::string listed;
        for (const auto& piece : sizes.refused) listed += (listed.empty() ? "" : ", ") + piece;
        run.fail("NIMBALO_SIZES holds " + listed + ", which no device can be: a size is a number above 0.");
        co_return;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec || !std::filesystem::is_directory(out, ec)) {
        run.fail("couldn't make the folder " + out.string() + " for the frames");
        co_return;
    }
    // What a run killed mid-picture left beside its pictures goes.
    ostrel::SafeFs::sweepStale(out, std::chrono::hours(1));
    for (const Placement p : Placements::all) {
        placeDevice(m, p);
        co_await framed(run);
        if (run.ended()) co_return;
        const std::string name(Placements::rawValue(p));
        if (!keptFrame(run, probe, out / (name + ".png"))) co_return;
        run.print("framing " + name + ": size " + ostrel::NumText::shortest(m.style().deviceScale));
    }
    for (const float size : sizes.sizes) {
        placeDevice(m, Placement::center);
        SceneEdits::editStyle(m, [size](ostrel::Style& style) { style.deviceScale = size; });
        co_await framed(run);
        if (run.ended()) co_return;
        if (!keptFrame(run, probe, out / ("size-" + ostrel::NumText::shortest(size) + ".png"))) co_return;
    }
    run.end();
}

}  // namespace nimbalo::ShotScript
