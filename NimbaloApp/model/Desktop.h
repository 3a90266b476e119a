#pragma once
// The desktop's hand-over of things the application does not show itself:
// web pages and files opened in the user's default application, files shown
// in the file manager. The editor opens them through the system
// (shell/DesktopOpen.h); tests count what was asked (tests/support/FakeDesktop.h).
// Interface thread only.
#include <filesystem>
#include <string>
#include <vector>

namespace nimbalo {

class Desktop {
public:
    virtual ~Desktop() = default;
    // A web page (or any address) in the default application; false when
    // nothing could be started for it.
    virtual bool openAddress(const std::string& address) = 0;
    // The files, selected where the file manager can, else their folder.
    virtual void reveal(const std::vector<std::filesystem::path>& files) = 0;
};

}  // namespace nimbalo
