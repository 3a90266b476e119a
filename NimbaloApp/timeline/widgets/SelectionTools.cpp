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
    auto& items = f_.items;
    row->addWidget(new ToolButton(
        "doc.on.doc", std::nullopt,
        "Copy (" + Commands::get(CommandId::copy).shortcut + "); " + Commands::get(CommandId::paste).shortcut +
            " pastes at the playhead",
        [&items] { items.copyTimelineSelection(); }, this));
    row->addWidget(new ToolButton(
        "plus.square.on.square", std::nullopt, "Duplicate (" + Commands::get(CommandId::duplicate).shortcut + ")",
        [&items] { items.duplicateTimelineSelection(); }, this));
    row->addWidget(new ToolButton("trash", std::nullopt, "Delete the selected items (⌫)",
                                  [&items] { items.deleteAllSelected(); }, this));
    auto* deselect = new ToolButton("xmark", std::nullopt, "Deselect (Esc)", [this] { f_.model.select(std::nullopt); }, this);
    deselect->setIconSize(QSize(10, 10));
    row->addWidget(deselect);
    refresh();
}

void SelectionTools::refresh() {
    setVisible(!f_.model.selectedItems().empty());
    const std::string text = tools::selectedCount(f_.model.allSelected().size());
    count_->setText(QString::fromStdString(text));
    count_->setVisible(!text.empty());
}

}  // namespace nimbalo
