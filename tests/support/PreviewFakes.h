#pragma once
// Stand-ins for the live preview's services: a scheduler the test steps,
// players that follow it, a renderer that logs every call, and a mix builder
// that notes when it ran. Interface thread only, like the preview; the media
// work runs on workers that finish it at once unless the test gives others.
#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "OstrelBindings/SceneTwin.h"
#include "OstrelKit/media/SurfacePool.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/preview/PreviewPorts.h"
#include "VirtualScheduler.h"

namespace fakes {

namespace detail {
template <class T>
ostrel::Task<> keepAnswer(ostrel::Task<T> task, std::shared_ptr<std::optional<T>> answer,
                          std::shared_ptr<std::exception_ptr> error) {
    try {
        *answer = co_await task;
    } catch (...) {
        *error = std::current_exception();
    }
}
}  // namespace detail

// The answer of a task that ends without waiting (its work ran on inline
// workers); its error is thrown again, and a task still waiting is an error.
template <class T>
T finishedNow(ostrel::Task<T> task) {
    auto answer = std::make_shared<std::optional<T>>();
    auto error = std::make_shared<std::exception_ptr>();
    auto kept = detail::keepAnswer(std::move(task), answer, error);
    if (*error) std::rethrow_exception(*error);
    if (!*answer) throw std::logic_error("the task is still waiting");
    return std::move(**answer);
}

// The playing frames of a SteppedPlayer: one tiny surface per thirtieth of a
// second, its second byte the low byte of that count. `reading` runs in each
// read, where it runs; `asked` keeps the times read, in order; `held` counts
// the surfaces handed out that someone still holds.
struct SteppedFrames final : ostrel::FrameCursor {
    std::shared_ptr<ostrel::Surface> newFrame(double itemTime) override {
        if (reading) reading();
        asked.push_back(itemTime);
        const int index = int(std::floor(itemTime * 30));
        if (index == lastIndex) return nullptr;
        lastIndex = index;
        auto frame = pool.take(4, 4);
        if (frame) frame->row(0)[1] = std::byte(uint8_t(index));
        handed.push_back(frame);
        return frame;
    }
    size_t held() const {
        return size_t(std::count_if(handed.begin(), handed.end(), [](const auto& h) { return !h.expired(); }));
    }
    std::function<void()> reading;
    std::vector<double> asked;
    std::vector<std::weak_ptr<ostrel::Surface>> handed;
    int lastIndex = -1;
    ostrel::SurfacePool pool;
};

// Plays its item on the stepped scheduler; frames are tiny surfaces, one per
// thirtieth of a second, whose first byte spells nothing in particular; an
// exact frame's spells its time in tenths of a second.
class SteppedPlayer : public ostrel::MoviePlayer {
public:
    SteppedPlayer(const ostrel::Scheduler& clock, double duration, std::vector<std::string>& log, std::string name)
        : clock_(clock), duration_(duration), log_(log), name_(std::move(name)) {}

    bool hasItem() const override { return true; }
    double currentTime() const override {
        if (!playing_) return anchor_;
        return std::min(anchor_ + (clock_.now() - anchorClock_) * rate_, duration_);
    }
    void play() override {
        if (!playing_) {
            anchorClock_ = clock_.now();
            playing_ = true;
        }
        log_.push_back(name_ + ".play");
    }
    void pause() override {
        anchor_ = currentTime();
        playing_ = false;
        log_.push_back(name_ + ".pause");
    }
    float rate() const override { return playing_ ? float(rate_) : 0; }
    void setDefaultRate(float rate) override { rate_ = rate; }
    void seek(double seconds) override {
        anchor_ = std::clamp(seconds, 0.0, duration_);
        anchorClock_ = clock_.now();
        std::ostringstream s;
        s << name_ << ".seek " << seconds;
        log_.push_back(s.str());
        seeks.push_back(seconds);
    }
    void setVolume(float v) override { volume = v; }
    std::shared_ptr<ostrel::Surface> newFrame(double itemTime) override { return frames->newFrame(itemTime); }
    std::shared_ptr<ostrel::FrameCursor> frameCursor() override {
        return offersCursor ? frames : nullptr;
    }
    std::function<ostrel::SurfaceResult()> frameReader(double seconds) override {
        frameAsks.push_back(seconds);
        return [pool = pool_, decoding = decoding, seconds]() mutable -> ostrel::SurfaceResult {
            if (decoding) decoding(seconds);
            auto frame = pool.take(4, 4);
            if (frame) frame->row(0)[0] = std::byte(uint8_t(std::lround(seconds * 10)));
            return frame;
        };
    }
    void pump() override {
        if (playing_ && currentTime() >= duration_) {
            anchor_ = duration_;
            playing_ = false;
            if (onEnd) onEnd();
        }
    }

