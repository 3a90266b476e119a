#pragma once
// The clip tools: the tool switch, Split, and (not for a still picture) the
// clip speed and freeze menus, Delete Clip and the trim-pauses button,
// these disabled while the recording cannot be edited.
#include <QWidget>

#include "NimbaloApp/kit/widgets/CommandButton.h"

namespace nimbalo {

struct Features;
class AxisPreview;
class ToolModes;

class ClipTools : public QWidget {
public:
    ClipTools(Features& features, AxisPreview& preview, QWidget* parent = nullptr);
    void refresh();

    ToolModes* modes() const { return modes_; }
    QToolButton* split() const { return split_; }
    QToolButton* speed() const { return speed_; }
    QToolButton* freeze() const { return freeze_; }
    QToolButton* deleteClip() const { return delete_; }
    QToolButton* pauses() const { return pauses_; }

private:
    Features& f_;
    AxisPreview& preview_;
    ToolModes* modes_;
    CommandButton* split_;
    QToolButton* speed_;
    QToolButton* freeze_;
    CommandButton* delete_;
    QToolButton* pauses_;
};

}  // namespace nimbalo
