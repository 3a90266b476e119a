#include "OstrelKit/preview/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

namespace ostrel {

namespace {

class QtAudioOutput : public AudioOutput {
public:
    explicit QtAudioOutput(QAudioDevice device) : device_(std::move(device)) {}
    ~QtAudioOutput() override { stop(); }

    void start(int rate, int channels) override {
        stop();
        QAudioFormat format;
        format.setSampleRate(rate);
        format.setChannelCount(channels);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device_.isFormatSupported(format)) return;  // played silently rather than garbled
        sink_ = std::make_unique<QAudioSink>(device_, format);
        sink_->setVolume(volume_);
        // Half a second of room: the player queues a little ahead of the playhead on every refresh.
        sink_->setBufferSize(qsizetype(rate) * channels * 2 / 2);
        io_ = sink_->start();
    }

    void write(std::span<const int16_t> samples) override {
        if (io_) io_->write(reinterpret_cast<const char*>(samples.data()), qint64(samples.size_bytes()));
    }

    void stop() override {
        if (sink_) sink_->stop();
        io_ = nullptr;
        sink_.reset();
    }

    void setVolume(float volume) override {
        volume_ = volume;
        if (sink_) sink_->setVolume(volume);
    }

private:
    QAudioDevice device_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* io_ = nullptr;  // owned by the sink
    float volume_ = 1;
};

}  // namespace

std::unique_ptr<AudioOutput> makeSystemAudioOutput() {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return std::make_unique<NullAudioOutput>();
    return std::make_unique<QtAudioOutput>(device);
}

}  // namespace ostrel
