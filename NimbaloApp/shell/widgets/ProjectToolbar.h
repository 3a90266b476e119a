#pragma once
// The project window's toolbar: the mode switcher and the status area in the
// centre, then the export status, record, import, Auto-Create & Export,
// Export and inspector buttons at the trailing end, each present or enabled
// as the model's state says (shell/ToolbarItems.h).
#include <QToolBar>
#include <QToolButton>

#include <map>

#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/shell/ShellPorts.h"
#include "NimbaloApp/shell/ToolbarItems.h"

namespace nimbalo {

class ModeSwitcher;
class StatusArea;

class ProjectToolbar final : public QToolBar {
public:
    ProjectToolbar(Features& window, const ShellPorts& ports, QWidget* parent = nullptr);

    // The items shown now, in order.
    const std::vector<ToolbarItem>& items() const { return items_; }
    // The widget of an item (present or not).
    QWidget* widget(ToolbarItemId id) const;
    QToolButton* button(ToolbarItemId id) const;
    ModeSwitcher* modeSwitcher() const { return switcher_; }
    StatusArea* statusArea() const { return status_; }

private:
    Features& window_;
    bool sandboxed_;
    std::vector<ToolbarItem> items_;
    std::map<ToolbarItemId, QWidget*> widgets_;
    ModeSwitcher* switcher_ = nullptr;
    StatusArea* status_ = nullptr;
    QWidget* row_ = nullptr;
    Watches watches_;

    // The import of a window without a recording, or a row's button.
    QToolButton* makeButton(QWidget* parent, ToolbarItemId id);
    void refresh();
};

}  // namespace nimbalo
