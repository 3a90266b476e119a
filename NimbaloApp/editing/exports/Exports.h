#pragma once
// The export settings, the running export (one file or a batch), the questions asked before it, agents' exports and snapshots.
namespace nimbalo {

class AppModel;

class Exports {
public:
    explicit Exports(AppModel& model);
    Exports(const Exports&) = delete;
    Exports& operator=(const Exports&) = delete;

private:
    AppModel& model_;
};

}  // namespace nimbalo
