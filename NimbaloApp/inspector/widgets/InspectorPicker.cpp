#include "NimbaloApp/inspector/widgets/InspectorPicker.h"

#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>

#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

InspectorPicker::InspectorPicker(const QString& title, const QStringList& entries, ChoiceBinding selection,
                                 QWidget* parent)
    : InspectorRow(title, new QComboBox(), parent), selection_(std::move(selection)) {
    menu_ = static_cast<QComboBox*>(control());
    menu_->addItems(entries);
    menu_->setMaximumWidth(150);
    menu_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    menu_->setAccessibleName(title);
    menu_->setFont(KitLook::font(this, 13));
    connect(menu_, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && selection_.choose) selection_.choose(size_t(i));
        refresh();
    });
    if (selection_.watch) {
        QPointer<InspectorPicker> self(this);
        watch_ = selection_.watch([self] {
            if (self) self->refresh();
        });
    }
    refresh();
}

void InspectorPicker::refresh() {
    const std::vector<bool> marked = selection_.marked ? selection_.marked() : std::vector<bool>{};
    const auto first = std::find(marked.begin(), marked.end(), true);
    const QSignalBlocker quiet(menu_);
    menu_->setCurrentIndex(first == marked.end() ? -1 : int(first - marked.begin()));
}

}  // namespace nimbalo
