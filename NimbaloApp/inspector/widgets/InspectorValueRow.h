#pragma once
// A labelled read-only value of the inspector: the label at the left, a
// flexible gap, the value at the right in the secondary colour; one row at
// least 22 points tall.
#include <QString>
#include <QWidget>

namespace nimbalo {

class RowLabel;

class InspectorValueRow : public QWidget {
public:
    InspectorValueRow(const QString& label, const QString& value, QWidget* parent = nullptr);
    void setValue(const QString& value);
    RowLabel* label() const { return label_; }
    RowLabel* value() const { return value_; }

private:
    RowLabel* label_;
    RowLabel* value_;
};

}  // namespace nimbalo
