// The logo cut from a real movie: the frame decoded at the trim start plus
// the video time is the one in the picture written.
#include <gtest/gtest.h>

#include <QImage>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/editing/agent/LogoCut.h"
#include "OstrelKit/media/FrameReader.h"
#include "OwnTempFolder.h"
#include "support/MediaFixtures.h"

namespace nimbalo {
namespace logo_cut_media_test {

using nlohmann::json;

ostrel::Task<> cutInto(AppModel& m, json value, std::optional<std::filesystem::path>* out) {
    *out = co_await LogoCut::fromRecording(std::move(value), m);
}

TEST(LogoCut, TakesTheFrameAtTheTrimStartPlusTheVideoTime) {
    test::OwnTempFolder temp;
    const fixtures::MediaFolder& folder = temp.folder;
    fixtures::MovieSpec spec;
    spec.width = 160;
    spec.height = 120;
    spec.frames = 30;  // 3 s at 10 a second
    ASSERT_EQ(fixtures::writeMovie(folder / "take.mov", spec), "");

    test::ModelRig rig;
    rig.preview->trimStartValue = 0.5;
    const std::filesystem::path movie = folder / "take.mov";
    rig.preview->frames = [movie](const std::vector<double>& times) {
        std::vector<ostrel::PreviewPicture> pictures;
        auto reader = ostrel::FrameReader::open(movie);
        for (double t : times) {
            if (!reader.ok()) return std::vector<ostrel::PreviewPicture>(times.size());
            auto frame = (*reader)->frameAt(t);
            pictures.push_back(frame.ok() ? *frame : nullptr);
        }
        return pictures;
    };
    std::optional<std::filesystem::path> file;
    ostrel::TaskScope caller;
    caller.keep(cutInto(rig.m(), json::array({1.5, 0.25, 0.25, 0.5, 0.5}), &file));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->parent_path(), folder / "Trevanta Logos");
    const QImage logo(QString::fromStdString(file->string()));
    ASSERT_EQ(logo.size(), QSize(80, 60));
    // Frame 20 (2 s of the file) spells its number in its colour.
    const QRgb centre = logo.pixel(40, 30);
    const auto want = fixtures::numberColour(20);
    EXPECT_NEAR(qRed(centre), want[0], 20);
    EXPECT_NEAR(qGreen(centre), want[1], 20);
    EXPECT_NEAR(qBlue(centre), want[2], 20);
    EXPECT_EQ(qAlpha(logo.pixel(0, 0)), 0);
}

}  // namespace logo_cut_media_test
}  // namespace nimbalo
