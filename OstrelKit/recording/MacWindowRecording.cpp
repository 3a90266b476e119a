#include "OstrelKit/recording/MacWindowRecording.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include <QLoggingCategory>

#include "OstrelKit/recording/SimulatorDevice.h"

namespace ostrel {

namespace fs = std::filesystem;

namespace {

Q_LOGGING_CATEGORY(windowRecordingLog, "com.quillane.kestrune.recording")

std::string quotedWindowName(const MacWindow& window) { return "\u201C" + window.name() + "\u201D"; }

struct WindowPointerSample {
    double t = 0;
    float x = 0;
    float y = 0;
};

}  // namespace

// What the frame source's thread shares with the interface thread.
struct MacWindowRecording::Shared {
    // Serializes frame handling with the final read of stop and cancel, so no
    // frame is appended after the end is chosen.
    std::mutex queue;
    mutable std::mutex lock;
    std::optional<double> first;
    std::optional<double> last;
    bool finished = false;
    std::optional<std::string> streamError;
    std::exception_ptr startFailure;
    std::function<void(std::exception_ptr)> started;
    std::vector<TouchSample> points;
    std::vector<WindowPointerSample> pointer;
    double windowHeight = 0;
    std::vector<Keystroke> keys;

    std::shared_ptr<WindowMovieWriter> writer;
    std::shared_ptr<detail::Home> home;

    // On the interface thread; the waiter is taken out under the lock, so it
    // is answered at most once, whoever comes first.
    void resumeStarted(std::exception_ptr error) {
        std::function<void(std::exception_ptr)> waiter;
        {
            std::lock_guard<std::mutex> l(lock);
            waiter = std::move(started);
            started = nullptr;
        }
        if (waiter) waiter(error);
    }

    static void postStarted(const std::shared_ptr<Shared>& self, std::exception_ptr error) {
        std::weak_ptr<Shared> weak = self;
        self->home->post([weak, error] {
            if (auto s = weak.lock()) s->resumeStarted(error);
        });
    }

    // On the frame source's thread.
    static void handleFrame(const std::shared_ptr<Shared>& self, const WindowFrame& frame) {
        std::lock_guard<std::mutex> serial(self->queue);
        bool isFirst = false;
        {
            std::lock_guard<std::mutex> l(self->lock);
            if (self->finished) return;
            if (!self->first) {
                self->first = frame.t;
                isFirst = true;
            }
        }
        WindowMovieWriter& writer = *self->writer;
        if (isFirst) {
            if (!writer.startWriting()) {
                const std::optional<std::string> reason = writer.error();
                std::exception_ptr error =
                    reason ? std::make_exception_ptr(std::runtime_error(*reason))
                           : std::make_exception_ptr(SimulatorError::failed("The recording couldn't be written."));
                {
                    std::lock_guard<std::mutex> l(self->lock);
                    self->startFailure = error;
                }
                postStarted(self, error);
                return;
            }
            writer.startSession(frame.t);
            postStarted(self, nullptr);
        }
        // A frame the encoder has no room for is dropped, not queued.
        if (writer.isReadyForMoreMediaData() && writer.append(frame)) {
            std::lock_guard<std::mutex> l(self->lock);
            self->last = frame.t;
        }
    }

