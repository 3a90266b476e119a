#include "NimbaloApp/shell/widgets/ModePages.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/widgets/InspectorView.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/widgets/CanvasSlot.h"
#include "NimbaloApp/shell/widgets/LivePreviewBadge.h"
#include "NimbaloApp/shell/widgets/Placeholder.h"
#include "NimbaloApp/shell/widgets/StyleChip.h"
#include "NimbaloApp/shell/widgets/WindowPanels.h"
#include "NimbaloApp/styles/widgets/PresetTray.h"

namespace nimbalo {

StylePage::StylePage(Features& window, const CanvasSeams& seams, const WindowPanels* panels, QWidget* parent)
    : QWidget(parent), window_(window) {
    setObjectName("StyleMode");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    canvas_ = new CanvasSlot(window, seams, false, this);
    badge_ = new LivePreviewBadge(window, seams.reduceMotion);
    canvas_->addOverlay(badge_, Qt::AlignLeft);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedWidth(1);
    inspector_ = new InspectorView(window, seams.preview ? seams.preview->query : nullptr, seams.reduceMotion, this,
                                   panels ? panels->inspector : PanelMakers{});
    inspector_->setFixedWidth(kInspectorWidth);
    row->addWidget(canvas_, 1);
    row->addWidget(divider);
    row->addWidget(inspector_);
    column->addLayout(row, 1);
    tray_ = new PresetTray(window, window.model.settingsStore(), window.model.appWide(), this,
                           panels ? panels->trayLibrary : PresetTray::LibraryMaker{});
    column->addWidget(tray_);
}

void StylePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Without a recording the tray's pictures are of the sample look: made
    // again each time the mode comes on screen.
    if (!window_.modes.hasRecording()) window_.pictures.refreshThumbnails();
}

EditPage::EditPage(Features& window, const CanvasSeams& seams, const WindowPanels* panels, QWidget* parent)
    : QWidget(parent), window_(window) {
    setObjectName("EditMode");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName("InspectorColumn");
    splitter_->setHandleWidth(1);
    canvas_ = new CanvasSlot(window, seams, true, splitter_);
    chip_ = new StyleChip(window);
    canvas_->addOverlay(chip_, Qt::AlignLeft);
    badge_ = new LivePreviewBadge(window, seams.reduceMotion);
    canvas_->addOverlay(badge_, Qt::AlignHCenter);
    inspector_ = new InspectorView(window, seams.preview ? seams.preview->query : nullptr, seams.reduceMotion, splitter_,
                                   panels ? panels->inspector : PanelMakers{});
    inspector_->setMinimumWidth(kInspectorMin);
    inspector_->setMaximumWidth(kInspectorMax);
    splitter_->addWidget(canvas_);
    splitter_->addWidget(inspector_);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    splitter_->setCollapsible(0, false);
    splitter_->setCollapsible(1, true);
    splitter_->setSizes({1100, kInspectorIdeal});
    column->addWidget(splitter_);
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { splitterMoved(); });

    WindowState& w = window.model.window();
    watches_.on(w.bindableShowInspector(), [this] { showInspector(window_.model.window().showInspector()); });
    watches_.on(window.model.bindableFootage(), [this] { chip_->setVisible(window_.modes.hasRecording()); });
    showInspector(w.showInspector());
    chip_->setVisible(window.modes.hasRecording());
}

bool EditPage::inspectorShown() const { return !inspector_->isHidden() && splitter_->sizes().value(1) > 0; }

void EditPage::showInspector(bool shown) {
    inspector_->setVisible(shown);
    if (!shown) return;
    const QList<int> sizes = splitter_->sizes();
    if (sizes.value(1) > 0) return;
    // Back from closed: at its ideal width again.
    const int total = sizes.value(0) + sizes.value(1);
    splitter_->setSizes({std::max(0, total - kInspectorIdeal), kInspectorIdeal});
}

void EditPage::splitterMoved() {
    // The user dragged the column shut: the model hears it closed.
    if (splitter_->sizes().value(1) == 0) window_.model.window().setShowInspector(false);
}

}  // namespace nimbalo
