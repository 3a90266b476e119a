#include "NimbaloApp/styles/widgets/TextAnimField.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "NimbaloApp/styles/widgets/TextAnimGlyph.h"
#include "NimbaloApp/styles/widgets/TextAnimGrid.h"
#include "OstrelKit/timeline/TextAnimCatalogue.h"

namespace nimbalo {

namespace {

QLabel* animFieldLabel(const QString& text, int pixels, bool semibold, float alpha, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(pixels);
    if (semibold) f.setWeight(QFont::DemiBold);
    l->setFont(f);
    QPalette pal = l->palette();
    QColor c = pal.color(QPalette::WindowText);
    c.setAlphaF(alpha);
    pal.setColor(QPalette::WindowText, c);
    l->setPalette(pal);
    return l;
}

}  // namespace

TextAnimField::TextAnimField(const QString& label, Binding<ostrel::TextAnim> selection, bool wholeOnly,
                             Report onHover, QWidget* parent)
    : QWidget(parent), label_(label), selection_(std::move(selection)), wholeOnly_(wholeOnly),
      onHover_(std::move(onHover)), glyph_(new TextAnimGlyph(selection_.get(), this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(5, 5, 10, 5);
    row->setSpacing(10);
    glyph_->setFixedSize(58, 36);
    row->addWidget(glyph_);
    auto* column = new QVBoxLayout();
    column->setSpacing(1);
    column->addWidget(animFieldLabel(label, 11, false, 0.6f, this));
    name_ = animFieldLabel("", 13, true, 1, this);
    column->addWidget(name_);
    row->addLayout(column);
    row->addStretch(1);
    row->addSpacing(4);
    group_ = animFieldLabel("", 11, false, 0.4f, this);
    row->addWidget(group_);
    auto* chevron = animFieldLabel(QString::fromUtf8("\u2303\u2304"), 10, true, 0.6f, this);
    row->addWidget(chevron);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QString("Choose how the %1 %2")
                   .arg(wholeOnly ? "picture" : "text", label == "In" ? "arrives" : "leaves"));
    watch_ = selection_.watch([this] { refresh(); });
    refresh();
}

TextAnimField::~TextAnimField() { setOpen(false); }

std::string TextAnimField::group() const {
    const auto anim = selection_.get();
    for (const auto& g : ostrel::TextAnims::groups())
        for (const auto& m : g.members)
            if (m.anim == anim) return std::string(g.name);
    return {};
}

void TextAnimField::refresh() {
    const auto anim = selection_.get();
    const QString title = QString::fromUtf8(ostrel::TextAnims::title(anim));
    glyph_->setAnim(anim);
    name_->setText(title);
    group_->setText(QString::fromStdString(group()));
    group_->setVisible(!group().empty());
    setAccessibleName(QString("%1: %2").arg(label_ == "In" ? "Arrives" : "Leaves", title));
}

void TextAnimField::followReduceMotion(ReduceMotion* source) {
    reduceMotion_ = source;
    glyph_->followReduceMotion(source);
    if (grid_) grid_->followReduceMotion(source);
}

void TextAnimField::setOpen(bool open) {
    if (open == isOpen()) return;
    if (open) {
        popup_ = new QWidget(this, Qt::Popup);
        popup_->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(popup_);
        layout->setContentsMargins(0, 0, 0, 0);
        grid_ = new TextAnimGrid(selection_, wholeOnly_, onHover_, [this] { setOpen(false); }, popup_);
        grid_->followReduceMotion(reduceMotion_);
        layout->addWidget(grid_);
        popup_->installEventFilter(this);
        // Beside the field, on its leading side.
        popup_->move(mapToGlobal(QPoint(-360 - 8, 0)));
        popup_->show();
    } else {
        QWidget* gone = popup_;
        popup_ = nullptr;
        grid_ = nullptr;
        gone->removeEventFilter(this);
        gone->close();  // the grid reports the end of any hover as it goes
        delete gone;
        refresh();
    }
    updatePlaying();
}

bool TextAnimField::eventFilter(QObject* watched, QEvent* event) {
    // The system dismissed the popup.
    if (watched == popup_ && event->type() == QEvent::Hide) {
        QMetaObject::invokeMethod(this, [this] { setOpen(false); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void TextAnimField::enterEvent(QEnterEvent*) {
    hovering_ = true;
    updatePlaying();
    update();
}

void TextAnimField::leaveEvent(QEvent*) {
    hovering_ = false;
    updatePlaying();
    update();
}

void TextAnimField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) setOpen(!isOpen());
}

void TextAnimField::updatePlaying() { glyph_->setPlaying(hovering_ || isOpen()); }

void TextAnimField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(hovering_ ? 0.09f : 0.05f);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    QColor sample = palette().color(QPalette::WindowText);
    sample.setAlphaF(0.07f);
    p.setBrush(sample);
    p.drawRoundedRect(QRectF(glyph_->geometry()), 7, 7);
}

}  // namespace nimbalo
