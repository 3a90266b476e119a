#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>

#include "OstrelKit/media/ClipCheck.h"
#include "support/MediaFixtures.h"

using namespace ostrel;
using ClipCheck::Info;
using ClipCheck::Problem;

TEST(ClipCheck, ProblemTexts) {
    EXPECT_EQ(Problem::notAVideo().description(),
              "That file isn't a screen recording or a screenshot this app can read.");
    EXPECT_EQ(Problem::differentShape("phone, portrait", "tablet, landscape").description(),
              "This recording is a different shape (tablet, landscape) from the first clip (phone, "
              "portrait). Clips in one video need the same device and orientation for now.");
}

TEST(ClipCheck, Descriptions) {
    const std::pair<float, const char*> cases[] = {
        {0.4615f, "phone, portrait"},   {0.5f, "phone, portrait"},      {1536.0f / 2048.0f, "tablet, portrait"},
        {1.0f, "tablet, landscape"},    {1.6f, "tablet, landscape"},    {1.7f, "phone, landscape"},
        {1.0f / 1.7f, "phone, portrait"}, {16.0f / 9.0f, "phone, landscape"},
    };
    for (const auto& [aspect, text] : cases) EXPECT_EQ(ClipCheck::describe(aspect), text) << aspect;
}

TEST(ClipCheck, ShapeCheck) {
    const auto movie = [](float aspect, uint32_t turns) {
        return Info{10, aspect, turns, ClipCheck::describe(aspect), false};
    };
    const auto still = [](float aspect) { return Info{3, aspect, 0, ClipCheck::describe(aspect), true}; };
    struct Case {
        Info candidate, first;
        bool passes;
    };
    const Case cases[] = {
        {movie(0.4615f, 0), movie(0.4620f, 0), true},
        {movie(0.4615f, 0), movie(0.5f, 0), false},  // about 8 % apart
        {movie(0.5f, 1), movie(0.5f, 0), false},     // same shape shown, stored turned
        {still(0.5f), movie(0.5f, 1), true},
        {movie(0.5f, 3), still(0.5f), true},
        {movie(0.5098f, 0), movie(0.5f, 0), true},   // just under 2 %
        {movie(0.5101f, 0), movie(0.5f, 0), false},  // just over
    };
    for (const Case& c : cases) {
        const auto r = ClipCheck::check(c.candidate, c.first);
        EXPECT_EQ(r.ok(), c.passes) << c.candidate.displayAspect << " vs " << c.first.displayAspect;
    }
    // The refusal names the refused clip first, then the first clip.
    const auto r = ClipCheck::check(movie(0.4615f, 0), movie(0.5f, 0));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), Problem::differentShape("phone, portrait", "phone, portrait"));
    const auto turned = ClipCheck::check(movie(1.6f, 0), movie(0.5f, 0));
    ASSERT_FALSE(turned.ok());
    EXPECT_EQ(turned.error().description(),
              "This recording is a different shape (tablet, landscape) from the first clip (phone, "
              "portrait). Clips in one video need the same device and orientation for now.");
}

TEST(ClipCheck, InfoOfPicturesAndMovies) {
    fixtures::MediaFolder dir;
    ASSERT_EQ(fixtures::writePicture(dir / "shot.PNG", 64, 128, 7), "");
    auto picture = ClipCheck::info(dir / "shot.PNG");
    ASSERT_TRUE(picture.ok()) << picture.error().description();
    EXPECT_EQ(*picture, (Info{3, 0.5f, 0, "phone, portrait", true}));

    fixtures::MovieSpec spec;
    spec.frames = 25;
    spec.transform = fixtures::matrix(0, 1, -1, 0);  // stored turned a quarter
    ASSERT_EQ(fixtures::writeMovie(dir / "take.mov", spec), "");
    auto movie = ClipCheck::info(dir / "take.mov");
    ASSERT_TRUE(movie.ok()) << movie.error().description();
    EXPECT_EQ(*movie, (Info{2.5, 2.0f, 1, "phone, landscape", false}));

    // A movie and its own picture differ in turns, which a still forgives,
    // but not in aspect.
    EXPECT_FALSE(ClipCheck::check(*movie, *picture).ok());
    spec.transform.reset();
    ASSERT_EQ(fixtures::writeMovie(dir / "upright.mov", spec), "");
    auto upright = ClipCheck::info(dir / "upright.mov");
    ASSERT_TRUE(upright.ok());
    EXPECT_TRUE(ClipCheck::check(*picture, *upright).ok());
    EXPECT_FALSE(ClipCheck::check(*upright, *movie).ok());
}

TEST(ClipCheck, UnreadableFiles) {
    fixtures::MediaFolder dir;
    std::ofstream(dir / "broken.png") << "not a picture";
    std::ofstream(dir / "notes.txt") << "not a movie";
    fixtures::MovieSpec soundOnly;
    soundOnly.frames = 0;
    soundOnly.sound = true;
    soundOnly.soundSeconds = 1;
    ASSERT_EQ(fixtures::writeMovie(dir / "voice.mov", soundOnly), "");

    const auto notAVideo = ClipCheck::InfoError{Problem::notAVideo()};
    struct Case {
        const char* name;
        ClipCheck::InfoError error;
    };
    const Case cases[] = {
        {"broken.png", notAVideo},
        {"missing.jpeg", notAVideo},
        {"voice.mov", notAVideo},
        // A file no reader can open passes the reader's own error on.
        {"notes.txt", {ExportError::reader("cannot open notes.txt")}},
    };
    for (const Case& c : cases) {
        auto r = ClipCheck::info(dir / c.name);
        ASSERT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.error(), c.error) << c.name;
    }
    EXPECT_EQ(notAVideo.description(), Problem::notAVideo().description());
}

