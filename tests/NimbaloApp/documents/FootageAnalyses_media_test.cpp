// The editor's analysis ports over small generated movies, pictures and
// sound files: what each answers, and how its failures reach the model.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "NimbaloApp/documents/FootageAnalyses.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/SoundFixtures.h"

namespace nimbalo {
namespace {

ostrel::Footage footageOf(const std::filesystem::path& file) { return ostrel::Footage{{ostrel::FootageClip{file, 0, 0}}}; }

void greyFill(uint8_t* rgb, int stride, int w, int h, uint8_t level) {
    for (int y = 0; y < h; ++y) std::memset(rgb + y * stride, level, size_t(w) * 3);
}

// 0.5 s of stripes, 0.5 s black, stripes again, brighter for 0.2 s at 1.5 s.
std::string writeLaunch(const std::filesystem::path& movie) {
    constexpr int W = 64, H = 128;
    return fixtures::writeMovie(movie, {.width = W, .height = H, .fps = 10, .frames = 25, .bFrames = 0,
                                        .paint = [](int i, uint8_t* rgb, int stride) {
                                            if (i >= 5 && i < 10) return greyFill(rgb, stride, W, H, 0);
                                            const bool bright = i == 15 || i == 16;
                                            for (int y = 0; y < H; ++y)
                                                for (int x = 0; x < W; ++x)
                                                    std::memset(rgb + y * stride + x * 3,
                                                                (x / 8) % 2 ? (bright ? 255 : 200) : (bright ? 150 : 60), 3);
                                        }});
}

TEST(FootageAnalyses, BlankAndActivityFindersAnswerInTheModelsTerms) {
    fixtures::MediaFolder dir;
    const auto movie = dir / "launch.mov";
    ASSERT_EQ(writeLaunch(movie), "");

    auto blanks = FootageBlankFinder::shared().find(footageOf(movie), 0.08);
    ASSERT_TRUE(blanks.ok()) << blanks.error().description();
    ASSERT_EQ(blanks->size(), 1u);
    EXPECT_NEAR((*blanks)[0].start, 0.5, 1e-3);
    EXPECT_NEAR((*blanks)[0].end, 1.0, 1e-3);

    std::vector<double> progress;
    auto found = FootageActivityFinder::shared().find(footageOf(movie), [&](double p) { progress.push_back(p); });
    ASSERT_TRUE(found.ok()) << found.error().description();
    ASSERT_FALSE(found->empty());
    const auto flash = std::find_if(found->begin(), found->end(), [](const ScreenActivity& a) {
        return std::abs(a.start - 1.5) < 1e-3;
    });
    ASSERT_NE(flash, found->end());
    EXPECT_EQ(flash->kind, ScreenActivity::Kind::screen);
    EXPECT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    // A file without pictures is the model's failure, in the media layer's words.
    const auto sound = dir / "voice.wav";
    ASSERT_EQ(fixtures::writeSound(sound, {}), "");
    auto none = FootageBlankFinder::shared().find(footageOf(sound), 0.08);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().description(), "input has no video track");
    auto quiet = FootageActivityFinder::shared().find(footageOf(sound), {});
    ASSERT_FALSE(quiet.ok());
    EXPECT_EQ(quiet.error().description(), "input has no video track");
}

// A white BGRA frame with a black pill of `pillW` x `pillH` pixels whose middle sits at `midY`.
std::shared_ptr<ostrel::VideoFrame> pillFrame(int w, int h, int pillW, int pillH, int midY) {
    auto frame = ostrel::VideoFrame::make(w, h);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = frame->row(y);
        for (int x = 0; x < w; ++x) {
            const bool pill = std::abs(2 * x - w) < pillW && std::abs(2 * (y - midY)) < pillH;
            const uint8_t v = pill ? 0 : 255;
            row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = v;
            row[4 * x + 3] = 255;
        }
    }
    return frame;
}

TEST(FootageAnalyses, TheIslandOfAPortraitFrameInFractionsNoneOnLandscape) {
    auto& finder = FrameIslandFinder::shared();
    const auto portrait = pillFrame(400, 860, 120, 34, 32);
    const auto box = finder.find(*portrait);
    ASSERT_TRUE(box.has_value());
    EXPECT_NEAR(box->width, 120.0 / 400, 0.03);
    EXPECT_NEAR(box->height, 34.0 / 860, 0.01);
    EXPECT_NEAR(box->y, 32.0 / 860, 0.01);

    EXPECT_FALSE(finder.find(*pillFrame(860, 400, 120, 34, 32)).has_value());
    EXPECT_FALSE(finder.find(ostrel::VideoFrame()).has_value());
}

