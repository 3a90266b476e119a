#pragma once
// The Scene page's "Desk Stage" section: the desk tiles (rendered pictures
// once the page's refresh made them, `StageArt` until then) and, with a
// desk, the mood segments, the props switch and chips, and the companion
// pill. Every rule is StageSectionRules'; this only binds.
#include <QWidget>

#include "NimbaloApp/inspector/scene/StageRules.h"
#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/Scheduler.h"

namespace nimbalo {

struct Features;
class InspectorSection;
class InspectorTiles;
class RebuiltPart;
class ReduceMotion;

class StageSection : public QWidget {
public:
    StageSection(Features& window, StagePorts ports, ReduceMotion* reduceMotion, QWidget* parent = nullptr,
                 Scheduler& scheduler = QtScheduler::shared());

    StageSectionRules& rules() { return rules_; }
    InspectorSection* section() const { return section_; }
    InspectorTiles* desks() const { return desks_; }
    // The mood, props and companion rows; none without a desk.
    QWidget* deskRows() const;

private:
    Features& window_;
    StageSectionRules rules_;
    InspectorSection* section_;
    InspectorTiles* desks_;
    RebuiltPart* rows_;
    Watches watches_;

    void refresh();
    QWidget* makeDeskRows(QWidget* parent);
};

}  // namespace nimbalo
