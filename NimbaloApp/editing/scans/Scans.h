#pragma once
// The window's scans of its footage: taps, private information, the status-bar island, and the first pass that directs a new recording.
namespace nimbalo {

class AppModel;

class Scans {
public:
    explicit Scans(AppModel& model);
    Scans(const Scans&) = delete;
    Scans& operator=(const Scans&) = delete;

private:
    AppModel& model_;
};

}  // namespace nimbalo
