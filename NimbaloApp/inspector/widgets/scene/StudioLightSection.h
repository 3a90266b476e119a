#pragma once
// The content of the Scene page's "Studio Light" section: the six light
// tiles (rendered pictures with a `StudioArt` badge once the page's refresh
// made them, `StudioArt` alone until then), the lighting picture's row, the
// light's sliders beside its direction ball, and "Show as Background".
// Every rule is StudioLightSectionRules'; this only binds.
#include <QWidget>

#include "NimbaloApp/inspector/scene/StudioLightRules.h"
#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/Scheduler.h"
#include "OstrelBindings/Style.h"

namespace nimbalo {

struct Features;
class EnvironmentPictureRow;
class InspectorTiles;

class StudioLightContent : public QWidget {
public:
    StudioLightContent(Features& window, const ostrel::Style& resting, QWidget* parent = nullptr,
                       Scheduler& scheduler = QtScheduler::shared());

    StudioLightSectionRules& rules() { return rules_; }
    InspectorTiles* lights() const { return lights_; }
    EnvironmentPictureRow* pictureRow() const { return picture_; }

private:
    StudioLightSectionRules rules_;
    InspectorTiles* lights_;
    EnvironmentPictureRow* picture_;
    Watches watches_;
};

}  // namespace nimbalo
