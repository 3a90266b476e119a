#pragma once
// The lighting picture's row of the Studio Light section: a drop zone while
// no picture lights the scene, else the picture's thumbnail, its name, "Use
// as Background" and the button that goes back to the studio light.
#include <QWidget>

#include <filesystem>
#include <optional>

#include "NimbaloApp/kit/Watches.h"

namespace nimbalo {

class AppModel;
class RebuiltPart;
class StudioLightSectionRules;

class EnvironmentPictureRow : public QWidget {
public:
    EnvironmentPictureRow(AppModel& model, StudioLightSectionRules& rules, QWidget* parent = nullptr);
    // The drop zone or the picture's row, whichever shows.
    QWidget* shown() const;

private:
    StudioLightSectionRules& rules_;
    RebuiltPart* part_;
    Watches watches_;

    void refresh();
    QWidget* makeZone(QWidget* parent);
    QWidget* makePicture(const std::filesystem::path& file, QWidget* parent);
};

}  // namespace nimbalo
