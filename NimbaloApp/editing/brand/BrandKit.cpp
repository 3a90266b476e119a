#include "NimbaloApp/editing/brand/BrandKit.h"

#include <QLoggingCategory>
#include <cmath>

#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/model/Look.h"
#include "OstrelKit/overlay/TitleRenderer.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/records/OutputChoices.h"

Q_DECLARE_LOGGING_CATEGORY(documentLog)

namespace nimbalo {

namespace {

const ostrel::TitleMeasure& brandMeasure() {
    static const ostrel::RendererMeasure measure;
    return measure;
}

ModelColor brandColour(const ostrel::Rgb& c) { return ModelColor{c.r, c.g, c.b, 1}; }

}  // namespace

std::string keptLogoName(const std::filesystem::path& picture) {
    std::string ext = picture.extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    if (ext.empty()) ext = "png";
    return "logo-" + ostrel::Uuid::random().string().substr(0, 8) + "." + ext;
}

BrandKitEdits::BrandKitEdits(AppModel& model) : model_(model) {}

AppWide* BrandKitEdits::app() const { return ports.app ? ports.app : model_.appWide(); }

ostrel::BrandKit BrandKitEdits::kit() const {
    const AppWide* a = app();
    return a ? a->presets().brand.value_or(ostrel::BrandKit()) : ostrel::BrandKit();
}

void BrandKitEdits::setKit(const ostrel::BrandKit& kit) {
    AppWide* a = app();
    if (!a || a->presets().brand == kit) return;
    PresetLibrary library = a->presets();
    library.brand = kit;
    a->setPresets(library);
    // The fault is logged by the library; the kit stays changed in memory.
    if (ports.save)
        ports.save(a->presets());
    else
        a->presets().save();
}

Binding<ostrel::BrandKit> BrandKitEdits::binding() {
    return Binding<ostrel::BrandKit>(
        [this] { return kit(); }, [this](const ostrel::BrandKit& k) { setKit(k); },
        [this](std::function<void()> changed) -> std::shared_ptr<void> {
            AppWide* a = app();
            if (!a) return nullptr;
            return std::make_shared<QPropertyNotifier>(a->bindablePresets().addNotifier(std::move(changed)));
        });
}

std::optional<BrandKitEdits::Path> BrandKitEdits::keepLogo(const Path& picture) const {
    const auto file = ports.presetsFile ? ports.presetsFile() : PresetLibrary::file();
    if (!file) {
        qCWarning(documentLog, "[brand] couldn't keep %s: no presets folder", picture.string().c_str());
        return std::nullopt;
    }
    const Path folder = file->parent_path() / "Brand";
    const Path copy = folder / keptLogoName(picture);
    std::error_code fault;
    std::filesystem::create_directories(folder, fault);
    if (!fault) std::filesystem::copy_file(picture, copy, fault);
    if (fault) {
        qCWarning(documentLog, "[brand] couldn't keep %s: %s", picture.string().c_str(), fault.message().c_str());
        return std::nullopt;
    }
    return copy;
}

void BrandKitEdits::chooseLogo() {
    if (!model_.prompter()) return;
    model_.tasks().keep(chooseLogoTask(model_.tasks().token()));
}

ostrel::Task<> BrandKitEdits::chooseLogoTask(ostrel::CancelToken token) {
    const OpenPanel panel{FileKinds::anyImage, "Choose your logo or app icon (a see-through background works best)"};
    const auto chosen = co_await model_.prompter()->openedOne(panel, token);
    if (!chosen) co_return;
    ostrel::BrandKit k = kit();
    k.logo = keepLogo(*chosen).value_or(*chosen);
    setKit(k);
}

ostrel::BrandedSettings BrandKitEdits::branded() const {
    ostrel::BrandedSettings b;
    b.titles = model_.titles();
    b.cards = model_.cards();
    b.callouts = model_.callouts();
    b.captions = model_.captions().style;
    b.style = model_.style();
    b.extraTracks = model_.extraTracks();
    b.background = model_.backgroundMode();
    b.gradient = {rgb(model_.color1()), rgb(model_.color2())};
    return b;
}

void BrandKitEdits::setBranded(const ostrel::BrandedSettings& b) {
    if (model_.titles() != b.titles) model_.setTitles(b.titles);
    if (model_.cards() != b.cards) model_.setCards(b.cards);
    if (model_.callouts() != b.callouts) model_.setCallouts(b.callouts);
    if (model_.captions().style != b.captions) {
        ostrel::CaptionTrack track = model_.captions();
        track.style = b.captions;
        model_.setCaptions(track);  // the setter hands the whole track to the preview
    }
    if (!(model_.style() == b.style)) model_.setStyle(b.style);
    if (model_.extraTracks() != b.extraTracks) model_.setExtraTracks(b.extraTracks);
    if (rgb(model_.color1()) != b.gradient.top) model_.setColor1(brandColour(b.gradient.top));
    if (rgb(model_.color2()) != b.gradient.bottom) model_.setColor2(brandColour(b.gradient.bottom));
    if (model_.backgroundMode() != b.background) model_.setBackgroundMode(b.background);
}

EditStatus BrandKitEdits::brandWith(const ostrel::BrandedSettings& b) {
    if (auto open = laneOpen(model_, ostrel::TrackLane::titles); !open) return open;
    setBranded(b);
    return ostrel::Ok{};
}

void BrandKitEdits::apply(std::optional<ostrel::BrandKit> given) {
    const ostrel::BrandKit k = given ? *given : kit();
    if (k.isEmpty()) return;
    if (noticed(model_, laneOpen(model_, ostrel::TrackLane::titles))) return;
    model_.checkpoint();
    const int64_t position = model_.historyPosition();
    const ostrel::PreviewQuery& preview = model_.query();
    const double length = std::max(preview.trimEnd() - preview.trimStart(), 0.5);
    const ostrel::PixelSize pixels = ostrel::size(model_.aspect(), ostrel::OutputPreset::hd1080);
    const ostrel::Size frame{double(pixels.width), double(pixels.height)};
    const ostrel::TitleMeasure& measure = ports.measure ? *ports.measure : brandMeasure();
    setBranded(k.apply(branded(), length, frame, [&measure](const ostrel::Title& t, ostrel::Size f) {
        return measure.box(t, f, std::nullopt);
    }));
    if (const auto step = model_.endOneStep(position))
        model_.addAutoStep(AppModel::AutoStep{step->from, step->to, "Apply Brand Kit"});
}

}  // namespace nimbalo
