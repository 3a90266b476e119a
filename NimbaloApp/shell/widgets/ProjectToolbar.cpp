#include "NimbaloApp/shell/widgets/ProjectToolbar.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QToolButton>

#include "NimbaloApp/canvas/widgets/RecordScreenButton.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/exporting/widgets/ExportStatusItem.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/kit/widgets/CommandButton.h"
#include "NimbaloApp/kit/widgets/AppearanceSheet.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/widgets/ModeSwitcher.h"
#include "NimbaloApp/shell/widgets/Placeholder.h"
#include "NimbaloApp/shell/widgets/StatusArea.h"
#include "NimbaloApp/shell/widgets/WindowFileSeams.h"

namespace nimbalo {

namespace {

constexpr int kToolbarGap = 12;
// The least the centre keeps when the window is narrow.
constexpr int kSqueezedCentre = 160;

// The toolbar's one row: the centre group centred on the whole width (moved
// left only when the trailing group needs the room), the trailing group at
// the right end.
class CentredToolbarRow final : public QWidget {
public:
    CentredToolbarRow(QWidget* centre, QWidget* trailing, QWidget* parent)
        : QWidget(parent), centre_(centre), trailing_(trailing) {
        centre_->setParent(this);
        trailing_->setParent(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const QSize c = centre_->sizeHint();
        const QSize t = trailing_->sizeHint();
        return QSize(c.width() + t.width() + 3 * kToolbarGap, std::max(c.height(), t.height()) + 8);
    }
    // Never so wide that the toolbar folds the row away: the centre squeezes.
    QSize minimumSizeHint() const override {
        return QSize(trailing_->sizeHint().width() + 3 * kToolbarGap + kSqueezedCentre, sizeHint().height());
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::LayoutRequest) {
            updateGeometry();
            place();
        }
        return QWidget::event(e);
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        place();
    }

private:
    void place() {
        const QSize t = trailing_->sizeHint();
        const QSize c = centre_->sizeHint();
        const int trailingX = width() - t.width() - kToolbarGap / 2;
        trailing_->setGeometry(trailingX, (height() - t.height()) / 2, t.width(), t.height());
        // Short of room the centre gives way: its summary elides first.
        const int room = std::max(0, trailingX - 2 * kToolbarGap);
        // Never below what the centre's controls need side by side, gaps included.
        const int least = std::min(centre_->minimumSizeHint().width(), c.width());
        const int centreWidth = std::max(std::min(c.width(), room), least);
        int centreX = (width() - centreWidth) / 2;
        centreX = std::max(kToolbarGap, std::min(centreX, trailingX - kToolbarGap - centreWidth));
        centre_->setGeometry(centreX, (height() - c.height()) / 2, centreWidth, c.height());
    }
    QWidget* centre_;
    QWidget* trailing_;
};

// The toolbar's main button: filled with the accent colour.
const char* const kProminentStyle = R"(
QToolButton { background: palette(highlight); color: palette(highlighted-text); border-radius: 6px;
              padding: 3px 10px; font-weight: 600; }
QToolButton:disabled { background: palette(mid); }
)";

}  // namespace

ProjectToolbar::ProjectToolbar(Features& window, const ShellPorts& ports, QWidget* parent)
    : QToolBar(parent), window_(window), sandboxed_(ports.sandboxed) {
    setObjectName("ProjectToolbar");
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto* centre = new QWidget;
    auto* centreRow = new QHBoxLayout(centre);
    centreRow->setContentsMargins(0, 0, 0, 0);
    centreRow->setSpacing(kToolbarGap);
    switcher_ = new ModeSwitcher(window, centre);
    switcher_->setMinimumSize(switcher_->sizeHint());  // the summary gives way, never the switcher
    status_ = new StatusArea(window, centre);
    centreRow->addWidget(switcher_);
    centreRow->addWidget(status_);
    widgets_[ToolbarItemId::modeSwitcher] = switcher_;
    widgets_[ToolbarItemId::statusArea] = status_;

    auto* trailing = new QWidget;
    auto* trailingRow = new QHBoxLayout(trailing);
    trailingRow->setContentsMargins(0, 0, 0, 0);
    trailingRow->setSpacing(6);
    widgets_[ToolbarItemId::exportStatus] = new ExportStatusItem(window, fileSeamsOf(ports), trailing);
    widgets_[ToolbarItemId::record] = new RecordScreenButton(window, RecordScreenButton::Options{true, {}, {}}, trailing);
    if (auto* record = widgets_[ToolbarItemId::record]->findChild<QToolButton*>("recordButton")) {
        // Flat like its neighbours; the sources menu's arrow follows the title
        // instead of sitting in the button's corner.
        record->setAutoRaise(true);
        setAppearanceSheet(
            record, "QToolButton { padding-right: 13px; }"
                    "QToolButton::menu-indicator { subcontrol-origin: padding; subcontrol-position: right center; "
                    "right: 3px; }");
    }
    for (ToolbarItemId id : {ToolbarItemId::importMedia, ToolbarItemId::openVideo, ToolbarItemId::autoCreate,
                             ToolbarItemId::exportVideo, ToolbarItemId::inspector})
        widgets_[id] = makeButton(trailing, id);
    for (const auto& [id, w] : widgets_)
        if (w->parent() == trailing) trailingRow->addWidget(w);

    row_ = new CentredToolbarRow(centre, trailing, this);
    addWidget(row_);

    AppModel& m = window.model;
    WindowState& w = m.window();
    watches_.on(m.bindableFootage(), [this] { refresh(); });
    watches_.on(w.bindableMode(), [this] { refresh(); });
    watches_.on(w.bindableShowInspector(), [this] { refresh(); });
    watches_.on(m.bindablePolishing(), [this] { refresh(); });
    watches_.on(window.scans.bindableDetectingTaps(), [this] { refresh(); });
    refresh();
}

QToolButton* ProjectToolbar::makeButton(QWidget* parent, ToolbarItemId id) {
    const std::optional<CommandId> command = toolbarCommand(id);
    QToolButton* b = command ? new CommandButton(window_, *command, parent) : new QToolButton(parent);
    if (!command) connect(b, &QToolButton::clicked, this, [this] { window_.loading.chooseVideo(); });
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(id != ToolbarItemId::exportVideo);
    b->setIconSize(QSize(16, 16));
    if (id == ToolbarItemId::exportVideo) setAppearanceSheet(b, kProminentStyle);
    return b;
}

QWidget* ProjectToolbar::widget(ToolbarItemId id) const {
    const auto it = widgets_.find(id);
    return it == widgets_.end() ? nullptr : it->second;
}

QToolButton* ProjectToolbar::button(ToolbarItemId id) const { return qobject_cast<QToolButton*>(widget(id)); }

void ProjectToolbar::refresh() {
    items_ = toolbarItems(window_, sandboxed_);
    for (const auto& [id, w] : widgets_) {
        const auto item = std::find_if(items_.begin(), items_.end(), [id = id](const auto& i) { return i.id == id; });
        const bool present = item != items_.end();
        w->setVisible(present);
        if (!present) continue;
        if (auto* row = dynamic_cast<CommandButton*>(w)) {
            row->refresh();  // its row's title and rule
        } else {
            w->setEnabled(item->enabled);
        }
        if (auto* b = qobject_cast<QToolButton*>(w); b && !item->title.empty()) {
            b->setText(QString::fromStdString(item->title).replace('&', "&&"));  // no mnemonic
            b->setToolTip(QString::fromStdString(item->help));
            const QColor ink = item->prominent ? palette().color(QPalette::HighlightedText) : QColor();
            b->setIcon(Icons::icon(item->symbol, ink));
        }
    }
    if (row_) {
        row_->updateGeometry();
        QCoreApplication::postEvent(row_, new QEvent(QEvent::LayoutRequest));
    }
}

}  // namespace nimbalo