    static void streamStopped(const std::shared_ptr<Shared>& self, const std::string& error) {
        qCWarning(windowRecordingLog, "stream stopped: %s", error.c_str());
        {
            std::lock_guard<std::mutex> l(self->lock);
            self->streamError = error;
        }
        postStarted(self, std::make_exception_ptr(std::runtime_error(error)));
    }
};

MacWindowRecording::MacWindowRecording(Scheduler& scheduler, MacWindowPorts ports, MacWindow window, fs::path url,
                                       std::shared_ptr<WindowMovieWriter> writer, Options options)
    : scheduler_(scheduler), ports_(std::move(ports)), window_(std::move(window)), url_(std::move(url)),
      options_(options), shared_(std::make_shared<Shared>()), self_(std::make_shared<MacWindowRecording*>(this)) {
    shared_->writer = std::move(writer);
    shared_->home = detail::Home::current();
}

MacWindowRecording::~MacWindowRecording() {
    self_.reset();
    stopWatching();
    if (stream_) stream_->stop();
}

Task<std::unique_ptr<MacWindowRecording>> MacWindowRecording::start(Scheduler& scheduler, CancelToken token,
                                                                    MacWindowPorts ports, MacWindow window,
                                                                    fs::path url, Options options) {
    WindowSystem& system = *ports.system;
    if (!system.allowed()) {
        qCWarning(windowRecordingLog, "no X display: windows can't be recorded");
        throw SimulatorError::failed(
            "Trevanta isn't allowed to record the screen. Turn it on under Screen & System Audio Recording in System "
            "Settings \u203A Privacy & Security, then quit and reopen Trevanta.");
    }
    const std::vector<WindowEntry> entries = system.windows(false);
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const WindowEntry& e) { return e.window.id == window.id; });
    if (found == entries.end()) throw SimulatorError::failed(quotedWindowName(window) + " isn't open any more.");
    const WindowEntry entry = *found;
    const auto [width, height] = MacWindowRecorder::pixelSize(entry.width, entry.height, entry.scale);

    fs::create_directories(url.parent_path());
    std::error_code ignored;
    fs::remove(url, ignored);
    std::shared_ptr<WindowMovieWriter> writer = ports.writer(url);
    if (!writer->addVideo({width, height, MacWindowRecorder::bitRate(width, height)}))
        throw SimulatorError::failed(quotedWindowName(window) + " couldn't be recorded at " + std::to_string(width) +
                                     "\u00D7" + std::to_string(height) + ".");

    std::unique_ptr<MacWindowRecording> recording(
        new MacWindowRecording(scheduler, ports, window, url, std::move(writer), options));
    recording->stream_ = recording->ports_.frames();
    std::weak_ptr<Shared> weak = recording->shared_;
    WindowFrameSource::Events events;
    events.frame = [weak](WindowFrame frame) {
        if (auto s = weak.lock()) Shared::handleFrame(s, frame);
    };
    events.stopped = [weak](std::string error) {
        if (auto s = weak.lock()) Shared::streamStopped(s, error);
    };
    // The title is the user's own text: kept out of the log.
    qCInfo(windowRecordingLog, "window %u of %s <private>: %d\u00D7%d at scale %f", window.id,
           window.appName.c_str(), width, height, entry.scale);
    try {
        recording->stream_->start(window.id, width, height, std::move(events));
    } catch (...) {
        recording->cancel();
        throw;
    }
    try {
        co_await recording->firstFrame(token);
    } catch (...) {
        recording->cancel();
        throw;
    }
    recording->ownerPID_ = entry.pid;
    recording->watchClicks();
    if (entry.hasOwner) system.activate(window.id);
    co_return recording;
}

Task<> MacWindowRecording::firstFrame(CancelToken token) {
    auto shared = shared_;
    auto wait = [shared](std::function<void(std::exception_ptr)> answer) {
        std::exception_ptr now;
        bool ready = true;
        {
            std::lock_guard<std::mutex> l(shared->lock);
            if (shared->startFailure)
                now = shared->startFailure;
            else if (shared->streamError && !shared->first)
                now = std::make_exception_ptr(std::runtime_error(*shared->streamError));
            else if (!shared->first) {
                shared->started = std::move(answer);
                ready = false;
            }
        }
        if (ready) answer(now);
    };
    std::weak_ptr<Shared> weak = shared_;
    const std::string failure = quotedWindowName(window_) +
                                " didn't show anything to record. Make sure it's on screen and not minimized, then "
                                "try again.";
    TimerHandle limit = scheduler_.after(kFirstFrameLimit, [weak, failure] {
        if (auto s = weak.lock()) s->resumeStarted(std::make_exception_ptr(SimulatorError::failed(failure)));
    });
    std::exception_ptr error;
    try {
        error = co_await answered<std::exception_ptr>(token, wait);
    } catch (const Cancelled&) {
        limit.cancel();
        std::lock_guard<std::mutex> l(shared->lock);
        shared->started = nullptr;
        throw;
    }
    limit.cancel();
    if (error) std::rethrow_exception(error);
}

