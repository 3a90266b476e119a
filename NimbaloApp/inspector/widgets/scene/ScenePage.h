#pragma once
// The inspector's scene tab: one fixed column of sixteen rows (the
// multi-device slot, STAGE with the desk, the rendered-scene slot, CAMERA,
// EFFECTS with six switched sections, LIGHTING with the studio light, and
// "Reset All Styling"). The Stage and Lighting headings refresh their tile
// pictures when they come into view and when their key changes. The two
// slots hold what the composition makes for them; the multi-device slot
// holds the multi-device section unless the composition brings another.
#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "NimbaloApp/inspector/scene/SceneCameraRules.h"
#include "NimbaloApp/inspector/scene/ScenePageRules.h"
#include "NimbaloApp/inspector/scene/StageRules.h"
#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/Scheduler.h"

namespace nimbalo {

struct Features;
class InspectorSection;
class ReduceMotion;
class SceneCameraSection;
class StageSection;
class StudioLightContent;

class ScenePage : public QWidget {
public:
    // What the composition wires: makers of the rows other parts own, and
    // the operations the sections ask for. An empty multi-device maker is the
    // multi-device section, an empty rendered-scene maker leaves its slot
    // empty, an empty camera source is the window's posing.
    struct Parts {
        std::function<QWidget*(QWidget* parent)> multiDeviceSection;
        std::function<QWidget*(QWidget* parent)> renderedSceneSection;
        StagePorts stage;
        SceneCameraSource camera;
    };

    ScenePage(Features& window, Parts parts, ReduceMotion* reduceMotion, QWidget* parent = nullptr,
              Scheduler& scheduler = QtScheduler::shared());
    ~ScenePage() override;

    // The sixteen rows, top to bottom.
    const std::vector<QWidget*>& rows() const { return rows_; }
    QWidget* multiDeviceSlot() const { return rows_.at(0); }
    QWidget* renderedSceneSlot() const { return rows_.at(3); }
    StageSection* stage() const { return stage_; }
    SceneCameraSection* camera() const { return camera_; }
    InspectorSection* effect(ScenePageRules::Effect e) const;
    InspectorSection* studioLight() const { return studio_; }
    StudioLightContent* studioLightContent() const { return studioContent_; }
    QAbstractButton* focusButton() const { return focus_; }
    QAbstractButton* resetButton() const { return reset_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Features& window_;
    std::vector<QWidget*> rows_;
    StageSection* stage_ = nullptr;
    SceneCameraSection* camera_ = nullptr;
    std::vector<InspectorSection*> effects_;
    InspectorSection* studio_ = nullptr;
    StudioLightContent* studioContent_ = nullptr;
    QAbstractButton* focus_ = nullptr;
    QAbstractButton* reset_ = nullptr;
    std::unique_ptr<PictureRefresh> stageRefresh_;
    std::unique_ptr<PictureRefresh> lightingRefresh_;
    Watches watches_;

    InspectorSection* effectSection(const ScenePageRules::EffectRow& row, const ostrel::Style& resting,
                                    ReduceMotion* reduceMotion);
};

}  // namespace nimbalo
