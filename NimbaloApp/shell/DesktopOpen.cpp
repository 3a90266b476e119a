#include "NimbaloApp/shell/DesktopOpen.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <set>

namespace nimbalo {

bool DesktopOpen::openAddress(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}

void DesktopOpen::reveal(const std::vector<std::filesystem::path>& files) {
    // Each folder once: the file manager shows the files inside it.
    std::set<std::filesystem::path> folders;
    for (const auto& f : files) folders.insert(f.parent_path());
    for (const auto& folder : folders)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
}

}  // namespace nimbalo
