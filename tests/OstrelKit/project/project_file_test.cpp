#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <ctime>

#include "OstrelKit/project/ProjectPackage.h"
#include "ProjectSamples.h"
#include "TempFolder.h"

using namespace ostrel;
using json::Value;
namespace fs = std::filesystem;

namespace {

const char* requiredKeys[] = {"version", "video",  "motion", "aspect", "backgroundMode", "color1",
                              "color2",  "style",  "audio",  "titles", "cards",          "shots",
                              "crop",    "censors", "touches", "trimStart", "trimEnd"};

// The smallest readable project: the 17 required keys of a new project.
Value minimal() {
    ProjectFile p;
    p.video = "/rec/main.mov";
    p.trimEnd = 5;
    auto text = p.encoded();
    EXPECT_TRUE(text.ok());
    return *json::parse(*text);
}

std::string textOf(const Value& v) { return *json::dump(v); }

enum class Outcome { reads, newer, unreadable };

Outcome outcome(const std::string& text) {
    auto r = ProjectFile::decode(text);
    if (r.ok()) return Outcome::reads;
    return std::holds_alternative<ProjectError>(r.error()) ? Outcome::newer : Outcome::unreadable;
}

std::string decodeFailure(const std::string& text) {
    auto r = ProjectFile::decode(text);
    if (r.ok()) return {};
    if (auto* e = std::get_if<json::DecodeError>(&r.error())) return e->what();
    return std::get<ProjectError>(r.error()).description(false);
}

}  // namespace

TEST(ProjectFile, RequiredKeysOnlyReadAndWriteBackSorted) {
    Value v = minimal();
    std::vector<std::string> keys;
    for (auto it = v.begin(); it != v.end(); ++it) keys.push_back(it.key());
    std::vector<std::string> expected(std::begin(requiredKeys), std::end(requiredKeys));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);

    auto p = ProjectFile::decode(textOf(v));
    ASSERT_TRUE(p.ok());
    EXPECT_FALSE(p->clips || p->edits || p->extraTracks || p->captions || p->notes || p->callouts || p->scene ||
                 p->offLanes || p->bookmarks || p->packaged || p->keepOutside || p->outerVideo);
    auto again = p->encoded();
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*again, textOf(v));
    // The text itself lists its keys in ascending order.
    EXPECT_LT(again->find("\"aspect\""), again->find("\"audio\""));
    EXPECT_LT(again->find("\"trimStart\""), again->find("\"version\""));
}

