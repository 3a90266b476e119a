#include "NimbaloApp/inspector/widgets/features/CardLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/cards/CardEdits.h"
#include "NimbaloApp/inspector/SwatchColors.h"
#include "NimbaloApp/inspector/features/CardRules.h"
#include "NimbaloApp/inspector/widgets/FontPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorColorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/TextAnimPicker.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

using ostrel::CardSettings;

namespace {

// Top or bottom of the cards' own gradient; a write without a gradient changes nothing.
Binding<QColor> gradientEnd(AppModel& model, bool top) {
    return cardrules::cards(model).map<QColor>(
        [top](const CardSettings& c) { return c.colors ? SwatchColors::color(top ? c.colors->top : c.colors->bottom) : QColor(); },
        [top](CardSettings& c, const QColor& v) {
            if (c.colors) (top ? c.colors->top : c.colors->bottom) = SwatchColors::rgb(v);
        });
}

// The logo's file name on one line, shortened in the middle, and its remove button.
QWidget* chosenLogo(AppModel& model, const std::filesystem::path& file, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    auto* name = new QLabel(box);
    const QString full = QString::fromStdString(file.filename().string());
    name->setText(name->fontMetrics().elidedText(full, Qt::ElideMiddle, 150));
    name->setToolTip(full);
    line->addWidget(name, 0, Qt::AlignVCenter);
    auto* remove = new QToolButton(box);
    remove->setAutoRaise(true);
    remove->setIcon(QIcon::fromTheme("window-close"));
    remove->setAccessibleName("Remove logo");
    remove->setToolTip("Remove logo");
    AppModel* m = &model;
    // Only the reference goes; the file stays where the user keeps it.
    QObject::connect(remove, &QToolButton::clicked, box, [m] { removeCardLogo(*m); });
    line->addWidget(remove, 0, Qt::AlignVCenter);
    return box;
}

}  // namespace

CardLook::CardLook(Features& window, QWidget* parent) : QWidget(parent), window_(window) {
    AppModel& model = window.model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    logo_ = new RebuiltPart(this);
    column->addWidget(logo_);
    column->addWidget(new InspectorRow("Font", new FontPicker(cardrules::field(model, &CardSettings::font)), this));
    ValueSlider::Setup size;
    size.title = "Text Size";
    size.value = cardrules::field(model, &CardSettings::textScale);
    size.range = {float(CardSettings::textScales.lower), float(CardSettings::textScales.upper)};
    size.format = SliderFormat::percent;
    size.defaultValue = 1.0f;
    column->addWidget(new ValueSlider(std::move(size), KitSeams{}, this));
    auto* layout = InspectorPicker::make("Layout", cardrules::field(model, &CardSettings::layout), cardrules::layouts(), this);
    layout->setToolTip("Where the logo sits next to the name");
    column->addWidget(layout);
    behind_ = InspectorSegmented::make(QString("Behind"), cardrules::field(model, &CardSettings::background),
                                       cardrules::backgrounds(), this);
    behind_->setToolTip(
        "The cards' own colours; the scene's background (moving, when it moves) with the device out of the frame "
        "while a card is up; or, for the outro, the app itself: the device eases low and holds the last screen under "
        "the card's words");
    column->addWidget(behind_);
    background_ = InspectorPicker::make<bool>("Background", cardrules::customSwitch(model),
                                              {{false, "Video\u2019s Colours"}, {true, "Custom"}}, this);
    background_->setToolTip("The cards' gradient: the background's colours, or your own");
    column->addWidget(background_);
    top_ = new InspectorColorRow("Top", QString(), gradientEnd(model, true), nullptr, this);
    bottom_ = new InspectorColorRow("Bottom", QString(), gradientEnd(model, false), nullptr, this);
    column->addWidget(top_);
    column->addWidget(bottom_);
    logoArrives_ = InspectorPicker::make("Logo arrives", cardrules::field(model, &CardSettings::logoAnim),
                                         cardrules::logoArrivals(), this);
    logoArrives_->setToolTip("How the logo arrives");
    column->addWidget(logoArrives_);
    auto* text = new TextAnimPicker("Text arrives", cardrules::field(model, &CardSettings::textAnim), this);
    text->setToolTip("How the name and the line under it arrive");
    column->addWidget(text);

    QPointer<CardLook> self(this);
    watches_.on(model.bindableCards(), [self] {
        if (self) self->refresh();
    });
    follow_ = cardrules::followLook(model);
    refresh();
}

void CardLook::refresh() {
    AppModel& model = window_.model;
    const CardSettings& cards = model.cards();
    Features* w = &window_;
    const auto logo = cards.logo;
    logo_->show(logo ? logo->string() : std::string(), [w, logo](QWidget* parent) -> QWidget* {
        if (logo) return new InspectorRow("Logo", chosenLogo(w->model, *logo, parent), parent);
        auto* choose = new QPushButton("Choose\u2026", parent);
        choose->setToolTip("An app icon (rounded like one) or a logo or wordmark with a see-through background");
        QObject::connect(choose, &QPushButton::clicked, parent, [w] { w->items.chooseLogo(); });
        return new InspectorRow("Logo", choose, parent);
    });
    const bool colours = cards.background == ostrel::CardBackground::colours;
    background_->setVisible(colours);
    top_->setVisible(colours && cards.colors.has_value());
    bottom_->setVisible(colours && cards.colors.has_value());
}

}  // namespace nimbalo
