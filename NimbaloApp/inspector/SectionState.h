#pragma once
// Whether an inspector section shows its rows. The collapsed flag belongs to
// the user, not the document: one setting per kind of section
// ("inspector.collapsed.<id>"), shared by every window and project, never an
// undo step. While the setting is absent the page's default rules; a section
// whose feature can be switched off shows nothing while it is off.
// Interface thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "NimbaloApp/model/Binding.h"

namespace nimbalo {

class Defaults;

// The default pages give a section id: collapsed for the brand kit, a clip's
// crop edges and an extra track's crop, and for an extra track's mid-clip
// rotations while that track has no rotation markers; open otherwise.
bool collapsedByDefault(std::string_view id, bool trackHasRotationMarkers = false);

class SectionState {
public:
    // Without a settings store the flag lives in this object only.
    SectionState(Defaults* defaults, std::string id, bool startsCollapsed, Binding<bool> isOn = {});

    // The settings key of a section id.
    static std::string key(std::string_view id);

    const std::string& id() const { return id_; }
    bool hasSwitch() const { return bool(isOn_); }
    // The feature switch; a section without one counts as on.
    bool isOn() const;
    bool collapsed() const;
    // The section shows its rows: not collapsed and not switched off.
    bool open() const;

    // The page's default for the next reads (a page built for another item).
    void setStartsCollapsed(bool collapsed) { startsCollapsed_ = collapsed; }
    // Writes the flag.
    void setCollapsed(bool collapsed);
    // The header switch: switching on also opens the section.
    void setOn(bool on);
    // A click on the header: a switched-off section is switched on and
    // opened; any other flips its flag.
    void toggleOpen();

    // The chevron's spoken name: "Hide <title> settings" while open, else "Show ...".
    std::string chevronName(std::string_view title) const;

    // `changed` runs after each change of the flag (from any window) or of the
    // switch, while the handle is held.
    std::shared_ptr<void> watch(std::function<void()> changed) const;

private:
    Defaults* defaults_;
    std::string id_;
    bool startsCollapsed_;
    Binding<bool> isOn_;
    std::optional<bool> local_;  // the flag when there is no settings store
};

}  // namespace nimbalo
