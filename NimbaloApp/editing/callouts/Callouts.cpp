#include "NimbaloApp/editing/callouts/Callouts.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/recording/Recording.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"

namespace nimbalo {

using ostrel::Callout;
using ostrel::TrackLane;

namespace {

constexpr double kNearEnough = 0.4;
constexpr double kSameStart = 0.05;
constexpr double kAfterTap = 0.3;

void sortByStart(std::vector<Callout>& callouts) {
    std::stable_sort(callouts.begin(), callouts.end(), [](const Callout& a, const Callout& b) { return a.start < b.start; });
}

}  // namespace

Callouts::Callouts(AppModel& model, Recording& recording) : model_(model), recording_(recording) {}

EditStatus Callouts::editCallouts(const ListEdit<Callout>& edit) {
    if (auto open = laneOpen(model_, ostrel::TrackLane::titles); !open) return open;
    auto next = editedList(model_.callouts(), edit, "callout");
    if (!next) return ostrel::fail(next.error());
    if (!edit.added.empty() || !edit.changed.empty()) sortByStart(*next);
    model_.setCallouts(std::move(next).value());
    return ostrel::Ok{};
}

EditStatus Callouts::setCallouts(std::vector<Callout> callouts) {
    if (auto open = laneOpen(model_, ostrel::TrackLane::titles); !open) return open;
    model_.setCallouts(std::move(callouts));
    return ostrel::Ok{};
}

double Callouts::videoLength() const {
    return std::fmax(model_.query().trimEnd() - model_.query().trimStart(), 0.5);
}

ostrel::Task<> Callouts::findTapTargets(ostrel::CancelToken token) {
    Director* director = recording_.ports().director;
    if (director) co_await director->findTapTargets(std::move(token));
}

ostrel::Task<std::vector<Callouts::TimedTap>> Callouts::tapsWithControls(ostrel::CancelToken token) {
    if (tapTargets_.size() < model_.touches().tracks.size()) co_await findTapTargets(token);
    // Read after the wait: the cut and the trim may have changed meanwhile.
    const auto edits = model_.edits();
    const double trimStart = model_.query().trimStart();
    const double trimEnd = model_.query().trimEnd();
    std::vector<TimedTap> out;
    for (const auto& target : tapTargets_) {
        std::optional<double> t = target.sourceTime;
        if (edits) t = edits->editedTime(target.sourceTime);
        if (!t || *t < trimStart || *t > trimEnd) continue;
        out.push_back(TimedTap{*t - trimStart, target});
    }
    co_return out;
}

ostrel::Task<int64_t> Callouts::labelTaps(ostrel::CancelToken token) {
    if (noticed(model_, laneOpen(model_, TrackLane::titles))) co_return 0;
    const auto taps = co_await tapsWithControls(token);
    auto made = ostrel::CalloutRenderer::fromTaps(taps, videoLength());
    if (made.empty()) {
        model_.notify(model_.touches().tracks.empty()
                          ? "This recording has no taps to label. Find or add taps first."
                          : "None of the taps landed on something a callout can point at.");
        co_return 0;
    }
    model_.checkpoint();
    const auto count = int64_t(made.size());
    model_.setCallouts(std::move(made));
    co_return count;
}

std::optional<Callouts::TimedTap> Callouts::nearest(const std::vector<TimedTap>& taps, double a) {
    const TimedTap* pick = nullptr;
    for (const auto& tap : taps)
        if (!pick || std::fabs(tap.time - a) < std::fabs(pick->time - a)) pick = &tap;
    if (!pick || !(std::fabs(pick->time - a) < kNearEnough)) return std::nullopt;
    return *pick;
}

std::optional<Callout> Callouts::placed(Callout made, const std::vector<Callout>& existing, double tapTime,
                                        double length) {
    double clear = 0;
    for (const auto& c : existing)
        if (c.start < tapTime) clear = std::fmax(clear, c.end());
    // Kept clear of earlier callouts, but never starting after its own tap
    // nor running past the video's end.
    const double start = std::fmin(std::fmax(made.start, clear), tapTime);
    const double end = std::fmin(start + made.duration, length);
    if (!(end - start >= kShortest)) return std::nullopt;
    made.start = start;
    made.duration = end - start;
    return made;
}

std::vector<Callout> Callouts::withAdded(std::vector<Callout> existing, const Callout& made, double tapTime) {
    std::erase_if(existing, [&](const Callout& c) {
        return c.start < tapTime + kAfterTap && made.start < c.end() && std::fabs(c.start - made.start) < kSameStart;
    });
    existing.push_back(made);
    sortByStart(existing);
    return existing;
}

ostrel::Task<> Callouts::addCallout(double atEdited, ostrel::CancelToken token) {
    if (noticed(model_, laneOpen(model_, TrackLane::titles))) co_return;
    const auto taps = co_await tapsWithControls(token);
    const double a = atEdited - model_.query().trimStart();
    const auto pick = nearest(taps, a);
    if (!pick) co_return model_.notify(kNotFound);
    const double length = videoLength();
    const auto made = ostrel::CalloutRenderer::fromTaps({*pick}, length);
    const auto fitted = made.empty() ? std::nullopt : placed(made.front(), model_.callouts(), pick->time, length);
    if (!fitted) co_return model_.notify(kNotFound);
    model_.checkpoint();
    model_.setCallouts(withAdded(model_.callouts(), *fitted, pick->time));
}

void Callouts::startLabelling() {
    if (labelling()) return;
    setLabelling(true);
    model_.tasks().keep(labellingTask(model_.tasks().token()));
}

ostrel::Task<> Callouts::labellingTask(ostrel::CancelToken token) {
    co_await labelTaps(std::move(token));
    setLabelling(false);
}

void Callouts::startAdding(double atEdited) { model_.tasks().keep(addCallout(atEdited, model_.tasks().token())); }

void Callouts::deleteCallout(const ostrel::Uuid& id) {
    if (noticed(model_, laneOpen(model_, TrackLane::titles))) return;
    model_.checkpoint();
    auto list = model_.callouts();
    if (std::erase_if(list, [&](const Callout& c) { return c.id == id; }) > 0) model_.setCallouts(std::move(list));
}

void Callouts::removeAllCallouts() {
    if (noticed(model_, laneOpen(model_, TrackLane::titles)) || model_.callouts().empty()) return;
    model_.checkpoint();
    model_.setCallouts({});
}

std::optional<Binding<Callout>> Callouts::binding(const ostrel::Uuid& id) const {
    AppModel* m = &model_;
    const auto& list = m->callouts();
    const auto found = std::find_if(list.begin(), list.end(), [&](const Callout& c) { return c.id == id; });
    if (found == list.end()) return std::nullopt;
    auto fallback = std::make_shared<const Callout>(*found);
    return Binding<Callout>(
        [m, id, fallback] {
            for (const auto& c : m->callouts())
                if (c.id == id) return c;
            return *fallback;
        },
        [m, id](const Callout& v) {
            auto list = m->callouts();
            const auto it = std::find_if(list.begin(), list.end(), [&](const Callout& c) { return c.id == id; });
            if (it == list.end() || *it == v) return;
            if (noticed(*m, laneOpen(*m, TrackLane::titles))) return;
            *it = v;
            m->setCallouts(std::move(list));
        },
        [m](std::function<void()> changed) -> std::shared_ptr<void> {
            return std::make_shared<QPropertyNotifier>(m->bindableCallouts().addNotifier(std::move(changed)));
        });
}

}  // namespace nimbalo