Task<fs::path> MacWindowRecording::stop() {
    stopWatching();
    if (stream_) {
        std::shared_ptr<WindowFrameSource> source = std::move(stream_);
        stream_.reset();
        // Ending the capture joins its thread: off the interface thread.
        auto work = [source] { source->stop(); };
        co_await onWorker(Workers::shared(), CancelToken{}, work);
    }
    const double now = scheduler_.now();
    std::optional<double> first, last;
    std::optional<std::string> streamError;
    {
        std::lock_guard<std::mutex> serial(shared_->queue);
        std::lock_guard<std::mutex> l(shared_->lock);
        shared_->finished = true;
        first = shared_->first;
        last = shared_->last;
        streamError = shared_->streamError;
    }
    std::shared_ptr<WindowMovieWriter> writer = shared_->writer;
    if (first && last && writer->status() == WindowMovieWriter::Status::writing) {
        // The last frame shows until the moment of stop, unless that is
        // implausibly far away.
        const double sinceLast = now - *last;
        double end = sinceLast > 0 && sinceLast < 3600 ? now : *last + 1.0 / 60.0;
        if (*first + 1.0 / 60.0 >= end) end = *first + 1.0 / 60.0;
        auto work = [writer, end] { return writer->finish(end); };
        const bool finished = co_await onWorker(Workers::shared(), CancelToken{}, work);
        if (finished && writer->status() == WindowMovieWriter::Status::completed) {
            size_t clicks = 0, samples = 0;
            {
                std::lock_guard<std::mutex> l(shared_->lock);
                clicks = shared_->points.size();
                samples = shared_->pointer.size();
            }
            qCInfo(windowRecordingLog, "finished %s: %f s, %zu click events, %zu pointer samples",
                   url_.filename().string().c_str(), end - *first, clicks, samples);
            co_return fs::path(url_);  // a copy: co_return of a member moves it away
        }
        throw SimulatorError::failed(quotedWindowName(window_) + " wasn't recorded: " +
                                     writer->error().value_or("the movie couldn't be finished") + ".");
    }
    cancel();
    if (streamError) throw SimulatorError::failed(quotedWindowName(window_) + " wasn't recorded: " + *streamError);
    throw SimulatorError::failed("Nothing was recorded. Was " + quotedWindowName(window_) + " closed or minimized?");
}

void MacWindowRecording::cancel() {
    stopWatching();
    if (stream_) {
        std::shared_ptr<WindowFrameSource> source = std::move(stream_);
        stream_.reset();
        Workers::shared().post([source] { source->stop(); });
    }
    {
        // Waits for a frame being handled, so none starts the file after this.
        std::lock_guard<std::mutex> serial(shared_->queue);
        std::lock_guard<std::mutex> l(shared_->lock);
        shared_->finished = true;
    }
    if (shared_->writer->status() == WindowMovieWriter::Status::writing) shared_->writer->cancelWriting();
    std::error_code ignored;
    fs::remove(url_, ignored);
}

void MacWindowRecording::watchClicks() {
    std::weak_ptr<MacWindowRecording*> weak = self_;
    if (ports_.input) input_ = ports_.input();
    if (input_) {
        InputFeed::Events events;
        events.button = [weak](PointerButton event) {
            if (auto self = weak.lock()) (*self)->note(event);
        };
        events.key = [weak](KeyDown event) {
            if (auto self = weak.lock()) (*self)->noteKey(event);
        };
        input_->start(std::move(events), options_.recordsShortcuts && ports_.system->keysAvailable());
    }
    schedulePointer();
}

void MacWindowRecording::stopWatching() {
    if (input_) input_->stop();
    input_.reset();
    pointerTimer_.cancel();
    pointerTimer_ = TimerHandle();
}

void MacWindowRecording::schedulePointer() {
    std::weak_ptr<MacWindowRecording*> weak = self_;
    pointerTimer_ = scheduler_.after(kPointerInterval, [weak] {
        auto self = weak.lock();
        if (!self) return;
        (*self)->samplePointer();
        (*self)->schedulePointer();
    });
}

std::optional<WindowRect> MacWindowRecording::windowBounds(double now) {
    if (bounds_ && now - bounds_->at < 0.25) return bounds_->rect;
    const std::optional<WindowRect> rect = ports_.system->bounds(window_.id);
    if (!rect || rect->width <= 0 || rect->height <= 0) return std::nullopt;
    bounds_ = CachedBounds{*rect, now};
    return rect;
}

