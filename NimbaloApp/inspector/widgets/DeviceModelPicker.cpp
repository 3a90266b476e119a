#include "NimbaloApp/inspector/widgets/DeviceModelPicker.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/devices/DeviceLookEdits.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

QComboBox* pickerMenu(const QString& title, QWidget* host) {
    auto* menu = new QComboBox();
    menu->setMaximumWidth(150);
    menu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    menu->setAccessibleName(title);
    menu->setFont(KitLook::font(host, 13));
    return menu;
}

// Fills `menu` with `entries` unless it already shows them; selects `tag`.
void fillDeviceMenu(QComboBox* menu, const std::vector<DeviceModelChoice::Entry>& entries, const std::string& tag) {
    const QSignalBlocker quiet(menu);
    bool same = menu->count() == int(entries.size());
    for (int i = 0; same && i < menu->count(); ++i)
        same = menu->itemData(i).toString() == QString::fromStdString(entries[size_t(i)].tag) &&
               (entries[size_t(i)].divider || menu->itemText(i) == QString::fromStdString(entries[size_t(i)].name));
    if (!same) {
        menu->clear();
        for (const auto& e : entries) {
            if (e.divider) {
                menu->insertSeparator(menu->count());
                continue;
            }
            menu->addItem(QString::fromStdString(e.name), QString::fromStdString(e.tag));
        }
    }
    menu->setCurrentIndex(menu->findData(QString::fromStdString(tag)));
}

}  // namespace

DeviceModelPicker::DeviceModelPicker(Features& window, std::optional<std::string> genericName,
                                     std::optional<DeviceModelChoice::Families> installed, QWidget* parent)
    : QWidget(parent),
      window_(window),
      genericName_(std::move(genericName)),
      installed_(installed ? std::move(*installed) : ostrel::DeviceModels::installed()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    models_ = pickerMenu("Model", this);
    auto* modelRow = new InspectorRow("Model", models_, this);
    modelRow->setToolTip(DeviceModelChoice::kModelHelp);
    column->addWidget(modelRow);
    colours_ = pickerMenu("Colour", this);
    colourRow_ = new InspectorRow("Colour", colours_, this);
    column->addWidget(colourRow_);

    AppModel* m = &window.model;
    connect(models_, &QComboBox::activated, this, [this, m](int i) {
        const std::string tag = models_->itemData(i).toString().toStdString();
        if (!tag.empty()) DeviceLookEdits::applyModelChoice(*m, DeviceModelChoice::chosen(tag, m->style(), installed_));
        refresh();
    });
    connect(colours_, &QComboBox::activated, this, [this, m](int i) {
        if (i < 0) return;
        const std::string id = colours_->itemData(i).toString().toStdString();
        DeviceLookEdits::applyModelChoice(*m, DeviceModelChoice::colorChosen(id, m->style(), installed_));
        refresh();
    });
    QPointer<DeviceModelPicker> self(this);
    watches_.on(window.model.bindableStyle(), [self] {
        if (self) self->refresh();
    });
    refresh();
}

std::string DeviceModelPicker::shownTag() const { return models_->currentData().toString().toStdString(); }

void DeviceModelPicker::refresh() {
    const ostrel::Style style = window_.model.style();
    modelEntries_ = DeviceModelChoice::models(genericName_, installed_);
    // A value the list does not offer (a phone shown as a monitor) is shown all the same.
    const std::string tag = DeviceModelChoice::value(genericName_, style, installed_);
    auto entries = modelEntries_;
    if (std::none_of(entries.begin(), entries.end(), [&](const auto& e) { return e.tag == tag; })) {
        std::string name = tag;
        for (const char* kind : {"Computer", "Tablet"})
            for (const auto& e : DeviceModelChoice::models(std::string(kind), {}))
                if (e.tag == tag) name = e.name;
        entries.push_back({name, tag});
    }
    fillDeviceMenu(models_, entries, tag);
    colourEntries_ = DeviceModelChoice::colors(style, installed_);
    colourRow_->setVisible(!colourEntries_.empty());
    fillDeviceMenu(colours_, colourEntries_, DeviceModelChoice::colorValue(style, installed_));
}

}  // namespace nimbalo
