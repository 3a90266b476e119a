#include "NimbaloApp/inspector/widgets/InspectorFooter.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/inspector/widgets/LooksPopover.h"
#include "NimbaloApp/inspector/widgets/PanelSymbols.h"
#include "NimbaloApp/kit/widgets/CommandShortcut.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

LooksButton::LooksButton(QWidget* parent) : InspectorPillButton(QString(), Qt::AlignLeft | Qt::AlignVCenter, parent) {
    setAccessibleName("Looks");
    setToolTip(QString::fromStdString(
        Commands::withKey(CommandId::showLooks, "Background, device and light set together ({key})")));
}

void LooksButton::paintEvent(QPaintEvent* event) {
    InspectorPillButton::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(drawnOpacity());
    const QRectF r = QRectF(rect()).adjusted(12, 0, -12, 0);
    const QRectF symbolBox(r.left(), r.top(), 16, r.height());
    PanelSymbols::paint(p, symbolBox, "square.grid.2x2", 13, KitLook::primary(this));
    const QFont font = KitLook::font(this, 13);
    p.setFont(font);
    p.setPen(KitLook::primary(this));
    p.drawText(r.adjusted(16 + 8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, "Looks");
    p.setPen(KitLook::tertiary(this));
    p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(hint()));
}

std::string LooksButton::hint() { return Commands::withKey(CommandId::showLooks, "{key}"); }

InspectorFooter::InspectorFooter(Features& window, QWidget* parent) : QWidget(parent), window_(window) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 13, 12, 12);  // the divider's point above the action area
    column->setSpacing(0);

    edit_ = new QPushButton("Edit Timing && Titles", this);  // "&&": a plain ampersand, no mnemonic
    edit_->setDefault(true);
    edit_->setMinimumHeight(30);
    edit_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    edit_->setToolTip(QString::fromStdString(
        Commands::withKey(CommandId::goToEdit, "Add titles, zooms and blurs on the timeline ({key})")));
    QPalette prominent = edit_->palette();
    prominent.setColor(QPalette::Button, KitLook::accent(this));
    prominent.setColor(QPalette::ButtonText, Qt::white);
    edit_->setPalette(prominent);
    // The button runs the row its key runs.
    connect(edit_, &QPushButton::clicked, this,
            [this] { Commands::runIfAllowed(window_, CommandId::editTimingAndTitles); });
    column->addWidget(edit_);

    looks_ = new LooksButton(this);
    connect(looks_, &QAbstractButton::clicked, this, [this] { Commands::runIfAllowed(window_, CommandId::showLooks); });
    column->addWidget(looks_);

    // The keys are the catalogue's rows, live while the footer shows.
    editKey_ = new CommandShortcut(window_, CommandId::editTimingAndTitles, this);
    looksKey_ = new CommandShortcut(window_, CommandId::showLooks, this);

    AppModel& model = window_.model;
    // The popover starts closed, and then follows the window's state, which the row toggles.
    model.window().setShowLooks(false);
    watches_.on(model.window().bindableShowLooks(), [this] { followLooks(); });
    watches_.on(model.window().bindableMode(), [this] { refresh(); });
    watches_.on(model.bindableFootage(), [this] { refresh(); });
    refresh();
}

InspectorFooter::~InspectorFooter() {
    if (popover_) delete popover_.data();
}

void InspectorFooter::refresh() {
    const bool style = window_.model.window().mode() == AppMode::style;
    const bool recording = window_.modes.hasRecording();
    edit_->setVisible(style);
    looks_->setVisible(!style);
    edit_->setEnabled(recording);
    looks_->setEnabled(recording);
    if (style) setShowLooks(false);
}

void InspectorFooter::setShowLooks(bool show) { window_.model.window().setShowLooks(show); }

void InspectorFooter::followLooks() {
    const bool show = window_.model.window().showLooks();
    if (show == showLooks()) return;
    if (!show) {
        LooksPopover* open = popover_;
        popover_ = nullptr;
        open->removeEventFilter(this);
        open->hide();
        open->deleteLater();
        return;
    }
    popover_ = new LooksPopover(window_, this);
    popover_->setWindowFlags(Qt::Popup);
    popover_->installEventFilter(this);
    popover_->adjustSize();
    // Beside the button's leading edge, towards the canvas.
    const QPoint corner = looks_->mapToGlobal(QPoint(0, looks_->height()));
    popover_->move(corner.x() - popover_->width() - 8, corner.y() - popover_->height());
    popover_->show();
}

bool InspectorFooter::eventFilter(QObject* watched, QEvent* event) {
    // The platform's dismissal (a click outside) closes the popover.
    if (watched == popover_.data() && event->type() == QEvent::Hide) setShowLooks(false);
    return QWidget::eventFilter(watched, event);
}

void InspectorFooter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRectF(0, 0, width(), 1), KitLook::faded(KitLook::primary(this), 0.1));
}

}  // namespace nimbalo
