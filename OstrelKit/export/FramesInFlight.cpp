#include "OstrelKit/export/FramesInFlight.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include <pthread.h>

namespace ostrel {

namespace {

using FlightClock = std::chrono::steady_clock;
double secondsInFlight(FlightClock::time_point t0) {
    return std::chrono::duration<double>(FlightClock::now() - t0).count();
}

// What a renderer weighs per frame pixel: its targets at four samples, its
// pipelines and its share of the queued pictures (measured at 3840x2160).
constexpr uint64_t kRendererBytesPerPixel = 120;
// The rest of an export per frame pixel (the encoder's pictures and its
// lookahead's, the converted frames) and whatever its size (the drivers'
// code, the decoders).
constexpr uint64_t kEncoderBytesPerPixel = 80;
constexpr uint64_t kExportBaseBytes = uint64_t(200) << 20;

// How often a wait for a drawn frame asks whether the export was cancelled:
// the question has no signal of its own.
constexpr auto kCancelWhileDrawing = std::chrono::milliseconds(10);

}  // namespace

uint64_t exportBytes(size_t renderers, uint32_t width, uint32_t height) {
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    return kExportBaseBytes + (kEncoderBytesPerPixel + kRendererBytesPerPixel * renderers) * pixels;
}

size_t affordableRenderers(size_t wanted, uint32_t width, uint32_t height, std::optional<uint64_t> available,
                           uint64_t budget) {
    wanted = std::max<size_t>(wanted, 1);
    const uint64_t each = kRendererBytesPerPixel * uint64_t(width) * uint64_t(height);
    size_t n = 1;
    while (n < wanted && exportBytes(n + 1, width, height) <= budget && (!available || *available >= 2 * each * n)) ++n;
    return n;
}

std::optional<uint64_t> memoryAvailable() {
    std::ifstream in("/proc/meminfo");
    const std::string key = "MemAvailable:";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) == 0) return uint64_t(std::strtoull(line.c_str() + key.size(), nullptr, 10)) * 1024;  // kB
    }
    return std::nullopt;
}

FramesInFlight::FramesInFlight(const ExportJob& job, const FramesPlan& plan) : job_(job), plan_(plan) {
    plan_.renderers = affordableRenderers(plan_.renderers, plan_.width, plan_.height, memoryAvailable());
    plan_.inFlight = plan_.inFlight > 0 ? plan_.inFlight : std::max<size_t>(plan_.aheadEach, 1) * plan_.renderers;
}

Result<std::unique_ptr<FramesInFlight>, ExportError> FramesInFlight::start(const ExportJob& job, const FramesPlan& plan,
                                                                           MakeConverter convert, MakeRenderer make) {
    if (plan.fps <= 0) return fail(ExportError::writer("The frame rate must be above 0."));
    std::unique_ptr<FramesInFlight> f(new FramesInFlight(job, plan));
    auto main = job.mainSource();
    if (!main.ok()) return fail(main.error());
    f->main_ = std::move(*main);
    auto extras = ExtraSources::open(job.scene.extraMedia, job.scene.start - job.lead());
    if (!extras.ok()) return fail(extras.error());
    f->extras_ = std::move(*extras);
    f->pool_ = std::make_shared<SurfacePool>(plan.tenBit ? Surface::RGhA : Surface::BGRA, f->plan_.inFlight + 1);

    if (!make) {
        // The overlay pictures (titles, captions, cards) are drawn once for
        // all renderers, a stretch of time at a time; each renderer starts
        // with the first stretch's.
        f->ownOverlays_ = true;
        // A renderer drawing alone (a 4K export's) draws on the editor's
        // device: one of its own would compile again, and hold, the
        // pipelines the preview's renderer has made there, with nothing to
        // draw beside.
        const bool shares = job.sharesDevice || f->plan_.renderers == 1;
        make = [&job, frames = f.get(), w = plan.width, h = plan.height, tenBit = plan.tenBit, shares] {
            const std::shared_ptr<const SceneOverlays> first = frames->overlaysOf(0);
            return std::unique_ptr<FrameRendererProtocol>(job.renderer(w, h, tenBit, first.get(), shares));
        };
    }
    const size_t wanted = f->plan_.renderers;
    f->building_ = wanted;
    FramesInFlight* frames = f.get();
    size_t started = 0;
    try {
        for (; started < wanted; ++started) {
            f->threads_.emplace_back([frames, make, convert] { frames->draw(make, convert); });
        }
    } catch (const std::system_error&) {
        // Fewer threads than asked: those running draw every frame.
        std::lock_guard l(f->lock_);
        f->building_ -= wanted - started;
        if (started == 0) return fail(ExportError::writer("Couldn't start a thread to draw the frames on."));
    }
    return f;
}

FramesInFlight::~FramesInFlight() {
    {
        std::lock_guard l(lock_);
        stopping_ = true;
        queue_.clear();
    }
    stop_ = true;
    work_.notify_all();
    for (auto& t : threads_) {
        if (t.joinable()) t.join();
    }
    if (main_) main_->finish();
    if (extras_) extras_->finish();
}

FramesInFlight::Stretch FramesInFlight::stretchOf(double t) {
    return std::isfinite(t) ? Stretch(std::floor(std::max(t, 0.0) / kOverlayStretch)) : 0;
}

std::shared_ptr<const SceneOverlays> FramesInFlight::overlaysOf(Stretch stretch) {
    std::lock_guard l(overlaysLock_);
    if (auto found = stretches_.find(stretch); found != stretches_.end()) return found->second;
    // Half a frame either side of the stretch: a blurred frame's sub-frames.
    const double reach = 1.0 / double(std::max<int64_t>(plan_.fps, 1));
    const double from = double(stretch) * kOverlayStretch;
    const SceneSetup::OverlaySpan span{from - reach, from + kOverlayStretch + reach};
    auto made = std::make_shared<const SceneOverlays>(job_.overlays(plan_.width, plan_.height, span));
    stretches_.emplace(stretch, made);
    // The renderers draw frames a few apart: the stretches before theirs go.
    while (stretches_.size() > 3) stretches_.erase(stretches_.begin());
    return made;
}

size_t FramesInFlight::renderersBuilt() const {
    std::lock_guard l(lock_);
    return built_;
}

Result<DrawnFrame, ExportError> FramesInFlight::next(const CancelCheck& cancelled) {
    for (;;) {
        {
            std::lock_guard l(lock_);
            if (failure_) return failed();
        }
        if (taken_ >= plan_.count) return fail(ExportError::writer("There is no frame past the last one."));
        if (cancelled && cancelled()) return fail(ExportError::cancelled());
        // Reading ahead keeps every renderer busy while this frame is drawn.
        if (read_ < plan_.count && read_ - taken_ < int64_t(plan_.inFlight)) {
            if (auto r = readNext(); !r.ok()) {
                failWith({r.error(), nullptr});
                return fail(r.error());
            }
            continue;
        }
        const auto t0 = FlightClock::now();
        std::unique_lock l(lock_);
        drawn_.wait_for(l, kCancelWhileDrawing, [&] { return failure_ || done_.count(taken_) > 0; });
        waitSeconds_ += secondsInFlight(t0);
        if (failure_) return failed();
        if (auto found = done_.find(taken_); found != done_.end()) {
            DrawnFrame frame = std::move(found->second);
            done_.erase(found);
            ++taken_;
            return frame;
        }
    }
}

Result<Ok, ExportError> FramesInFlight::readNext() {
    const auto t0 = FlightClock::now();
    const double t = double(read_) / double(plan_.fps);
    auto input = main_->frame(job_.videoTime(t));
    if (!input.ok()) return fail(input.error());
    auto extras = extras_->frames(t);
    if (!extras.ok()) return fail(extras.error());
    auto pictures = job_.pictures(t, plan_.frameDuration, std::move(*input), std::move(*extras));
    if (!pictures.ok()) return fail(pictures.error());
    {
        std::lock_guard l(lock_);
        queue_.push_back({read_, std::move(*pictures)});
    }
    work_.notify_one();
    ++read_;
    readSeconds_ += secondsInFlight(t0);
    return Ok{};
}

void FramesInFlight::draw(MakeRenderer make, MakeConverter convert) {
    pthread_setname_np(pthread_self(), "nimbalo.render");
    std::unique_ptr<FrameRendererProtocol> renderer;
    std::unique_ptr<FrameConverter> converter;
    std::optional<ExportError> unmade;
    try {
        renderer = make();
        if (convert) {
            auto made = convert();
            if (made.ok()) {
                converter = std::move(*made);
            } else {
                unmade = made.error();
            }
        }
    } catch (...) {
        bool none = false;
        {
            std::lock_guard l(lock_);
            if (!buildFailure_) buildFailure_ = std::current_exception();
            --building_;
            none = building_ == 0 && built_ == 0;
        }
        // The others draw every frame; with none left, the first error ends the frames.
        if (none) failWith({std::nullopt, buildFailure_});
        return;
    }
    if (unmade) {
        failWith({unmade, nullptr});
        return;
    }
    {
        std::lock_guard l(lock_);
        --building_;
        ++built_;
    }
    renderer->stopWhen(&stop_);
    Stretch held = 0;  // the stretch whose overlays the renderer holds
    for (;;) {
        Work work;
        {
            std::unique_lock l(lock_);
            work_.wait(l, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            if (ownOverlays_ && stretchOf(work.pictures.t) != held) {
                held = stretchOf(work.pictures.t);
                renderer->setOverlays(overlaysOf(held)->layers);
            }
            // Taken as the drawing starts, not as the frame is read: the
            // frames read ahead hold no output (at 3840x2160, 32 MB each).
            std::shared_ptr<Surface> output = pool_->take(plan_.width, plan_.height);
            if (!output) {
                failWith({ExportError::pixelBuffer("no output buffer"), nullptr});
                return;
            }
            if (auto drawn = job_.render(*renderer, work.pictures, *output); !drawn.ok()) {
                failWith({drawn.error(), nullptr});
                return;
            }
            if (stop_) return;  // the frame may have stopped halfway
            work.pictures = {};  // the recordings' frames go back to their pools now
            DrawnFrame frame{work.index, std::move(output), nullptr};
            if (converter) {
                auto picture = converter->convert(*frame.surface);
                if (!picture.ok()) {
                    failWith({picture.error(), nullptr});
                    return;
                }
                frame.picture = std::move(*picture);
                frame.surface.reset();
            }
            {
                std::lock_guard l(lock_);
                done_.emplace(frame.index, std::move(frame));
            }
            drawn_.notify_all();
        } catch (...) {
            failWith({std::nullopt, std::current_exception()});
            return;
        }
    }
}

void FramesInFlight::failWith(Failure failure) {
    {
        std::lock_guard l(lock_);
        if (!failure_) failure_ = std::move(failure);
        stopping_ = true;
    }
    stop_ = true;
    work_.notify_all();
    drawn_.notify_all();
}

Result<DrawnFrame, ExportError> FramesInFlight::failed() const {
    if (failure_->thrown) std::rethrow_exception(failure_->thrown);
    return fail(*failure_->error);
}

}  // namespace ostrel
