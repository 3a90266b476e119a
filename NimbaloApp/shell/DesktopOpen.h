#pragma once
// The desktop seam as the running application has it: addresses and files
// go to the user's default application (xdg-open behind Qt's desktop
// services); files to reveal are shown selected by the file manager
// (org.freedesktop.FileManager1.ShowItems), or, with no such service, their
// folders are opened.
#include "NimbaloApp/model/Desktop.h"

namespace nimbalo {

class DesktopOpen final : public Desktop {
public:
    bool openAddress(const std::string& address) override;
    void reveal(const std::vector<std::filesystem::path>& files) override;
};

}  // namespace nimbalo
