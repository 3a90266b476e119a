#pragma once
// Where the preview's sound goes: the system's sound output through Qt
// Multimedia, or nowhere on a machine without one. Interleaved 16-bit
// samples are pushed as playback reaches them. Interface thread only.
#include <cstdint>
#include <memory>
#include <span>

namespace ostrel {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Opens the output for a stream; a write before start is dropped.
    virtual void start(int rate, int channels) = 0;
    virtual void write(std::span<const int16_t> samples) = 0;
    // Drops what is queued and closes the output.
    virtual void stop() = 0;
    virtual void setVolume(float volume) = 0;
};

// Takes every sample and plays none.
class NullAudioOutput : public AudioOutput {
public:
    void start(int, int) override {}
    void write(std::span<const int16_t>) override {}
    void stop() override {}
    void setVolume(float) override {}
};

// The default sound device through QAudioSink; a NullAudioOutput when the
// machine has no sound output.
std::unique_ptr<AudioOutput> makeSystemAudioOutput();

}  // namespace ostrel
