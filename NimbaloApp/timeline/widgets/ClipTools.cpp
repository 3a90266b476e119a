#include "NimbaloApp/timeline/widgets/ClipTools.h"

#include <QHBoxLayout>
#include <QMenu>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/ToolRules.h"
#include "NimbaloApp/timeline/widgets/ToolButton.h"
#include "NimbaloApp/timeline/widgets/ToolModes.h"
#include "NimbaloApp/timeline/widgets/TrimPausesButton.h"

namespace nimbalo {

namespace {

// Opens its menu with popup(): a QToolButton's own menu runs a loop of its own.
ToolMenuButton* menuTool(const char* symbol, const char* name, const std::string& tip, QWidget* parent) {
    auto* b = new ToolMenuButton(parent);
    dressToolIcon(b, symbol, std::nullopt, name);
    b->setToolTip(QString::fromStdString(tip));
    b->setStyleSheet(b->styleSheet() + "QToolButton::menu-indicator { image: none; }");
    return b;
}

}  // namespace

ClipTools::ClipTools(Features& features, AxisPreview& preview, QWidget* parent)
    : QWidget(parent), f_(features), preview_(preview) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    modes_ = new ToolModes(f_, this);
    split_ = commandTool(f_, CommandId::splitAtPlayhead, this);
    auto* speedTool = menuTool("gauge.with.dots.needle.67percent", "Speed", "Speed of the selected clip", this);
    speed_ = speedTool;
    QMenu* speeds = speedTool->dropMenu();
    connect(speeds, &QMenu::aboutToShow, speeds, [this, speeds] {
        speeds->clear();
        const auto current = f_.clips.speedAtPlayhead();
        for (const double s : tools::kClipSpeeds) {
            QAction* a = speeds->addAction(QString::fromStdString(tools::clipSpeedText(s)));
            a->setCheckable(true);
            a->setChecked(current && *current == s);
            // The ticked speed chosen again applies again.
            connect(a, &QAction::triggered, speeds,
                    [this, s] { Commands::runIfAllowed(f_, CommandId::setClipSpeed, CommandCall{.speed = s}); });
        }
    });
    const Command& freeze = Commands::get(CommandId::freezeFrame);
    auto* freezeTool = menuTool(freeze.palette.symbol.c_str(), "Freeze frame", Commands::buttonTip(freeze.id), this);
    freeze_ = freezeTool;
    QMenu* holds = freezeTool->dropMenu();
    for (const double s : tools::kFreezeLengths)
        holds->addAction(QString::fromStdString(tools::freezeText(s)), this,
                         [this, s] { Commands::runIfAllowed(f_, CommandId::freezeFrame, CommandCall{.seconds = s}); });
    delete_ = commandTool(f_, CommandId::deleteClipAtPlayhead, this);
    pauses_ = new TrimPausesButton(features, false, this);
    pauses_->setFixedSize(30, 26);
    for (QWidget* w : std::initializer_list<QWidget*>{modes_, split_, speed_, freeze_, delete_, pauses_})
        row->addWidget(w, 0, Qt::AlignVCenter);
    refresh();
}

void ClipTools::refresh() {
    const bool still = preview_.query().isStill();
    // The group goes grey with the recording's editing; the freeze and delete keep their rows' rules.
    const bool editable = f_.model.canEdit();
    modes_->setVisible(!still);
    modes_->refresh();
    for (QToolButton* b : std::initializer_list<QToolButton*>{speed_, freeze_, delete_, pauses_}) b->setVisible(!still);
    speed_->setEnabled(editable);
    pauses_->setEnabled(editable);
    freeze_->setEnabled(Commands::get(CommandId::freezeFrame).enabled(f_));
    split_->refresh();
    delete_->refresh();
}

}  // namespace nimbalo
