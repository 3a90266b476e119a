#include "OstrelKit/analysis/CaptionTranscriber.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "support/MediaFixtures.h"
#include "support/SoundFixtures.h"

using namespace ostrel;
namespace CT = CaptionTranscriber;

namespace {

constexpr const char* kSpoken = "hello world this is a test of the captions";

// Points the system's temporary folder at a fresh one for one test.
class TranscriptionRun : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TMPDIR");
        if (old) saved = old;
        setenv("TMPDIR", temp.path().c_str(), 1);
    }
    void TearDown() override {
        if (saved) setenv("TMPDIR", saved->c_str(), 1);
        else unsetenv("TMPDIR");
    }
    // Files the transcription left in the temporary folder.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(temp.path()))
            if (e.path().filename().string().rfind("kestrune-captions-", 0) == 0) names.push_back(e.path().filename());
        return names;
    }
    // Speech synthesised by the packaged speech synthesiser.
    std::filesystem::path speech() {
        const auto file = media / "speech.wav";
        const std::string command =
            "espeak-ng -v en-us -s 130 -w '" + file.string() + "' '" + kSpoken + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "espeak-ng is installed by scripts/setup";
        return file;
    }

    fixtures::MediaFolder temp, media;
    std::optional<std::string> saved;
};

TEST(CaptionTranscriber, WordsAreNeverNegativeAndLastAtLeast40ms) {
    const struct {
        double timestamp, duration, offset, start, end;
    } cases[] = {
        {0.2, 0.01, -0.5, 0.0, 0.04},  // clipped at 0, then the least length
        {0.2, 0.01, 1.0, 1.2, 1.26},   // short segments last 0.06
        {1.0, 0.5, 0.0, 1.0, 1.5},
        {0.1, 0.3, -5.0, 0.0, 0.04},
    };
    for (const auto& c : cases) {
        const CaptionWord w = CT::word({"word", c.timestamp, c.duration}, c.offset);
        EXPECT_EQ(w.text, "word");
        EXPECT_NEAR(w.start, c.start, 1e-12) << c.timestamp << " " << c.offset;
        EXPECT_NEAR(w.end, c.end, 1e-12) << c.timestamp << " " << c.offset;
    }
}

TEST(CaptionTranscriber, ErrorsReadAsTheUserSeesThem) {
    EXPECT_EQ(CaptionError::recognizerUnavailable("de-DE").description(),
              "On-device speech recognition isn't available for de-DE on this Mac. Download dictation/speech "
              "languages in System Settings \u203A Keyboard \u203A Dictation.");
    EXPECT_EQ(CaptionError::transcriptionFailed("audio extraction failed").description(),
              "Couldn't transcribe the audio: audio extraction failed");
    EXPECT_EQ(CaptionError::permissionDenied().description(),
              "Speech recognition permission was denied. Enable it in System Settings \u203A Privacy & Security "
              "\u203A Speech Recognition.");
    EXPECT_EQ(CaptionError::noAudioTrack().description(),
              "This file has no audio track to transcribe. Add a voice-over or record with audio first.");
}

TEST(CaptionTranscriber, OnlyEnglishIsRecognised) {
    for (const char* english : {"en-US", "en-GB", "en", "en_AU"}) EXPECT_TRUE(CT::recognizer(english).ok()) << english;
    // A text that names no language falls back to English.
    for (const char* unknown : {"", "zz"}) EXPECT_TRUE(CT::recognizer(unknown).ok()) << unknown;
    for (const char* other : {"de-DE", "fr", "ja-JP"}) {
        auto r = CT::recognizer(other);
        ASSERT_FALSE(r.ok()) << other;
        EXPECT_EQ(r.error(), CaptionError::recognizerUnavailable(other));
    }
}

TEST_F(TranscriptionRun, FilesWithoutSoundFailBeforeAnythingIsWritten) {
    const auto movie = media / "silent.mov";
    ASSERT_EQ(fixtures::writeMovie(movie, {}), "");
    for (const auto& file : {movie, media / "missing.m4a"}) {
        auto cues = CT::transcribe(file, {});
        ASSERT_FALSE(cues.ok());
        EXPECT_EQ(cues.error(), CaptionError::noAudioTrack());
    }
    auto german = CT::transcribe(speech(), {.locale = "de-DE"});
    ASSERT_FALSE(german.ok());
    EXPECT_EQ(german.error(), CaptionError::recognizerUnavailable("de-DE"));
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(TranscriptionRun, SpeechBecomesTimedWordsGroupedIntoCues) {
    const auto file = speech();
    std::vector<double> progress;
    const double offset = 2.0;
    auto cues = CT::transcribe(file, {.maxWordsPerCue = 3, .timeOffset = offset,
                                      .progress = [&](double p) { progress.push_back(p); }});
    ASSERT_TRUE(cues.ok()) << cues.error().description();
    EXPECT_EQ(progress, (std::vector<double>{0.1, 0.3, 0.7, 1.0}));
    EXPECT_TRUE(leftovers().empty());

    std::vector<CaptionWord> words;
    for (const CaptionCue& c : *cues) {
        ASSERT_FALSE(c.words.empty());
        EXPECT_LE(c.words.size(), 3u);
        EXPECT_EQ(c.start, c.words.front().start);
        EXPECT_GE(c.end, c.words.back().end);
        words.insert(words.end(), c.words.begin(), c.words.end());
    }
    ASSERT_GE(words.size(), 4u);
    const std::set<std::string> spoken = {"hello", "world", "this", "is", "a", "test", "of", "the", "captions"};
    int heard = 0;
    double previous = offset;
    for (const CaptionWord& w : words) {
        heard += spoken.count(w.text) ? 1 : 0;
        EXPECT_GE(w.start, previous - 1e-9) << w.text;
        EXPECT_GE(w.end, w.start + 0.04 - 1e-9) << w.text;
        EXPECT_LT(w.end, offset + 5) << w.text;
        previous = w.start;
    }
    EXPECT_GE(heard, 3) << "too few of the spoken words were recognised";
}

TEST_F(TranscriptionRun, CancelledAndFailedRunsLeaveNoTemporaryFile) {
    const auto file = speech();
    std::atomic<bool> cancel{false};
    bool sawTemp = false;
    auto cancelled = CT::transcribe(file, {.progress = [&](double p) {
                                               if (p == 0.3) {
                                                   sawTemp = !leftovers().empty();
                                                   cancel = true;
                                               }
                                           },
                                           .cancel = &cancel});
    ASSERT_FALSE(cancelled.ok());
    EXPECT_EQ(cancelled.error(), CaptionError::cancelled());
    EXPECT_TRUE(sawTemp);
    EXPECT_TRUE(leftovers().empty());

    JoinedAsset asset;
    asset.sound.push_back({file, 0, 0, 1});
    CT::SpeechModel broken{media / "none", media / "none.lm", media / "none.dict"};
    auto failed = CT::transcribe(asset, broken, {});
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().kind, CaptionError::Kind::transcriptionFailed);
    EXPECT_TRUE(leftovers().empty());
}

}  // namespace
