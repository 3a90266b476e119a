#include "NimbaloApp/timeline/widgets/AddTools.h"

#include <QHBoxLayout>
#include <QMenu>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/MenuInputs.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/AddToolsMenus.h"
#include "NimbaloApp/timeline/widgets/ToolButton.h"
#include "NimbaloApp/timeline/widgets/ToolMenu.h"

namespace nimbalo {

namespace {

using ItemsOf = std::vector<MenuSpec> (*)(const MenuInputs&, Features&);

// A menu button whose items are made anew each time it opens.
ToolMenuButton* addKindMenu(const char* title, const char* symbol, const char* help, bool named, Features& f,
                         const std::shared_ptr<const MenuInputs>& menus, ItemsOf items, QWidget* parent) {
    auto* b = new ToolMenuButton(parent);
    dressToolIcon(b, symbol, named ? std::optional<std::string>(title) : std::nullopt, title);
    b->setToolTip(help);
    QMenu* menu = b->dropMenu();
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &f, menus, items] {
        menu->clear();
        fillMenu(menu, items(*menus, f));
    });
    if (named) b->setFixedWidth(b->sizeHint().width() + 14);
    return b;
}

}  // namespace

AddTools::AddTools(Features& features, std::shared_ptr<const MenuInputs> menus, bool named, QWidget* parent)
    : QWidget(parent), f_(features), menus_(std::move(menus)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    overlays_ = addKindMenu("Overlays", "rectangle.on.rectangle",
                            "Add an overlay at the playhead: a title, caption, blur or tap", named, f_, menus_,
                            &addtools::overlays, this);
    animations_ = addKindMenu("Animations", "video",
                              "Add an animation at the playhead: a zoom, camera or device move, or a rotation", named,
                              f_, menus_, &addtools::animations, this);
    director_ = new ToolButton("camera.viewfinder", std::nullopt,
                               "Director: one flowing camera move that visits each tap (or the top, middle and bottom "
                               "of the screen). Replaces the camera moves",
                               [this] { addtools::direct(menus_->later, f_); }, this);
    row->addWidget(overlays_);
    row->addWidget(animations_);
    row->addWidget(director_);
    refresh();
}

void AddTools::refresh() {
    const bool on = addtools::hasRecording(f_.model);
    for (QToolButton* b : std::initializer_list<QToolButton*>{overlays_, animations_, director_}) b->setEnabled(on);
}

}  // namespace nimbalo
