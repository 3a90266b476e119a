#include "NimbaloApp/timeline/widgets/AddTrackMenu.h"

#include <QMenu>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/MenuInputs.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/AddToolsMenus.h"
#include "NimbaloApp/timeline/widgets/LaneLabelGlyphs.h"
#include "NimbaloApp/timeline/widgets/ToolMenu.h"

namespace nimbalo {

AddTrackMenu::AddTrackMenu(Features& features, std::shared_ptr<const MenuInputs> menus, QWidget* parent)
    : ToolMenuButton(parent), f_(features), menus_(std::move(menus)) {
    setText("Track");
    setIcon(symbolIcon("plus"));
    setIconSize(QSize(11, 11));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    setToolTip("Add a track: another device, a face cam, a title or music");
    setAccessibleName("Add Track");
    QFont font = this->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    setFont(font);
    setStyleSheet("QToolButton { border: none; padding: 0 4px; } QToolButton::menu-indicator { image: none; }");
    QMenu* menu = dropMenu();
    connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
        menu->clear();
        fillMenu(menu, addtools::track(*menus_, f_));
    });
    refresh();
}

void AddTrackMenu::refresh() { setEnabled(addtools::hasRecording(f_.model)); }

}  // namespace nimbalo
