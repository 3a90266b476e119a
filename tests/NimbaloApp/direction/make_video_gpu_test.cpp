// Auto-Create & Export end to end on the software renderer: a generated
// recording with taps made into a website's hero, the one movie it writes
// read back with libavformat.
#include <gtest/gtest.h>

#include <chrono>

#include "../editing/exports/ExportTestKit.h"
#include "../editing/exports/MovieProbe.h"
#include "NimbaloApp/direction/MakeVideo.h"
#include "OstrelKit/media/FFmpeg.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"

namespace nimbalo {
namespace {

TEST(MakeVideoGpu, AWebsiteHeroIsOneFullHdHevcMovie) {
    ensureGuiApplication();
    av_log_set_level(AV_LOG_ERROR);
    test::ExportRig rig(false);
    const auto clip = rig.folder / "Demo.mov";
    fixtures::MovieSpec spec;
    spec.width = 72;
    spec.height = 156;
    spec.fps = 10;
    spec.frames = 200;  // 20 s
    ASSERT_EQ(fixtures::writeMovie(clip, spec), "");
    AppModel& m = rig.m();
    Exports& ex = rig.ex();
    m.setFootage(ostrel::Footage::single(clip, 20));
    m.setSourceDuration(20);
    rig.preview->durationValue = 20;
    rig.preview->trimEndValue = 20;
    rig.preview->cardTimingValue = ostrel::CardTiming(20);
    rig.preview->videoSizeValue = {72, 156};
    ostrel::TouchSet touches;
    for (double at : {2.0, 3.5, 9.0, 10.0, 16.0}) touches.tracks.push_back(ostrel::TouchSet::tap(at, 0.5f, 0.4f));
    m.setTouches(touches);
    ex.services().runner = makeThreadExportRunner();
    ex.services().clock = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    ex.setFps(1);  // few frames keep the software renderer quick; the size and codec are what count
    rig.turn();

    std::optional<MakeVideoResult> result;
    auto body = [](Features* w, std::filesystem::path folder, std::optional<MakeVideoResult>* out) -> ostrel::Task<> {
        MakeVideoRequest request;
        request.destination = Destination::website;
        request.folder = std::move(folder);
        *out = co_await makeVideo(*w, std::move(request));
    };
    m.tasks().keep(body(&rig.rig.f(), rig.folder.path(), &result));
    ASSERT_TRUE(fakes::pumpUntil([&] { return result.has_value(); }, std::chrono::seconds(1800),
                                 [&] { rig.rig.clock.advance(0.05); }));
    ASSERT_TRUE(result->ok()) << result->error().message;
    const MadeVideo& made = result->value();
    ASSERT_EQ(made.files.size(), 1u);
    EXPECT_EQ(made.files[0], rig.folder / "Onboarding \u2013 A website's hero.mp4");
    const test::Probe movie = test::probe(made.files[0]);
    EXPECT_EQ(movie.codec, AV_CODEC_ID_HEVC);
    EXPECT_EQ(movie.width, 1920);
    EXPECT_EQ(movie.height, 1080);
    EXPECT_GT(movie.seconds, 5);
    EXPECT_LT(movie.seconds, 14);  // cut toward the hero's 12 s
}

}  // namespace
}  // namespace nimbalo
