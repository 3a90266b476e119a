#include "NimbaloApp/inspector/widgets/SwatchRow.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/inspector/SwatchColors.h"
#include "NimbaloApp/inspector/widgets/ColorWell.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/SwatchChip.h"

namespace nimbalo {

SwatchRow::SwatchRow(const QString& title, const QString& spoken, Binding<ostrel::Rgb> selection, Palette palette,
                     ColorPanelLink* link, QWidget* parent)
    : QWidget(parent), spoken_(spoken), selection_(std::move(selection)), palette_(std::move(palette)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new RowLabel(title, this));
    auto* row = new QWidget(this);
    row->setAccessibleName(spoken);
    column->addWidget(row);
    line_ = new QHBoxLayout(row);
    line_->setContentsMargins(0, 0, 0, 0);
    line_->setSpacing(8);

    // The well edits the engine colour through its screen colour.
    const Binding<ostrel::Rgb> chosen = selection_;
    QPointer<SwatchRow> self(this);
    Binding<QColor> wellColor([chosen] { return SwatchColors::color(chosen.get()); },
                              [chosen, self](const QColor& c) {
                                  chosen.set(SwatchColors::rgb(c));
                                  if (self) self->refresh();
                              },
                              [chosen](std::function<void()> changed) { return chosen.watch(std::move(changed)); });
    well_ = new ColorWell(spoken, std::move(wellColor), ColorWell::Look::chip, std::nullopt, link, row);
    line_->addWidget(well_, 0, Qt::AlignVCenter);
    line_->addStretch(1);

    watch_ = selection_.watch([self] {
        if (self) self->refresh();
    });
    refresh();
}

void SwatchRow::showEvent(QShowEvent* event) {
    refresh();
    QWidget::showEvent(event);
}

void SwatchRow::rebuildChips(const std::vector<ostrel::Rgb>& colours) {
    // Later: the chip being clicked may be among them.
    for (SwatchChip* chip : chips_) {
        line_->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    chips_.clear();
    for (size_t k = 0; k < colours.size(); ++k) {
        auto* chip = new SwatchChip(SwatchColors::color(colours[k]),
                                    QString::fromStdString(SwatchColors::chipName(spoken_.toStdString(), k)), 20,
                                    well_->parentWidget());
        const ostrel::Rgb value = colours[k];
        connect(chip, &QAbstractButton::clicked, this, [this, value] {
            selection_.set(value);
            refresh();
        });
        line_->insertWidget(int(k), chip, 0, Qt::AlignVCenter);
        chips_.push_back(chip);
    }
    shown_ = colours;
}

void SwatchRow::refresh() {
    const std::vector<ostrel::Rgb> colours =
        SwatchColors::rowPalette(palette_ ? palette_() : std::vector<ostrel::Rgb>{});
    if (colours != shown_ || chips_.empty()) rebuildChips(colours);
    const ostrel::Rgb chosen = selection_.get();
    for (size_t k = 0; k < chips_.size(); ++k) chips_[k]->setSelected(SwatchColors::matches(shown_[k], chosen));
    well_->update();
}

}  // namespace nimbalo
