#pragma once
// One callout's compact editor: its start, its label and a delete button on
// the first line; its style, side and colour on the second. A click on the
// row outside its controls moves the playhead into the callout.
#include <QWidget>

#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/Callout.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;

namespace nimbalo {

struct Features;
class ColorWell;

class CalloutRow : public QWidget {
public:
    CalloutRow(Features& window, Binding<ostrel::Callout> callout, QWidget* parent = nullptr);
    QLabel* time() const { return time_; }
    QLineEdit* label() const { return label_; }
    QAbstractButton* deleteButton() const { return delete_; }
    QComboBox* style() const { return style_; }
    QComboBox* side() const { return side_; }
    ColorWell* colour() const { return colour_; }
    void refresh();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    Features& window_;
    Binding<ostrel::Callout> callout_;
    QLabel* time_;
    QLineEdit* label_;
    QAbstractButton* delete_;
    QComboBox* style_;
    QComboBox* side_;
    ColorWell* colour_;
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo
