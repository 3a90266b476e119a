// What the export footer shows over a batch of a movie and a GIF of the same
// range: a phone-shaped recording exported with the default look (cards,
// motion and blur) as "Website 1080p" (H.264, 30 fps) and then as "GIF for a
// README" (800 px, 20 fps), each writer's progress reports taken as they
// come. The footer's progress and time left are worked out from them as the
// window does, every few seconds of the run, with each job's share either
// its frames' pixels (as the window weighs them) or one share a job (as it
// weighed them before). Prints one row a tick, then each job's wall time.
//
//   export_progress_bench [--seconds=S] [--every=E] [--shares=work|equal] [--movie=1080|4k]
//       S seconds of recording (8), a row every E seconds (5); the 4K movie
//       is "YouTube 4K" (HEVC, 60 fps).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "BenchMovie.h"
#include "OstrelKit/export/Exporter.h"
#include "OstrelKit/export/PictureWriters.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Report {
    double at = 0;  // seconds since the run began
    size_t job = 0;
    double progress = 0;
};

struct Job {
    const char* name;
    std::filesystem::path out;
    ostrel::ExportOptions options;
    double began = 0, ended = 0;
};

// A frame's own cost in pixels' worth, as the window weighs a job.
constexpr double kFrameCostPixels = 45800;

double workOf(const ostrel::ExportOptions& o, ostrel::OutputKind kind, double seconds) {
    if (kind == ostrel::OutputKind::gif) {
        const ostrel::GifPlan plan = ostrel::gifPlan(o);
        const double pixels = double(plan.firstWidth) * double(ostrel::gifHeight(plan, plan.firstWidth));
        return std::floor(double(plan.fps) * seconds + 1e-9) * (pixels + kFrameCostPixels);
    }
    const ostrel::PixelSize size = ostrel::size(o.aspect, o.preset);
    return std::floor(double(o.fps) * seconds + 1e-9) * (double(size.width) * double(size.height) + kFrameCostPixels);
}

const char* valueOf(const char* arg, const char* name) {
    const size_t n = std::strlen(name);
    return std::strncmp(arg, name, n) == 0 ? arg + n : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 8, every = 5;
    bool equal = false, uhd = false;
    for (int i = 1; i < argc; ++i) {
        if (const char* v = valueOf(argv[i], "--seconds=")) seconds = std::atof(v);
        if (const char* v = valueOf(argv[i], "--every=")) every = std::max(0.5, std::atof(v));
        if (const char* v = valueOf(argv[i], "--shares=")) equal = std::strcmp(v, "equal") == 0;
        if (const char* v = valueOf(argv[i], "--movie=")) uhd = std::strcmp(v, "4k") == 0;
    }
    av_log_set_level(AV_LOG_ERROR);
    bench_movie::MovieShape shape;
    shape.width = 590;
    shape.height = 1280;
    shape.frames = int(seconds * shape.fps);
    const bench_movie::BenchMovie recording("export_progress_take", shape);
    if (recording.file.empty()) {
        std::fprintf(stderr, "The recording could not be written.\n");
        return 1;
    }
    const std::filesystem::path folder = recording.file.parent_path();

    ostrel::ExportOptions movie;
    movie.preset = uhd ? ostrel::OutputPreset::uhd4k : ostrel::OutputPreset::hd1080;
    movie.codec = uhd ? ostrel::OutputCodec::hevc : ostrel::OutputCodec::h264;
    movie.fps = uhd ? 60 : 30;
    movie.cards.intro = true;
    movie.cards.outro = true;
    ostrel::ExportOptions gif = movie;
    gif.preset = ostrel::OutputPreset::hd1080;
    std::vector<Job> jobs{{uhd ? "YouTube 4K" : "Website 1080p", folder / "export_progress.mp4", movie},
                          {"GIF for a README", folder / "export_progress.gif", gif}};

    const ostrel::Footage footage{{ostrel::FootageClip{recording.file, 0, 0}}};
    std::mutex lock;
    std::vector<Report> reports;
    const auto start = Clock::now();
    auto now = [&start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    for (size_t j = 0; j < jobs.size(); ++j) {
        jobs[j].began = now();
        ostrel::Exporter exporter;
        auto done = exporter.exportFootage(footage, jobs[j].out, jobs[j].options, [&, j](double p) {
            std::lock_guard l(lock);
            reports.push_back({now(), j, p});
        });
        jobs[j].ended = now();
        if (!done.ok()) {
            std::fprintf(stderr, "%s failed: %s\n", jobs[j].name, done.error().message.c_str());
            return 1;
        }
        std::error_code ignored;
        std::filesystem::remove(jobs[j].out, ignored);
    }

    // The whole video's length, cards included, as the window weighs jobs by.
    const double length = seconds + movie.cards.duration + movie.cards.outroDuration;
    std::vector<double> shares;
    for (const Job& job : jobs)
        shares.push_back(equal ? 1.0 : workOf(job.options, job.options.kindFor(job.out), length));
    double all = 0;
    for (double s : shares) all += s;

    std::printf("shares: %s; %s %.1f s, %s %.1f s\n", equal ? "one a job" : "by frame pixels", jobs[0].name,
                jobs[0].ended - jobs[0].began, jobs[1].name, jobs[1].ended - jobs[1].began);
    std::printf("| s | job | job %% | footer %% | time left shown |\n|---|---|---|---|---|\n");
    const double end = jobs.back().ended;
    for (double t = every; t < end + every; t += every) {
        const double at = std::min(t, end);
        size_t job = 0;
        double p = 0;
        for (const Report& r : reports) {
            if (r.at > at) break;
            if (r.job != job) p = 0;
            job = r.job;
            p = r.progress;
        }
        while (job + 1 < jobs.size() && jobs[job + 1].began <= at && jobs[job].ended <= at) {
            ++job;
            p = 0;
        }
        double before = 0;
        for (size_t k = 0; k < job; ++k) before += shares[k];
        const double q = (before + p * shares[job]) / all;
        std::string left = "-";
        if (q > 0.05) left = "about " + std::to_string(int64_t(std::round(at / q * (1 - q)))) + " s";
        std::printf("| %.0f | %zu | %.0f | %.1f | %s |\n", at, job + 1, 100 * p, 100 * q, left.c_str());
    }
    return 0;
}
