#include "NimbaloApp/inspector/widgets/FoundRow.h"

#include <QHBoxLayout>
#include <QPainter>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/FoundPlaces.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

namespace {

// "xmark.circle.fill" drawn borderless in the secondary colour.
class RemoveMark : public QAbstractButton {
public:
    explicit RemoveMark(QWidget* parent) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }
    QSize sizeHint() const override { return QSize(16, 16); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        QColor fill = KitLook::secondary(this);
        if (isDown()) fill = KitLook::primary(this);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(r);
        p.setPen(QPen(palette().color(QPalette::Window), 1.5, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = r.center();
        const double d = r.width() * 0.2;
        p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
        p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
    }
};

}  // namespace

FoundRow::FoundRow(Features& window, const std::string& label, int count, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    icon_ = new SymbolGlyph(QString::fromStdString(FoundPlaces::symbol(label)), 18, this);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    name_ = new RowLabel(QString::fromStdString(FoundPlaces::name(label)), this);
    row->addWidget(name_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    count_ = new RowLabel(QString::fromStdString(FoundPlaces::countText(count)), this);
    count_->setColor(KitLook::secondary(this));
    QFont caption = KitLook::font(this, 11);
    count_->setFont(caption);
    row->addWidget(count_, 0, Qt::AlignVCenter);
    remove_ = new RemoveMark(this);
    remove_->setToolTip(FoundPlaces::kRemoveHelp);
    remove_->setAccessibleName(QString::fromStdString(FoundPlaces::removeSpoken(label)));
    Features* w = &window;
    connect(remove_, &QAbstractButton::clicked, this, [w, label] { w->selection.removeCensors(label); });
    row->addWidget(remove_, 0, Qt::AlignVCenter);
    setMinimumHeight(22);
}

}  // namespace nimbalo
