#include "OstrelKit/export/ScenePlayback.h"

#include <algorithm>
#include <map>

#include "OstrelKit/scenes/HeldVideo.h"

namespace ostrel {

namespace {

std::vector<float> cropVector(const CropSettings& crop) {
    auto r = crop.rect();
    return {r[0], r[1], r[2], r[3]};
}

ScenePlayback::Recording recordingOf(const ScenePlayback::Source& source) {
    ScenePlayback::Recording r;
    r.buffer = source.buffer;
    r.quarterTurns = source.media ? source.media->quarterTurns : 0;
    r.crop = cropVector(source.crop);
    return r;
}

// A pack read through its three held videos.
class PackSource : public SceneSource {
public:
    PackSource(ScenePack pack, std::unique_ptr<HeldVideo> plate, std::unique_ptr<HeldVideo> matte,
               std::unique_ptr<HeldVideo> spill)
        : pack_(std::move(pack)), plate_(std::move(plate)), matte_(std::move(matte)), spill_(std::move(spill)) {
        for (const auto& s : pack_.screens) screens_.push_back({s.id, s.aspect, s.spillGain});
    }
    const std::vector<Screen>& screens() const override { return screens_; }
    int frameIndex(double t) const override { return int(pack_.frameIndex(t)); }
    std::vector<float> corners(size_t screen, int index) const override {
        const auto& all = pack_.screens.at(screen).corners;
        if (all.empty()) return std::vector<float>(8, 0.0f);
        return all[size_t(std::clamp<int64_t>(index, 0, int64_t(all.size()) - 1))];
    }
    std::vector<int> screenOrder(const std::vector<float>& shapes,
                                 const std::optional<std::string>& preferred) const override {
        auto order = pack_.screenOrder(shapes, preferred);
        return std::vector<int>(order.begin(), order.end());
    }
    std::vector<float> view(double outputShape, std::optional<int> around, double t) const override {
        std::optional<int64_t> a;
        if (around) a = *around;
        return pack_.view(outputShape, a, t);
    }
    Result<Frame, ExportError> frame(int index) override {
        Frame f;
        f.index = index;
        auto plate = plate_->frame(index);
        if (!plate.ok()) return fail(plate.error());
        f.plate = *plate;
        auto matte = matte_->frame(index);
        if (!matte.ok()) return fail(matte.error());
        f.matte = *matte;
        if (spill_) {
            auto spill = spill_->frame(index);
            if (!spill.ok()) return fail(spill.error());
            f.spill = *spill;
        }
        return f;
    }

private:
    ScenePack pack_;
    std::unique_ptr<HeldVideo> plate_, matte_, spill_;
    std::vector<Screen> screens_;
};

}  // namespace

Result<std::shared_ptr<ScenePlayback>, ExportError> ScenePlayback::open(const ScenePack& pack) {
    std::unique_ptr<HeldVideo> spill;
    if (pack.spill) {
        auto opened = HeldVideo::open(*pack.spill, pack.frames, pack.fps);
        if (!opened.ok()) return fail(opened.error());
        spill = std::move(*opened);
    }
    auto plate = HeldVideo::open(pack.plate, pack.frames, pack.fps);
    if (!plate.ok()) return fail(plate.error());
    auto matte = HeldVideo::open(pack.matte, pack.frames, pack.fps);
    if (!matte.ok()) return fail(matte.error());
    return std::make_shared<ScenePlayback>(
        std::make_shared<PackSource>(pack, std::move(*plate), std::move(*matte), std::move(spill)));
}

float ScenePlayback::shape(const Source& source) {
    auto r = source.crop.rect();
    float aspect = source.media ? source.media->displayAspect : 1.0f;
    return aspect * r[2] / std::max(r[3], 0.001f);
}

Result<SceneSource::Frame, ExportError> ScenePlayback::pictures(double t) { return pack_->frame(pack_->frameIndex(t)); }

Result<Ok, ExportError> ScenePlayback::draw(FrameRendererProtocol& renderer, double t, const Source& main,
                                            const std::vector<ExtraSource>& extras,
                                            const std::optional<SceneOptions>& options, Surface& output) {
    auto frame = pictures(t);
    if (!frame.ok()) return fail(frame.error());
    return draw(renderer, t, *frame, main, extras, options, output);
}

Result<Ok, ExportError> ScenePlayback::draw(FrameRendererProtocol& renderer, double t,
                                            const std::vector<Recording>& recordings, const std::vector<int>& order,
                                            float brightness, Surface& output) {
    auto frame = pictures(t);
    if (!frame.ok()) return fail(frame.error());
    return draw(renderer, t, *frame, recordings, order, brightness, output);
}

Result<Ok, ExportError> ScenePlayback::draw(FrameRendererProtocol& renderer, double t,
                                            const SceneSource::Frame& pictures, const Source& main,
                                            const std::vector<ExtraSource>& extras,
                                            const std::optional<SceneOptions>& options, Surface& output) const {
    // Screen groups: tracks sharing a lane share a screen; the first track of
    // a group sets its shape, the first with a picture is what shows.
    struct Group {
        Uuid key;
        float shape = 1;
        std::optional<Source> shown;
    };
    std::vector<Group> groups;
    for (const auto& extra : extras) {
        if (!extra.track || extra.track->hidden || extra.track->isFaceCam()) continue;
        Uuid key = extra.track->row();
        auto found = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.key == key; });
        if (found == groups.end()) {
            Group g{key, shape(extra.source), std::nullopt};
            if (extra.source.buffer) g.shown = extra.source;
            groups.push_back(std::move(g));
        } else if (!found->shown && extra.source.buffer) {
            found->shown = extra.source;
        }
    }

    std::vector<Recording> recordings{recordingOf(main)};
    std::vector<float> shapes{shape(main)};
    for (const auto& g : groups) {
        recordings.push_back(g.shown ? recordingOf(*g.shown) : Recording{});
        shapes.push_back(g.shape);
    }
    auto order = pack_->screenOrder(shapes, options ? options->mainScreen : std::nullopt);
    float brightness = options ? options->brightness : defaultBrightness;
    return draw(renderer, t, pictures, recordings, order, brightness, output);
}

Result<Ok, ExportError> ScenePlayback::draw(FrameRendererProtocol& renderer, double t,
                                            const SceneSource::Frame& pictures,
                                            const std::vector<Recording>& recordings, const std::vector<int>& order,
                                            float brightness, Surface& output) const {
    const auto& screens = pack_->screens();
    // Screen -> the recording shown there; a later entry for the same screen wins.
    std::map<int, size_t> placed;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i < recordings.size() && recordings[i].buffer) placed[order[i]] = i;
    }
    std::vector<SceneScreen> records;
    records.reserve(screens.size());
    for (size_t s = 0; s < screens.size(); ++s) {
        SceneScreen rec;
        rec.corners = pack_->corners(s, pictures.index);
        rec.aspect = screens[s].aspect;
        rec.spillGain = screens[s].spillGain;
        rec.crop = {0, 0, 1, 1};
        auto at = placed.find(int(s));
        if (at != placed.end()) {
            const auto& r = recordings[at->second];
            rec.surface = r.buffer->handle();
            rec.quarterTurns = r.quarterTurns;
            rec.crop = r.crop;
        }
        records.push_back(std::move(rec));
    }
    if (!pictures.plate || !pictures.matte) return fail(ExportError::pixelBuffer("not IOSurface-backed"));
    uint64_t spill = pictures.spill ? pictures.spill->handle() : 0;
    double outputShape = double(output.width()) / std::max<double>(output.height(), 1);
    std::optional<int> around;
    if (!order.empty()) around = order.front();
    auto view = pack_->view(outputShape, around, t);
    renderer.renderFrameScene(t, pictures.plate->handle(), pictures.matte->handle(), spill, records, brightness, view,
                              output.handle());
    return Ok{};
}

}  // namespace ostrel
