// A scripted run reads every value and file before its first step: one it
// does not take ends the run at once with one sentence naming the
// variable, the value and what it takes, and nothing is opened or pictured.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "NimbaloApp/model/EditingPorts.h"
#include "NimbaloApp/shell/scripted/ShotOptions.h"
#include "OstrelKit/overlay/TitleRenderer.h"
#include "RunRig.h"

namespace nimbalo::ShotScript {
namespace shot_options_test {
namespace {

namespace fs = std::filesystem;

// Sounds the way the window's reader answers them; pictures read for real.
class Sounds final : public AudioFiles {
public:
    std::map<fs::path, std::string> problems;
    double length(const fs::path&) override { return 10; }
    std::vector<float> peaks(const fs::path&, int) override { return {}; }
    std::optional<std::string> soundProblem(const fs::path& file) override {
        const auto it = problems.find(file);
        return it == problems.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<double> pictureAspect(const fs::path& file) override { return ostrel::TitleRenderer::pictureAspect(file); }
    std::optional<ostrel::BeatGrid> beats(const fs::path&, double) override { return std::nullopt; }
};

constexpr const char* kNoSound = "it is in no sound or video format this system reads";

struct Files {
    QTemporaryDir dir;
    fs::path at(const std::string& name) const { return fs::path(dir.path().toStdString()) / name; }
    // Random bytes under a name that promises media.
    fs::path noise(const std::string& name) const {
        std::ofstream out(at(name), std::ios::binary);
        std::mt19937 random(7);
        for (int i = 0; i < 64 * 1024; ++i) out.put(char(random() & 0xff));
        return at(name);
    }
};

struct Refused {
    std::map<std::string, std::string> vars;
    std::string sentence;  // whole, or its start when `prefix`
    bool prefix = false;
};

TEST(ShotOptions, EveryBadValueOrFileEndsTheRunBeforeItsFirstStep) {
    Files files;
    const std::string recording = files.noise("take.mov").string();
    const std::string noise = files.noise("random50.mp4").string();
    const std::string picture = files.noise("logo.png").string();
    const std::string out = files.at("out").string();
    const std::string missing = files.at("gone.mov").string();
    const std::map<std::string, std::string> movie{{"NIMBALO_EXPORT", recording}, {"NIMBALO_OUT", out}};
    const auto with = [](std::map<std::string, std::string> vars, std::string key, std::string value) {
        vars[std::move(key)] = std::move(value);
        return vars;
    };
    const std::string seconds = "a number of seconds from 0 to 3600";
    const std::vector<Refused> cases{
        {{{"NIMBALO_AUDIO", recording}, {"NIMBALO_MUSIC", noise}},
         "NIMBALO_MUSIC is \"" + noise + "\", but it takes a sound file this system plays: " + kNoSound + "."},
        {{{"NIMBALO_AUDIO", recording}, {"NIMBALO_MUSIC", noise}, {"NIMBALO_SOUND", noise}},
         "NIMBALO_MUSIC is \"" + noise + "\", but it takes a sound file this system plays: " + kNoSound + "."},
        {with(with(movie, "NIMBALO_POLISH_VIDEO", ""), "NIMBALO_BEAT_MUSIC", noise),
         "NIMBALO_BEAT_MUSIC is \"" + noise + "\", but it takes a sound file this system plays: " + kNoSound + "."},
        {{{"NIMBALO_SHOTS", "/proc/nope/shots"}, {"NIMBALO_SKIM", recording}},
         "NIMBALO_SHOTS is \"/proc/nope/shots\", but it takes a folder the run can make and write in: ", true},
        {with(movie, "NIMBALO_LOOK", "NoSuchLook"), "NIMBALO_LOOK is \"NoSuchLook\", but it takes one of the looks: \"", true},
        {with(movie, "NIMBALO_MOTION", "noSuchMotion"),
         "NIMBALO_MOTION is \"noSuchMotion\", but it takes one of the motions: \"", true},
        {with(movie, "NIMBALO_TEMPLATE", "NoSuchTemplate"),
         "NIMBALO_TEMPLATE is \"NoSuchTemplate\", but it takes one of the templates: \"", true},
        {with(movie, "NIMBALO_ASPECT", "sideways"),
         "NIMBALO_ASPECT is \"sideways\", but it takes one of the shapes: \"landscape\", \"portrait\", \"social\", "
         "\"square\", \"appStore886\", \"appStore1080\"."},
        {with(movie, "NIMBALO_PRESET", "no-such-preset"),
         "NIMBALO_PRESET is \"no-such-preset\", but it takes one of the export presets: \"", true},
        {with(movie, "NIMBALO_YAW", "1e300"), "NIMBALO_YAW is \"1e300\", but it takes a number of degrees from -180 to 180."},
        {with(with(movie, "NIMBALO_POLISH_TITLE", "Hi"), "NIMBALO_TITLE_AT", "1e300"),
         "NIMBALO_TITLE_AT is \"1e300\", but it takes " + seconds + "."},
        {{{"NIMBALO_DIRECT", recording}, {"NIMBALO_DEVICE_X", "1e300"}},
         "NIMBALO_DEVICE_X is \"1e300\", but it takes a number (the device's place across) from -1.4 to 1.4."},
        {{{"NIMBALO_TITLEBAR", recording}, {"NIMBALO_STILL_LEN", "nan"}},
         "NIMBALO_STILL_LEN is \"nan\", but it takes a number of seconds from 0.5 to 60."},
        {{{"NIMBALO_TITLEBAR", recording}, {"NIMBALO_STILL_LEN", "inf"}},
         "NIMBALO_STILL_LEN is \"inf\", but it takes a number of seconds from 0.5 to 60."},
        {{{"NIMBALO_RUVI", recording}, {"NIMBALO_HOLD", "-1"}}, "NIMBALO_HOLD is \"-1\", but it takes " + seconds + "."},
        {{{"NIMBALO_RECORD", "0"}}, "NIMBALO_RECORD is \"0\", but it takes a number of seconds above 0 up to 3600."},
        {{{"NIMBALO_TITLES", recording}, {"NIMBALO_LOGO", picture}},
         "NIMBALO_LOGO is \"" + picture + "\", but it takes a picture file this system reads: it is no picture this "
         "system reads."},
        {{{"NIMBALO_INPUT", recording}, {"NIMBALO_STILL", picture}},
         "NIMBALO_STILL is \"" + picture + "\", but it takes a picture file this system reads: it is no picture this "
         "system reads."},
        {with(movie, "NIMBALO_EXPORT", missing),
         "NIMBALO_EXPORT is \"" + missing + "\", but it takes a recording or project that can be read: there is "
         "nothing there."},
        {{{"NIMBALO_EXPORT", missing}},
         "NIMBALO_EXPORT is \"" + missing + "\", but it takes a recording or project that can be read: there is "
         "nothing there."},
        {{{"NIMBALO_FRAMINGS", recording}},
         "NIMBALO_FRAMINGS is set, but no row of it was run: row 15 needs NIMBALO_OUT too."},
        {{{"NIMBALO_AUDIO", recording}},
         "NIMBALO_AUDIO is set, but no row of it was run: row 7 needs NIMBALO_MUSIC and NIMBALO_SOUND too; row 28 "
         "needs NIMBALO_MUSIC too."},
        {{{"NIMBALO_RECORD", "abc"}, {"NIMBALO_BATCH", recording}, {"NIMBALO_OUT", out}},
         "NIMBALO_RECORD is \"abc\", but it takes a number of seconds above 0 up to 3600."},
    };
    for (const Refused& c : cases) {
        std::string named;
        for (const auto& [k, v] : c.vars) named += k + "=" + v + " ";
        SCOPED_TRACE(named);
        Sounds sounds;
        sounds.problems[noise] = kNoSound;
        test::RunRig r;
        r.rig.f().items.ports.audioFiles = &sounds;
        ShotPorts ports = r.ports();
        ports.checkFiles = true;
        std::map<std::string, std::string> vars = c.vars;
        vars.emplace("NIMBALO_SHOTS", files.at("shots").string());
        r.scope.keep(runIfRequested(r.rig.f(), ShotEnv{std::move(vars)}, std::move(ports)));
        r.rig.clock.advance(5);
        EXPECT_EQ(r.failed, ShotRun::kFailedStatus);
        ASSERT_EQ(r.err.size(), 1u) << testing::PrintToString(r.err);
        if (c.prefix)
            EXPECT_EQ(r.err[0].rfind(c.sentence, 0), 0u) << r.err[0];
        else
            EXPECT_EQ(r.err[0], c.sentence);
        EXPECT_EQ(r.err[0].back(), '.');
        // Nothing was done: no line, no opening, no appearance, no picture.
        EXPECT_TRUE(r.out.empty()) << testing::PrintToString(r.out);
        EXPECT_TRUE(r.opened.empty());
        EXPECT_TRUE(r.surface->appearances.empty());
        EXPECT_TRUE(r.surface->saved.empty());
    }
}

// Values each option takes pass, whether or not its files are looked into.
TEST(ShotOptions, ValuesInRangeAndNamesThatNameSomethingPass) {
    const ShotEnv env{{{"NIMBALO_LOOK", "Mirror"}, {"NIMBALO_MOTION", "spin-reveal"}, {"NIMBALO_ASPECT", "portrait"},
                       {"NIMBALO_PRESET", "web-1080"}, {"NIMBALO_YAW", "-180"}, {"NIMBALO_TITLE_AT", "4.4"},
                       {"NIMBALO_STILL_LEN", "0.5"}, {"NIMBALO_SCALE", "1.6"}, {"NIMBALO_SHARE", ""},
                       {"NIMBALO_RECORD", "2.5"}, {"NIMBALO_HEADLINE", ""}, {"NIMBALO_CLIP_TOUCH", ""}}};
    EXPECT_EQ(optionRefusal(env, nullptr), std::nullopt);
    // A file is taken as named when files are not looked into.
    EXPECT_EQ(optionRefusal(ShotEnv{{{"NIMBALO_LOGO", "/nowhere/logo.png"}}}, nullptr), std::nullopt);
    for (const OptionRow& row : optionRows()) EXPECT_FALSE(row.takes.empty()) << row.variable;
}

}  // namespace
}  // namespace shot_options_test
}  // namespace nimbalo::ShotScript
