#include "NimbaloApp/shell/widgets/WindowFileSeams.h"

#include "NimbaloApp/kit/MenuInputs.h"

namespace nimbalo {

FileSeams fileSeamsOf(const ShellPorts& ports) {
    FileSeams seams;
    seams.desktop = ports.menus ? ports.menus->desktop : nullptr;
    seams.reduceMotion = ports.reduceMotion;
    return seams;
}

}  // namespace nimbalo
