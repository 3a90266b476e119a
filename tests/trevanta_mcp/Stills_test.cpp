// The picture tools' shared routines: sizes, names and folders, the answer
// that carries the PNG, the contact sheet's times and labels, and the
// renderer kept per project.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QImage>

#include <sys/stat.h>

#include "SavedProject.h"
#include "Rig.h"
#include "support/MediaFixtures.h"
#include "trevanta_mcp/project/Stills.h"

namespace fs = std::filesystem;
using mcp::Value;
using ostrel::OutputAspect;

namespace {

TEST(PictureSize, HoldsTheLongSideAndKeepsBothSidesEven) {
    struct Case {
        OutputAspect aspect;
        int64_t wanted;
        mcp::PictureSize size;
    };
    const Case cases[] = {
        {OutputAspect::landscape, 960, {960, 540}},   {OutputAspect::portrait, 960, {540, 960}},
        {OutputAspect::landscape, 10, {64, 36}},      {OutputAspect::landscape, 5000, {3840, 2160}},
        {OutputAspect::landscape, 1001, {1000, 562}}, {OutputAspect::social, 1001, {800, 1000}},
        {OutputAspect::appStore886, 960, {444, 960}}, {OutputAspect::square, -5, {64, 64}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mcp::pictureSize(c.aspect, c.wanted), c.size) << ostrel::rawValue(c.aspect) << " " << c.wanted;
}

TEST(PictureFiles, NamesFramesAndSheetsAndKeepsThemInTheirFolder) {
    EXPECT_EQ(mcp::frameFileName("Demo", 1, OutputAspect::landscape), "Demo 1.00s 16x9.png");
    EXPECT_EQ(mcp::frameFileName("Demo", -0.5, OutputAspect::appStore886), "Demo -0.50s appstore-886x1920.png");
    EXPECT_EQ(mcp::sheetFileName("Demo", OutputAspect::portrait), "Demo sheet 9x16.png");
    const fs::path folder = fs::path(QDir::tempPath().toStdString()) / "trevanta-mcp";
    // An empty path is no path; a name that climbs stays one file in the folder.
    const fs::path path = mcp::picturePath("", mcp::frameFileName("a/../b", 1, OutputAspect::landscape));
    EXPECT_EQ(path.parent_path(), folder);
    EXPECT_EQ(path.filename(), "a_.._b 1.00s 16x9.png");
    struct stat info {};
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(PictureFiles, RefusesAFolderOrAFileTheProjectReadsAndMakesMissingFolders) {
    mcp::testing::TempFolder temp;
    const fs::path recording = temp.path / "take.mov";
    mcp::testing::writeFile(recording, "movie");
    fs::create_symlink(recording, temp.path / "link.png");
    const std::vector<fs::path> reads{recording};
    EXPECT_THROW(mcp::picturePath(temp.path.string(), "x.png", reads), mcp::ToolError);
    EXPECT_THROW(mcp::picturePath((temp.path / "link.png").string(), "x.png", reads), mcp::ToolError);
    EXPECT_EQ(mcp::picturePath((temp.path / "new" / "deep" / "p.png").string(), "x.png", reads),
              temp.path / "new" / "deep" / "p.png");
    EXPECT_TRUE(fs::is_directory(temp.path / "new" / "deep"));
    EXPECT_EQ(mcp::testing::readAllOf(recording), "movie");
}

TEST(ImageResult, CarriesThePictureInlineOrOnlyItsFacts) {
    mcp::testing::TempFolder temp;
    QImage picture(96, 54, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    for (bool inline_ : {true, false}) {
        const fs::path file = temp.path / (inline_ ? "in.png" : "out.png");
        const Value result = mcp::imageResult(picture, file, Value{{"time", 1}, {"width", 5}}, inline_);
        const Value& content = result["content"];
        ASSERT_EQ(content.size(), inline_ ? 2u : 1u);
        const Value info = Value::parse(content[0]["text"].get<std::string>());
        EXPECT_EQ(info, (Value{{"time", 1}, {"path", file.string()}, {"width", 96}, {"height", 54}}));
        EXPECT_FALSE(result.contains("isError"));
        QImage written(QString::fromStdString(file.string()));
        EXPECT_EQ(written.size(), picture.size());
        if (!inline_) continue;
        EXPECT_EQ(content[1]["type"], "image");
        EXPECT_EQ(content[1]["mimeType"], "image/png");
        const std::string data = content[1]["data"].get<std::string>();
        EXPECT_EQ(data.find('\n'), std::string::npos);
        const QImage decoded = QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(data)), "PNG");
        EXPECT_EQ(decoded.width(), 96);
        EXPECT_EQ(decoded.height(), 54);
    }
    EXPECT_THROW(mcp::imageResult(QImage(), temp.path / "none.png", Value::object(), true), mcp::ToolError);
    EXPECT_THROW(mcp::imageResult(picture, temp.path / "missing" / "p.png", Value::object(), true), mcp::ToolError);
}

std::vector<double> rounded(const std::vector<double>& times) {
    std::vector<double> out;
    for (double t : times) out.push_back(std::round(t * 1000) / 1000);
    return out;
}

TEST(SheetTimes, SpreadsOverTheVideoOrTheCardsAndHoldsWhatIsAsked) {
    const ostrel::CardTiming plain(10);
    const ostrel::CardTiming intro(10, 1.5);
    std::vector<double> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back(std::round((10 - 1.0 / 60) * i / 11 * 1000) / 1000);
    struct Case {
        const char* args;
        const ostrel::CardTiming* timing;
        std::vector<double> times;
    };
    const Case cases[] = {
        {"{}", &plain, twelve},
        {R"({"count": 1})", &plain, {0, 9.983}},
        {R"({"from": 5, "to": 3, "count": 3})", &plain, {5, 5, 5}},
        {R"({"times": [99, -4, 2, 2]})", &plain, {9.983, 0, 2, 2}},
        {R"({"times": []})", &plain, twelve},
        {R"({"include_cards": true, "count": 2})", &intro, {-1, 9.983}},
    };
    for (const auto& c : cases) {
        const mcp::SheetTimes sheet = mcp::sheetTimes(Value::parse(c.args), *c.timing);
        EXPECT_EQ(rounded(sheet.times), c.times) << c.args;
        ASSERT_EQ(sheet.drawnAt.size(), sheet.times.size());
        EXPECT_DOUBLE_EQ(sheet.drawnAt[0], sheet.times[0] + c.timing->lead()) << c.args;
    }
    EXPECT_EQ(mcp::sheetTimes(Value{{"count", 100}}, plain).times.size(), 48u);
    Value sixty = Value::array();
    for (int i = 0; i < 60; ++i) sixty.push_back(i * 0.1);
    EXPECT_EQ(mcp::sheetTimes(Value{{"times", sixty}}, plain).times.size(), 48u);
    EXPECT_EQ(mcp::sheetTimes(Value{{"include_cards", true}}, intro).drawnAt[0], 0);
}

TEST(SheetTimes, LabelsCellsInVideoTimeAndNamesTheCards) {
    const ostrel::CardTiming intro(10, 1.5, 2);
    EXPECT_EQ(mcp::cellLabel(0, intro), "-1.00 s \u00b7 intro card");
    EXPECT_EQ(mcp::cellLabel(3.5, intro), "2.50 s");
    EXPECT_EQ(mcp::cellLabel(intro.total() - 0.1, intro).substr(0, 6), "11.30 ");
    EXPECT_NE(mcp::cellLabel(intro.total() - 0.1, intro).find("outro card"), std::string::npos);
    EXPECT_EQ(mcp::sheetColumns(Value::object(), OutputAspect::portrait), 6);
    EXPECT_EQ(mcp::sheetColumns(Value::object(), OutputAspect::landscape), 4);
    EXPECT_EQ(mcp::sheetColumns(Value{{"columns", 40}}, OutputAspect::landscape), 12);
    const Value info = mcp::sheetInfo({{0, 1.23456}, {1, 2.23456}}, OutputAspect::square, 10, 4);
    EXPECT_EQ(info["times"], (Value{0, 1.235}));
    EXPECT_EQ(info["aspect"], "1:1");
}

// Counts the renderers it makes.
struct CountingMaker {
    int made = 0;
    mcp::StillsCache::Maker maker() {
        return [this](const mcp::OpenedProject&) {
            ++made;
            return std::shared_ptr<ostrel::FrameStills>();
        };
    }
};

mcp::OpenedProject savedAt(const std::string& path, const std::string& stamp) {
    mcp::OpenedProject project;
    project.url = path;
    project.stamp = stamp;
    return project;
}

TEST(StillsCache, KeepsOneRendererPerProjectWhileItsStampHolds) {
    CountingMaker counting;
    mcp::StillsCache cache(counting.maker());
    ostrel::InlineWorkers workers;
    const auto stills = [&](const mcp::OpenedProject& p) {
        return mcp::testing::finished(cache.stills(p, workers, ostrel::CancelToken()));
    };
    stills(savedAt("/p/a.kestrune", "1"));
    stills(savedAt("/p/a.kestrune", "1"));
    EXPECT_EQ(counting.made, 1);
    stills(savedAt("/p/a.kestrune", "2"));
    EXPECT_EQ(counting.made, 2);
    EXPECT_EQ(cache.size(), 1u);
    for (const char* other : {"/p/b", "/p/c", "/p/d"}) stills(savedAt(other, "1"));
    EXPECT_EQ(cache.size(), 4u);
    stills(savedAt("/p/e", "1"));
    EXPECT_EQ(cache.size(), 1u);
    stills(savedAt("/p/a.kestrune", "2"));
    EXPECT_EQ(counting.made, 7);

    mcp::OpenedProject live = savedAt("/p/a.kestrune", "1");
    live.live = "live:A";
    EXPECT_EQ(mcp::StillsCache::keyOf(live), "live:A");
    mcp::OpenedProject named;
    named.name = "Demo";
    EXPECT_EQ(mcp::StillsCache::keyOf(named), "Demo");
}

TEST(StillsCache, BuildsFromTheFootageOrReportsWhyNot) {
    fixtures::MediaFolder folder;
    fixtures::MovieSpec spec;
    spec.frames = 10;
    ASSERT_EQ(fixtures::writeMovie(folder / "clip.mov", spec), "");
    mcp::OpenedProject project;
    project.file = mcp::testing::projectOn(folder / "clip.mov");
    project.footage = ostrel::Footage{{ostrel::FootageClip{folder / "clip.mov", 0, 0}}};
    const auto stills = mcp::StillsCache::makeStills(project);
    ASSERT_TRUE(stills);
    EXPECT_NEAR(stills->length(), 1, 0.01);
    project.footage = ostrel::Footage{{ostrel::FootageClip{folder / "gone.mov", 0, 0}}};
    EXPECT_THROW(mcp::StillsCache::makeStills(project), mcp::ToolError);
}

}  // namespace
