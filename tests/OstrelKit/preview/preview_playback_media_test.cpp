// The playback clock on its own, without a renderer or a controller: the
// hold for a load's first frame is the clock's, whoever draws the frames.
#include <gtest/gtest.h>

#include <memory>

#include "OstrelKit/preview/PreviewExtras.h"
#include "OstrelKit/preview/PreviewPlayback.h"
#include "OstrelKit/preview/PreviewState.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"

using namespace ostrel;

namespace preview_playback_media_test {

struct Rig {
    explicit Rig(bool withView) : view(withView) {
        ensureGuiApplication();
        EXPECT_EQ(fixtures::writeMovie(folder / "clip.mov", {}), "");  // 2 s
        auto media = MediaInput::load(Footage{{FootageClip{folder / "clip.mov", 0, 0}}}, 3, std::nullopt);
        EXPECT_TRUE(media.ok());
        state.media = std::move(*media);
        state.duration = state.media->duration;
        state.primaryDuration = state.media->duration;
        state.trimEnd = state.media->duration;
        state.player = services->moviePlayer(*state.media, {});
        player = services->player;
    }

    fixtures::MediaFolder folder;
    std::shared_ptr<fakes::FakeServices> services = std::make_shared<fakes::FakeServices>();
    PreviewState state{1280, 720, services};
    PreviewExtras extras{state, {[] {}, [] {}}};
    bool view;
    bool drawAsked = false;
    PreviewPlayback playback{state, extras,
                             {[] {}, [this] { drawAsked = true; }, [] {}, [this] { return view; }}};
    fakes::SteppedPlayer* player = nullptr;
};

}  // namespace preview_playback_media_test

using preview_playback_media_test::Rig;

TEST(PreviewPlayback, HoldsTheClocksUntilTheFirstFrameIsShown) {
    struct Case {
        const char* name;
        bool view;            // a view shows the frames and says when it has
        bool runsWhenDrawn;   // the clocks start once the frame is drawn
    };
    const Case cases[] = {
        {"without a view the drawn frame starts them", false, true},
        {"with a view they wait for it to show the frame", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(c.view);
        rig.playback.play();
        EXPECT_TRUE(rig.state.isPlaying.value());
        EXPECT_TRUE(rig.state.clocksWait);
        EXPECT_EQ(rig.player->rate(), 0);
        rig.playback.tick();  // the frame is not drawn yet: asked for again
        EXPECT_TRUE(rig.drawAsked);
        rig.playback.frameDrawn();
        rig.playback.frameHanded();
        EXPECT_EQ(rig.state.clocksRun(), c.runsWhenDrawn);
        rig.playback.framePresented();
        EXPECT_TRUE(rig.state.clocksRun());
        EXPECT_GT(rig.player->rate(), 0);
        // Once a frame of this media was shown, playing again starts at once.
        rig.playback.pause();
        EXPECT_FALSE(rig.state.isPlaying.value());
        rig.playback.play();
        EXPECT_TRUE(rig.state.clocksRun());
    }
}
