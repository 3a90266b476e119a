#include "NimbaloApp/inspector/widgets/InspectorSection.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <utility>

#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/ReduceMotion.h"

namespace nimbalo {

namespace {

// The header row: one click anywhere on it (but on the switch) toggles.
class SectionHeaderRow : public QWidget {
public:
    explicit SectionHeaderRow(std::function<void()> click, QWidget* parent)
        : QWidget(parent), click_(std::move(click)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && click_) click_();
    }

private:
    std::function<void()> click_;
};

}  // namespace

SectionChevron::SectionChevron(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void SectionChevron::setAngle(double degrees) {
    angle_ = degrees;
    update();
}

void SectionChevron::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF square = QRectF(rect()).adjusted(4, 4, -4, -4);
    KitLook::drawSymbol(p, QStringLiteral("chevron.right"), square, KitLook::tertiary(this), angle_);
}

InspectorSection::InspectorSection(const QString& title, Defaults* defaults, Options options, QWidget* parent)
    : QWidget(parent),
      title_(title),
      state_(defaults, options.id.empty() ? title.toStdString() : options.id, options.startsCollapsed,
             std::move(options.isOn)),
      reduceMotion_(options.reduceMotion),
      header_(new SectionHeaderRow([this] { toggleOpen(); }, this)),
      titleLabel_(new RowLabel(title, header_)),
      chevron_(new SectionChevron(header_)),
      content_(new QWidget(this)),
      rows_(new QVBoxLayout(content_)) {
    titleLabel_->setFont(KitLook::font(this, 13, QFont::DemiBold));
    auto* head = new QHBoxLayout(header_);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(8);
    head->addWidget(titleLabel_, 1);
    if (state_.hasSwitch()) {
        switch_ = new SmallSwitch(header_);
        switch_->setAccessibleName(title);
        switch_->onFlip = [this](bool on) {
            state_.setOn(on);
            refresh();
        };
        head->addWidget(switch_, 0, Qt::AlignVCenter);
    }
    head->addWidget(chevron_, 0, Qt::AlignVCenter);
    connect(chevron_, &QAbstractButton::clicked, this, [this] { toggleOpen(); });

    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(12);

    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(16, 12, 16, 12);
    body->setSpacing(12);
    body->addWidget(header_);
    body->addWidget(content_);

    turn_.setDuration(220);
    turn_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&turn_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { chevron_->setAngle(v.toDouble()); });

    chevron_->setAngle(state_.open() ? 90 : 0);
    QPointer<InspectorSection> self(this);
    watch_ = state_.watch([self] {
        if (self) self->refresh();
    });
    refresh();
}

InspectorSection::~InspectorSection() { watch_.reset(); }

void InspectorSection::addRow(QWidget* row) { rows_->addWidget(row); }

void InspectorSection::setStartsCollapsed(bool collapsed) {
    state_.setStartsCollapsed(collapsed);
    refresh();
}

void InspectorSection::toggleOpen() {
    state_.toggleOpen();
    refresh();
}

void InspectorSection::turnChevron(bool open) {
    const double target = open ? 90 : 0;
    if (turn_.state() == QAbstractAnimation::Running && turn_.endValue().toDouble() == target) return;
    turn_.stop();
    if (chevron_->angle() == target) return;
    if (reduceMotion_ && reduceMotion_->enabled()) {
        chevron_->setAngle(target);
        return;
    }
    turn_.setStartValue(chevron_->angle());
    turn_.setEndValue(target);
    turn_.start();
}

void InspectorSection::refresh() {
    const bool open = state_.open();
    if (switch_) switch_->setChecked(state_.isOn());
    content_->setVisible(open);
    chevron_->setAccessibleName(QString::fromStdString(state_.chevronName(title_.toStdString())));
    turnChevron(open);
}

void InspectorSection::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRectF(0, height() - 1, width(), 1), KitLook::faded(KitLook::primary(this), 0.1));
}

}  // namespace nimbalo
