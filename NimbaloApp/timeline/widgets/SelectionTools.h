#pragma once
// The selection tools, shown only while timeline items are selected: the
// count from two on, copy, duplicate, delete and deselect.
#include <QWidget>

class QLabel;

namespace nimbalo {

struct Features;

class SelectionTools : public QWidget {
public:
    explicit SelectionTools(Features& features, QWidget* parent = nullptr);
    void refresh();
    QLabel* count() const { return count_; }

private:
    Features& f_;
    QLabel* count_;
};

}  // namespace nimbalo
