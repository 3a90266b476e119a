#include "NimbaloApp/timeline/widgets/SuggestionChip.h"

#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/timeline/SuggestionLayout.h"
#include "NimbaloApp/timeline/SuggestionWatch.h"
#include "NimbaloApp/timeline/widgets/AxisLook.h"

namespace nimbalo {

namespace {

QIcon chipSparklesIcon(const QColor& colour) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    AxisLook::sparkles(painter, QRectF(2, 2, 20, 20), colour);
    return QIcon(pixmap);
}

}  // namespace

SuggestionChip::SuggestionChip(Features& features, AxisPreview& preview, bool compact, QWidget* parent)
    : QToolButton(parent), features_(features), compact_(compact) {
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::InstantPopup);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QFont f = font();
    f.setPixelSize(12);
    setFont(f);
    setIconSize(QSize(12, 12));
    setIcon(chipSparklesIcon(AxisLook::primary(palette())));
    auto* menu = new QMenu(this);
    acceptAll_ = menu->addAction(QStringLiteral("Accept All"));
    dismissAll_ = menu->addAction(QStringLiteral("Dismiss All"));
    // The palette's rows, in the chip's own words.
    const auto runs = [this](CommandId id) {
        return [this, id] {
            const Command& c = Commands::get(id);
            if (c.enabled(features_)) c.run(features_, CommandCall{});
        };
    };
    connect(acceptAll_, &QAction::triggered, this, runs(CommandId::acceptSuggestions));
    connect(dismissAll_, &QAction::triggered, this, runs(CommandId::dismissSuggestions));
    setMenu(menu);
    following_ = followNextTurn(this, suggestionsWatch(features_, preview), [this] { refresh(); });
    refresh();
}

void SuggestionChip::refresh() {
    const size_t count = features_.suggestions.zoomSuggestions().size();
    if (count == 0) {
        hide();
        return;
    }
    setText(QString::fromStdString(SuggestionLayout::chipText(count, compact_)));
    setAccessibleName(QString::fromStdString(SuggestionLayout::chipText(count, false)));
    setToolTip(QString::fromStdString(SuggestionLayout::chipHelp(features_.suggestions.aboutTaps())));
    adjustSize();
    show();
}

}  // namespace nimbalo
