// Pictures of a scripted run over a preview that draws its frames late, as
// a loaded machine does: each shows the state the run had made when it was
// taken, not a frame from before.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RunRig.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Template.h"
#include "NimbaloApp/shell/scripted/PreviewProbe.h"
#include "NimbaloApp/shell/scripted/ShotRun.h"

namespace nimbalo::ShotScript {
namespace fresh_frames_test {
namespace {

using test::RunRig;
using test::SlowFrames;

// The window as pictured: what the preview's frame showed at each snapshot.
struct PictureSurface final : ShotSurface {
    explicit PictureSurface(fakes::FakePreview& p) : preview(p) {}
    fakes::FakePreview& preview;
    std::vector<int> shown;
    void placeMainWindow() override {}
    bool writeSnapshot(const std::filesystem::path&) override {
        shown.push_back(SlowFrames::shown(preview.lastFrame()));
        return true;
    }
    void setAppearance(bool) override {}
    void scrollInspector(double) override {}
};

// What the preview shows: the device's size in hundredths and the playhead's whole second.
int shows(const fakes::FakePreview& preview) {
    return int(std::lround(preview.style.deviceScale * 100)) + 1000 * int(std::floor(preview.time()));
}

TEST(FreshFrames, APictureShowsTheStateMadeBeforeItWhenItsFrameComesLate) {
    struct Case {
        const char* name;
        bool inFlight;  // a frame of the state before is being drawn as the state changes
        double lag;
        double frameTime;
        bool paused;  // the paused shot at 7 s; else a shot after the device's size changed
        // Seconds the change's own work takes before its frame can show it
        // whole (a look's background and renderer), the preview drawing
        // nothing new meanwhile; 0: none.
        double work = 0;
    };
    const std::vector<Case> cases{
        {"a frame of the state before still being drawn", true, 0, 1.0, false},
        {"the new state's frame begun late", false, 0.8, 0.3, false},
        {"both, on a slow renderer", true, 0.5, 0.9, false},
        {"a paused shot whose frame comes late", true, 0.5, 0.9, true},
        {"a change whose background lands seconds after its first frame", false, 0, 0.3, false, 4},
        {"the same on a slow renderer, paused", true, 0.5, 0.9, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunRig r;
        bool landed = false;  // the change's work is done: its background is in
        SlowFrames frames(*r.rig.preview, r.rig.clock,
                          [&r, &landed] { return shows(*r.rig.preview) + (landed ? 500 : 0); });
        frames.lag = c.lag;
        frames.frameTime = [t = c.frameTime] { return t; };
        r.rig.clock.advance(3);
        const int before = frames.scene();
        ASSERT_EQ(SlowFrames::shown(r.rig.preview->lastFrame()), before);

        auto surface = std::make_shared<PictureSurface>(*r.rig.preview);
        ShotPorts ports = r.ports();
        ports.surface = surface;
        ShotRun run(r.rig.f(), ShotEnv{{{"NIMBALO_SHOTS", "/nowhere/shots"}}}, ports, r.m().tasks().token());
        if (c.inFlight) frames.begin();
        if (c.paused) {
            r.scope.keep(pausedShot(run, "after", 7));
        } else {
            SceneEdits::editStyle(r.m(), [](ostrel::Style& style) { style.deviceScale = 0.5f; });
            r.scope.keep(run.shot("after"));
        }
        if (c.work > 0) {
            frames.workPending = true;
            r.rig.clock.after(c.work, [&] {
                landed = true;
                frames.workPending = false;
            });
        }
        const int after = shows(*r.rig.preview) + (c.work > 0 ? 500 : 0);
        ASSERT_NE(after, before);
        r.rig.clock.advance(20);
        EXPECT_EQ(r.out, std::vector<std::string>{"shot after"});
        EXPECT_EQ(surface->shown, std::vector<int>{after});
    }
}

// The preview playing as the live one does on a loaded machine: the
// playhead runs on with the clock; a frame begins a hundredth after the one
// before is in, showing the playhead as it began, and takes `frameTime`;
// only a change asked for (a hold among them) outdates the frames begun
// before it: the playhead running on does not.
class PlayingFrames {
public:
    PlayingFrames(fakes::FakePreview& preview, fakes::VirtualScheduler& clock, double frameTime)
        : preview_(preview), clock_(clock), frameTime_(frameTime) {
        preview_.drawsFramesValue = true;
        preview_.showsCurrentValue = [this] { return settled_ >= changes_; };
        tick();
    }
    ~PlayingFrames() {
        timer_.cancel();
        preview_.showsCurrentValue = nullptr;
    }
    PlayingFrames(const PlayingFrames&) = delete;
    PlayingFrames& operator=(const PlayingFrames&) = delete;
    static int hundredths(double t) { return int(std::lround(t * 100)); }
    // Held at the playhead through the run's port: as the live preview
    // does, the hold asks for a frame of its own at once.
    void hold(bool on) {
        if (on && !held) ++changes_;
        held = on;
    }
    bool held = false;

private:
    fakes::FakePreview& preview_;
    fakes::VirtualScheduler& clock_;
    double frameTime_;
    ostrel::TimerHandle timer_;
    uint64_t changes_ = 0, settled_ = 0, beganWith_ = 0;
    int shows_ = 0;
    double done_ = 0;

    void tick() {
        const bool runs = preview_.playing && !held;
        if (runs) preview_.timeValue = preview_.timeValue + SlowFrames::kTick;
        if (preview_.drawingValue && clock_.now() >= done_ - 1e-9) {
            QImage picture(1, 1, QImage::Format_RGB32);
            picture.setPixel(0, 0, qRgb(shows_ & 255, (shows_ >> 8) & 255, 0));
            preview_.lastFrameValue = picture;
            ++preview_.framesRenderedValue;
            preview_.drawingValue = false;
            settled_ = beganWith_;
        } else if (!preview_.drawingValue && (runs || settled_ < changes_)) {
            preview_.drawingValue = true;
            shows_ = hundredths(preview_.time());
            beganWith_ = changes_;
            done_ = clock_.now() + frameTime_;
        }
        timer_ = clock_.after(SlowFrames::kTick, [this] { tick(); });
    }
};

// A picture taken while the preview plays: its frame is of the playhead the
// window shows beside it, and playing goes on from there.
TEST(FreshFrames, APictureOfAPlayingWindowShowsTheFrameOfItsPlayhead) {
    for (const double frameTime : {0.05, 0.3, 1.2}) {
        SCOPED_TRACE(frameTime);
        RunRig r;
        fakes::FakePreview& preview = *r.rig.preview;
        preview.play();
        PlayingFrames frames(preview, r.rig.clock, frameTime);
        r.rig.clock.advance(1.5);
        struct Pictured final : ShotSurface {
            explicit Pictured(fakes::FakePreview& p) : preview(p) {}
            fakes::FakePreview& preview;
            std::vector<std::pair<int, int>> shown;  // the frame's moment, the playhead's
            void placeMainWindow() override {}
            bool writeSnapshot(const std::filesystem::path&) override {
                shown.emplace_back(SlowFrames::shown(preview.lastFrame()), PlayingFrames::hundredths(preview.time()));
                return true;
            }
            void setAppearance(bool) override {}
            void scrollInspector(double) override {}
        };
        auto surface = std::make_shared<Pictured>(preview);
        ShotPorts ports = r.ports();
        ports.surface = surface;
        ports.holdPlayback = [&frames](bool held) { frames.hold(held); };
        ShotRun run(r.rig.f(), ShotEnv{{{"NIMBALO_SHOTS", "/nowhere/shots"}}}, ports, r.m().tasks().token());
        r.scope.keep(run.shot("playing"));
        r.rig.clock.advance(10);
        EXPECT_EQ(r.out, std::vector<std::string>{"shot playing"});
        ASSERT_EQ(surface->shown.size(), 1u);
        EXPECT_EQ(surface->shown[0].first, surface->shown[0].second);
        EXPECT_TRUE(preview.isPlaying());
        EXPECT_FALSE(frames.held);
        EXPECT_GT(PlayingFrames::hundredths(preview.time()), surface->shown[0].second);
    }
}

// The template run's frames, of the Headline being previewed and of each
// template at its marks, are snapshots too. A frame shows the playhead's
// whole second, plus 100 with titles on.
TEST(FreshFrames, TheTemplateRunsFramesShowWhatTheyAreNamedFor) {
    RunRig r;
    QTemporaryDir out;
    SlowFrames frames(*r.rig.preview, r.rig.clock, [&r] {
        return int(std::floor(r.rig.preview->time())) + (r.rig.preview->titles.empty() ? 0 : 100);
    });
    frames.lag = 1.5;
    frames.frameTime = [] { return 0.3; };
    ASSERT_TRUE(r.m().titles().empty());
    r.run({{"NIMBALO_TEMPLATES", "/clips/t.mov"}, {"NIMBALO_OUT", out.path().toStdString()}}, 400);
    ASSERT_EQ(r.quits, 1);
    const auto shown = [&out](const std::string& name) {
        return SlowFrames::shown(QImage(out.filePath(QString::fromStdString(name + ".png"))));
    };
    EXPECT_EQ(shown("preview-Headline"), 102);  // 2 s in, with the Headline's title
    for (const Template& t : Template::all()) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(shown(t.name + "-a") % 100, 2);
        EXPECT_EQ(shown(t.name + "-b") % 100, 15);
        EXPECT_EQ(shown(t.name + "-c") % 100, 28);
    }
}

}  // namespace
}  // namespace fresh_frames_test
}  // namespace nimbalo::ShotScript
