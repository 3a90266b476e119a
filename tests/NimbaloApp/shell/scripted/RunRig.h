#pragma once

// A scripted run over the editing rig's fake preview on virtual time: the
// window as a run sees it and the run's ports, recorded.

#include <QImage>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../editing/EditingRig.h"
#include "NimbaloApp/shell/scripted/ShotScript.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo::test {

// The window as a run sees it: what it saved and how it looked.
struct FakeSurface final : ShotScript::ShotSurface {
    std::vector<std::string> saved;
    std::vector<bool> appearances;
    int placed = 0;
    bool writes = true;  // false: as a folder the run may not write in
    void placeMainWindow() override { ++placed; }
    bool writeSnapshot(const std::filesystem::path& file) override {
        if (writes) saved.push_back(file.filename().string());
        return writes;
    }
    void setAppearance(bool dark) override { appearances.push_back(dark); }
    void scrollInspector(double) override {}
};

// The preview drawing frames as a loaded machine does: a frame begins `lag`
// seconds after what it shows changed (all along while playing) and takes
// `frameTime` seconds; its picture is one pixel whose red and green hold
// what `scene` read as it began (0 to 65535). It shows the state now when
// no frame draws and the last one began with what `scene` reads now.
class SlowFrames {
public:
    static constexpr double kTick = 0.01;
    std::function<int()> scene;
    double lag = 0;
    std::function<double()> frameTime = [] { return 1.0; };
    // Work a change waits on before its frame can show it (a renderer being made).
    bool workPending = false;

    SlowFrames(fakes::FakePreview& preview, fakes::VirtualScheduler& clock, std::function<int()> shows)
        : scene(std::move(shows)), preview_(preview), clock_(clock) {
        preview_.drawsFramesValue = true;
        preview_.showsCurrentValue = [this] {
            return !workPending && !preview_.drawingValue && scene() == drawing_;
        };
        tick();
    }
    ~SlowFrames() {
        timer_.cancel();
        preview_.showsCurrentValue = nullptr;
    }
    SlowFrames(const SlowFrames&) = delete;
    SlowFrames& operator=(const SlowFrames&) = delete;

    // Begins a frame now, of whatever the preview shows; none while one is drawn.
    void begin() {
        if (preview_.drawingValue) return;
        preview_.drawingValue = true;
        drawing_ = scene();
        took_ = frameTime();
        done_ = clock_.now() + took_;
        changed_.reset();
    }
    // What a picture of the preview's frame shows; -1 for none.
    static int shown(const QImage& picture) {
        if (picture.isNull()) return -1;
        const QRgb pixel = picture.pixel(0, 0);
        return qRed(pixel) + 256 * qGreen(pixel);
    }

private:
    fakes::FakePreview& preview_;
    fakes::VirtualScheduler& clock_;
    ostrel::TimerHandle timer_;
    int drawing_ = -1;  // what the frame in flight, else the last begun, shows
    double took_ = 0;
    double done_ = 0;
    std::optional<double> changed_;

    void tick() {
        const double now = clock_.now();
        if (preview_.drawingValue && now >= done_ - 1e-9) {
            QImage picture(1, 1, QImage::Format_RGB32);
            picture.setPixel(0, 0, qRgb(drawing_ & 255, (drawing_ >> 8) & 255, 0));
            preview_.lastFrameValue = picture;
            preview_.renderMsValue = took_ * 1000;
            ++preview_.framesRenderedValue;
            preview_.drawingValue = false;
        }
        if (!preview_.drawingValue) {
            if (scene() == drawing_ && !preview_.isPlaying())
                changed_.reset();
            else if (!changed_)
                changed_ = now;
            if (changed_ && now >= *changed_ + lag - 1e-9) begin();
        }
        timer_ = clock_.after(kTick, [this] { tick(); });
    }
};

struct RunRig {
    EditingRig rig;
    std::shared_ptr<FakeSurface> surface = std::make_shared<FakeSurface>();
    std::vector<std::string> out, err, opened;
    int quits = 0;
    std::optional<int> failed;
    AppWide* appWide = nullptr;
    // Whether a recording opens through the window's own loading, as in a
    // scripted run, rather than being recorded.
    bool ownOpening = false;
    ostrel::TaskScope scope;

    ShotScript::ShotPorts ports() {
        ShotScript::ShotPorts p;
        p.surface = surface;
        p.out = [this](const std::string& line) { out.push_back(line); };
        p.err = [this](const std::string& line) { err.push_back(line); };
        p.quit = [this] { ++quits; };
        p.fail = [this](int status) { failed = status; };
        p.open = [this](const std::filesystem::path& file) {
            opened.push_back(file.string());
            if (ownOpening) rig.f().loading.loadMedia(file);
        };
        p.tempFolder = "/nowhere";
        p.app = appWide;
        return p;
    }
    void run(std::map<std::string, std::string> vars, double seconds = 120) {
        vars.emplace("NIMBALO_SHOTS", "/nowhere/shots");
        scope.keep(ShotScript::runIfRequested(rig.f(), ShotScript::ShotEnv{std::move(vars)}, ports()));
        rig.clock.advance(seconds);
    }
    AppModel& m() { return rig.m(); }
};

}  // namespace nimbalo::test
