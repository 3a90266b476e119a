#include "NimbaloApp/shell/DesktopOpen.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <set>

namespace nimbalo {

namespace {

void openFolders(const std::vector<std::filesystem::path>& files) {
    // Each folder once: the file manager shows the files inside it.
    std::set<std::filesystem::path> folders;
    for (const auto& f : files) folders.insert(f.parent_path());
    for (const auto& folder : folders)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
}

}  // namespace

bool DesktopOpen::openAddress(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}

void DesktopOpen::reveal(const std::vector<std::filesystem::path>& files) {
    if (files.empty()) return;
    QDBusConnection bus = bus_ ? *bus_ : QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolders(files);
        return;
    }
    QStringList uris;
    // Encoded whole: a file manager reads "a b" as no address at all.
    for (const auto& f : files)
        uris << QUrl::fromLocalFile(QString::fromStdString(f.string())).toString(QUrl::FullyEncoded);
    QDBusMessage show = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                       "org.freedesktop.FileManager1", "ShowItems");
    show << uris << QString();
    // Answered on the interface thread; no file manager service: the folders open instead.
    auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(show));
    QObject::connect(answer, &QDBusPendingCallWatcher::finished, answer, [files](QDBusPendingCallWatcher* call) {
        if (call->isError()) openFolders(files);
        call->deleteLater();
    });
}

}  // namespace nimbalo
