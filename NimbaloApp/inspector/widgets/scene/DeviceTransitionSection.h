#pragma once
// The "Transition" section: In | Out over the stored edge flag, then the
// transition tiles of that edge. Choosing a tile records a step and sets the
// entrance or the exit; hovering one previews it in the preview only.
#include <QWidget>

#include <memory>

#include "NimbaloApp/inspector/scene/DeviceTransitionSectionRules.h"
#include "NimbaloApp/model/Binding.h"
#include "NimbaloApp/model/Scheduler.h"

namespace nimbalo {

class InspectorSection;
class InspectorSegmented;
class RebuiltPart;
class ReduceMotion;
class TransitionTiles;

class DeviceTransitionSection : public QWidget {
public:
    // `leaving`: false edits the entrance, true the exit.
    DeviceTransitionSection(Features& window, Binding<bool> leaving, ReduceMotion* reduceMotion,
                            QWidget* parent = nullptr, Scheduler& scheduler = QtScheduler::shared());

    InspectorSection* section() const { return section_; }
    InspectorSegmented* edge() const { return edge_; }
    TransitionTiles* tiles() const;
    void refresh();

private:
    DeviceTransitionSectionRules rules_;
    Binding<bool> leaving_;
    Scheduler& scheduler_;
    InspectorSection* section_;
    InspectorSegmented* edge_;
    RebuiltPart* part_;
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo
