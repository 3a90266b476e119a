#include "NimbaloApp/exporting/widgets/ShareMode.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/exporting/ShareText.h"
#include "NimbaloApp/exporting/widgets/DestinationPanel.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

// The caption strip keeps its dark look on a light desktop.
QWidget* captionStrip(QLabel** name, QLabel** detail, QWidget* parent) {
    auto* strip = new QWidget(parent);
    strip->setObjectName("ShareCaption");
    QPalette dark = strip->palette();
    const QColor ground = QColor::fromRgbF(0.13f, 0.13f, 0.13f);
    dark.setColor(QPalette::Window, ground);
    dark.setColor(QPalette::WindowText, QColor(255, 255, 255));
    strip->setPalette(dark);
    strip->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    row->addStretch(1);
    *name = new QLabel(strip);
    (*name)->setObjectName("CaptionName");
    QFont f = (*name)->font();
    f.setPointSizeF(f.pointSizeF() * 0.92);
    QFont bold = f;
    bold.setWeight(QFont::DemiBold);
    (*name)->setFont(bold);
    row->addWidget(*name);
    *detail = new QLabel(strip);
    (*detail)->setObjectName("CaptionDetail");
    (*detail)->setFont(f);
    QPalette dim = dark;
    dim.setColor(QPalette::WindowText, QColor(255, 255, 255, 140));
    (*detail)->setPalette(dim);
    row->addWidget(*detail);
    row->addStretch(1);
    return strip;
}

}  // namespace

ShareMode::ShareMode(Features& window, QWidget* stage, const FileSeams& files, ExportReviewPort* review,
                     QWidget* parent)
    : QWidget(parent), window_(window) {
    setObjectName("ShareMode");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* left = new QWidget(this);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    canvas_ = stage;
    canvas_->setParent(left);
    column->addWidget(canvas_, 1);
    caption_ = captionStrip(&captionName_, &captionDetail_, left);
    column->addWidget(caption_);
    row->addWidget(left, 1);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setStyleSheet("color: palette(mid);");
    row->addWidget(divider);

    Binding<std::optional<std::string>> focus([this] { return focused_; },
                                              [this](const std::optional<std::string>& id) { setFocused(id); });
    panel_ = new DestinationPanel(window, std::move(focus), files, review, this);
    row->addWidget(panel_);

    watches_.on(window.exports.bindableBatchPresets(), [this] { shownChanged(); });
    shownChanged();
}

ShareMode::~ShareMode() { watches_.clear(); }

const ExportPresetSpec* ShareMode::shown() const {
    return ShareText::shown(focused_, window_.exports.batchPresets());
}

void ShareMode::setFocused(std::optional<std::string> id) {
    if (focused_ == id) return;
    focused_ = std::move(id);
    panel_->showFocus();
    shownChanged();
}

void ShareMode::shownChanged() {
    const ExportPresetSpec* spec = shown();
    caption_->setVisible(spec != nullptr);
    if (spec) {
        captionName_->setText(QString::fromStdString(spec->name));
        captionDetail_->setText(QString::fromStdString(spec->detail));
    }
    std::optional<std::string> id = spec ? std::optional<std::string>(spec->id) : std::nullopt;
    if (id == shownId_) return;
    shownId_ = std::move(id);
    if (onScreen_) previewShape();
}

void ShareMode::previewShape() {
    const ExportPresetSpec* spec = shown();
    window_.modes.showShape(spec ? std::optional(spec->aspect) : std::nullopt);
}

void ShareMode::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous() || onScreen_) return;
    focused_.reset();  // a new visit starts with no card under the pointer
    panel_->showFocus();
    shownChanged();
    onScreen_ = true;
    previewShape();
}

void ShareMode::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous() || !onScreen_) return;
    onScreen_ = false;
    focused_.reset();
    window_.modes.showShape(std::nullopt);
}

}  // namespace nimbalo