    bool playing() const { return playing_; }
    float volume = 1;
    std::vector<double> seeks;
    std::vector<double> frameAsks;
    // Runs in each exact frame's read, where the read runs (a worker), before
    // the frame comes back: a test holds a decoder there.
    std::function<void(double)> decoding;
    // Whether the preview may read the playing frames elsewhere (frameCursor).
    bool offersCursor = false;
    std::shared_ptr<SteppedFrames> frames = std::make_shared<SteppedFrames>();

private:
    const ostrel::Scheduler& clock_;
    double duration_;
    std::vector<std::string>& log_;
    std::string name_;
    bool playing_ = false;
    double anchor_ = 0;
    double anchorClock_ = 0;
    double rate_ = 1;
    ostrel::SurfacePool pool_;
};

// Logs every set-up call by name, keeps the last value of each list, and
// renders nothing.
class RecordingRenderer : public ostrel::FrameRendererProtocol, public ostrel::SceneTwinSource {
public:
    explicit RecordingRenderer(std::vector<std::string>& log) : log_(log) {}

    ostrel::CameraMove bakeMotion(double length) override {
        note("bakeMotion");
        bakedStyles.push_back(style);
        return bakeAnswer ? bakeAnswer(length) : ostrel::CameraMove{};
    }
    std::vector<float> deviceOutlines(const std::vector<double>& times, float aspect) override {
        note("deviceOutlines");
        if (outlines) return outlines(times, aspect);
        return std::vector<float>(times.size() * 16, NAN);
    }
    std::optional<std::vector<float>> extraFramePoint(uint32_t index, double t, float x, float y) override {
        extraAsks.push_back({index, t});
        return std::vector<float>{x, y};
    }
    std::optional<std::vector<float>> extraScreenPoint(uint32_t index, double t, float x, float y) override {
        extraAsks.push_back({index, t});
        return std::vector<float>{x, y};
    }
    std::optional<float> focusAt(double t, float, float) override {
        pointAsks.push_back(t);
        return 0.5f;
    }
    std::optional<std::vector<float>> framePoint(double t, float x, float y) override {
        pointAsks.push_back(t);
        if (x < 0) return std::vector<float>{};
        return std::vector<float>{x, y};
    }
    std::unique_ptr<ostrel::FrameRendererProtocol> sceneTwin() override {
        return makeTwin ? makeTwin() : nullptr;
    }
    void renderFrame(double t, uint64_t, uint64_t) override { rendered(t); }
    void renderFrameBlurred(double t, double, uint32_t, uint64_t, uint64_t) override { rendered(t); }
    void renderFrameMulti(double t, double, uint32_t, uint64_t, const std::vector<uint64_t>&, uint64_t,
                          uint64_t) override {
        rendered(t);
    }
    void renderFrameMultiDuo(double t, double, uint32_t, uint64_t, uint64_t outer, const std::vector<uint64_t>& extras,
                             uint64_t, uint64_t) override {
        lastOuter = outer;
        lastExtras = extras;
        multiRenders++;
        rendered(t);
    }
    void renderFrameScene(double t, uint64_t, uint64_t, uint64_t, const std::vector<ostrel::SceneScreen>& screens,
                          float brightness, const std::vector<float>&, uint64_t) override {
        sceneScreens = screens;
        sceneBrightness = brightness;
        sceneRenders++;
        rendered(t);
    }
    void renderFrameWithBackground(double t, double frameDuration, uint32_t maxSamples, uint64_t input,
                                   uint64_t background, uint64_t output) override {
        if (fill) {
            // Paints the whole output one colour (B, G, R, A bytes), so a view of it can be checked.
            auto* surface = reinterpret_cast<ostrel::Surface*>(static_cast<uintptr_t>(output));
            for (uint32_t y = 0; y < surface->height(); ++y) {
                auto row = surface->row(y);
                for (size_t i = 0; i + 3 < row.size(); i += 4)
                    for (size_t k = 0; k < 4; ++k) row[i + k] = std::byte((*fill)[k]);
            }
        }
        if (failNext) {
            failNext = false;
            throw ostrel::RenderError(ostrel::RenderError::Case::InvalidSurface, "output is 1x1, expected 2x2");
        }
        lastFrameDuration = frameDuration;
        lastMaxSamples = maxSamples;
        lastInput = input;
        if (input != 0) inputStamps.push_back(uint8_t(reinterpret_cast<ostrel::Surface*>(uintptr_t(input))->row(0)[1]));
        lastBackground = background;
        rendered(t);
    }
    std::optional<std::vector<float>> screenPoint(double t, float x, float y) override {
        pointAsks.push_back(t);
        return std::vector<float>{x, y};
    }

