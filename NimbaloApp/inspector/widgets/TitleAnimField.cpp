#include "NimbaloApp/inspector/widgets/TitleAnimField.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QVBoxLayout>

#include "NimbaloApp/inspector/widgets/InspectorPicker.h"
#include "OstrelKit/timeline/TextAnimCatalogue.h"

namespace nimbalo {

namespace {

std::vector<PickerItem<ostrel::TextAnim>> animEntries() {
    std::vector<PickerItem<ostrel::TextAnim>> out;
    for (const auto& choice : ostrel::TextAnims::choices()) out.push_back({choice.anim, std::string(choice.title)});
    return out;
}

}  // namespace

TitleAnimField::TitleAnimField(const QString& title, Binding<ostrel::TextAnim> anim, Report hovered, QWidget* parent)
    : QWidget(parent), hovered_(std::move(hovered)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    picker_ = InspectorPicker::make(title, std::move(anim), animEntries(), this);
    column->addWidget(picker_);
    QComboBox* menu = picker_->menu();
    connect(menu, &QComboBox::highlighted, this, [this](int i) { hover(i); });
    menu->view()->installEventFilter(this);
    if (menu->view()->parentWidget()) menu->view()->parentWidget()->installEventFilter(this);
}

void TitleAnimField::hover(int entry) {
    const auto choices = ostrel::TextAnims::choices();
    if (entry < 0 || size_t(entry) >= choices.size()) return closed();
    reporting_ = true;
    if (hovered_) hovered_(choices[size_t(entry)].anim);
}

void TitleAnimField::closed() {
    if (!reporting_) return;
    reporting_ = false;
    if (hovered_) hovered_(std::nullopt);
}

bool TitleAnimField::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide) closed();
    return QWidget::eventFilter(watched, event);
}

}  // namespace nimbalo
