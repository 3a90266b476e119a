#include "NimbaloApp/inspector/widgets/features/BezelPicker.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "NimbaloApp/inspector/features/BezelsChanged.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

QComboBox* bezelMenu(const QString& name, QWidget* parent) {
    auto* menu = new QComboBox(parent);
    menu->setObjectName(name);
    menu->setAccessibleName(name);
    menu->setMaximumWidth(150);
    return menu;
}

}  // namespace

BezelPicker::BezelPicker(AppModel& model, std::string drawnName, BezelPickerRules::Load load, QWidget* parent)
    : QWidget(parent), rules_(model, std::move(load)), drawnName_(std::move(drawnName)) {
    setObjectName("bezelPicker");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    models_ = bezelMenu("Model", this);
    auto* modelRow = new InspectorRow("Model", models_, this);
    modelRow->setToolTip(BezelPickerRules::kModelHelp);
    column->addWidget(modelRow);
    colours_ = bezelMenu("Colour", this);
    colourRow_ = new InspectorRow("Colour", colours_, this);
    column->addWidget(colourRow_);

    QObject::connect(models_, &QComboBox::activated, this, [this](int index) {
        if (filling_) return;
        rules_.chooseModel(models_->itemData(index).toString().toStdString());
        refresh();
    });
    QObject::connect(colours_, &QComboBox::activated, this, [this](int index) {
        if (filling_) return;
        rules_.chooseColour(colours_->itemText(index).toStdString());
        refresh();
    });
    watches_.on(model.bindableStyle(), [this] { refresh(); });
    heard_ = BezelsChanged::shared().listen([this] {
        rules_.reload();
        refresh();
    });
    refresh();
}

BezelPicker::~BezelPicker() = default;

void BezelPicker::refresh() {
    filling_ = true;
    models_->clear();
    const std::string selected = rules_.modelSelection();
    int current = 0;
    for (const auto& entry : rules_.modelEntries(drawnName_)) {
        models_->addItem(QString::fromStdString(entry.label), QString::fromStdString(entry.tag));
        const int row = models_->count() - 1;
        if (entry.heading) {
            if (auto* items = qobject_cast<QStandardItemModel*>(models_->model()))
                items->item(row)->setEnabled(false);
        } else if (entry.tag == selected) {
            current = row;
        }
    }
    models_->setCurrentIndex(current);
    const auto colours = rules_.colours();
    colours_->clear();
    for (const auto& c : colours) colours_->addItem(QString::fromStdString(c));
    colours_->setCurrentIndex(colours_->findText(QString::fromStdString(rules_.colourSelection())));
    colourRow_->setVisible(!colours.empty());
    filling_ = false;
}

}  // namespace nimbalo