TEST(FootageAnalyses, AudioFilesReadBeatsLengthsAndPeaks) {
    fixtures::MediaFolder dir;
    const auto music = dir / "clicks.wav";
    // A decaying burst every half second, the first of each bar louder.
    std::vector<float> burst(400);
    std::mt19937 noise(7);
    std::uniform_real_distribution<float> u(-1, 1);
    for (size_t i = 0; i < burst.size(); ++i) burst[i] = u(noise) * float(std::exp(-double(i) / 80));
    constexpr int kRate = 22050;
    ASSERT_EQ(fixtures::writeSound(music, {.rate = kRate, .channels = 1, .seconds = 10, .floats = true,
                                           .level = [&](double t) {
                                               const double since = t - 0.25;
                                               if (since < 0) return 0.0f;
                                               const auto n = int(std::floor(since / 0.5));
                                               const auto i = size_t(std::lround((since - n * 0.5) * kRate));
                                               return i < burst.size() ? (n % 4 ? 0.5f : 0.9f) * burst[i] : 0.0f;
                                           }}),
              "");
    auto& files = MediaAudioFiles::shared();
    EXPECT_NEAR(files.length(music), 10, 0.05);
    EXPECT_EQ(files.peaks(music, 10).size(), 100u);
    const auto grid = files.beats(music, 600);
    ASSERT_TRUE(grid.has_value());
    EXPECT_NEAR(grid->bpm, 120, 1);
    ASSERT_GE(grid->beats.size(), 2u);
    EXPECT_NEAR(grid->beats[1] - grid->beats[0], 0.5, 0.02);

    // Neither an unreadable file nor silence has a beat.
    EXPECT_FALSE(files.beats(dir / "missing.wav", 600).has_value());
    const auto silence = dir / "silence.wav";
    ASSERT_EQ(fixtures::writeSound(silence, {.rate = kRate, .seconds = 6, .level = [](double) { return 0.0f; }}), "");
    EXPECT_FALSE(files.beats(silence, 600).has_value());

    const auto picture = dir / "wide.png";
    ASSERT_EQ(fixtures::writePicture(picture, 200, 100, 3), "");
    EXPECT_NEAR(files.pictureAspect(picture).value_or(0), 2.0, 1e-6);
}

struct Answer {
    bool came = false;
    bool cancelled = false;
    std::vector<ostrel::Censor> found;
    std::string error;
};

ostrel::Task<> scanInto(PrivacyScanner& scanner, ostrel::Footage footage, ostrel::CancelToken token,
                        PrivacyScanner::Progress progress, Answer& answer) {
    try {
        answer.found = co_await scanner.scan(std::move(footage), std::move(progress), std::move(token));
        answer.came = true;
    } catch (const ostrel::Cancelled&) {
        answer.cancelled = true;
    } catch (...) {
        answer.came = true;
        answer.error = Failure::from(std::current_exception()).description();
    }
}

// The scan's answer on inline workers, where it ends before the call returns.
Answer scanOnce(FootagePrivacyScanner& scanner, const ostrel::Footage& footage, ostrel::CancelToken token,
                std::vector<double>* progress) {
    Answer answer;
    PrivacyScanner::Progress report = [progress](double p) {
        if (progress) progress->push_back(p);
    };
    const ostrel::Task<> running = scanInto(scanner, footage, std::move(token), std::move(report), answer);
    return answer;
}

// Runs its jobs when the test says, on the test's thread.
struct LaterJobs final : ostrel::Workers {
    std::vector<std::function<void()>> jobs;
    void post(std::function<void()> job) override { jobs.push_back(std::move(job)); }
};

TEST(FootageAnalyses, ThePrivacyScannerAnswersOnceStopsWhenCancelledAndReportsFailures) {
    ensureGuiApplication();
    fixtures::MediaFolder dir;
    const auto movie = dir / "plain.mov";
    ASSERT_EQ(fixtures::writeMovie(movie, {.width = 64, .height = 128, .fps = 10, .frames = 10}), "");
    ostrel::InlineWorkers workers;
    FootagePrivacyScanner scanner(workers);

    std::vector<double> progress;
    const Answer clean = scanOnce(scanner, footageOf(movie), {}, &progress);
    ASSERT_TRUE(clean.came);
    EXPECT_EQ(clean.error, "");
    EXPECT_TRUE(clean.found.empty());
    EXPECT_FALSE(progress.empty());

    // Cancelled before it starts: nothing is read.
    ostrel::CancelToken dropped;
    dropped.cancel();
    EXPECT_TRUE(scanOnce(scanner, footageOf(movie), dropped, nullptr).cancelled);

    // Cancelled by the caller between frames: the await ends at once and the
    // reading stops at the next frame.
    LaterJobs later;
    FootagePrivacyScanner held(later);
    ostrel::CancelToken token;
    int reports = 0;
    Answer stopped;
    PrivacyScanner::Progress cancelAtFirst = [&](double) {
        if (++reports == 1) token.cancel();
    };
    const ostrel::Task<> running = scanInto(held, footageOf(movie), token, cancelAtFirst, stopped);
    ASSERT_EQ(later.jobs.size(), 1u);
    later.jobs.front()();
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_FALSE(stopped.came);
    EXPECT_EQ(reports, 1);
    QCoreApplication::processEvents();

    EXPECT_FALSE(scanOnce(scanner, footageOf(dir / "missing.mov"), {}, nullptr).error.empty());
}

}  // namespace
}  // namespace nimbalo
