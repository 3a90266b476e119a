#pragma once
// The selection tools, shown only while timeline items are selected: the
// count from two on, copy, duplicate, delete and deselect.
#include <QWidget>

#include <vector>

class QLabel;

namespace nimbalo {

struct Features;
class CommandButton;

class SelectionTools : public QWidget {
public:
    explicit SelectionTools(Features& features, QWidget* parent = nullptr);
    void refresh();
    QLabel* count() const { return count_; }

private:
    Features& f_;
    QLabel* count_;
    std::vector<CommandButton*> buttons_;  // copy, duplicate, delete and deselect, from their rows
};

}  // namespace nimbalo
