// The small rendered pictures of the preset tray and the scene inspector:
// one per look, template, studio light and desk stage, each of the project's
// own recording on the device, rendered again only when what they show changed,
// and read back instead where this engine build drew the same before.
#include <charconv>

#include "NimbaloApp/editing/pictures/Pictures.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/export/KeptPictures.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace nimbalo {

namespace {

using ostrel::Rgb;
using ostrel::Stage;
using ostrel::Studio;
using ostrel::Style;

constexpr double kPictureTime = 1.0;
constexpr double kGiveWayPoll = 0.5;  // seconds
const std::vector<Rgb> kStudioPalette{{0.16f, 0.16f, 0.18f}, {0.05f, 0.05f, 0.06f}};

// What this build drew of the poster before, and the poster's print to find it by.
struct KeptCards {
    ostrel::KeptPictures store = ostrel::KeptPictures::forThisBuild();
    std::string print;
};

// Pictures of one size from one renderer, made at the first picture that
// was not kept: a batch that was drawn before makes no engine at all.
class CardDrawer {
public:
    CardDrawer(const Pictures::RendererMaker& make, int width, int height, const std::optional<QImage>& poster,
               const std::optional<KeptCards>& kept)
        : make_(make), width_(width), height_(height), poster_(poster), kept_(kept) {}

