#pragma once
// The desktop seam as the running application has it: addresses and files
// go to the user's default application (xdg-open behind Qt's desktop
// services); files to reveal are shown selected by the file manager
// (org.freedesktop.FileManager1.ShowItems), or, with no such service, their
// folders are opened.
#include <QDBusConnection>

#include <optional>
#include <utility>

#include "NimbaloApp/model/Desktop.h"

namespace nimbalo {

class DesktopOpen final : public Desktop {
public:
    DesktopOpen() = default;
    // The file manager is asked on `bus` rather than the session's.
    explicit DesktopOpen(QDBusConnection bus) : bus_(std::move(bus)) {}

    bool openAddress(const std::string& address) override;
    void reveal(const std::vector<std::filesystem::path>& files) override;

private:
    std::optional<QDBusConnection> bus_;
};

}  // namespace nimbalo