TEST(ProjectFile, ConformanceOfSmallFiles) {
    struct Case {
        const char* what;
        std::function<void(Value&)> change;
        Outcome expected;
    };
    const Case cases[] = {
        {"as written", [](Value&) {}, Outcome::reads},
        {"version 5, rest valid", [](Value& v) { v["version"] = 5; }, Outcome::newer},
        {"version 4", [](Value& v) { v["version"] = 4; }, Outcome::reads},
        {"version 1", [](Value& v) { v["version"] = 1; }, Outcome::reads},
        {"version 0", [](Value& v) { v["version"] = 0; }, Outcome::reads},
        {"nothing but version 7", [](Value& v) { v = Value{{"version", 7}}; }, Outcome::newer},
        {"version 9, rest damaged", [](Value& v) { v["titles"] = "x", v["version"] = 9; }, Outcome::newer},
        {"no version", [](Value& v) { v.erase("version"); }, Outcome::unreadable},
        {"version as text", [](Value& v) { v["version"] = "4"; }, Outcome::unreadable},
        {"version as text 5", [](Value& v) { v["version"] = "5"; }, Outcome::unreadable},
        {"unknown key", [](Value& v) { v["futureFeature"] = {1, 2}; }, Outcome::reads},
        {"outerVideo null", [](Value& v) { v["outerVideo"] = nullptr; }, Outcome::reads},
        {"titles null", [](Value& v) { v["titles"] = nullptr; }, Outcome::unreadable},
        {"mode capitalised", [](Value& v) { v["backgroundMode"] = "Blur"; }, Outcome::unreadable},
        {"mode blur", [](Value& v) { v["backgroundMode"] = "blur"; }, Outcome::reads},
        {"aspect case name", [](Value& v) { v["aspect"] = "landscape"; }, Outcome::unreadable},
        {"motion kebab", [](Value& v) { v["motion"] = "zoom-to-area"; }, Outcome::reads},
        {"motion case name", [](Value& v) { v["motion"] = "zoomToArea"; }, Outcome::unreadable},
        {"unknown lane", [](Value& v) { v["offLanes"] = {"Titles"}; }, Outcome::unreadable},
        {"known lanes", [](Value& v) { v["offLanes"] = {"titles", "cover"}; }, Outcome::reads},
        {"style engine name", [](Value& v) { v["style"]["deviceColor"] = "Silver"; }, Outcome::unreadable},
        {"empty style", [](Value& v) { v["style"] = Value::object(); }, Outcome::reads},
        // One location that names no file keeps its text; the project still reads.
        {"bad location", [](Value& v) { v["backgroundImage"] = "http://x/y.png"; }, Outcome::reads},
        {"float too big", [](Value& v) { v["crop"]["top"] = 1e39; }, Outcome::unreadable},
        {"not an object", [](Value& v) { v = Value::array(); }, Outcome::unreadable},
        {"bad bookmark", [](Value& v) { v["bookmarks"] = {{"/a", "abc"}}; }, Outcome::unreadable},
        {"note without said", [](Value& v) { v["notes"] = {{{"text", "t"}, {"at", 0}, {"pin", 0}, {"undone", false}}}; },
         Outcome::unreadable},
    };
    for (const auto& c : cases) {
        Value v = minimal();
        c.change(v);
        EXPECT_EQ(outcome(textOf(v)), c.expected) << c.what;
    }
    for (const char* key : requiredKeys) {
        Value v = minimal();
        v.erase(key);
        EXPECT_EQ(outcome(textOf(v)), Outcome::unreadable) << key;
        v = minimal();
        v[key] = nullptr;
        EXPECT_EQ(outcome(textOf(v)), Outcome::unreadable) << key << " null";
    }
    for (const char* text : {"", "{", "null", "4"}) EXPECT_EQ(outcome(text), Outcome::unreadable) << text;
    // A number beyond the range of a double never reaches the project.
    Value v = minimal();
    v["trimEnd"] = "huge";
    std::string text = textOf(v);
    text.replace(text.find("\"huge\""), 6, "1e400");
    EXPECT_EQ(outcome(text), Outcome::unreadable);
}

TEST(ProjectFile, DecodeFaultsNameTheField) {
    Value v = minimal();
    v["backgroundMode"] = "Blur";
    EXPECT_EQ(decodeFailure(textOf(v)), "backgroundMode: Cannot initialize BackgroundMode from invalid String value Blur");
    v = minimal();
    v["titles"] = Value::array({Value{{"weight", "black"}}});
    EXPECT_EQ(decodeFailure(textOf(v)), "titles[0].weight: Cannot initialize TitleWeight from invalid String value black");
    v = minimal();
    v.erase("trimEnd");
    EXPECT_EQ(decodeFailure(textOf(v)), "trimEnd: No value associated with key \"trimEnd\".");
    EXPECT_EQ(decodeFailure(""), "The given data was not valid JSON.");
    EXPECT_EQ(decodeFailure(R"({"version": 7})"), ProjectError::newer().description(false));
}

TEST(ProjectFile, EveryFieldSurvivesASaveAndReopen) {
    TempFolder tmp;
    const ProjectFile p = samples::project();
    auto text = p.encoded();
    ASSERT_TRUE(text.ok()) << text.error().what();
    auto file = tmp / "project.json";
    ASSERT_TRUE(SafeFs::writeAtomic(file, *text).ok());
    auto back = ProjectFile::read(file);
    ASSERT_TRUE(back.ok()) << describe(back.error());
    EXPECT_EQ(*back, p);
    EXPECT_EQ(*back->encoded(), *text);
    // Identifiers are written upper case, bytes as Base64.
    EXPECT_NE(text->find(p.titles[0].id.string()), std::string::npos);
    EXPECT_NE(text->find("\"AAEC+v8=\""), std::string::npos);
}

