// A picture written onto a disk with no room left fails with the system's
// reason, on a small file system made for the test (in a mount namespace of
// a child of its own, so nothing else sees it).
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <QImage>

#include "OstrelKit/export/PictureWriters.h"

namespace {

// The picture's writer's outcome in the child, or why the child couldn't try.
std::string writtenOnATinyDisk() {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "skip: no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        auto say = [&](const std::string& text) {
            [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], text.data(), text.size());
            ::_exit(0);
        };
        char folder[] = "/tmp/full-disk-XXXXXX";
        if (!::mkdtemp(folder)) say("skip: no folder");
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder, "tmpfs", 0, "size=64k") != 0) {
            ::rmdir(folder);
            say("skip: no mount namespace here");
        }
        // Noise: its PNG is far larger than the 64 KiB the disk holds.
        QImage noise(256, 256, QImage::Format_ARGB32);
        std::mt19937 random(7);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, random());
        const auto written = ostrel::writeImage(noise, std::filesystem::path(folder) / "o.png", "PNG");
        const std::string text = written.ok() ? "written" : written.error().message;
        ::umount(folder);
        ::rmdir(folder);
        say(text);
    }
    ::close(pipeEnds[1]);
    std::string got;
    char chunk[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;) got.append(chunk, size_t(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return got;
}

TEST(FullDisk, APictureThatDoesNotFitSaysTheDiskIsFull) {
    const std::string outcome = writtenOnATinyDisk();
    if (outcome.rfind("skip: ", 0) == 0) GTEST_SKIP() << outcome.substr(6);
    EXPECT_EQ(outcome, "Couldn't write o.png: No space left on device.");
}

}  // namespace
