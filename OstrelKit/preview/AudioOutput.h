#pragma once
// Where the preview's sound goes: the system's sound output through Qt
// Multimedia, or nowhere on a machine without one. The output pulls from a
// SoundFeed on a thread of its own, as fast as the device plays, whatever
// the interface thread is doing; the feed decodes ahead on its own thread.
// Started, stopped and dropped on the interface thread.
#include <memory>

#include "OstrelKit/preview/SoundFeed.h"

namespace ostrel {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Plays `feed` (its rate and channels) from its first frame, dropping
    // what played before. False when nothing will pull from it (no device,
    // a format the device refuses): the caller then keeps time itself.
    virtual bool start(std::shared_ptr<SoundFeed> feed) = 0;
    // Drops what is queued and lets go of the feed.
    virtual void stop() = 0;
    virtual void setVolume(float volume) = 0;
};

// Plays nothing and pulls nothing.
class NullAudioOutput : public AudioOutput {
public:
    bool start(std::shared_ptr<SoundFeed>) override { return false; }
    void stop() override {}
    void setVolume(float) override {}
};

// The default sound device through QAudioSink, on a thread of its own; a
// NullAudioOutput when the machine has no sound output.
std::unique_ptr<AudioOutput> makeSystemAudioOutput();

}  // namespace ostrel
