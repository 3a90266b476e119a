#pragma once
// The pauses the idle detector finds and trimming them, the music's beats and bars, and lining the cut up with the beat.
namespace nimbalo {

class AppModel;

class PausesAndBeats {
public:
    explicit PausesAndBeats(AppModel& model);
    PausesAndBeats(const PausesAndBeats&) = delete;
    PausesAndBeats& operator=(const PausesAndBeats&) = delete;

private:
    AppModel& model_;
};

}  // namespace nimbalo
