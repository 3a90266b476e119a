#include "NimbaloApp/timeline/widgets/ToolModes.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/ToolRules.h"
#include "NimbaloApp/timeline/widgets/LaneLabelGlyphs.h"

namespace nimbalo {

ToolModes::ToolModes(Features& features, QWidget* parent) : QWidget(parent), f_(features) {
    setAccessibleName("Timeline tool");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2 + 6, 2);
    row->setSpacing(0);
    for (const auto& mode : tools::kToolModes) {
        auto* b = new QToolButton(this);
        b->setAutoRaise(true);
        b->setFixedSize(26, 22);
        b->setIconSize(QSize(12, 12));
        b->setToolTip(mode.help);
        b->setAccessibleName(QString::fromStdString(tools::spokenName(mode.help)));
        const TimelineTool tool = mode.tool;
        connect(b, &QToolButton::clicked, this, [this, tool] {
            auto& w = f_.model.window();
            if (w.timelineTool() != tool) w.setTimelineTool(tool);
        });
        row->addWidget(b);
        buttons_.push_back(b);
    }
    refresh();
}

void ToolModes::refresh() {
    const TimelineTool current = f_.model.window().timelineTool();
    const QColor accent = palette().color(QPalette::Highlight);
    const auto shown = std::make_tuple(int(current), accent.rgba(), palette().color(QPalette::WindowText).rgba());
    if (shown_ == shown) return;
    shown_ = shown;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const bool on = tools::kToolModes[i].tool == current;
        auto* b = buttons_[i];
        b->setIcon(symbolIcon(tools::kToolModes[i].symbol, on ? QColor(Qt::white) : palette().color(QPalette::WindowText)));
        b->setCheckable(true);
        b->setChecked(on);
        b->setStyleSheet(on ? QString("QToolButton { border: none; border-radius: 5px; background: %1; }").arg(accent.name())
                            : QString("QToolButton { border: none; border-radius: 5px; background: transparent; }"));
    }
}

void ToolModes::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor c = palette().color(QPalette::WindowText);
    c.setAlphaF(0.06f);
    QPainterPath r;
    r.addRoundedRect(QRectF(0, 0, width() - 6, height()), 7, 7);
    p.fillPath(r, c);
}

}  // namespace nimbalo
