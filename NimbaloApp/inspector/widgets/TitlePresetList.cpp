#include "NimbaloApp/inspector/widgets/TitlePresetList.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "NimbaloApp/inspector/TitlePreset.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

namespace {

// A row without bezel: the name, and the tick at the right while it is the title's role.
class PresetRow : public QAbstractButton {
public:
    PresetRow(const QString& name, QWidget* parent) : QAbstractButton(parent) {
        setText(name);
        setCheckable(true);
        setAccessibleName(name);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }
    QSize sizeHint() const override {
        const QFontMetrics fm(KitLook::font(this, 13));
        return {fm.horizontalAdvance(text()) + 20 + 24, fm.height() + 12};
    }

protected:
    void nextCheckState() override {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse())
            p.fillPath(
                [&] {
                    QPainterPath path;
                    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
                    return path;
                }(),
                KitLook::faded(KitLook::primary(this), 0.06));
        p.setFont(KitLook::font(this, 13));
        p.setPen(KitLook::primary(this));
        const QRectF inner = QRectF(rect()).adjusted(10, 6, -10, -6);
        p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, text());
        if (isChecked()) {
            const QRectF tick(inner.right() - 14, inner.center().y() - 7, 14, 14);
            if (!KitLook::drawSymbol(p, "checkmark", tick, KitLook::accent(this))) {
                p.setPen(QPen(KitLook::accent(this), 2));
                p.drawPolyline(QPolygonF({tick.topLeft() + QPointF(2, 8), tick.topLeft() + QPointF(6, 12),
                                          tick.topLeft() + QPointF(13, 3)}));
            }
        }
    }
};

}  // namespace

TitlePresetList::TitlePresetList(Binding<ostrel::Title> title, QWidget* parent)
    : QWidget(parent), title_(std::move(title)) {
    setFixedWidth(220);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(0);
    for (const auto& preset : TitlePreset::all()) {
        auto* row = new PresetRow(QString::fromStdString(preset.name), this);
        const TitlePreset* chosen = &preset;
        connect(row, &QAbstractButton::clicked, this, [this, chosen] {
            ostrel::Title t = title_.get();
            chosen->apply(t);
            title_.set(t);
            refresh();
        });
        rows_.push_back(row);
        column->addWidget(row);
    }
    watch_ = title_.watch([this] { refresh(); });
    refresh();
}

QString TitlePresetList::ticked() const {
    for (auto* row : rows_)
        if (row->isChecked()) return row->text();
    return {};
}

void TitlePresetList::refresh() {
    const TitlePreset* current = TitlePreset::matching(title_.get());
    for (auto* row : rows_) {
        const bool on = current && row->text() == QString::fromStdString(current->name);
        if (row->isChecked() != on) row->setChecked(on);
        row->update();
    }
}

}  // namespace nimbalo