    std::optional<QImage> draw(const std::vector<Rgb>& palette, const Style& style) {
        std::optional<std::string> key;
        if (kept_) {
            key = kept_->store.key({palette, style, width_, height_, ostrel::MotionPreset::static_, kPictureTime},
                                   kept_->print);
            if (key)
                if (auto found = kept_->store.find(*key)) return found;
        }
        if (!renderer_) {
            renderer_ = make_(width_, height_);
            // Their compiles and frames go beside the preview's, not before them.
            renderer_->drawOnPicturesDevice();
        }
        renderer_->configure(poster_.value_or(QImage()), palette, style);
        auto picture = renderer_->image(ostrel::MotionPreset::static_, kPictureTime, false);
        if (picture && key) kept_->store.keep(*key, *picture);
        return picture;
    }

private:
    const Pictures::RendererMaker& make_;
    int width_, height_;
    const std::optional<QImage>& poster_;
    const std::optional<KeptCards>& kept_;
    std::unique_ptr<ostrel::ThumbnailRenderer> renderer_;
};

// Kept pictures are the engine's own drawing: a test's renderers draw without them.
std::optional<KeptCards> keptCards(bool keep, const std::optional<QImage>& poster) {
    if (!keep) return std::nullopt;
    KeptCards kept;
    kept.print = ostrel::KeptPictures::posterPrint(poster ? &*poster : nullptr);
    return kept;
}

std::vector<Rgb> paletteOf(const std::pair<Rgb, Rgb>& colors) { return {colors.first, colors.second}; }

struct DeskCamera {
    float yaw, pitch, distance;
};

DeskCamera deskCamera(DeskChoreography c) {
    switch (c) {
    case DeskChoreography::epicConcrete: return {-18, 10, 1.08f};
    case DeskChoreography::warmWalnut: return {-16, 10, 1.08f};
    case DeskChoreography::daylightOak: return {16, 10, 1.08f};
    case DeskChoreography::obsidianKeynote: return {-18, 9, 1.08f};
    case DeskChoreography::goldenLoft: return {-16, 10, 1.08f};
    case DeskChoreography::midnightStudio: return {-18, 9, 1.08f};
    case DeskChoreography::ecosystemDesk: return {-14, 10, 1.12f};
    }
    return {0, 0, 1};
}

struct StageLight {
    Stage stage;
    Studio studio;
    float reflection, bloom;
};
constexpr StageLight kStageLights[] = {
    {Stage::concrete, Studio::soft, 0.12f, 0.16f}, {Stage::walnut, Studio::soft, 0, 0.22f},
    {Stage::oak, Studio::bright, 0, 0.16f},        {Stage::obsidian, Studio::rim, 0.24f, 0.26f},
    {Stage::loft, Studio::soft, 0, 0.26f},         {Stage::midnight, Studio::rim, 0.24f, 0.26f},
};

std::string number(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

bool Pictures::keepsPictures() const { return !ports.makeThumbnailRenderer; }

Pictures::RendererMaker Pictures::pictureRenderers() const {
    // Called on a worker: it holds a copy of the test's maker, never the model.
    return [make = ports.makeThumbnailRenderer](int width, int height) -> std::unique_ptr<ostrel::ThumbnailRenderer> {
        if (make) return make(width, height);
        return std::make_unique<ostrel::ThumbnailRenderer>(width, height);
    };
}

// Pictures render on the window's workers (a renderer and its frames take a
// while); only the newest request of each kind lands.
ostrel::Task<> Pictures::picturesTask(ostrel::LatestWork& kind, std::function<void(Batch)> land, PictureJob job) {
    const ostrel::LatestWork::Ticket ticket = kind.begin();
    auto work = [job = std::move(job), token = ticket.token] {
        Batch done;
        {
            // A batch's renderers come and go: what one compiled serves the next.
            const ostrel::SharedPipelinesHold hold;
            done = job(token);
        }
        // All drawn: the pictures' device goes now. One that gave way is kept
        // a while for the rest, drawn at the window's next stop.
        if (!done.gaveWay && !token.isCancelled()) ostrel::closeIdlePicturesDevice();
        return done;
    };
    Batch done = co_await ostrel::onWorker(workers(), ticket.token, work);
    if (!kind.isCurrent(ticket)) co_return;
    land(std::move(done));
}

void Pictures::looksAfterStill() {
    if (!model_.query().isPlaying() && !exporting_) {  // it stood still before the batch stopped
        looksAfterPlaying_ = model_.later(kAfterStop, [this] { renderLooks(); });
        return;
    }
    looksWaitForStill_ = true;
    watchForStill();
}

void Pictures::followExports(QBindable<ExportState> state) {
    const auto running = [state] { return std::holds_alternative<ExportState::Running>(state.value().value); };
    exporting_ = running();
    exportWatch_ = state.addNotifier([this, running] { exportRuns(running()); });
}

void Pictures::exportRuns(bool running) {
    if (running == exporting_) return;
    exporting_ = running;
    if (running) {
        if (looksDrawing_ && giveWay_) giveWay_->store(true);
        return;
    }
    if (!looksWaitForStill_ || model_.query().isPlaying()) return;  // a stop draws them
    looksWaitForStill_ = false;
    looksAfterPlaying_ = model_.later(0, [this] { renderLooks(); });
}

void Pictures::giveWayWhenPlayingReduced(std::shared_ptr<std::atomic<bool>> giveWay) {
    looksPoll_ = model_.later(kGiveWayPoll, [this, giveWay] {
        if (!looksDrawing_ || giveWay->load()) return;
        if (model_.query().playsReduced())
            giveWay->store(true);
        else
            giveWayWhenPlayingReduced(giveWay);
    });
}

void Pictures::renderLooks() {
    // A window that plays lighter frames than its still ones, or exports,
    // has no cores to spare: the pictures' renderers, and the pipelines each
    // look compiles, wait until it stands still, and a batch drawing as it
    // begins to stops at its next picture.
    if (model_.query().playsReduced() || exporting_) return looksAfterStill();
    looksWaitForStill_ = false;
    auto giveWay = std::make_shared<std::atomic<bool>>(false);
    giveWay_ = giveWay;
    const auto poster = model_.readBack().poster();
    lookPoster_ = poster;
    const auto palette = model_.query().palette();
    const Style current = model_.style();
    const bool wide = ports.pictureWideDevice && ports.pictureWideDevice();
    auto job = [poster, palette, current, wide, giveWay, make = pictureRenderers(), keep = keepsPictures(),
                looks = ports.pictureLooks ? ports.pictureLooks() : std::vector<LookPicture>{},
                templates = ports.pictureTemplates ? ports.pictureTemplates() : std::vector<TemplatePicture>{}](
                   const ostrel::CancelToken& token) {
        Batch out;
        if (token.isCancelled()) return out;
        const std::optional<KeptCards> kept = keptCards(keep, poster);
        const auto stops = [&] {
            out.gaveWay = giveWay->load();
            return out.gaveWay || token.isCancelled();
        };
        CardDrawer lookCards(make, 240, 160, poster, kept);
        for (const LookPicture& look : looks) {
            if (stops()) return out;
            Style s = ostrel::defaultStyle();
            if (look.adjust) look.adjust(s);
            s.deviceScale = std::fmin(s.deviceScale, 0.8f);
            if (auto picture = lookCards.draw(look.colors ? paletteOf(*look.colors) : palette, s))
                out.looks[look.key()] = std::move(*picture);
        }
        // One renderer for each shape of card, made when first needed.
        CardDrawer wideCards(make, 352, 198, poster, kept), tallCards(make, 112, 198, poster, kept);
        for (const TemplatePicture& t : templates) {
            if (stops()) return out;
            const ostrel::OutputAspect aspect = t.aspect.value_or(ostrel::OutputAspect::landscape);
            const bool landscape = aspect == ostrel::OutputAspect::landscape;
            CardDrawer& cards = landscape ? wideCards : tallCards;
            Style base = ostrel::defaultStyle();
            base.deviceModel = current.deviceModel;
            base.deviceColor = current.deviceColor;
            base.deviceSize = current.deviceSize;
            Style s = t.style ? t.style(base, aspect, wide) : base;
            if (t.choreography) {
                const DeskCamera cam = deskCamera(*t.choreography);
                s.cameraYawDeg = cam.yaw;
                s.cameraPitchDeg = cam.pitch;
                s.cameraDistance = cam.distance;
            }
            if (auto picture = cards.draw(t.lookColors ? paletteOf(*t.lookColors) : palette, s))
                out.templates[t.name] = std::move(*picture);
        }
        return out;
    };
    model_.tasks().keep(lookPicturesTask(lookPicturesKey(), std::move(job)));
    giveWayWhenPlayingReduced(std::move(giveWay));
}

ostrel::Task<> Pictures::lookPicturesTask(std::string key, PictureJob job) {
    looksDrawing_ = key;
    // Landed, outdated or failed, unless a newer batch took over. (Nothing
    // here runs when the window's tasks are dropped with it unresumed.)
    const auto ended = [this, &key] {
        if (looksDrawing_ == key) looksDrawing_.reset();
    };
    try {
        co_await picturesTask(
            lookWork_,
            [this](Batch done) {
                if (done.gaveWay) return looksAfterStill();  // those drawn are kept for then
                setLookImages(std::move(done.looks));
                setTemplateImages(std::move(done.templates));
            },
            std::move(job));
    } catch (...) {
        ended();
        throw;
    }
    ended();
}

std::string Pictures::lookPicturesKey() const {
    const Style& s = model_.style();
    const auto poster = model_.readBack().poster();
    std::string key = poster ? std::to_string(poster->cacheKey()) : std::string("none");
    for (const Rgb& c : model_.query().palette()) key += "|" + number(c.r) + "," + number(c.g) + "," + number(c.b);
    key += "|" + s.deviceModel + "|" + std::to_string(int(s.deviceColor)) + "|" + std::to_string(int(s.deviceSize));
    key += ports.pictureWideDevice && ports.pictureWideDevice() ? "|wide" : "|tall";
    if (ports.pictureLooks)
        for (const LookPicture& look : ports.pictureLooks()) key += "|look " + look.key();
    if (ports.pictureTemplates)
        for (const TemplatePicture& t : ports.pictureTemplates()) key += "|template " + t.name;
    return key;
}

std::string Pictures::studioImageKey() const {
    const Style& s = model_.style();
    const auto poster = model_.readBack().poster();
    std::string key = s.deviceModel;
    for (const std::string& part :
         {std::to_string(int(s.deviceSize)), std::to_string(int(s.foldcast)), number(s.duoFoldDeg),
          std::to_string(int(s.deviceColor)), std::string(s.flat ? "true" : "false"),
          std::string(s.screenOnly ? "true" : "false"), number(s.screenCorner), std::string(s.clay ? "true" : "false"),
          number(s.clayColor.r) + "," + number(s.clayColor.g) + "," + number(s.clayColor.b), number(s.cornerRadius),
          poster ? std::to_string(poster->cacheKey()) : std::string("none")})
        key += "|" + part;
    return key;
}

void Pictures::refreshStudioImages() {
    const std::string key = studioImageKey();
    if (studioImagesKey_ == key) return;
    studioImagesKey_ = key;
    Style base = model_.style();
    base.deviceScale = 1.15f;
    base.reflection = 0;
    base.deviceX = 0;
    base.deviceY = 0.12f;
    base.deviceYawDeg = 32;
    base.devicePitchDeg = -8;
    base.deviceRollDeg = 0;
    base.motionBlur = 0;
    base.lensBlur = 0;
    base.bloom = 0;
    base.pattern = ostrel::BackgroundPattern::none;
    base.stage = Stage::none;
    const auto poster = model_.readBack().poster();
    auto job = [base, poster, make = pictureRenderers(), keep = keepsPictures()](const ostrel::CancelToken& token) {
        Batch out;
        if (token.isCancelled()) return out;
        const std::optional<KeptCards> kept = keptCards(keep, poster);
        CardDrawer cards(make, 168, 112, poster, kept);
        for (Studio studio : {Studio::soft, Studio::strips, Studio::ring, Studio::rim, Studio::bright, Studio::halo}) {
            if (token.isCancelled()) return out;
            Style s = base;
            s.studio = studio;
            if (auto picture = cards.draw(kStudioPalette, s))
                out.studios[studio] = std::move(*picture);
        }
        return out;
    };
    model_.tasks().keep(picturesTask(
        studioWork_, [this](Batch done) { setStudioImages(std::move(done.studios)); }, job));
}

void Pictures::refreshStageImages() {
    const std::string key = studioImageKey() + "|" + (model_.style().stageProps ? "true" : "false");
    if (stageImagesKey_ == key) return;
    stageImagesKey_ = key;
    const Style& current = model_.style();
    Style base = ostrel::defaultStyle();
    base.deviceModel = current.deviceModel;
    base.deviceColor = current.deviceColor;
    base.deviceSize = current.deviceSize;
    base.foldcast = current.foldcast;
    base.duoFoldDeg = current.duoFoldDeg;
    base.flat = current.flat;
    base.screenOnly = current.screenOnly;
    base.screenCorner = current.screenCorner;
    base.clay = current.clay;
    base.clayColor = current.clayColor;
    base.stageProps = current.stageProps;
    base.deviceScale = 0.78f;
    base.cameraYawDeg = -20;
    base.cameraPitchDeg = 10;
    base.cameraDistance = 1.08f;
    base.lensBlur = 0.22f;
    const auto poster = model_.readBack().poster();
    auto job = [base, poster, make = pictureRenderers(), keep = keepsPictures()](const ostrel::CancelToken& token) {
        Batch out;
        if (token.isCancelled()) return out;
        const std::optional<KeptCards> kept = keptCards(keep, poster);
        CardDrawer cards(make, 168, 112, poster, kept);
        for (const StageLight& light : kStageLights) {
            if (token.isCancelled()) return out;
            Style s = base;
            s.stage = light.stage;
            s.studio = light.studio;
            s.reflection = light.reflection;
            s.bloom = light.bloom;
            if (auto picture = cards.draw(kStudioPalette, s))
                out.stages[light.stage] = std::move(*picture);
        }
        return out;
    };
    model_.tasks().keep(picturesTask(
        stageWork_, [this](Batch done) { setStageImages(std::move(done.stages)); }, job));
}

void Pictures::usePaletteAsGradient() {
    model_.checkpoint();
    const auto palette = model_.query().palette();
    if (palette.size() != 2) return;
    model_.setColor1(ModelColor{palette[0].r, palette[0].g, palette[0].b, 1});
    model_.setColor2(ModelColor{palette[1].r, palette[1].g, palette[1].b, 1});
    model_.setBackgroundMode(ostrel::BackgroundMode::gradient);
}

}  // namespace nimbalo
