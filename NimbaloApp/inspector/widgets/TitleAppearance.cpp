#include "NimbaloApp/inspector/widgets/TitleAppearance.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "NimbaloApp/inspector/MarkedValues.h"
#include "NimbaloApp/inspector/SwatchColors.h"
#include "NimbaloApp/inspector/TitleFields.h"
#include "NimbaloApp/inspector/widgets/FontPicker.h"
#include "NimbaloApp/inspector/widgets/IconField.h"
#include "NimbaloApp/inspector/widgets/InspectorColorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/StyleToggle.h"
#include "NimbaloApp/inspector/widgets/SwatchRow.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/XYPad.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

using ostrel::Title;

template <class T, T Title::*Field>
Binding<T> lookField(const Binding<Title>& title) {
    return title.map<T>([](const Title& t) { return t.*Field; }, [](Title& t, const T& v) { t.*Field = v; });
}

QWidget* lookLine(QWidget* parent, int spacing, QHBoxLayout*& line) {
    auto* row = new QWidget(parent);
    line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(spacing);
    return row;
}

}  // namespace

Binding<bool> TitleAppearance::boldBinding(Binding<Title> title) {
    return title.map<bool>([](const Title& t) { return TitleFields::bold(t.weight); },
                           [](Title& t, const bool& on) { t.weight = TitleFields::boldWritten(on); });
}

Binding<bool> TitleAppearance::backingBinding(Binding<Title> title) {
    return title.map<bool>([](const Title& t) { return TitleFields::backed(t.background); },
                           [](Title& t, const bool& on) { t.background = TitleFields::backingWritten(on); });
}

