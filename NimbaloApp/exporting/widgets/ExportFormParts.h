#pragma once
// Small pieces the export sheet and its batch form share: a grouped section,
// secondary and warning labels.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <utility>
#include <string_view>
#include <vector>

class QFormLayout;

namespace nimbalo::ExportParts {

inline const QColor kWarningOrange(255, 149, 0);

// A rounded panel holding a two-column form, as a grouped form section.
QFrame* section(QWidget* parent, QFormLayout** form);
QLabel* secondary(const QString& text, QWidget* parent, qreal pointScale = 1.0);
// A warning in orange after the triangle symbol.
QWidget* warning(const QString& text, QWidget* parent, qreal pointScale = 1.0);
// A grouped section whose rows hide without leaving their space behind.
class FormSection final : public QFrame {
public:
    explicit FormSection(QWidget* parent);
    // A labelled row (an empty label keeps the label column), or one that spans it.
    void addRow(const QString& label, QWidget* field);
    void addRow(QWidget* spanning);
    void setRowVisible(QWidget* field, bool shown);

private:
    std::vector<std::pair<QWidget*, QWidget*>> rows_;  // field, its row
};

// A symbol's label at `size` px.
QLabel* symbol(std::string_view name, int size, const QColor& colour, QWidget* parent);

}  // namespace nimbalo::ExportParts
