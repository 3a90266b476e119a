#include "NimbaloApp/inspector/widgets/TitleTransformRows.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/MarkedValues.h"
#include "NimbaloApp/inspector/widgets/IconField.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/PositionControl.h"
#include "NimbaloApp/inspector/widgets/TitleWarnings.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

using ostrel::Title;

template <class T, T Title::*Field>
Binding<T> transformField(const Binding<Title>& title) {
    return title.map<T>([](const Title& t) { return t.*Field; }, [](Title& t, const T& v) { t.*Field = v; });
}

}  // namespace

Binding<TitlePlace> TitleTransformRows::placeBinding(Binding<Title> title) {
    // Two writes, y then x, which the model's watch folds into one step.
    return Binding<TitlePlace>([title] { return TitleFields::place(title.get()); },
                               [title](const TitlePlace& place) {
                                   if (place == TitlePlace::custom) return;
                                   Title placed = title.get();
                                   TitleFields::setPlace(placed, place);
                                   Title t = title.get();
                                   t.y = placed.y;
                                   title.set(t);
                                   t = title.get();
                                   t.x = placed.x;
                                   title.set(t);
                               },
                               [title](std::function<void()> changed) { return title.watch(std::move(changed)); });
}

TitleTransformRows::TitleTransformRows(Features& window, Binding<Title> title, QWidget* parent)
    : QWidget(parent), window_(window), title_(std::move(title)), rows_(new QVBoxLayout(this)) {
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(12);

    const std::vector<SegmentItem<ostrel::LayerDepth>> depths{
        {ostrel::LayerDepth::scene, "3D", ""},
        {ostrel::LayerDepth::front, "Front", ""},
        {ostrel::LayerDepth::back, "Back", ""},
    };
    layering_ = InspectorSegmented::make<ostrel::LayerDepth>(
        QString("Layering"), transformField<ostrel::LayerDepth, &Title::depth>(title_), depths, this);
    layering_->setToolTip(
        "Front: over the device. Back: behind it. 3D: beside the device in the scene, moving with the camera");
    for (size_t i = 0; i < layering_->count(); ++i) layering_->segment(i)->setToolTip(layering_->toolTip());
    rows_->addWidget(layering_);

    const std::vector<SegmentItem<TitlePlace>> places{
        {TitlePlace::top, "Top", "align.vertical.top"},
        {TitlePlace::middle, "Middle", "align.vertical.center"},
        {TitlePlace::bottom, "Bottom", "align.vertical.bottom"},
    };
    place_ = InspectorSegmented::make<TitlePlace>(QString("Place"), placeBinding(title_), places, this);
    rows_->addWidget(place_);

    buildPosition();

    auto* rotationRow = new QWidget(this);
    auto* line = new QHBoxLayout(rotationRow);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    auto* label = new RowLabel("Rotation", rotationRow);
    label->setAccessibleName({});
    line->addWidget(label);
    line->addStretch(1);
    line->addSpacing(8);
    rotation_ = new IconField({"rotate.right", "Title rotation", transformField<float, &Title::rotation>(title_),
                               ValueRange{-180, 180}, SliderFormat::degrees, 0.0f},
                              KitSeams{}, rotationRow);
    rotation_->setFixedWidth(92);
    line->addWidget(rotation_);
    rows_->addWidget(rotationRow);

    warnings_ = new QVBoxLayout;
    warnings_->setContentsMargins(0, 0, 0, 0);
    warnings_->setSpacing(12);
    rows_->addLayout(warnings_);
    refresh();
}

void TitleTransformRows::buildPosition() {
    const double aspect = TitleFields::padAspect(window_.model.aspect());
    if (position_ && aspect == padAspect_) return;
    padAspect_ = aspect;
    Binding<Title> title = title_;
    PositionControl::Setup setup;
    setup.title = "Position";
    setup.x = transformField<float, &Title::x>(title_);
    setup.y = transformField<float, &Title::y>(title_);
    setup.xRange = {0, 1};
    setup.yRange = {0, 1};
    setup.zRange = {-1, 1};
    setup.format = SliderFormat::percent;
    setup.aspect = aspect;
    setup.centre = std::pair{0.5f, 0.5f};
    setup.defaults = std::array<float, 3>{TitleFields::kHomeX, TitleFields::kHomeY, 0};
    setup.reset = [title] {
        Title t = title.get();
        t.x = TitleFields::kHomeX;
        title.set(t);
        t = title.get();
        t.y = TitleFields::kHomeY;
        title.set(t);
    };
    auto* next = new PositionControl(std::move(setup), KitSeams{}, this);
    next->setToolTip("Or drag the title on the canvas");
    if (position_) {
        rows_->replaceWidget(position_, next);
        position_->hide();
        position_->deleteLater();
    } else {
        rows_->addWidget(next);
    }
    position_ = next;
}

void TitleTransformRows::refresh() {
    buildPosition();
    const Title title = title_.get();
    const auto band = window_.selection.coveredBand(title);
    if (band != coveredBand_ || (band && !covered_)) {
        coveredBand_ = band;
        if (covered_) {
            covered_->hide();
            covered_->deleteLater();
        }
        covered_ = nullptr;
        if (band) {
            Features* w = &window_;
            const ostrel::Uuid id = title.id;
            covered_ = new CoveredTitleWarning(
                window_.model, *band, [w, id] { w->selection.moveClear(id); }, this);
            warnings_->insertWidget(0, covered_);
        }
    }
    const auto at = window_.items.titleOverZoomedScreen(title);
    const double lead = window_.model.query().cardTiming().lead();
    if (at != overScreenAt_ || lead != overScreenLead_) {
        overScreenAt_ = at;
        overScreenLead_ = lead;
        if (overScreen_) {
            overScreen_->hide();
            overScreen_->deleteLater();
        }
        overScreen_ = nullptr;
        if (at) {
            Binding<Title> t = title_;
            overScreen_ = new TitleOverScreenWarning(
                window_.model, *at,
                [t] {
                    Title backed = t.get();
                    backed.background = ostrel::TitleBackground::pill;
                    t.set(backed);
                },
                this);
            warnings_->addWidget(overScreen_);
        }
    }
}

}  // namespace nimbalo
