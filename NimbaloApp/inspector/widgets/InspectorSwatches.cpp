#include "NimbaloApp/inspector/widgets/InspectorSwatches.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/inspector/widgets/ColorWell.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/SwatchChip.h"

namespace nimbalo {

InspectorSwatches::InspectorSwatches(std::optional<QString> title, std::vector<SwatchFace> faces,
                                     ChoiceBinding selection, Look look, std::optional<Binding<QColor>> custom,
                                     ChoiceHover hover, ColorPanelLink* link, QWidget* parent)
    : QWidget(parent), selection_(std::move(selection)), hover_(std::move(hover)), row_(new QWidget(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (title) column->addWidget(new RowLabel(*title, this));
    column->addWidget(row_);
    row_->setAccessibleName(title.value_or(QStringLiteral("Colours")));

    auto* line = new QHBoxLayout(row_);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    if (look.centred) line->addStretch(1);
    for (size_t i = 0; i < faces.size(); ++i) {
        auto* chip = new SwatchChip(faces[i].color, faces[i].name, look.size, row_);
        if (hover_) chip->onHover = [this, i](bool inside) { hover_.changed(i, inside); };
        connect(chip, &QAbstractButton::clicked, this, [this, i] {
            if (selection_.choose) selection_.choose(i);
            refresh();
        });
        line->addWidget(chip, 0, Qt::AlignVCenter);
        chips_.push_back(chip);
    }
    if (custom) {
        well_ = new ColorWell(title.value_or(QStringLiteral("Colour")), std::move(*custom), ColorWell::Look::chip,
                              std::nullopt, link, row_);
        line->addWidget(well_, 0, Qt::AlignVCenter);
    }
    line->addStretch(1);
    if (selection_.watch) {
        QPointer<InspectorSwatches> self(this);
        watch_ = selection_.watch([self] {
            if (self) self->refresh();
        });
    }
    refresh();
}

InspectorSwatches::~InspectorSwatches() {
    if (hover_) hover_.end();
}

void InspectorSwatches::hideEvent(QHideEvent* event) {
    if (hover_) hover_.end();
    QWidget::hideEvent(event);
}

void InspectorSwatches::refresh() {
    const std::vector<bool> marked = selection_.marked ? selection_.marked() : std::vector<bool>{};
    for (size_t i = 0; i < chips_.size(); ++i) chips_[i]->setSelected(i < marked.size() && marked[i]);
}

}  // namespace nimbalo
