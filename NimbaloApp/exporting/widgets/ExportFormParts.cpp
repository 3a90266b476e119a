#include "NimbaloApp/exporting/widgets/ExportFormParts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <string>

#include "NimbaloApp/kit/Icons.h"

namespace nimbalo::ExportParts {

QFrame* section(QWidget* parent, QFormLayout** form) {
    auto* frame = new QFrame(parent);
    frame->setObjectName("ExportSection");
    frame->setAutoFillBackground(false);
    frame->setStyleSheet("#ExportSection { background: palette(base); border: 1px solid palette(mid);"
                         " border-radius: 8px; }");
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = new QFormLayout(frame);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(6);
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    layout->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    *form = layout;
    return frame;
}

FormSection::FormSection(QWidget* parent) : QFrame(parent) {
    setObjectName("ExportSection");
    setStyleSheet("#ExportSection { background: palette(base); border: 1px solid palette(mid);"
                  " border-radius: 8px; }");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(6);
}

void FormSection::addRow(const QString& label, QWidget* field) {
    auto* row = new QWidget(this);
    auto* across = new QHBoxLayout(row);
    across->setContentsMargins(0, 0, 0, 0);
    across->setSpacing(12);
    auto* name = new QLabel(label, row);
    name->setFixedWidth(96);
    across->addWidget(name);
    field->setParent(row);
    across->addWidget(field, 1);
    layout()->addWidget(row);
    rows_.emplace_back(field, row);
}

void FormSection::addRow(QWidget* spanning) {
    layout()->addWidget(spanning);
    rows_.emplace_back(spanning, spanning);
}

void FormSection::setRowVisible(QWidget* field, bool shown) {
    for (auto& [f, row] : rows_)
        if (f == field) row->setVisible(shown);
}

QLabel* secondary(const QString& text, QWidget* parent, qreal pointScale) {
    auto* label = new QLabel(text, parent);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::PlaceholderText));
    label->setPalette(p);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * pointScale);
    label->setFont(f);
    label->setWordWrap(true);
    return label;
}

QLabel* symbol(std::string_view name, int size, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(parent);
    // A filled symbol without a drawing of its own draws as its outline.
    std::string symbol(name);
    const std::string_view fill = ".fill";
    if (!Icons::has(symbol) && Icons::themeName(symbol).empty() && symbol.ends_with(fill))
        symbol.resize(symbol.size() - fill.size());
    label->setPixmap(Icons::pixmap(symbol, size, colour, parent ? parent->devicePixelRatioF() : 1.0));
    label->setFixedSize(size, size);
    return label;
}

QWidget* warning(const QString& text, QWidget* parent, qreal pointScale) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const int size = int(row->fontMetrics().height() * pointScale);
    layout->addWidget(symbol("exclamationmark.triangle.fill", size, kWarningOrange, row), 0, Qt::AlignTop);
    auto* label = new QLabel(text, row);
    label->setObjectName("WarningText");
    label->setWordWrap(true);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, kWarningOrange);
    label->setPalette(p);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * pointScale);
    label->setFont(f);
    layout->addWidget(label, 1);
    return row;
}

}  // namespace nimbalo::ExportParts
