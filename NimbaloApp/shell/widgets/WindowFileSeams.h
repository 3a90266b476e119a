#pragma once
// The saved-files views' seams of a project window, as its composition hands
// them down to the export status and the share mode.
#include "NimbaloApp/exporting/widgets/FilePreview.h"
#include "NimbaloApp/shell/ShellPorts.h"

namespace nimbalo {

// The saved-files seams of a window, from what its content takes.
FileSeams fileSeamsOf(const ShellPorts& ports);

}  // namespace nimbalo