namespace {

// Facts handed out by name, with the names asked for in order.
struct FakeFiles {
    std::map<std::string, Result<Info, ClipCheck::InfoError>> facts;
    std::vector<std::string> asked;

    ClipCheck::InfoReader reader() {
        return [this](const std::filesystem::path& file) -> Result<Info, ClipCheck::InfoError> {
            asked.push_back(file.string());
            auto it = facts.find(file.string());
            if (it == facts.end()) return fail(ClipCheck::InfoError{ExportError::reader("cannot open " + file.string())});
            return it->second;
        };
    }
};

Info movieOf(float aspect, uint32_t turns, double seconds = 10) {
    return Info{seconds, aspect, turns, ClipCheck::describe(aspect), false};
}

}  // namespace

TEST(ClipCheck, CheckedClipsAgainstTheReference) {
    FakeFiles files;
    files.facts = {
        {"first", movieOf(0.5f, 1)},       {"close", movieOf(0.505f, 1, 4)},  // 1 % off
        {"far", movieOf(0.515f, 1)},                                          // 3 % off
        {"still", Info{3, 0.5f, 0, "phone, portrait", true}},
        {"unturned", movieOf(0.5f, 0)},    {"wide", movieOf(1.6f, 1)},
    };
    struct Case {
        std::vector<std::string> names;
        std::optional<ClipCheck::InfoError> error;
        std::vector<std::string> read;  // after the reference
    };
    const ClipCheck::InfoError shape{Problem::differentShape("phone, portrait", "phone, portrait")};
    const Case cases[] = {
        {{"close", "still"}, std::nullopt, {"close", "still"}},
        {{"far"}, shape, {"far"}},
        {{"unturned"}, shape, {"unturned"}},  // same aspect, other turn
        // The second file fails; the third is never read.
        {{"close", "wide", "still"},
         ClipCheck::InfoError{Problem::differentShape("phone, portrait", "tablet, landscape")},
         {"close", "wide"}},
        {{"close", "missing", "still"}, ClipCheck::InfoError{ExportError::reader("cannot open missing")},
         {"close", "missing"}},
        {{}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        files.asked.clear();
        std::vector<std::filesystem::path> paths(c.names.begin(), c.names.end());
        auto r = ClipCheck::checkedClips(paths, "first", files.reader());
        std::vector<std::string> read = {"first"};
        read.insert(read.end(), c.read.begin(), c.read.end());
        EXPECT_EQ(files.asked, read) << testing::PrintToString(c.names);
        if (c.error) {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error(), *c.error);
        } else {
            ASSERT_TRUE(r.ok());
            ASSERT_EQ(r->size(), c.names.size());
            for (size_t i = 0; i < c.names.size(); ++i)
                EXPECT_EQ((*r)[i], (FootageClip{c.names[i], files.facts.at(c.names[i])->duration, 0}));
        }
    }
    // An unreadable reference fails even with no files to check.
    auto noReference = ClipCheck::checkedClips({}, "gone", files.reader());
    ASSERT_FALSE(noReference.ok());
    EXPECT_EQ(noReference.error(), ClipCheck::InfoError{ExportError::reader("cannot open gone")});
}

TEST(ClipCheck, CheckedClipsOfRealFiles) {
    fixtures::MediaFolder dir;
    fixtures::MovieSpec spec;
    spec.frames = 25;
    spec.transform = fixtures::matrix(0, 1, -1, 0);  // shown 128 x 64
    ASSERT_EQ(fixtures::writeMovie(dir / "take.mov", spec), "");
    ASSERT_EQ(fixtures::writePicture(dir / "shot.png", 128, 64, 3), "");
    auto clips = ClipCheck::checkedClips({dir / "shot.png", dir / "take.mov"}, dir / "take.mov");
    ASSERT_TRUE(clips.ok()) << clips.error().description();
    const std::vector<FootageClip> expected = {{dir / "shot.png", 3, 0}, {dir / "take.mov", 2.5, 0}};
    EXPECT_EQ(*clips, expected);
}

TEST(ClipCheck, AlertTexts) {
    const auto friendly = [](const ExportError& e) { return "friendly " + e.message; };
    const ClipCheck::InfoError shape{Problem::differentShape("phone, portrait", "tablet, landscape")};
    const ClipCheck::InfoError unreadable{ExportError::reader("cannot open a.mov")};
    struct Case {
        const ClipCheck::InfoError* error;
        size_t count;
        ClipCheck::Alert alert;
    };
    const Case cases[] = {
        {&shape, 1, {"Couldn't use that recording", shape.description()}},
        {&shape, 2, {"Couldn't use those recordings", shape.description()}},
        {&unreadable, 0, {"Couldn't use those recordings", "friendly cannot open a.mov"}},
        {&unreadable, 1, {"Couldn't use that recording", "friendly cannot open a.mov"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ClipCheck::clipProblemAlert(*c.error, c.count, friendly), c.alert);
}
