// One running copy per user: a second launch, a process of its own, hands
// its files over (or asks for a reopen) through the first one's socket.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <unistd.h>

#include "NimbaloApp/shell/RunningCopy.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"

namespace nimbalo {
namespace {

using Path = std::filesystem::path;

TEST(RunningCopy, LaunchPathsAreEveryArgumentTheRuleWouldOpen) {
    EXPECT_EQ(launchPaths({"-x", "v", "a.mov", "b.kestrune", "-y", "c"}),
              (std::vector<std::string>{"a.mov", "b.kestrune"}));
    EXPECT_TRUE(launchPaths({"-only"}).empty());
}

TEST(RunningCopy, MessageRoundTripsAndRefusesOtherText) {
    const std::vector<Path> files = {"/a b/c.mov", "/d/\"quoted\".kestrune"};
    EXPECT_EQ(RunningCopy::files(RunningCopy::message(files)), files);
    EXPECT_EQ(RunningCopy::files(RunningCopy::message({})), std::vector<Path>{});
    EXPECT_FALSE(RunningCopy::files("hello"));
    EXPECT_FALSE(RunningCopy::files(R"({"open": [1]})"));
    EXPECT_FALSE(RunningCopy::files(R"({"other": []})"));
}

TEST(RunningCopy, ANameThatIsNotUtf8IsHandedOverByteForByte) {
    // The system allows any bytes but "/" and NUL in a name.
    const std::vector<Path> files = {"/a/bad\xffname.mp4", "/b/plain.mov", std::string("/c/\xc3(.mov")};
    const std::string message = RunningCopy::message(files);
    EXPECT_EQ(RunningCopy::files(message), files);
    EXPECT_FALSE(RunningCopy::files(R"({"open": [{"hex": "zz"}]})"));
    EXPECT_FALSE(RunningCopy::files(R"({"open": [{"hex": "abc"}]})"));
}

// A name of this run alone, so parallel runs never meet.
QString uniqueSocketName() {
    static int count = 0;
    return QString("TrevantaTest-%1-%2").arg(::getpid()).arg(++count);
}

// The second launch: this test program again, running only the child test below.
struct SecondLaunch {
    QProcess process;
    SecondLaunch(const QString& name, const QStringList& files) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("NIMBALO_RUNNING_COPY_CHILD", name);
        env.insert("NIMBALO_RUNNING_COPY_FILES", files.join('\n'));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start("/proc/self/exe", {"--gtest_filter=RunningCopyChild.HandsOver"});
    }
    ~SecondLaunch() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

TEST(RunningCopyChild, HandsOver) {
    const QByteArray name = qgetenv("NIMBALO_RUNNING_COPY_CHILD");
    if (name.isEmpty()) GTEST_SKIP() << "run by RunningCopy.SecondLaunch*";
    ensureApplication<QCoreApplication>();
    std::vector<Path> files;
    for (const QString& f : QString::fromLocal8Bit(qgetenv("NIMBALO_RUNNING_COPY_FILES")).split('\n', Qt::SkipEmptyParts))
        files.emplace_back(f.toStdString());
    EXPECT_TRUE(RunningCopy::handOver(QString::fromLocal8Bit(name), files, 20000));
}

TEST(RunningCopy, SecondLaunchHandsItsFilesOverAndOneWithoutFilesReopens) {
    ensureApplication<QCoreApplication>();
    const QString name = uniqueSocketName();
    RunningCopy first;
    std::vector<std::vector<Path>> received;
    ASSERT_TRUE(first.serve(name, [&](std::vector<Path> files) { received.push_back(std::move(files)); }));

    RunningCopy rival;
    EXPECT_FALSE(rival.serve(name, {}));  // one copy serves a name

    SecondLaunch withFiles(name, {"/movies/a.mov", "/projects/b.kestrune"});
    ASSERT_TRUE(fakes::pumpUntil([&] {
        return withFiles.process.state() == QProcess::NotRunning && !received.empty();
    }));
    EXPECT_EQ(withFiles.process.exitCode(), 0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (std::vector<Path>{"/movies/a.mov", "/projects/b.kestrune"}));

    SecondLaunch reopen(name, {});
    ASSERT_TRUE(fakes::pumpUntil([&] { return reopen.process.state() == QProcess::NotRunning && received.size() == 2; }));
    EXPECT_EQ(reopen.process.exitCode(), 0);
    EXPECT_TRUE(received[1].empty());
}

TEST(RunningCopy, NoCopyRunningTakesNothing) {
    ensureApplication<QCoreApplication>();
    EXPECT_FALSE(RunningCopy::handOver(uniqueSocketName(), {"/a.mov"}, 2000));
}

}  // namespace
}  // namespace nimbalo
