#pragma once
// A started model holding a 30 s recording, with a beeper and a pause finder
// that the test scripts; a blank finder and a director for the first pass.
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "../model/ModelTestKit.h"

namespace nimbalo::test {

class CountingBeeper final : public Beeper {
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

class FakeIdleDetector final : public IdleDetector {
public:
    Pauses result = std::vector<ostrel::Pause>{};
    bool hold = false;  // answer only when the test calls answer()
    int searches = 0;
    std::vector<double> lastBreaks;

    ostrel::Task<Pauses> find(ostrel::Footage, double minPause, std::vector<double> breaks,
                              ostrel::CancelToken token) override {
        ++searches;
        lastMinPause = minPause;
        lastBreaks = std::move(breaks);
        if (!hold) co_return result;
        auto held = [this](std::function<void(Pauses)> answer) { pending_.push_back(std::move(answer)); };
        co_return co_await ostrel::answered<Pauses>(std::move(token), held);
    }
    void answer() {
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& done : pending) done(result);
    }
    double lastMinPause = 0;

private:
    std::vector<std::function<void(Pauses)>> pending_;
};

// Answers the blank stretches the test names.
class FakeBlanks final : public BlankFinder {
public:
    std::vector<Blank> found;
    std::optional<double> leastAsked;
    ostrel::Result<std::vector<Blank>, Failure> find(const ostrel::Footage&, double least) override {
        leastAsked = least;
        return found;
    }
};

// A director that directs, or suggests the zooms the test names.
class FakeDirector final : public Director {
public:
    bool directs = true;
    std::vector<double> suggestions;
    std::vector<double> zooms;
    ostrel::Task<> findTapTargets(ostrel::CancelToken) override { co_return; }
    ostrel::Task<bool> direct(ostrel::CancelToken, LateShots) override { co_return directs; }
    std::vector<double> zoomSuggestions() override { return suggestions; }
    void addTapZoom(double at) override { zooms.push_back(at); }
};

struct EditingRig : ModelRig {
    static constexpr double kLength = 30;
    CountingBeeper beeper;
    FakeIdleDetector idle;

    EditingRig() : ModelRig(false) {
        m().setBeeper(&beeper);
        f().timing.setIdleDetector(&idle);
        m().setFootage(ostrel::Footage::single("/clips/Take 3.mov", kLength));
        m().setSourceDuration(kLength);
        preview->durationValue = kLength;
        preview->trimEndValue = kLength;
        clock.turn();
        settle();
        m().resetHistory();
    }

    // A cut of whole-second pieces of the recording, (start, end) each.
    void installCut(std::vector<std::pair<double, double>> pieces) {
        ostrel::EditList list;
        for (auto [s, e] : pieces) list.segments.push_back(ostrel::EditSegment::make(s, e));
        m().setEdits(list);
        preview->durationValue = list.duration();
        preview->trimEndValue = list.duration();
        settle();
        m().resetHistory();
    }
    const ostrel::EditList& cut() { return *m().edits(); }

    // Taps of the recording at `times`, in the middle of the screen's upper half.
    void tapAt(std::vector<double> times) {
        ostrel::TouchSet touches;
        for (double t : times) touches.tracks.push_back(ostrel::TouchSet::tap(t, 0.5f, 0.4f));
        m().setTouches(touches);
    }
    // The project's camera shots, the devices' own left out.
    std::vector<ostrel::CameraShot> cameraShots() {
        std::vector<ostrel::CameraShot> out;
        for (const auto& s : m().shots())
            if (!s.isDevice()) out.push_back(s);
        return out;
    }
};

// Keeps each privacy scan's answer and progress for the test to call.
class HeldScanner final : public PrivacyScanner {
public:
    using Done = std::function<void(Found found, std::exception_ptr error)>;
    std::vector<std::pair<Done, Progress>> pending;
    ostrel::Task<Found> scan(ostrel::Footage, Progress progress, ostrel::CancelToken token) override {
        using Answer = std::pair<Found, std::exception_ptr>;
        auto start = [this, &progress](std::function<void(Answer)> answer) {
            Done done = [answer](Found found, std::exception_ptr error) { answer({std::move(found), error}); };
            pending.push_back({std::move(done), std::move(progress)});
        };
        Answer answer = co_await ostrel::answered<Answer>(std::move(token), start);
        if (answer.second) std::rethrow_exception(answer.second);
        co_return std::move(answer.first);
    }
};

// A blur area as the privacy scan reports one, named by its label.
inline ostrel::Censor foundCensor(const char* label) {
    ostrel::Censor c;
    c.rect = {0.1f, 0.1f, 0.2f, 0.05f};
    c.start = 1;
    c.end = 4;
    c.label = label;
    return c;
}

}  // namespace nimbalo::test