TEST(ProjectFile, NamesThatAreNotUtf8AreSavedEscapedAndReadBackByteForByte) {
    // Linux names are bytes: "\xff" starts no UTF-8 character.
    const std::string bad = "/rec/bad\xffname.mov";
    ProjectFile p;
    p.video = bad;
    p.videoRelative = "../rec/bad\xffname.mov";
    p.clips = std::vector<ClipRef>{{bad, std::string("../rec/bad\xffname.mov"), 4, std::nullopt},
                                   {"/rec/plain.mov", std::string("../rec/plain.mov"), 2, std::nullopt}};
    p.packaged = std::map<std::string, std::string>{{bad, "Media/bad_name.mov"}};
    p.keepOutside = std::vector<std::string>{bad};
    p.bookmarks = std::map<std::string, std::vector<uint8_t>>{{bad, {1, 2}}};
    p.trimEnd = 4;
    const auto text = p.encoded();
    ASSERT_TRUE(text.ok()) << text.error().what();
    EXPECT_NE(text->find("\"file:///rec/bad%FFname.mov\""), std::string::npos) << *text;
    const auto back = ProjectFile::decode(*text);
    ASSERT_TRUE(back.ok());
    ProjectFile expected = p;
    // A relative path that is not UTF-8 is left out; the whole path finds the file.
    expected.videoRelative.reset();
    (*expected.clips)[0].relative.reset();
    EXPECT_EQ(*back, expected);
    EXPECT_EQ(back->video.native(), bad);

    // Texts that are UTF-8 read as they always did, a file URL among them.
    Value v = minimal();
    for (const std::string stored : {"file:///rec/My%20Clip.mov", "/rec/100%FF.mov", "/rec/über.mov"}) {
        v["video"] = stored;
        const auto read = ProjectFile::decode(textOf(v));
        ASSERT_TRUE(read.ok()) << stored;
        EXPECT_EQ(read->video.native(), stored);
    }
}

