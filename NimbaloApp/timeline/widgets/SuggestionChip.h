#pragma once
// The summary of the suggested zooms for the timeline's header: "2
// suggested zooms" (compact: "2") with a menu to accept or dismiss them all;
// hidden while there are none. Follows the model and the preview on the
// next turn.
#include <QToolButton>
#include <memory>

#include "NimbaloApp/timeline/AxisPreview.h"

class QAction;

namespace nimbalo {

struct Features;

class SuggestionChip : public QToolButton {
public:
    SuggestionChip(Features& features, AxisPreview& preview, bool compact, QWidget* parent = nullptr);

    QAction* acceptAll() const { return acceptAll_; }
    QAction* dismissAll() const { return dismissAll_; }
    void refresh();

private:
    Features& features_;
    bool compact_;
    QAction* acceptAll_ = nullptr;
    QAction* dismissAll_ = nullptr;
    std::shared_ptr<void> following_;
};

}  // namespace nimbalo