    void setCameraMoves(const std::vector<ostrel::CameraMove>& m) override { cameraMoves = m; note("setCameraMoves"); }
    void setCensors(const std::vector<ostrel::CensorRegion>& r) override { censors = r; note("setCensors"); }
    void setDeviceMoves(const std::vector<ostrel::CameraMove>& m) override { deviceMoves = m; note("setDeviceMoves"); }
    void setEnvironmentHdr(const std::string& path) override {
        note("setEnvironmentHdr");
        if (hdrFails) throw ostrel::RenderError(ostrel::RenderError::Case::InvalidSurface, "cannot read " + path);
    }
    void setEnvironmentImage(uint32_t w, uint32_t h, const std::vector<uint8_t>& rgba) override {
        environment = {w, h, uint32_t(rgba.size())};
        note("setEnvironmentImage");
    }
    void setExtraDevices(const std::vector<ostrel::DeviceLayerConfig>& d) override {
        extraDevices = d.size();
        extraConfigs = d;
        note("setExtraDevices");
    }
    void setFoldMarkers(const std::vector<ostrel::FoldMarker>& m) override { folds = m; note("setFoldMarkers"); }
    void setHighlights(const std::vector<ostrel::ScreenHighlight>& h) override { highlights = h; note("setHighlights"); }
    void setOuterScreenInfo(float, uint32_t) override { note("setOuterScreenInfo"); }
    void setOverlays(const std::vector<ostrel::OverlayLayer>& l) override { overlays = l; note("setOverlays"); }
    void setPointer(const std::optional<ostrel::TouchTrack>& p, float h) override {
        pointer = p;
        pointerHeight = h;
        note("setPointer");
    }
    void setPreset(ostrel::MotionPreset) override { note("setPreset"); }
    void setPrimaryPlacement(float x, float y, float z, float s) override {
        placement = {x, y, z, s};
        note("setPrimaryPlacement");
    }
    void setPrimaryVisibleEnd(std::optional<double> e) override { visibleEnd = e; note("setPrimaryVisibleEnd"); }
    void setPrimaryVisibleStart(std::optional<double> s) override { visibleStart = s; note("setPrimaryVisibleStart"); }
    void setRotationMarkers(const std::vector<ostrel::RotationMarker>& m) override { rotations = m; note("setRotationMarkers"); }
    void setStyle(const ostrel::Style& s) override { style = s; note("setStyle"); }
    void setBackground(const ostrel::BackgroundKind& b, const ostrel::Rgb& top, const ostrel::Rgb& bottom) override {
        background = b;
        backgroundColors = {top, bottom};
        note("setBackground");
    }
    void setTouches(const std::vector<ostrel::TouchTrack>& t, double offset, float radius) override {
        touches = t;
        touchOffset = offset;
        touchRadius = radius;
        note("setTouches");
    }
    void setTransitions(const std::vector<ostrel::Transition>& t) override { transitions = t; note("setTransitions"); }

