// The cards' logo cut out of a frame of the recording: which areas are
// taken, the size and rounded corners of the picture written, and where it
// goes in the shared temporary folder.
#include <gtest/gtest.h>

#include <QImage>

#include <sys/stat.h>

#include "../../model/ModelTestKit.h"
#include "AgentOpsKit.h"
#include "OwnTempFolder.h"
#include "NimbaloApp/editing/agent/LogoCut.h"
#include "support/MediaFixtures.h"

namespace nimbalo {
namespace logo_cut_test {

namespace fs = std::filesystem;
using nlohmann::json;

// A grey frame with one red block, so the cut can be told from the rest.
ostrel::PreviewPicture frameOf(int width, int height, QRect red = {}) {
    auto frame = ostrel::VideoFrame::make(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* px = frame->row(y) + 4 * x;
            const bool inRed = red.contains(x, y);
            px[0] = inRed ? 0 : 128, px[1] = inRed ? 0 : 128, px[2] = inRed ? 255 : 128, px[3] = 255;
        }
    return frame;
}

struct Cut {
    std::optional<fs::path> file;
    std::string refusal;
};

ostrel::Task<> cutInto(AppModel& m, json value, Cut* out) {
    try {
        out->file = co_await LogoCut::fromRecording(std::move(value), m);
    } catch (const Refusal& r) {
        out->refusal = r.code() + " " + r.message();
    }
}

Cut cut(test::ModelRig& rig, const json& value) {
    Cut out;
    ostrel::TaskScope caller;
    caller.keep(cutInto(rig.m(), value, &out));
    return out;
}

void answerWith(test::ModelRig& rig, ostrel::PreviewPicture frame) {
    rig.preview->frames = [frame](const std::vector<double>& times) {
        return std::vector<ostrel::PreviewPicture>(times.size(), frame);
    };
}

const std::string kAreaRule =
    "BAD_REQUEST logo_from_recording is [time, x, y, width, height]: video seconds, then the area 0...1 of the "
    "recorded screen.";

TEST(LogoCut, ReadsTheAreaAndRefusesWhatCannotBeALogo) {
    test::OwnTempFolder temp;
    const std::string tooSmall = "BAD_REQUEST That area of the recording is too small for a logo.";
    const struct {
        json value;
        std::string refusal;  // empty: a logo is written
    } cases[] = {
        {json::array({1.5, 0.1, 0.1, 0.2, 0.2}), ""},
        {json::array({"2", "0.1", "0.1", "0.2", "0.2"}), ""},
        {json::array({2, "a", 0.1, 0.1, 0.2, 0.2}), ""},
        {json::array({2, 0.9, 0.1, 0.1005, 0.2}), ""},
        {json::array({2, 0.1, 0.1, 0.2}), kAreaRule},
        {json::array({2, 0.1, 0.1, 0.005, 0.2}), kAreaRule},
        {json::array({2, -0.01, 0.1, 0.2, 0.2}), kAreaRule},
        {json::array({true, 0.1, 0.1, 0.2, 0.2}), kAreaRule},
        {json::array({"nan", 0.1, 0.1, 0.2, 0.2}), kAreaRule},
        {json{{"time", 1}}, kAreaRule},
        {json::array({1, 0.5, 0.5, 0.01, 0.01}), tooSmall},
    };
    for (const auto& c : cases) {
        test::ModelRig rig;
        answerWith(rig, frameOf(600, 1300));
        const test::Untouched before(rig.m());
        const Cut out = cut(rig, c.value);
        EXPECT_EQ(out.refusal, c.refusal) << c.value.dump();
        EXPECT_EQ(out.file.has_value(), c.refusal.empty()) << c.value.dump();
        EXPECT_TRUE(test::Untouched(rig.m()) == before);
    }
}

TEST(LogoCut, AWindowWithoutAPictureSaysWhichTimeItAskedFor) {
    test::OwnTempFolder temp;
    test::ModelRig rig(false);
    EXPECT_EQ(cut(rig, json::array({2, 0.1, 0.1, 0.2, 0.2})).refusal,
              "FAILED Trevanta couldn't read the recording at 2.0 s.");
    EXPECT_EQ(cut(rig, json::array({"1.25", 0.1, 0.1, 0.2, 0.2})).refusal,
              "FAILED Trevanta couldn't read the recording at 1.25 s.");
    EXPECT_FALSE(fs::exists(temp.logos()));
}

TEST(LogoCut, CutsAtTheVideoTimeIntoARoundedPictureNeverEnlarged) {
    test::OwnTempFolder temp;
    test::ModelRig rig;
    rig.preview->trimStartValue = 2;
    // 300 x 100 pixels of a 1600 x 800 frame, all of them the red block.
    answerWith(rig, frameOf(1600, 800, QRect(200, 100, 300, 100)));
    const Cut small = cut(rig, json::array({1.5, 0.125, 0.125, 0.1875, 0.125}));
    ASSERT_TRUE(small.file) << small.refusal;
    EXPECT_EQ(rig.preview->framesAsked, std::vector<double>{3.5});
    EXPECT_EQ(rig.preview->framesMaxSize, 2400);
    const QImage logo(QString::fromStdString(small.file->string()));
    ASSERT_EQ(logo.size(), QSize(300, 100));
    EXPECT_TRUE(logo.hasAlphaChannel());
    // Corners of radius 22: transparent outside the arc, whole inside it.
    EXPECT_EQ(qAlpha(logo.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(logo.pixel(5, 5)), 0);
    EXPECT_EQ(qAlpha(logo.pixel(7, 7)), 255);
    EXPECT_EQ(qAlpha(logo.pixel(299, 99)), 0);
    EXPECT_EQ(qAlpha(logo.pixel(150, 0)), 255);
    EXPECT_EQ(logo.pixel(150, 50), qRgb(255, 0, 0));

    // A negative time is the in point; the whole frame shrinks to 512.
    answerWith(rig, frameOf(1024, 512));
    const Cut large = cut(rig, json::array({-3, 0, 0, 1, 1}));
    ASSERT_TRUE(large.file) << large.refusal;
    EXPECT_EQ(rig.preview->framesAsked, std::vector<double>{2});
    EXPECT_EQ(QImage(QString::fromStdString(large.file->string())).size(), QSize(512, 256));

    // Fractions that land a hair past a whole pixel cut whole pixels only:
    // 0.1 and 0.3 of 590 x 1280 are 59..177 and 128..384.
    answerWith(rig, frameOf(590, 1280));
    const Cut phone = cut(rig, json::array({1.5, 0.1, 0.1, 0.2, 0.2}));
    ASSERT_TRUE(phone.file) << phone.refusal;
    EXPECT_EQ(QImage(QString::fromStdString(phone.file->string())).size(), QSize(118, 256));
}

TEST(LogoCut, EveryCallWritesANewFileInAFolderOfTheUsersOwn) {
    test::OwnTempFolder temp;
    test::ModelRig rig;
    answerWith(rig, frameOf(200, 200));
    const json area = json::array({1, 0.25, 0.25, 0.5, 0.5});
    const Cut first = cut(rig, area), second = cut(rig, area);
    ASSERT_TRUE(first.file && second.file);
    EXPECT_NE(*first.file, *second.file);
    for (const fs::path& file : {*first.file, *second.file}) {
        EXPECT_EQ(file.parent_path(), temp.logos());
        EXPECT_TRUE(fs::is_regular_file(file));
        const std::string name = file.filename().string();
        ASSERT_EQ(name.size(), 17u) << name;
        EXPECT_EQ(name.substr(0, 5), "logo-");
        EXPECT_EQ(name.substr(13), ".png");
        for (char ch : name.substr(5, 8)) EXPECT_TRUE(std::isdigit(ch) || (ch >= 'A' && ch <= 'F')) << name;
    }
    struct stat st{};
    ASSERT_EQ(::stat(temp.logos().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Nothing but the two logos: no temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.logos()), fs::directory_iterator()), 2);
}

TEST(LogoCut, AFolderThatIsALinkIsNotWrittenInto) {
    test::OwnTempFolder temp;
    const fs::path elsewhere = temp.folder / "elsewhere";
    fs::create_directory(elsewhere);
    fs::create_directory_symlink(elsewhere, temp.logos());
    test::ModelRig rig;
    answerWith(rig, frameOf(200, 200));
    const Cut out = cut(rig, json::array({1, 0.25, 0.25, 0.5, 0.5}));
    EXPECT_FALSE(out.file);
    EXPECT_EQ(out.refusal, "FAILED Couldn't make the folder “Trevanta Logos” (Not a directory).");
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

}  // namespace logo_cut_test
}  // namespace nimbalo
