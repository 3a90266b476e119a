#include "NimbaloApp/editing/styles/StyleEdits.h"

#include <QImage>

#include <cstring>

#include "NimbaloApp/editing/hover/HoverPreviews.h"
#include "NimbaloApp/editing/inspection/Inspection.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/analysis/ReviewContrast.h"
#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/records/DeviceSizeInfo.h"
#include "OstrelKit/rendering/BackgroundResolver.h"

namespace nimbalo {

namespace {

// The poster's pixels as the colour pickers read them: BGRA rows, which are
// Qt's 32-bit ARGB words on a little-endian machine.
std::shared_ptr<ostrel::VideoFrame> posterFrame(const QImage& poster) {
    const QImage argb = poster.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull() || argb.width() <= 0 || argb.height() <= 0) return nullptr;
    auto frame = ostrel::VideoFrame::make(argb.width(), argb.height());
    if (!frame) return nullptr;
    for (int y = 0; y < argb.height(); ++y) std::memcpy(frame->row(y), argb.constScanLine(y), size_t(argb.width()) * 4);
    return frame;
}

bool wideBody(ostrel::DeviceSize size) {
    using ostrel::DeviceSize;
    return size == DeviceSize::laptop || size == DeviceSize::monitor || size == DeviceSize::monitorXdr;
}

}  // namespace

StyleEdits::StyleEdits(AppModel& model, HoverPreviews& hover, Inspection& inspection)
    : model_(model), hover_(hover), inspection_(inspection) {}

// ---- templates

void StyleEdits::applyLookAndStyle(const Template& chosen) {
    if (chosen.aspect) model_.setAspect(*chosen.aspect);
    if (const auto look = chosen.builtInLook(hover_.builtInLooks())) inspection_.apply(*look);
    model_.setMotion(chosen.motion);
    model_.setStyle(chosen.style(model_.style(), model_.aspect(), deviceIsWide(), hover_.builtInLooks()));
}

void StyleEdits::apply(const Template& chosen, const std::optional<std::string>& cardName) {
    // The state before the template is its own step; nothing below takes another.
    model_.checkpoint();
    hover_.endTemplatePreview();
    if (!model_.input()) {
        applyLookAndStyle(chosen);
        return;
    }
    const bool directed = ports.director && ports.director->hasDirectorMove();
    applyLookAndStyle(chosen);

    if (chosen.choreography == DeskChoreography::ecosystemDesk && !model_.extraTracks().empty() && ports.layOut)
        ports.layOut(ostrel::MultiDeviceLayout::ecosystemDesk);

    const ostrel::PreviewQuery& preview = model_.query();
    const double trimStart = preview.trimStart();
    const double length = preview.trimEnd() - trimStart;
    model_.setShots(chosen.shots(model_.shots(), length, trimStart));

    if (chosen.headline) {
        const bool hadTitles = !model_.titles().empty();
        const auto accent = headlineAccent();
        auto titles = ports.measure ? chosen.titles(model_.titles(), model_.aspect(), length, deviceIsWide(), accent,
                                                    *ports.measure)
                                    : chosen.titles(model_.titles(), model_.aspect(), length, deviceIsWide(), accent);
        model_.setTitles(titles);
        // Picture titles come first; the headline is the first text title.
        for (const auto& t : titles) {
            if (t.isPicture()) continue;
            model_.select(Selection::title(t.id));
            if (!hadTitles) model_.window().setEditingTitle(t.id);
            break;
        }
    }

    model_.setExit(chosen.exit, false);

    auto cards = model_.cards();
    if (chosen.cards && cards.name.empty() && cardName) {
        const QString trimmed = QString::fromStdString(*cardName).trimmed();
        if (!trimmed.isEmpty()) cards.name = trimmed.toStdString();
    }
    const bool on = chosen.cards && !cards.name.empty();
    cards.intro = on;
    cards.outro = on;
    if (chosen.cards)
        cards.background = chosen.background != ostrel::BackgroundMotion::none ? ostrel::CardBackground::scene
                                                                             : ostrel::CardBackground::colours;
    model_.setCards(cards);

    if (directed && ports.director->applyDirector()) {
        if (const auto s = model_.selection(); s && s->kind == Selection::Kind::shot) model_.select(std::nullopt);
    }

    if (chosen.motion == ostrel::MotionPreset::frontOn) {
        std::vector<ostrel::CameraShot> square;
        for (const auto& shot : model_.shots()) {
            if (shot.kind == ostrel::CameraMoveKind::sweep || shot.kind == ostrel::CameraMoveKind::orbit) continue;
            square.push_back(shot.straightened());
        }
        model_.setShots(square);
    }
}

bool StyleEdits::deviceIsWide() const {
    const ostrel::Style& style = model_.style();
    if (wideBody(style.deviceSize) && !style.screenOnly) return true;
    const ostrel::Size size = model_.query().videoSize();
    const bool landscape = size.width > size.height;
    if (landscape && ostrel::isComputerScreen(size.width, size.height)) return true;
    if (style.screenOnly) return landscape;
    return false;
}

std::optional<ostrel::Rgb> StyleEdits::recordingAccent() const {
    const auto recording = model_.input();
    if (!recording) return std::nullopt;
    const auto poster = model_.readBack().poster();
    if (!poster) return std::nullopt;
    if (const auto known = accents->find(*recording)) return *known;
    const auto frame = posterFrame(*poster);
    if (!frame) return std::nullopt;
    const auto accent = ostrel::accentColor(*frame);
    accents->store(*recording, accent);
    return accent;
}

std::optional<ostrel::Rgb> StyleEdits::headlineAccent() const {
    const ostrel::BrandKit kit = ports.brandKit ? ports.brandKit() : ostrel::BrandKit();
    std::optional<ostrel::Rgb> candidate = kit.isEmpty() ? recordingAccent() : kit.accentColor();
    if (!candidate) return std::nullopt;
    std::vector<ostrel::Rgb> behind;
    if (model_.backgroundMode() != ostrel::BackgroundMode::auto_)
        behind = {rgb(model_.color1()), rgb(model_.color2())};
    else
        behind = model_.query().palette();
    const double own = ostrel::Review::luminance(*candidate);
    for (const auto& colour : behind)
        if (ostrel::Review::contrast(own, ostrel::Review::luminance(colour)) < 2.5) return std::nullopt;
    return candidate;
}

}  // namespace nimbalo
