// The stop key against a real X server: without one nothing is installed and
// no key is grabbed that no handler would hear; with one the key is held by
// one client at a time and let go again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "NimbaloApp/recording/widgets/X11HotKey.h"
#include "support/GuiApp.h"

namespace nimbalo {
namespace {

// DISPLAY as the test sets it, put back afterwards.
class DisplayVariable {
public:
    explicit DisplayVariable(const std::string& value) {
        if (const char* was = std::getenv("DISPLAY")) saved_ = was;
        setenv("DISPLAY", value.c_str(), 1);
    }
    ~DisplayVariable() {
        if (saved_)
            setenv("DISPLAY", saved_->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

private:
    std::optional<std::string> saved_;
};

// A private Xvfb on a display it picks itself; none when Xvfb is missing.
class HotKeyXServer {
public:
    std::optional<std::string> start() {
        const QString program = QStandardPaths::findExecutable("Xvfb");
        if (program.isEmpty()) return std::nullopt;
        process_.start(program, {"-displayfd", "1", "-screen", "0", "320x240x24", "-nolisten", "tcp"});
        if (!process_.waitForStarted(5000)) return std::nullopt;
        QByteArray number;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!number.contains('\n') && std::chrono::steady_clock::now() < until) {
            process_.waitForReadyRead(200);
            number += process_.readAllStandardOutput();
        }
        if (!number.contains('\n')) return std::nullopt;
        return ":" + number.trimmed().toStdString();
    }
    ~HotKeyXServer() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(3000)) process_.kill();
        process_.waitForFinished(3000);
    }

private:
    QProcess process_;
};

TEST(X11HotKey, NoDisplayNoHandlerNoKey) {
    const DisplayVariable unanswered(":59999");
    X11HotKey key;
    EXPECT_EQ(key.registerKey(), X11HotKey::kNoHandler);
    EXPECT_EQ(key.installHandler([] {}), X11HotKey::kNoDisplay);
    EXPECT_EQ(key.registerKey(), X11HotKey::kNoHandler);
    key.unregisterKey();
}

TEST(X11HotKey, OneClientHoldsTheKeyAtATime) {
    ensureApplication<QCoreApplication>();
    HotKeyXServer server;
    const auto display = server.start();
    if (!display) GTEST_SKIP() << "Xvfb is not installed";
    const DisplayVariable shown(*display);
    X11HotKey first, second;
    ASSERT_EQ(first.installHandler([] {}), 0);
    ASSERT_EQ(second.installHandler([] {}), 0);
    EXPECT_EQ(first.registerKey(), 0);
    EXPECT_EQ(second.registerKey(), 10);  // BadAccess: the first holds it
    first.unregisterKey();
    EXPECT_EQ(second.registerKey(), 0);
    EXPECT_EQ(first.registerKey(), 10);
}

}  // namespace
}  // namespace nimbalo
