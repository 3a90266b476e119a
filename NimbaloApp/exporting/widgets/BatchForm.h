#pragma once
// The "Several Formats" page of the export sheet: one switch per export
// preset, the folder that receives the files and the video's length. It
// keeps nothing: the switches write the model's chosen presets.
#include <QScrollArea>

#include <vector>

#include "NimbaloApp/kit/Watches.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace nimbalo {

struct Features;

class BatchForm final : public QScrollArea {
public:
    explicit BatchForm(Features& window, QWidget* parent = nullptr);
    ~BatchForm() override;

    // Reads the model again (the length has no notifier of its own).
    void refresh();

    // One per row of the preset table, in its order.
    const std::vector<QCheckBox*>& switches() const { return switches_; }
    // The row's App Store length warning; hidden when it does not apply.
    QWidget* warning(size_t row) const { return warnings_.at(row); }
    QLabel* folderName() const { return folder_; }
    QLabel* length() const { return length_; }

private:
    Features& window_;
    Watches watches_;
    std::vector<QCheckBox*> switches_;
    std::vector<QWidget*> warnings_;
    std::vector<QLabel*> warningTexts_;
    QLabel* folder_ = nullptr;
    QLabel* length_ = nullptr;
    QPushButton* change_ = nullptr;

    void toggle(size_t row, bool on);
};

}  // namespace nimbalo
