#include "NimbaloApp/inspector/widgets/ShotInspector.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/ShotFields.h"
#include "NimbaloApp/inspector/TitleFields.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/PagePlaceholder.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

using ostrel::CameraMoveKind;
using ostrel::CameraShot;

// None for a symbol the inspector cannot draw: a row of dots says nothing.
QIcon moveIcon(const std::string& symbol, const QWidget* w) {
    QPixmap picture(32, 32);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const bool known =
        KitLook::drawSymbol(p, QString::fromStdString(symbol), QRectF(1, 1, 14, 14), KitLook::primary(w));
    p.end();
    return known ? QIcon(picture) : QIcon();
}

std::string shotKey(double a, double b) { return std::to_string(a) + "|" + std::to_string(b); }

}  // namespace

ShotInspector::ShotInspector(Features& window, const PanelMakers& makers, Binding<CameraShot> shot, double length,
                             QWidget* parent)
    : QWidget(parent), window_(window), keyframeEditor_(makers.keyframeEditor), length_(std::max(length, 0.5)) {
    AppModel& model = window.model;
    AppModel* m = &model;
    shot_ = Binding<CameraShot>([shot] { return shot.get(); }, [shot](const CameraShot& s) { shot.set(s); },
                                [m](std::function<void()> changed) -> std::shared_ptr<void> {
                                    return std::make_shared<QPropertyNotifier>(
                                        m->bindableShots().addNotifier(std::move(changed)));
                                });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const CameraShot now = shot_.get();
    section_ = new InspectorSection(QString::fromStdString(ShotFields::sectionTitle(now)), model.settingsStore(),
                                    InspectorSection::Options().withId("shot"), this);
    move_ = new RebuiltPart(section_);
    timing_ = new RebuiltPart(section_);
    ending_ = new RebuiltPart(section_);
    section_->addRow(move_);
    section_->addRow(timing_);
    section_->addRow(ending_);
    column->addWidget(section_);

    keyframes_ = new RebuiltPart(this);
    column->addWidget(keyframes_);

    Features* w = &window;
    delete_ = addDeleteRow(column, this, [w] { w->items.deleteAllSelected(); });
    column->addStretch(1);

    QPointer<ShotInspector> self(this);
    const auto later = [self] {
        if (self) self->refresh();
    };
    watches_.on(model.bindableShots(), later);
    watches_.on(model.bindableCards(), later);
    watches_.on(model.bindableSelection(), later);
    watches_.on(model.bindableAlsoSelected(), later);
    refresh();
}

InspectorPicker* ShotInspector::movePicker() const { return dynamic_cast<InspectorPicker*>(move_->current()); }

InspectorSection* ShotInspector::keyframesSection() const {
    return dynamic_cast<InspectorSection*>(keyframes_->current());
}

QWidget* ShotInspector::makeMove(QWidget* parent) {
    const CameraShot now = shot_.get();
    if (now.isDevice()) return nullptr;
    const auto menu = ShotFields::moveMenu(now.kind);
    std::vector<PickerItem<CameraMoveKind>> items;
    for (const auto& entry : menu) items.push_back(entry.item);
    // Another kind keeps the shot's times and amount.
    auto kind = shot_.map<CameraMoveKind>([](const CameraShot& s) { return s.kind; },
                                          [](CameraShot& s, const CameraMoveKind& k) { s.kind = k; });
    auto* picker = InspectorPicker::make<CameraMoveKind>("Move", kind, items, parent);
    for (size_t i = 0; i < menu.size(); ++i)
        if (const QIcon icon = moveIcon(menu[i].symbol, this); !icon.isNull()) picker->menu()->setItemIcon(int(i), icon);
    return picker;
}

QWidget* ShotInspector::makeTiming(QWidget* parent, float lead) {
    ValueSlider::Setup start;
    start.title = "Starts";
    start.value = shot_.map<float>([lead](const CameraShot& s) { return ShotFields::shownStart(s, lead); },
                                   [lead](CameraShot& s, const float& v) { ShotFields::setShownStart(s, v, lead); });
    start.range = ShotFields::startRange(lead, length_);
    start.format = SliderFormat::seconds;
    ValueSlider::Setup lasts;
    lasts.title = "Lasts";
    lasts.value = shot_.map<float>([](const CameraShot& s) { return float(s.duration); },
                                   [](CameraShot& s, const float& v) { s.duration = double(v); });
    lasts.range = ShotFields::lastsRange(length_);
    lasts.format = SliderFormat::seconds;
    starts_ = new ValueSlider(std::move(start), KitSeams{}, nullptr);
    lasts_ = new ValueSlider(std::move(lasts), KitSeams{}, nullptr);
    return new InspectorPair(starts_, lasts_, parent);
}

