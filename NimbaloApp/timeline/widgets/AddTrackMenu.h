#pragma once
// The "Track" menu at the top of the lane labels: another device, a face
// cam, a title at the playhead or music. Off without a recording.
#include <memory>

#include "NimbaloApp/timeline/widgets/ToolButton.h"

namespace nimbalo {

struct Features;
struct MenuInputs;

class AddTrackMenu : public ToolMenuButton {
public:
    AddTrackMenu(Features& features, std::shared_ptr<const MenuInputs> menus, QWidget* parent = nullptr);
    void refresh();

private:
    Features& f_;
    std::shared_ptr<const MenuInputs> menus_;
};

}  // namespace nimbalo
