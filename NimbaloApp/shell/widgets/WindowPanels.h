#pragma once
// What a project window's panels take from its composition: the inspector's
// rows other folders own and the preset tray's library of saved presets.
// Made once per window by the composition root; empty makers leave their
// stand-ins.
#include "NimbaloApp/inspector/widgets/PanelMakers.h"
#include "NimbaloApp/styles/widgets/PresetTray.h"

namespace nimbalo {

struct WindowPanels {
    PanelMakers inspector;
    PresetTray::LibraryMaker trayLibrary;
};

}  // namespace nimbalo