QWidget* ShotInspector::makeEnding(QWidget* parent, CameraMoveKind kind) {
    amount_ = nullptr;
    editAsKeyframes_ = editOnCanvas_ = redraw_ = nullptr;
    const ostrel::Uuid id = shot_.get().id;
    Features* w = &window_;
    switch (ShotFields::ending(kind)) {
        case ShotEnding::none: return nullptr;
        case ShotEnding::area: {
            auto* row = new QWidget(parent);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(8);
            editOnCanvas_ = new InspectorPillButton("Edit on Canvas", Qt::AlignCenter, row);
            editOnCanvas_->setToolTip("Shows the area on the device: drag it, or drag a corner to resize");
            redraw_ = new InspectorPillButton(QString::fromUtf8("Redraw\u2026"), Qt::AlignCenter, row);
            const Binding<CameraShot> shot = shot_;
            connect(editOnCanvas_, &QAbstractButton::clicked, row, [w, shot] {
                w->model.transport().pause();
                w->model.transport().seek(ShotFields::canvasTime(shot.get(), w->model.query().trimStart()));
            });
            connect(redraw_, &QAbstractButton::clicked, row, [w, id] { w->items.redrawZoom(id); });
            line->addWidget(editOnCanvas_, 1, Qt::AlignVCenter);
            line->addWidget(redraw_, 1, Qt::AlignVCenter);
            return row;
        }
        case ShotEnding::amount: {
            auto* box = new QWidget(parent);
            auto* rows = new QVBoxLayout(box);
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(12);
            ValueSlider::Setup amount;
            amount.title = "Amount";
            amount.value = shot_.map<float>([](const CameraShot& s) { return s.amount; },
                                            [](CameraShot& s, const float& v) { s.amount = v; });
            amount.range = {0, 1};
            amount.format = SliderFormat::percent;
            amount_ = new ValueSlider(std::move(amount), KitSeams{}, box);
            rows->addWidget(amount_);
            if (shot_.get().canEditAsKeyframes()) {
                editAsKeyframes_ = new InspectorPillButton("Edit as Keyframes", Qt::AlignCenter, box);
                editAsKeyframes_->setToolTip(
                    "Turns this move into a custom move with the same shape, so you can reshape it");
                connect(editAsKeyframes_, &QAbstractButton::clicked, box, [w, id] { w->items.editAsKeyframes(id); });
                rows->addWidget(editAsKeyframes_);
            }
            return box;
        }
    }
    return nullptr;
}

QWidget* ShotInspector::makeKeyframes(QWidget* parent) {
    auto* section = new InspectorSection("Keyframes", window_.model.settingsStore(),
                                         InspectorSection::Options().withId("Keyframes"), parent);
    QWidget* editor = keyframeEditor_ ? keyframeEditor_(window_, shot_, section)
                                      : new PagePlaceholder("Keyframe Editor", "the model and this move", section);
    if (editor) section->addRow(editor);
    return section;
}

void ShotInspector::refresh() {
    const CameraShot now = shot_.get();
    const bool custom = now.kind == CameraMoveKind::keyframes;
    move_->show(std::string(now.isDevice() ? "device" : "camera") + (custom ? "+custom" : ""),
                [this](QWidget* parent) { return makeMove(parent); });
    if (auto* picker = movePicker()) picker->refresh();
    const float lead = TitleFields::lead(window_.model.query().cardTiming());
    timing_->show(shotKey(lead, length_), [this, lead](QWidget* parent) { return makeTiming(parent, lead); });
    ending_->show(std::to_string(int(now.kind)),
                  [this, kind = now.kind](QWidget* parent) { return makeEnding(parent, kind); });
    keyframes_->show(custom ? "custom" : "preset",
                     [this, custom](QWidget* parent) { return custom ? makeKeyframes(parent) : nullptr; });
    delete_->setText(QString::fromStdString(
        window_.selection.deleteLabel(ShotFields::singular(now), ShotFields::plural(now))));
    delete_->updateGeometry();
}

}  // namespace nimbalo