TEST(ProjectFile, NonFiniteNumbersAreNotSavedAndTheFileStaysAsItWas) {
    TempFolder tmp;
    auto file = tmp / "project.json";
    ProjectFile p = samples::project();
    ASSERT_TRUE(SafeFs::writeAtomic(file, *p.encoded()).ok());
    const std::string before = TempFolder::contents(file);

    // What saving does: encode first, write only bytes that were made.
    auto save = [&](const ProjectFile& project) -> std::string {
        auto bytes = project.encoded();
        if (!bytes) return bytes.error().what();
        auto written = SafeFs::writeAtomic(file, *bytes);
        return written ? "" : written.error().description;
    };
    struct Case {
        std::function<void(ProjectFile&)> change;
        const char* error;
    };
    const Case cases[] = {
        {[](ProjectFile& q) { q.style.deviceScale = std::nanf(""); },
         "style.deviceScale: the value nan is not a finite number, so it can't be saved."},
        {[](ProjectFile& q) { q.trimEnd = INFINITY; }, "trimEnd: the value inf is not a finite number, so it can't be saved."},
        {[](ProjectFile& q) { q.titles[1].x = -INFINITY; },
         "titles[1].x: the value -inf is not a finite number, so it can't be saved."},
    };
    for (const auto& c : cases) {
        ProjectFile q = p;
        c.change(q);
        EXPECT_EQ(save(q), c.error);
        EXPECT_EQ(TempFolder::contents(file), before);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
}

TEST(ProjectFile, ReadingReportsFileFaultsAndUnreadableFiles) {
    TempFolder tmp;
    auto missing = ProjectFile::read(tmp / "gone.json");
    ASSERT_FALSE(missing.ok());
    ASSERT_TRUE(std::holds_alternative<SafeFs::Error>(missing.error()));
    EXPECT_EQ(std::get<SafeFs::Error>(missing.error()).code, ENOENT);
    EXPECT_EQ(describe(missing.error()), "The file \u201Cgone.json\u201D couldn't be opened because there is no such file.");

    struct Case {
        const char* text;
        ProjectError expected;
    };
    const Case cases[] = {{"", ProjectError::unreadable()},
                          {"{\"version\": 7}", ProjectError::newer()},
                          {"{\"version\": 4}", ProjectError::unreadable()}};
    for (const auto& c : cases) {
        auto r = ProjectFile::read(tmp.file("p.json", c.text));
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(std::get<ProjectError>(r.error()), c.expected) << c.text;
    }
    // A number past the double range is unreadable JSON, never an exception.
    std::string huge = textOf(minimal());
    const size_t at = huge.find("\"trimStart\":") + 12;
    huge.replace(at, huge.find_first_of(",}", at) - at, "1e400");
    EXPECT_EQ(std::get<ProjectError>(ProjectFile::read(tmp.file("huge.json", huge)).error()),
              ProjectError::unreadable());
}

// A FIFO would block the reader for ever and /dev/zero never ends.
TEST(ProjectFile, OnlyRegularProjectFilesAreRead) {
    TempFolder tmp;
    const fs::path fifo = tmp / "Pipe.kestrune" / "Project.json";
    fs::create_directories(fifo.parent_path());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& location : {fifo.parent_path(), fifo, fs::path("/dev/zero")}) {
        auto r = ProjectFile::read(location);
        ASSERT_FALSE(r.ok()) << location;
        EXPECT_EQ(std::get<SafeFs::Error>(r.error()).code, ENODEV) << location;
    }
}

// Saves interrupted by a crash leave hidden temporary files beside Project.json,
// in Media and beside the package; opening the project clears the old ones.
TEST(ProjectFile, OpeningAProjectSweepsStaleTemporaryFiles) {
    TempFolder tmp;
    const fs::path package = tmp / "Demo.kestrune";
    ASSERT_TRUE(ProjectPackage::write(textOf(minimal()), {}, package).ok());
    const std::string prefix(SafeFs::tempPrefix);
    const std::vector<fs::path> stale = {tmp.file("Demo.kestrune/" + prefix + "1", "half a project"),
                                         tmp.file("Demo.kestrune/Media/" + prefix + "2", "half a movie"),
                                         tmp.file(prefix + "3/Project.json", "a staged package")};
    const fs::path fresh = tmp.file("Demo.kestrune/Media/" + prefix + "4", "a copy still running");
    const fs::path other = tmp.file("Other.txt", "not ours");
    const timespec old[2] = {{::time(nullptr) - 7200, 0}, {::time(nullptr) - 7200, 0}};
    for (const fs::path& p : {stale[0], stale[1], stale[2].parent_path(), other})
        ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), old, 0), 0);

    ASSERT_TRUE(ProjectFile::read(package).ok());
    for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(package / "Project.json"));

    // A plain project file sweeps its own folder.
    const fs::path plain = tmp.file("p.json", textOf(minimal()));
    const fs::path left = tmp.file(prefix + "5", "half a project");
    ASSERT_EQ(::utimensat(AT_FDCWD, left.c_str(), old, 0), 0);
    ASSERT_TRUE(ProjectFile::read(plain).ok());
    EXPECT_FALSE(fs::exists(left));
}

