#include "NimbaloApp/exporting/widgets/BatchForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "NimbaloApp/editing/FormatTime.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/exporting/ExportSheetText.h"
#include "NimbaloApp/exporting/widgets/ExportFormParts.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

constexpr qreal kCaption = 0.85;

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

BatchForm::BatchForm(Features& window, QWidget* parent) : QScrollArea(parent), window_(window) {
    setObjectName("BatchForm");
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(20, 10, 20, 10);
    column->setSpacing(12);

    QFormLayout* presets = nullptr;
    column->addWidget(ExportParts::section(page, &presets));
    for (size_t i = 0; i < ExportPresetSpec::all().size(); ++i) {
        const ExportPresetSpec& row = ExportPresetSpec::all()[i];
        auto* text = new QWidget(page);
        auto* lines = new QVBoxLayout(text);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(1);
        lines->addWidget(new QLabel(q(row.name), text));
        lines->addWidget(ExportParts::secondary(q(row.detail), text, kCaption));
        QWidget* warning = ExportParts::warning(QString(), text, kCaption);
        warning->setObjectName("LengthWarning");
        lines->addWidget(warning);
        auto* on = new QCheckBox(page);
        on->setObjectName(q(row.id));
        on->setAccessibleName(q(row.name));
        connect(on, &QCheckBox::toggled, this, [this, i](bool checked) { toggle(i, checked); });
        auto* line = new QWidget(page);
        auto* across = new QHBoxLayout(line);
        across->setContentsMargins(0, 2, 0, 2);
        across->addWidget(text, 1);
        across->addWidget(on, 0, Qt::AlignVCenter);
        presets->addRow(line);
        switches_.push_back(on);
        warnings_.push_back(warning);
        warningTexts_.push_back(warning->findChild<QLabel*>("WarningText"));
    }
    // The footer, as the section's last row.
    presets->addRow(ExportParts::secondary(ExportSheetText::kBatchFooter, page, kCaption));

    QFormLayout* where = nullptr;
    column->addWidget(ExportParts::section(page, &where));
    auto* saveTo = new QWidget(page);
    auto* saveRow = new QHBoxLayout(saveTo);
    saveRow->setContentsMargins(0, 0, 0, 0);
    saveRow->setSpacing(6);
    folder_ = ExportParts::secondary(QString(), saveTo);
    folder_->setObjectName("FolderName");
    folder_->setWordWrap(false);
    folder_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    change_ = new QPushButton("Change\u2026", saveTo);
    change_->setAutoDefault(false);
    connect(change_, &QPushButton::clicked, this, [this] { window_.exports.chooseExportFolder(); });
    saveRow->addWidget(folder_, 1);
    saveRow->addWidget(change_);
    where->addRow("Save to", saveTo);
    length_ = new QLabel(page);
    length_->setObjectName("Length");
    length_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    where->addRow("Length", length_);
    column->addStretch(1);
    setWidget(page);

    Exports& e = window_.exports;
    watches_.on(e.bindableBatchPresets(), [this] { refresh(); });
    watches_.on(e.bindableExportFolder(), [this] { refresh(); });
    watches_.on(e.bindableExportURL(), [this] { refresh(); });
    watches_.on(window_.model.bindableProjectURL(), [this] { refresh(); });  // Save As elsewhere
    refresh();
}

BatchForm::~BatchForm() { watches_.clear(); }

void BatchForm::refresh() {
    const Exports& e = window_.exports;
    const auto chosen = e.batchPresets();
    const double length = window_.model.query().cardTiming().total();
    for (size_t i = 0; i < switches_.size(); ++i) {
        const ExportPresetSpec& row = ExportPresetSpec::all()[i];
        const QSignalBlocker quiet(switches_[i]);
        switches_[i]->setChecked(chosen.contains(row.id));
        const auto warning = ExportSheetText::presetWarning(row, length);
        warningTexts_[i]->setText(q(warning.value_or(std::string())));
        warnings_[i]->setVisible(warning.has_value());
    }
    const auto folder = e.exportFolder().value_or(e.defaultExportURL().parent_path());
    const QString name = q(folder.filename().string());
    folder_->setText(folder_->fontMetrics().elidedText(name, Qt::ElideMiddle, 260));
    folder_->setToolTip(name);
    length_->setText(q(formatTime(length)));
}

void BatchForm::toggle(size_t row, bool on) {
    auto chosen = window_.exports.batchPresets();
    const std::string& id = ExportPresetSpec::all()[row].id;
    if (on)
        chosen.insert(id);
    else
        chosen.erase(id);
    window_.exports.setBatchPresets(chosen);
}

}  // namespace nimbalo
