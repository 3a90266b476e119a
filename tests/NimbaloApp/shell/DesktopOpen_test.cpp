// Revealing files asks the file manager over D-Bus to show them selected:
// one ShowItems call with every file's address, answered by a stand-in file
// manager on a message bus of the test's own.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "NimbaloApp/shell/DesktopOpen.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"

namespace nimbalo {
namespace {

// Answers every call to its path, keeping what it was asked.
class FileManagerStandIn final : public QDBusVirtualObject {
public:
    std::vector<QDBusMessage> calls;
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        calls.push_back(message);
        connection.send(message.createReply());
        return true;
    }
};

// A message bus of this test alone, listening in a folder of its own.
class PrivateBus {
public:
    PrivateBus() {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty()) return;
        process_.start(daemon, {"--session", "--nofork", "--nopidfile", "--print-address=1",
                                "--address=unix:dir=" + folder_.path()});
        if (!process_.waitForStarted(10000)) return;
        while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
        }
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    ~PrivateBus() {
        for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) process_.kill();
            process_.waitForFinished(5000);
        }
    }
    bool running() const { return !address_.isEmpty(); }
    QDBusConnection connect(const QString& name) {
        names_ << name;
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QTemporaryDir folder_;
    QProcess process_;
    QString address_;
    QStringList names_;
};

TEST(DesktopOpen, RevealingAsksTheFileManagerToShowEveryFileSelected) {
    ensureApplication<QCoreApplication>();
    PrivateBus bus;
    if (!bus.running()) GTEST_SKIP() << "no dbus-daemon to run a private message bus";
    QDBusConnection manager = bus.connect("file-manager");
    FileManagerStandIn standIn;
    ASSERT_TRUE(manager.registerVirtualObject("/org/freedesktop/FileManager1", &standIn));
    ASSERT_TRUE(manager.registerService("org.freedesktop.FileManager1"));

    DesktopOpen desktop(bus.connect("editor"));
    desktop.reveal({});  // nothing to show: nothing asked
    desktop.reveal({"/frames/Bezels", "/movies/Launch video.mp4"});
    ASSERT_TRUE(fakes::pumpUntil([&] { return !standIn.calls.empty(); }));
    const QDBusMessage& call = standIn.calls[0];
    EXPECT_EQ(call.interface(), "org.freedesktop.FileManager1");
    EXPECT_EQ(call.member(), "ShowItems");
    EXPECT_EQ(call.signature(), "ass");
    ASSERT_EQ(call.arguments().size(), 2);
    EXPECT_EQ(call.arguments()[0].toStringList(),
              (QStringList{"file:///frames/Bezels", "file:///movies/Launch%20video.mp4"}));
    EXPECT_EQ(call.arguments()[1].toString(), "");  // no start-up id
    QCoreApplication::processEvents();
    EXPECT_EQ(standIn.calls.size(), 1U);
    manager.unregisterObject("/org/freedesktop/FileManager1");
}

}  // namespace
}  // namespace nimbalo
