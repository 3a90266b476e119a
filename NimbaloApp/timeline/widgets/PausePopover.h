#pragma once
// The trim-pauses popover: "Trim Pauses", then the search under way, the
// pauses found with the kept length to choose, the length before and after
// and the trim, or the word that there is nothing to trim. Recomputed
// whenever the search or the kept length changes.
#include <QFrame>

#include <functional>
#include <vector>

#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/timeline/PauseTrim.h"

class QLabel;
class QPushButton;
class QStackedLayout;
class QToolButton;

namespace nimbalo {

struct Features;

class PausePopover : public QFrame {
public:
    static constexpr int kWidth = 340;

    // `done` closes the popover.
    PausePopover(Features& window, pausetrim::Button& button, std::function<void()> done, QWidget* parent = nullptr);

    pausetrim::Stage stage() const { return stage_; }
    QLabel* foundText() const { return found_; }
    QLabel* lengthLine() const { return length_; }
    const std::vector<QToolButton*>& keepSegments() const { return segments_; }
    QPushButton* trimButton() const { return trim_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* doneButton() const { return done_; }
    void refresh();

private:
    Features& window_;
    pausetrim::Button& button_;
    std::function<void()> close_;
    pausetrim::Stage stage_ = pausetrim::Stage::searching;
    QStackedLayout* pages_;
    QLabel* found_;
    QLabel* length_;
    std::vector<QToolButton*> segments_;
    QPushButton* trim_;
    QPushButton* cancel_;
    QPushButton* done_;
    Watches watches_;
};

}  // namespace nimbalo
