// A scripted run's pictures go where the user keeps them, over the pictures
// of an earlier run: a write cut short (a kill, an interrupt) leaves the old
// picture whole, never an empty or cut file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>

#include "support/FakePreview.h"
#include "support/MediaFixtures.h"
#include "support/TextFiles.h"
#include "NimbaloApp/shell/scripted/PreviewProbe.h"
#include "OstrelKit/platform/SafeFs.h"

namespace nimbalo::ShotScript {
namespace preview_probe_test {
namespace {

namespace fs = std::filesystem;

size_t entries(const fs::path& folder) {
    return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

QImage filled(QRgb colour) {
    QImage image(8, 6, QImage::Format_RGBA8888);
    image.fill(QColor::fromRgb(colour));
    return image;
}

// Writes the probe's frame to `file` in a child that ends, as by kill -9,
// at the step `cut` names; whether the child got that far.
bool writtenUntil(const fs::path& file, const char* cut) {
    const pid_t child = ::fork();
    if (child == 0) {
        fakes::FakePreview preview;
        preview.lastFrameValue = filled(qRgb(0, 0, 255));
        const auto faces = ostrel::PreviewFaces::of(preview);
        ostrel::SafeFs::FileCalls calls;
        const std::string at = cut;
        calls.flush = [&](int fd) {
            if (at == "flush") ::_exit(0);
            return ::fsync(fd);
        };
        calls.rename = [&](const fs::path& from, const fs::path& to) {
            if (at == "rename") ::_exit(0);
            return ::rename(from.c_str(), to.c_str());
        };
        ostrel::SafeFs::setFileCallsForTests(&calls);
        (void)PreviewProbe(faces).writeFrame(file);
        ::_exit(3);  // written whole: the cut never came
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(PreviewProbe, AFrameWriteCutShortLeavesTheEarlierPictureWhole) {
    for (const char* cut : {"flush", "rename"}) {
        SCOPED_TRACE(cut);
        fixtures::MediaFolder folder;
        const fs::path file = folder / "center.png";
        ASSERT_TRUE(filled(qRgb(255, 0, 0)).save(QString::fromStdString(file.string()), "PNG"));
        const std::string before = slurp(file);

        EXPECT_TRUE(writtenUntil(file, cut)) << "the picture was written onto its own name";
        EXPECT_EQ(slurp(file), before);
        // What the killed write left beside is its own temporary, which the next sweep takes.
        ostrel::SafeFs::sweepStale(folder.path(), std::chrono::hours(1));
        EXPECT_EQ(entries(folder.path()), 1u);
    }
}

TEST(PreviewProbe, AFrameIsWrittenWholeOverTheEarlierOne) {
    fixtures::MediaFolder folder;
    const fs::path file = folder / "center.png";
    ASSERT_TRUE(filled(qRgb(255, 0, 0)).save(QString::fromStdString(file.string()), "PNG"));
    fakes::FakePreview preview;
    const auto faces = ostrel::PreviewFaces::of(preview);
    EXPECT_FALSE(PreviewProbe(faces).writeFrame(file)) << "no frame yet";
    preview.lastFrameValue = filled(qRgb(0, 0, 255));
    ASSERT_TRUE(PreviewProbe(faces).writeFrame(file));
    const QImage read(QString::fromStdString(file.string()));
    ASSERT_EQ(read.size(), QSize(8, 6));
    EXPECT_EQ(read.pixel(3, 3), qRgb(0, 0, 255));
    EXPECT_EQ(entries(folder.path()), 1u);
}

}  // namespace
}  // namespace preview_probe_test
}  // namespace nimbalo::ShotScript
