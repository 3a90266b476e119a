#include "NimbaloApp/inspector/widgets/scene/ShadowTintRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QString>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/SwatchColors.h"
#include "NimbaloApp/inspector/widgets/ColorWell.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/SwatchChip.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

// The wand over the background chip; it takes no clicks.
class WandMark : public QWidget {
public:
    explicit WandMark(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(parent->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        KitLook::drawSymbol(p, "wand.and.stars", rect(), Qt::white, KitLook::numberKitPen(8));
    }
};

}  // namespace

ShadowTintRow::ShadowTintRow(Features& window, QWidget* parent, Scheduler& scheduler)
    : QWidget(parent), rules_(window.model, window), hover_(scheduler) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* word = new RowLabel("Tint", this);
    word->setAccessibleName(QString());
    column->addWidget(word);

    auto* chips = new QWidget(this);
    chips->setAccessibleName("Shadow tint");
    auto* row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    DeviceShadowSectionRules* rules = &rules_;
    HoverReporter<int>* hover = &hover_;

    background_ = new SwatchChip(rules_.backgroundChip(), "Shadow from the background", 20, chips);
    new WandMark(background_);
    background_->onHover = [hover](bool inside) { hover->changed(DeviceShadowSectionRules::kBackgroundChip, inside); };
    QObject::connect(background_, &QAbstractButton::clicked, background_, [rules] { rules->chooseBackgroundTint(); });
    row->addWidget(background_);

    const auto& table = DeviceShadowSectionRules::tints();
    for (size_t i = 0; i < table.size(); ++i) {
        auto* chip = new SwatchChip(SwatchColors::color(table[i].rgb),
                                    QString("Shadow: ") + QString::fromLatin1(table[i].name), 20, chips);
        const int index = int(i);
        chip->onHover = [hover, index](bool inside) { hover->changed(index, inside); };
        QObject::connect(chip, &QAbstractButton::clicked, chip, [rules, index] { rules->chooseTint(index); });
        tints_.push_back(chip);
        row->addWidget(chip);
    }
    well_ = new ColorWell("Shadow tint", rules_.tintWell(), ColorWell::Look::chip, std::nullopt, nullptr, chips);
    row->addWidget(well_);
    row->addStretch(1);
    column->addWidget(chips);

    QPointer<ShadowTintRow> self(this);
    const auto later = [self] {
        if (self) self->refresh();
    };
    watches_.on(window.model.bindableStyle(), later);
    watches_.on(window.model.bindableColor2(), later);
    refresh();
}

ShadowTintRow::~ShadowTintRow() {
    hover_.end();
    hover_.report = nullptr;
}

void ShadowTintRow::refresh() {
    DeviceShadowSectionRules* rules = &rules_;
    hover_.report = [rules](const std::optional<int>& chip) { rules->previewTint(chip); };
    const int selected = rules_.selectedTint();
    background_->setColor(rules_.backgroundChip());
    background_->setSelected(selected == DeviceShadowSectionRules::kBackgroundChip);
    for (size_t i = 0; i < tints_.size(); ++i) tints_[i]->setSelected(selected == int(i));
}

void ShadowTintRow::hideEvent(QHideEvent* event) {
    hover_.end();
    QWidget::hideEvent(event);
}

}  // namespace nimbalo