void MacWindowRecording::samplePointer() {
    std::optional<double> first;
    {
        std::lock_guard<std::mutex> l(shared_->lock);
        first = shared_->first;
    }
    if (!first) return;
    const double now = scheduler_.now();
    const std::optional<WindowRect> rect = windowBounds(now);
    if (!rect) return;
    const std::optional<GlobalPoint> m = ports_.system->pointer();
    if (!m) return;
    const double t = now - *first;
    if (t < 0) return;
    const float x = float((m->x - rect->x) / rect->width);
    const float y = float((m->y - rect->y) / rect->height);
    std::lock_guard<std::mutex> l(shared_->lock);
    shared_->windowHeight = rect->height;
    auto& samples = shared_->pointer;
    // A pointer at rest adds a sample every 0.25 s at most.
    if (!samples.empty() && std::fabs(x - samples.back().x) < 0.0005f && std::fabs(y - samples.back().y) < 0.0005f &&
        t - samples.back().t < 0.25)
        return;
    samples.push_back({t, x, y});
}

void MacWindowRecording::note(const PointerButton& event) {
    std::optional<double> first;
    {
        std::lock_guard<std::mutex> l(shared_->lock);
        first = shared_->first;
    }
    if (!first) return;
    const std::optional<WindowRect> rect = ports_.system->bounds(window_.id);
    if (!rect || rect->width <= 0 || rect->height <= 0) return;
    const double t = event.t - *first;
    if (t < 0) return;
    double x = (event.at.x - rect->x) / rect->width;
    double y = (event.at.y - rect->y) / rect->height;
    std::string phase;
    switch (event.kind) {
    case PointerButton::Kind::dragged:
        if (!pressInside_) return;
        phase = "moved";
        break;
    case PointerButton::Kind::down:
        pressInside_ = x >= 0 && x <= 1 && y >= 0 && y <= 1;
        if (!pressInside_) return;
        phase = "began";
        break;
    case PointerButton::Kind::up:
        if (!pressInside_) return;
        pressInside_ = false;
        phase = "ended";
        break;
    }
    x = std::clamp(x, 0.0, 1.0);
    y = std::clamp(y, 0.0, 1.0);
    std::lock_guard<std::mutex> l(shared_->lock);
    shared_->points.push_back({t, float(x), float(y), phase});
}

void MacWindowRecording::noteKey(const KeyDown& event) {
    if (event.repeat) return;
    std::optional<double> first;
    {
        std::lock_guard<std::mutex> l(shared_->lock);
        first = shared_->first;
    }
    if (!first) return;
    const RecordedKey& p = event.press;
    const std::optional<std::string> text =
        Keystrokes::shortcut(p.characters, p.keyCode, p.command, p.control, p.option, p.shift);
    if (!text) return;
    // Keys typed into other applications are never recorded; asked only of
    // shortcuts, as it is a round trip to the window system.
    if (ports_.system->frontmostPid() != ownerPID_) return;
    const double t = p.t - *first;
    if (t < 0) return;
    std::lock_guard<std::mutex> l(shared_->lock);
    shared_->keys.push_back(Keystroke{t, *text});
}

TouchSet MacWindowRecording::touches(const std::vector<TouchSample>& events) { return touchesFromSamples(events); }

std::optional<TouchSet> MacWindowRecording::recordedTouches() const {
    std::vector<TouchSample> points;
    std::vector<WindowPointerSample> pointer;
    double windowHeight = 0;
    {
        std::lock_guard<std::mutex> l(shared_->lock);
        points = shared_->points;
        pointer = shared_->pointer;
        windowHeight = shared_->windowHeight;
    }
    TouchSet set = touches(points);
    if (!pointer.empty() && windowHeight > 0) {
        TouchTrack path;
        path.points.reserve(pointer.size());
        for (const WindowPointerSample& s : pointer) path.points.push_back(TouchPoint{float(s.t), s.x, s.y});
        set.pointer = PointerPath{std::move(path), float(21.0 / windowHeight), 1.5f};
    }
    return set;
}

std::vector<Keystroke> MacWindowRecording::recordedKeys() const {
    std::lock_guard<std::mutex> l(shared_->lock);
    return shared_->keys;
}

}  // namespace ostrel
