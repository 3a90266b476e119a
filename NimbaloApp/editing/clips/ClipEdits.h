#pragma once
// The cut and its clips: trims, slips, rolls, moves, speeds, freezes, transitions, splits, and the recordings that make up the footage.
namespace nimbalo {

class AppModel;

class ClipEdits {
public:
    explicit ClipEdits(AppModel& model);
    ClipEdits(const ClipEdits&) = delete;
    ClipEdits& operator=(const ClipEdits&) = delete;

private:
    AppModel& model_;
};

}  // namespace nimbalo
