#pragma once
// A private Xvfb on a display it picks itself, ended with the object, and
// DISPLAY set for a scope. Without Xvfb installed, start() answers none.
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace fakes {

class PrivateXServer {
public:
    // The display's name (":N"); `screen` as Xvfb takes it ("800x600x24").
    std::optional<std::string> start(const QString& screen = QStringLiteral("320x240x24")) {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty()) return std::nullopt;
        process_.start(program, {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
        if (!process_.waitForStarted(5000)) return std::nullopt;
        QByteArray number;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!number.contains('\n') && std::chrono::steady_clock::now() < until) {
            process_.waitForReadyRead(200);
            number += process_.readAllStandardOutput();
        }
        if (!number.contains('\n')) return std::nullopt;
        return ":" + number.trimmed().toStdString();
    }
    ~PrivateXServer() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(3000)) process_.kill();
        process_.waitForFinished(3000);
    }

private:
    QProcess process_;
};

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
    DisplayVariable(const DisplayVariable&) = delete;
    DisplayVariable& operator=(const DisplayVariable&) = delete;

private:
    std::optional<std::string> saved_;
};

}  // namespace fakes