    std::vector<double> renders;  // output times asked for
    std::optional<ostrel::BackgroundKind> background;  // as last set up, none before
    std::array<ostrel::Rgb, 2> backgroundColors{};
    std::optional<std::array<uint8_t, 4>> fill;  // paints each single-device output
    uint64_t lastOuter = 0;
    std::vector<uint64_t> lastExtras;
    int multiRenders = 0;
    int sceneRenders = 0;
    float sceneBrightness = -1;
    std::vector<ostrel::SceneScreen> sceneScreens;
    std::vector<ostrel::DeviceLayerConfig> extraConfigs;
    std::vector<std::pair<uint32_t, double>> extraAsks;
    std::vector<double> pointAsks;
    std::vector<uint32_t> environment;  // width, height, bytes of the last picture
    bool hdrFails = false;
    std::function<ostrel::CameraMove(double)> bakeAnswer;
    std::function<std::vector<float>(const std::vector<double>&, float)> outlines;
    // What sceneTwin() gives: none unless set.
    std::function<std::unique_ptr<ostrel::FrameRendererProtocol>()> makeTwin;
    std::vector<ostrel::Style> bakedStyles;  // the style the renderer had at each bake
    bool failNext = false;
    double lastFrameDuration = 0;
    uint32_t lastMaxSamples = 0;
    uint64_t lastInput = 0, lastBackground = 0;
    std::vector<uint8_t> inputStamps;  // each input's second byte (a playing frame's stamp), by render
    std::vector<ostrel::CameraMove> cameraMoves, deviceMoves;
    std::vector<ostrel::CensorRegion> censors;
    size_t extraDevices = 0;
    std::vector<ostrel::FoldMarker> folds;
    std::vector<ostrel::RotationMarker> rotations;
    std::vector<ostrel::ScreenHighlight> highlights;
    std::vector<ostrel::OverlayLayer> overlays;
    std::optional<ostrel::TouchTrack> pointer;
    float pointerHeight = -1;
    std::vector<float> placement;
    std::optional<double> visibleStart, visibleEnd;
    ostrel::Style style;
    std::vector<ostrel::TouchTrack> touches;
    double touchOffset = 0;
    float touchRadius = 0;
    std::vector<ostrel::Transition> transitions;

private:
    void note(const std::string& call) { log_.push_back(call); }
    void rendered(double t) {
        renders.push_back(t);
        log_.push_back("render");
    }
    std::vector<std::string>& log_;
};

class FakeServices : public ostrel::PreviewServices {
public:
    // Inline workers unless given others (a real pool, or ones the test runs by hand).
    explicit FakeServices(std::shared_ptr<ostrel::Workers> workers = std::make_shared<ostrel::InlineWorkers>())
        : workers_(std::move(workers)) {}
    ostrel::Scheduler& scheduler() override { return clock_; }
    ostrel::Workers& workers() override { return *workers_; }
    // Frames are drawn at once unless a test gives a thread (or jobs it runs by hand).
    ostrel::Workers& renderThread() override { return renderThread_ ? *renderThread_ : inline_; }
    // A pushed change's work runs on the workers unless a test gives it a lane of its own.
    ostrel::Workers& pushWorkers() override { return pushWorkers_ ? *pushWorkers_ : *workers_; }
    std::unique_ptr<ostrel::MoviePlayer> moviePlayer(const ostrel::MediaInput& media, ostrel::PlayerStart) override {
        auto p = std::make_unique<SteppedPlayer>(clock_, media.duration, log, "player");
        player = p.get();
        players.push_back(p.get());
        return p;
    }
    std::unique_ptr<ostrel::MoviePlayer> mixPlayer(const ostrel::AudioMix& mix) override {
        mixes.push_back(mix);
        auto p = std::make_unique<SteppedPlayer>(clock_, mix.duration(), log, "music");
        music = p.get();
        return p;
    }
    std::unique_ptr<ostrel::FrameRendererProtocol> renderer(const ostrel::RenderSettings& s) override {
        if (rendererFails) throw ostrel::RenderError(ostrel::RenderError::Case::Gpu, "no GPU");
        settings.push_back(s);
        log.push_back("makeRenderer");
        auto r = std::make_unique<RecordingRenderer>(log);
        r->fill = fill;
        current = r.get();
        return r;
    }
    ostrel::Result<std::optional<ostrel::AudioMix>, ostrel::ExportError> buildMix(
        const ostrel::MediaInput& media, double start, double seconds, const ostrel::AudioSettings& settings,
        double lead, double tail) override {
        builds.push_back({clock_.now(), start, seconds, lead, tail, media.isStill()});
        ostrel::AudioMix mix;
        // The first clip's file stands for the settings the mix was built from.
        std::optional<std::filesystem::path> first;
        if (!settings.clips.empty()) first = settings.clips.front().url;
        mix.tracks.push_back({{{first, 0, lead, seconds + tail, 1}}, std::nullopt});
        mix.hasMusic = true;
        return std::optional<ostrel::AudioMix>(mix);
    }
    void settled() override { ++settles; }
    void played() override { ++plays; }