TitleAppearance::TitleAppearance(AppModel& model, Binding<Title> title, QWidget* parent)
    : QWidget(parent), model_(model), title_(std::move(title)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Defaults* defaults = model.settingsStore();
    using Options = InspectorSection::Options;

    // ---- Font
    font_ = new InspectorSection("Font", defaults, Options().withId("Font"), this);
    auto* family = new FontPicker(lookField<std::string, &Title::font>(title_), font_);
    family->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    font_->addRow(family);
    QHBoxLayout* line = nullptr;
    QWidget* weightRow = lookLine(font_, 8, line);
    const std::vector<PickerItem<ostrel::TitleWeight>> weights{{ostrel::TitleWeight::regular, "Regular"},
                                                               {ostrel::TitleWeight::medium, "Medium"},
                                                               {ostrel::TitleWeight::semibold, "Semibold"},
                                                               {ostrel::TitleWeight::bold, "Bold"},
                                                               {ostrel::TitleWeight::heavy, "Heavy"}};
    weight_ = InspectorPicker::make<ostrel::TitleWeight>(
        "Weight", lookField<ostrel::TitleWeight, &Title::weight>(title_), weights, weightRow);
    line->addWidget(weight_, 1);
    bold_ = new StyleToggle("bold", "Bold", boldBinding(title_), weightRow);
    line->addWidget(bold_);
    line->addWidget(new StyleToggle("italic", "Italic", lookField<bool, &Title::italic>(title_), weightRow));
    font_->addRow(weightRow);
    size_ =
        pageSlider("Size", lookField<float, &Title::size>(title_), {0.03f, 0.16f}, SliderFormat::points, 0.075f, font_);
    size_->setToolTip("Text size, in points on a 1080p video");
    font_->addRow(size_);
    QWidget* layoutRow = lookLine(font_, 8, line);
    const std::vector<SegmentItem<ostrel::TitleAlign>> aligns{
        {ostrel::TitleAlign::left, "Left", "text.alignleft"},
        {ostrel::TitleAlign::center, "Centre", "text.aligncenter"},
        {ostrel::TitleAlign::right, "Right", "text.alignright"}};
    auto* align = InspectorSegmented::make<ostrel::TitleAlign>(
        std::nullopt, lookField<ostrel::TitleAlign, &Title::align>(title_), aligns, layoutRow);
    align->setFixedWidth(118);
    line->addWidget(align);
    line->addWidget(
        new IconField({"textformat.characters", "Letter spacing", lookField<float, &Title::tracking>(title_),
                       ValueRange{-0.1f, 0.5f}, SliderFormat::percent, 0.0f},
                      KitSeams{}, layoutRow),
        1);
    line->addWidget(
        new IconField({"arrow.up.and.down.text.horizontal", "Line height", lookField<float, &Title::lineHeight>(title_),
                       ValueRange{0.6f, 1.8f}, SliderFormat::multiplier, 0.95f},
                      KitSeams{}, layoutRow),
        1);
    font_->addRow(layoutRow);
    column->addWidget(font_);

    // ---- Colour
    colour_ = new InspectorSection("Colour", defaults, Options().withId("title.colour"), this);
    const std::vector<SegmentItem<bool>> modes{{false, "Solid", ""}, {true, "Gradient", ""}};
    colour_->addRow(
        InspectorSegmented::make<bool>(std::nullopt, lookField<bool, &Title::gradient>(title_), modes, colour_));
    colourRows_ = new QWidget(colour_);
    auto* colourColumn = new QVBoxLayout(colourRows_);
    colourColumn->setContentsMargins(0, 0, 0, 0);
    colourColumn->setSpacing(12);
    colour_->addRow(colourRows_);
    buildColourRows(title_.get().gradient);
    column->addWidget(colour_);

    const SwatchRow::Palette palette = [m = &model] { return m->query().palette(); };

    // ---- Stroke
    stroke_ = new InspectorSection(
        "Stroke", defaults, Options().withId("title.outline").withSwitch(lookField<bool, &Title::stroke>(title_)),
        this);
    stroke_->addRow(pageSlider("Width", lookField<float, &Title::strokeWidth>(title_), {0.02f, 0.3f},
                               SliderFormat::percent, 0.14f, stroke_));
    stroke_->addRow(new SwatchRow("Colour", "Stroke colour", lookField<ostrel::Rgb, &Title::strokeColor>(title_),
                                  palette, nullptr, stroke_));
    column->addWidget(stroke_);

    // ---- Shadow
    shadow_ = new InspectorSection(
        "Shadow", defaults, Options().withId("title.shadow").withSwitch(lookField<bool, &Title::shadow>(title_)), this);
    QWidget* shadowRow = lookLine(shadow_, 14, line);
    auto* stack = new QVBoxLayout;
    stack->setSpacing(12);
    stack->addWidget(pageSlider("Strength", lookField<float, &Title::shadowStrength>(title_), {0, 2.2f},
                                SliderFormat::percent, 1, shadowRow));
    stack->addWidget(pageSlider("Blur", lookField<float, &Title::shadowBlur>(title_), {0, 3}, SliderFormat::multiplier,
                                1, shadowRow));
    const Binding<QColor> shadowColour =
        title_.map<QColor>([](const Title& t) { return SwatchColors::color(t.shadowColor); },
                           [](Title& t, const QColor& c) { t.shadowColor = SwatchColors::rgb(c); });
    stack->addWidget(new InspectorColorRow("Colour", "Shadow colour", shadowColour, nullptr, shadowRow));
    line->addLayout(stack, 1);
    XYPad::Setup pad;
    pad.title = "Shadow offset";
    pad.x = lookField<float, &Title::shadowX>(title_);
    pad.y = lookField<float, &Title::shadowY>(title_);
    pad.xRange = {-0.3f, 0.3f};
    pad.yRange = {-0.3f, 0.3f};
    pad.aspect = 1;
    pad.centre = std::pair{0.0f, 0.0f};
    shadowOffset_ = new XYPad(std::move(pad), KitSeams{}, shadowRow);
    shadowOffset_->setFixedWidth(92);
    line->addWidget(shadowOffset_, 0, Qt::AlignVCenter);
    shadow_->addRow(shadowRow);
    column->addWidget(shadow_);

    // ---- Background
    background_ = new InspectorSection("Background", defaults,
                                       Options().withId("title.background").withSwitch(backingBinding(title_)), this);
    const std::vector<SegmentItem<ostrel::TitleBackground>> backings{{ostrel::TitleBackground::pill, "Pill", ""},
                                                                     {ostrel::TitleBackground::box, "Box", ""}};
    background_->addRow(InspectorSegmented::make<ostrel::TitleBackground>(
        std::nullopt, lookField<ostrel::TitleBackground, &Title::background>(title_), backings, background_));
    background_->addRow(new SwatchRow("Colour", "Background colour",
                                      lookField<ostrel::Rgb, &Title::backgroundColor>(title_), palette, nullptr,
                                      background_));
    column->addWidget(background_);
}

void TitleAppearance::buildColourRows(bool gradient) {
    auto* rows = static_cast<QVBoxLayout*>(colourRows_->layout());
    for (QWidget* old : {static_cast<QWidget*>(firstColour_), static_cast<QWidget*>(bottomColour_)})
        if (old) {
            old->hide();
            old->deleteLater();
        }
    bottomColour_ = nullptr;
    builtGradient_ = gradient;
    const SwatchRow::Palette palette = [m = &model_] { return m->query().palette(); };
    firstColour_ = new SwatchRow(gradient ? "Top" : "Colour", gradient ? "Text top colour" : "Text colour",
                                 lookField<ostrel::Rgb, &Title::color>(title_), palette, nullptr, colourRows_);
    rows->addWidget(firstColour_);
    if (gradient) {
        bottomColour_ = new SwatchRow("Bottom", "Text bottom colour", lookField<ostrel::Rgb, &Title::color2>(title_),
                                      palette, nullptr, colourRows_);
        rows->addWidget(bottomColour_);
    }
}

void TitleAppearance::refresh() {
    if (title_.get().gradient != builtGradient_) buildColourRows(!builtGradient_);
}

}  // namespace nimbalo