TEST(ProjectFile, APackageNamesTheCopiesOfItsMedia) {
    TempFolder tmp;
    ProjectFile p = samples::project();
    p.video = "/elsewhere/main.mov";
    p.clips = {ClipRef{"/elsewhere/main.mov", "main.mov", 4, std::nullopt}};
    p.packaged = std::map<std::string, std::string>{{"/elsewhere/main.mov", "Media/main.mov"},
                                                    {"/media/back.jpg", "Media/gone.jpg"}};
    auto package = tmp / "Demo.kestrune";
    tmp.file("Demo.kestrune/Media/main.mov", "movie");
    ASSERT_TRUE(ProjectPackage::write(*p.encoded(), {}, package).ok());

    auto back = ProjectFile::read(package);
    ASSERT_TRUE(back.ok());
    const fs::path copy = package / "Media/main.mov";
    EXPECT_EQ(back->video, copy);
    EXPECT_EQ(back->clips->front().path, copy);
    EXPECT_EQ(back->clips->front().relative, "main.mov");
    EXPECT_EQ(back->backgroundImage, fs::path("/media/back.jpg"));  // its copy is missing

    // The same file read on its own never consults `packaged`.
    auto plain = ProjectFile::read(package / "Project.json");
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain->video, "/elsewhere/main.mov");
}

TEST(ProjectFile, MediaReferences) {
    ProjectFile p = samples::project();
    p.audio.music = "/media/theme.m4a";
    const std::vector<fs::path> all = {"/media/main take.mov", "/media/main take.mov", "/media/second.mov",
                                       "/media/second take.mov", "/media/back.jpg", "/media/back loop.mp4",
                                       "/media/logo.png", "/media/studio.hdr", "/media/theme.m4a",
                                       "/media/cover.mov", "/media/sounds/Whoosh 1.wav",
                                       "/media/pictures/Logo Mark.png"};
    EXPECT_EQ(p.files(), all);
    const std::vector<fs::path> used = {"/media/main take.mov", "/media/main take.mov", "/media/second.mov",
                                        "/media/second take.mov", "/media/studio.hdr", "/media/theme.m4a",
                                        "/media/cover.mov", "/media/back loop.mp4", "/media/logo.png",
                                        "/media/sounds/Whoosh 1.wav", "/media/pictures/Logo Mark.png"};
    EXPECT_EQ(p.filesInUse(), used);

    auto inUse = [&](auto change, const fs::path& file) {
        ProjectFile q = p;
        change(q);
        auto list = q.filesInUse();
        return std::find(list.begin(), list.end(), file) != list.end();
    };
    EXPECT_TRUE(inUse([](ProjectFile& q) { q.backgroundMode = BackgroundMode::image; }, "/media/back.jpg"));
    EXPECT_FALSE(inUse([](ProjectFile& q) { q.backgroundMode = BackgroundMode::image; }, "/media/back loop.mp4"));
    EXPECT_FALSE(inUse([](ProjectFile& q) { q.backgroundMode = BackgroundMode::blur; }, "/media/back loop.mp4"));
    EXPECT_FALSE(inUse([](ProjectFile& q) { q.cards.intro = q.cards.outro = false; }, "/media/logo.png"));
    EXPECT_TRUE(inUse([](ProjectFile& q) { q.cards.intro = false; }, "/media/logo.png"));
    EXPECT_FALSE(inUse([](ProjectFile& q) { q.style.deviceSize = DeviceSize::pro; }, "/media/cover.mov"));
}

TEST(ProjectFile, FollowRepointsEveryReference) {
    const ProjectFile p = samples::project();
    ProjectFile same = p;
    same.follow({});
    EXPECT_EQ(same, p);
    same.follow({{"/nowhere.mov", "/x.mov"}});
    EXPECT_EQ(same, p);

    std::map<std::string, fs::path> moved;
    for (const auto& f : p.files()) moved[f.string()] = "/moved" / f.relative_path();
    ProjectFile q = p;
    q.follow(moved);
    for (const auto& f : q.files()) EXPECT_TRUE(f.string().starts_with("/moved/")) << f;
    EXPECT_EQ(q.clips->front().relative, p.clips->front().relative);
    EXPECT_EQ(q.titles[1].image, std::nullopt);
    EXPECT_EQ(q.audio.music, std::nullopt);
}
