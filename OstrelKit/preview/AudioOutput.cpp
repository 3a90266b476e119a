#include "OstrelKit/preview/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ostrel {

namespace {

// What the sink reads: the feed's frames, or silence while its decoder is
// behind (the clock counts only the feed's frames, so the pictures wait too).
class FeedDevice final : public QIODevice {
public:
    explicit FeedDevice(std::shared_ptr<SoundFeed> feed) : feed_(std::move(feed)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const size_t ch = size_t(feed_->channels());
        const size_t frameBytes = ch * sizeof(int16_t);
        const size_t frames = size_t(std::max<qint64>(maxSize, 0)) / frameBytes;
        if (frames == 0) return 0;
        samples_.resize(frames * ch);
        size_t got = feed_->pull(samples_);
        if (got == 0) {
            if (feed_->ended()) return 0;  // all played: the sink goes idle
            std::fill(samples_.begin(), samples_.end(), int16_t(0));
            got = frames;
        }
        std::memcpy(data, samples_.data(), got * frameBytes);
        return qint64(got * frameBytes);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::shared_ptr<SoundFeed> feed_;
    std::vector<int16_t> samples_;
};

// The thread the sink lives on: it pulls at the device's pace while the
// interface thread draws. Its sink and device are touched only on it.
class SoundThread final : public QThread {
public:
    SoundThread() : home_(new QObject) {
        home_->moveToThread(this);
        start();
    }
    ~SoundThread() override {
        quit();
        wait();
    }
    template <class F>
    void post(F fn) {
        QMetaObject::invokeMethod(home_, std::move(fn), Qt::QueuedConnection);
    }
    void drop() {
        if (sink) sink->stop();
        sink.reset();
        device.reset();
    }

    std::unique_ptr<QAudioSink> sink;
    std::unique_ptr<FeedDevice> device;

protected:
    void run() override {
        exec();
        drop();
        delete home_;  // on its own thread, with whatever was still posted to it
    }

private:
    QObject* home_;  // where work for this thread is posted
};

class QtAudioOutput final : public AudioOutput {
public:
    // Seconds of sound queued in the device: room for the sound thread's
    // turns, little enough that the ear is not far behind the pulls.
    static constexpr double kQueued = 0.1;

    explicit QtAudioOutput(QAudioDevice device) : device_(std::move(device)) {}

    bool start(std::shared_ptr<SoundFeed> feed) override {
        if (!feed) return false;
        QAudioFormat format;
        format.setSampleRate(feed->rate());
        format.setChannelCount(feed->channels());
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device_.isFormatSupported(format)) return false;  // played silently rather than garbled
        if (!thread_) thread_ = std::make_unique<SoundThread>();
        SoundThread* thread = thread_.get();
        thread->post([thread, device = device_, format, feed, volume = volume_] {
            thread->drop();
            thread->sink = std::make_unique<QAudioSink>(device, format);
            thread->sink->setVolume(volume);
            thread->sink->setBufferSize(qsizetype(format.bytesForDuration(qint64(kQueued * 1e6))));
            thread->device = std::make_unique<FeedDevice>(feed);
            thread->sink->start(thread->device.get());
        });
        return true;
    }

    void stop() override {
        if (!thread_) return;
        SoundThread* thread = thread_.get();
        thread->post([thread] { thread->drop(); });
    }

    void setVolume(float volume) override {
        volume_ = volume;
        if (!thread_) return;
        SoundThread* thread = thread_.get();
        thread->post([thread, volume] {
            if (thread->sink) thread->sink->setVolume(volume);
        });
    }

private:
    QAudioDevice device_;
    float volume_ = 1;
    std::unique_ptr<SoundThread> thread_;  // made at the first start, joined when the output goes
};

}  // namespace

std::unique_ptr<AudioOutput> makeSystemAudioOutput() {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return std::make_unique<NullAudioOutput>();
    return std::make_unique<QtAudioOutput>(device);
}

}  // namespace ostrel
