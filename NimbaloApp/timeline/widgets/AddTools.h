#pragma once
// The header's add tools: the "Overlays" and "Animations" menus (their
// titles shown when `named`) and the Director, all off without a recording.
#include <QWidget>
#include <memory>

#include "NimbaloApp/timeline/widgets/ToolButton.h"

class QToolButton;

namespace nimbalo {

struct Features;
struct MenuInputs;

class AddTools : public QWidget {
public:
    AddTools(Features& features, std::shared_ptr<const MenuInputs> menus, bool named, QWidget* parent = nullptr);
    void refresh();
    ToolMenuButton* overlays() const { return overlays_; }
    ToolMenuButton* animations() const { return animations_; }
    QToolButton* director() const { return director_; }

private:
    Features& f_;
    std::shared_ptr<const MenuInputs> menus_;
    ToolMenuButton* overlays_;
    ToolMenuButton* animations_;
    QToolButton* director_;
};

}  // namespace nimbalo
