#include "NimbaloApp/timeline/widgets/SelectionTools.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/ToolRules.h"
#include "NimbaloApp/timeline/widgets/ToolButton.h"

namespace nimbalo {

SelectionTools::SelectionTools(Features& features, QWidget* parent) : QWidget(parent), f_(features) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedHeight(16);
    row->addSpacing(4);
    row->addWidget(divider);
    row->addSpacing(4);
    count_ = new QLabel(this);
    QFont font = count_->font();
    font.setPixelSize(12);
    count_->setFont(font);
    count_->setForegroundRole(QPalette::PlaceholderText);
    count_->setContentsMargins(0, 0, 2, 0);
    row->addWidget(count_);
    for (CommandId id : {CommandId::copy, CommandId::duplicate, CommandId::deleteSelection, CommandId::clearSelection})
        buttons_.push_back(commandTool(f_, id, this));
    buttons_.back()->setIconSize(QSize(10, 10));  // the deselect's cross is drawn smaller
    for (CommandButton* b : buttons_) row->addWidget(b);
    refresh();
}

void SelectionTools::refresh() {
    setVisible(!f_.model.selectedItems().empty());
    const std::string text = tools::selectedCount(f_.model.allSelected().size());
    count_->setText(QString::fromStdString(text));
    count_->setVisible(!text.empty());
    for (CommandButton* b : buttons_) b->refresh();
}

}  // namespace nimbalo
