#include "NimbaloApp/exporting/DesktopNotices.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace nimbalo {

const char* const DbusNoticePort::kService = "org.freedesktop.Notifications";
const char* const DbusNoticePort::kPath = "/org/freedesktop/Notifications";

void DbusNoticePort::show(const std::string& title, const std::string& body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage notify = QDBusMessage::createMethodCall(kService, kPath, kService, "Notify");
    // Replacing id 0 asks for a new notice; the sound is the theme's usual one.
    QVariantMap hints;
    hints.insert("sound-name", "message-new-instant");
    notify << QStringLiteral("Trevanta") << uint(0) << QString() << QString::fromStdString(title)
           << QString::fromStdString(body) << QStringList() << hints << int(-1);
    // No reply is awaited: without a service the bus's error goes unread.
    bus.send(notify);
}

DesktopNotices::DesktopNotices(NoticePort& port, std::function<bool()> active, std::function<void()> attention)
    : port_(port), active_(std::move(active)), attention_(std::move(attention)) {}

bool DesktopNotices::applicationActive() const { return active_ && active_(); }

void DesktopNotices::post(const std::string& title, const std::string& body) {
    if (applicationActive()) return;
    if (attention_) attention_();
    port_.show(title, body);
}

}  // namespace nimbalo
