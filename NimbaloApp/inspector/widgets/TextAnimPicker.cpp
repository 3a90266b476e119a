#include "NimbaloApp/inspector/widgets/TextAnimPicker.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include "NimbaloApp/inspector/TextAnimMenu.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

TextAnimPicker::TextAnimPicker(const QString& label, Binding<ostrel::TextAnim> selection, QWidget* parent)
    : InspectorRow(label, new QComboBox(), parent), selection_(std::move(selection)) {
    menu_ = static_cast<QComboBox*>(control());
    menu_->setMaximumWidth(150);
    menu_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    menu_->setAccessibleName(label);
    menu_->setFont(KitLook::font(this, 13));
    auto* items = qobject_cast<QStandardItemModel*>(menu_->model());
    for (const auto& line : TextAnimMenu::lines()) {
        menu_->addItem(QString::fromStdString(line.text));
        if (line.heading) {
            // A section title: shown, never chosen.
            QStandardItem* item = items ? items->item(menu_->count() - 1) : nullptr;
            if (item) {
                item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
                QFont bold = menu_->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            anims_.push_back(std::nullopt);
        } else {
            anims_.push_back(line.anim);
        }
    }
    connect(menu_, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && size_t(i) < anims_.size() && anims_[size_t(i)]) selection_.set(*anims_[size_t(i)]);
        refresh();
    });
    QPointer<TextAnimPicker> self(this);
    watch_ = selection_.watch([self] {
        if (self) self->refresh();
    });
    refresh();
}

int TextAnimPicker::entryCount() const {
    int n = 0;
    for (const auto& a : anims_) n += a ? 1 : 0;
    return n;
}

QStringList TextAnimPicker::sectionTitles() const {
    QStringList out;
    for (size_t i = 0; i < anims_.size(); ++i)
        if (!anims_[i]) out << menu_->itemText(int(i));
    return out;
}

void TextAnimPicker::refresh() {
    const ostrel::TextAnim now = selection_.get();
    const QSignalBlocker quiet(menu_);
    for (size_t i = 0; i < anims_.size(); ++i)
        if (anims_[i] == now) {
            menu_->setCurrentIndex(int(i));
            return;
        }
    menu_->setCurrentIndex(-1);
}

}  // namespace nimbalo
