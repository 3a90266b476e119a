#include "NimbaloApp/inspector/widgets/features/CaptionStyleControls.h"

#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/features/CaptionRules.h"
#include "NimbaloApp/inspector/widgets/InspectorPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/SwatchRow.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

using ostrel::CaptionStyle;

CaptionStyleControls::CaptionStyleControls(Features& window, QWidget* parent) : QWidget(parent), window_(window) {
    AppModel& model = window.model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    style_ = InspectorPicker::make("Style", captionrules::preset(model), captionrules::presets(), this);
    position_ = InspectorPicker::make("Position", captionrules::styleField(model, &CaptionStyle::position),
                                      captionrules::positions(), this);
    ValueSlider::Setup size;
    size.title = "Size";
    size.value = captionrules::styleField(model, &CaptionStyle::size);
    size.range = captionrules::kSizes;
    size.format = SliderFormat::points;
    size_ = new ValueSlider(std::move(size), KitSeams{}, this);
    highlightWords_ =
        new InspectorToggleRow("Highlight Active Word", captionrules::styleField(model, &CaptionStyle::highlightWords), this);
    highlightWords_->setToolTip("Highlights each spoken word at its exact timestamp");
    const SwatchRow::Palette palette = [m = &model] { return m->query().palette(); };
    highlight_ = new SwatchRow("Highlight", "Highlight", captionrules::styleField(model, &CaptionStyle::highlightColor),
                               palette, nullptr, this);
    text_ = new SwatchRow("Text", "Text", captionrules::styleField(model, &CaptionStyle::textColor), palette, nullptr,
                          this);
    uppercase_ = new InspectorToggleRow("Uppercase", captionrules::styleField(model, &CaptionStyle::uppercase), this);
    for (QWidget* row : {static_cast<QWidget*>(style_), static_cast<QWidget*>(position_), static_cast<QWidget*>(size_),
                         static_cast<QWidget*>(highlightWords_), static_cast<QWidget*>(highlight_),
                         static_cast<QWidget*>(text_), static_cast<QWidget*>(uppercase_)})
        column->addWidget(row);

    QPointer<CaptionStyleControls> self(this);
    watches_.on(model.bindableCaptions(), [self] {
        if (self) self->refresh();
    });
    refresh();
}

void CaptionStyleControls::refresh() {
    // The colour stays while the highlight is off; only its row goes.
    highlight_->setVisible(window_.model.captions().style.highlightWords);
}

}  // namespace nimbalo