    struct Build {
        double at, start, seconds, lead, tail;
        bool still;
    };
    VirtualScheduler clock_{1000};
    std::shared_ptr<ostrel::Workers> workers_;
    std::shared_ptr<ostrel::Workers> renderThread_;
    std::shared_ptr<ostrel::Workers> pushWorkers_;
    ostrel::InlineWorkers inline_;
    std::vector<std::string> log;
    std::vector<ostrel::RenderSettings> settings;
    std::vector<Build> builds;  // the mix builder's calls, on the workers' thread
    std::vector<ostrel::AudioMix> mixes;  // every mix a music player was made for
    SteppedPlayer* player = nullptr;  // the latest, owned by the preview
    std::vector<SteppedPlayer*> players;  // every movie player made, in order
    SteppedPlayer* music = nullptr;
    std::optional<std::array<uint8_t, 4>> fill;  // given to each renderer made from now on
    RecordingRenderer* current = nullptr;
    bool rendererFails = false;
    int settles = 0;  // times the preview said it stands still with all it was asked drawn
    int plays = 0;    // frames drawn while playing that the preview said it showed
};

// Keeps every job until the test runs them, in the order posted.
class KeptJobs final : public ostrel::Workers {
public:
    void post(std::function<void()> job) override { jobs.push_back(std::move(job)); }
    // Runs the first job kept; answers whether there was one.
    bool runOne() {
        if (jobs.empty()) return false;
        auto job = std::move(jobs.front());
        jobs.pop_front();
        job();
        QCoreApplication::processEvents();  // its answer reaches the interface thread
        return true;
    }
    // Runs the jobs kept, and any they post; answers how many ran.
    size_t runAll() {
        size_t ran = 0;
        while (runOne()) ++ran;
        return ran;
    }
    std::deque<std::function<void()>> jobs;
};

}  // namespace fakes
