// Lining a video up with its music: move the music so most cuts fall on a
// beat, roll the cuts near a beat onto it, and start titles and camera moves
// on the nearest beat. `snapToBeat` is the command around it: one undo step
// and a summary with an Undo.
#include <cmath>

#include "NimbaloApp/direction/Summary.h"
#include "NimbaloApp/editing/timing/PausesAndBeats.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "OstrelKit/analysis/ReviewPacing.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo {

using ostrel::EditList;
using ostrel::TrackLane;

namespace {

constexpr double kOnBeat = 0.03;
constexpr double kLeastMusicMove = 0.005;
constexpr double kLanding = 0.01;
constexpr double kCameraWindow = 0.2;
constexpr double kEdge = 0.05;


// The nearest beat; the earlier one on a tie.
std::optional<double> nearest(const std::vector<double>& beats, double x) {
    std::optional<double> best;
    for (double b : beats)
        if (!best || std::abs(b - x) < std::abs(*best - x)) best = b;
    return best;
}

}  // namespace

ostrel::Task<PausesAndBeats::Texts> PausesAndBeats::lineUpWithBeat(ostrel::CancelToken token) {
    return ostrel::keptBy(model_.tasks(), lineUp(model_.tasks().token()), std::move(token));
}

// The stages re-read the window after the cut's reload.
ostrel::Task<PausesAndBeats::Texts> PausesAndBeats::lineUp(ostrel::CancelToken token) {
    const auto clip = beatClip();
    if (!clip) co_return Texts{};
    const auto grid = beatGrids().find(clip->url);
    if (grid == beatGrids().end() || grid->second.bpm <= 0) co_return Texts{};
    const auto& clips = model_.audio().clips;
    size_t index = clips.size();
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].id == clip->id) index = i;
    if (index == clips.size()) co_return Texts{};

    const double rate = clip->rate();
    const double period = 60.0 / grid->second.bpm / rate;
    const double length = model_.outputLength();
    const double trimStart = model_.query().trimStart();
    std::vector<double> cuts;
    if (model_.edits() && model_.edits()->starts().size() >= 2) {
        const auto starts = model_.edits()->starts();
        for (size_t i = 1; i < starts.size(); ++i) {
            const double c = starts[i] - trimStart;
            if (c > kEdge && c < length - kEdge) cuts.push_back(c);
        }
    }
    Texts phrases;

    // Stage 1: the music.
    if (!cuts.empty() && laneOpen(model_, TrackLane::music).ok()) {
        const auto beats = this->beats(*clip, false);
        auto onBeat = [&](double shift) {
            size_t n = 0;
            for (double c : cuts)
                for (double b : beats)
                    if (std::abs(b + shift - c) < kOnBeat) {
                        ++n;
                        break;
                    }
            return n;
        };
        const size_t base = onBeat(0);
        size_t bestCount = base;
        double best = 0;
        for (int k = -50; k <= 50; ++k) {
            const double shift = period * k / 100.0;
            const size_t n = onBeat(shift);
            if (n > bestCount || (n == bestCount && std::abs(shift) < std::abs(best))) bestCount = n, best = shift;
        }
        if (bestCount > base && std::abs(best) > kLeastMusicMove) {
            ostrel::AudioClip moved = clips[index];
            const double r = std::isfinite(moved.speed) ? rate : 1.0;
            if (best > 0) {
                if (moved.sourceIn >= best * r)
                    moved.sourceIn -= best * r;
                else
                    moved.start += best;
            } else {
                if (moved.start >= -best)
                    moved.start -= -best;
                else
                    moved.sourceIn += -best * r;
            }
            model_.updateAudio([&](ostrel::AudioSettings& a) { a.clips[index] = moved; });
            phrases.push_back("moved the music " + ostrel::NumText::reviewSeconds(std::abs(best)) + " so " +
                              std::to_string(bestCount) + " of " + std::to_string(cuts.size()) +
                              " cuts land on the beat");
        }
    }

    const ostrel::AudioClip nowClip = model_.audio().clips[index];
    const auto beats = this->beats(nowClip, false);

    // Stage 2: the cuts.
    if (model_.canEdit() && laneOpen(model_, TrackLane::video).ok() && model_.edits() &&
        model_.edits()->segments.size() >= 2) {
        EditList list = *model_.edits();
        // Touches a cut clips, counted by the review on the window's input carrying that cut.
        const ostrel::ReviewInput reviewed = reviewInput ? reviewInput() : ostrel::ReviewInput{};
        const auto clipped = [&reviewed](const EditList& cut) {
            ostrel::ReviewInput tried = reviewed;
            tried.edits = cut;
            return ostrel::Review::touchesCut(tried);
        };
        size_t rolled = 0;
        for (size_t j = 0; j + 1 < list.segments.size(); ++j) {
            const double c = list.starts()[j + 1] - trimStart;
            if (!(c > kEdge && c < length - kEdge)) continue;
            const auto b = nearest(beats, c);
            if (!b) continue;
            const double d = std::abs(*b - c);
            if (!(d > kLanding && d <= period / 2)) continue;
            EditList tried = list;
            if (!tried.roll(int(j), *b - c, model_.sourceDuration())) continue;
            if (std::abs(tried.starts()[j + 1] - trimStart - *b) >= kLanding) continue;
            if (clipped(tried) > clipped(list)) continue;
            list = tried;
            ++rolled;
        }
        if (rolled) {
            phrases.push_back("moved " + Summary::count(int64_t(rolled), "cut") + " onto the beat");
            co_await model_.reloaded(list, token);
        }
    }

    // Stages 3 and 4, after the cut's reload.
    if (laneOpen(model_, TrackLane::titles, LaneUse::automatic).ok()) {
        auto titles = model_.titles();
        size_t moved = 0;
        for (auto& title : titles) {
            if (title.start >= length) continue;
            const auto b = nearest(beats, title.start);
            if (!b) continue;
            const double d = std::abs(*b - title.start);
            if (d > kLanding && d <= period / 2 && *b >= 0 && *b < length - 0.5) {
                title.start = *b;
                ++moved;
            }
        }
        if (moved) {
            model_.setTitles(titles);
            model_.pushTitles();
            phrases.push_back("started " + Summary::count(int64_t(moved), "title") + " on the beat");
        }
    }
    if (laneOpen(model_, TrackLane::camera).ok()) {
        auto shots = model_.shots();
        size_t moved = 0;
        for (auto& shot : shots) {
            if (shot.target == ostrel::ShotTarget::device || shot.start <= kEdge || shot.start >= length) continue;
            const auto b = nearest(beats, shot.start);
            if (!b) continue;
            const double d = std::abs(*b - shot.start);
            if (d > kLanding && d <= kCameraWindow && *b > 0) {
                shot.start = *b;
                ++moved;
            }
        }
        if (moved) {
            model_.setShots(shots);
            model_.push().setCameraShots(model_.liveShots());
            phrases.push_back("started " + Summary::count(int64_t(moved), "camera move") + " on the beat");
        }
    }
    co_return phrases;
}

bool PausesAndBeats::hasBeat() const {
    const auto& footage = model_.footage();
    return footage && footage->first() && beatClip();
}

ostrel::Task<Edited<PausesAndBeats::Texts>> PausesAndBeats::lineUpAllWithBeat(ostrel::CancelToken token) {
    for (const TrackLane lane : {TrackLane::video, TrackLane::music})
        if (const EditStatus open = laneOpen(model_, lane); !open) co_return Edited<Texts>(ostrel::fail(open.error()));
    if (!hasBeat())
        co_return Edited<Texts>(refuseEdit(EditRefusal::Kind::notFound, "The music has no steady beat to snap to."));
    co_return co_await lineUpWithBeat(std::move(token));
}

void PausesAndBeats::snapToBeat() {
    if (!beatClip()) {
        bool onMusicLane = false;
        for (const auto& c : model_.audio().clips) onMusicLane = onMusicLane || c.lane == ostrel::AudioLane::music;
        model_.notify(onMusicLane
                          ? "The music has no steady beat to snap to."
                          : "Add music with a beat first (Add music, a voice-over or a sound, under the video).");
        return;
    }
    model_.tasks().keep(snapToBeatTask());
}

ostrel::Task<> PausesAndBeats::snapToBeatTask() {
    co_await ostrel::sleep(model_.scheduler(), model_.tasks().token(), 0);
    model_.checkpoint();
    const int64_t position = model_.historyPosition();
    const Texts phrases = co_await lineUp(model_.tasks().token());
    const auto step = model_.endOneStep(position);
    if (!step) {
        model_.notify("Everything is on the beat already.");
        co_return;
    }
    model_.addAutoStep(AppModel::AutoStep{step->from, step->to, "Snap to the Beat"});
    if (lent_.showSummary)
        lent_.showSummary(Summary::sentence(phrases), 12.0, true,
                          std::string("Put the cuts, music, titles and camera moves back where they were"));
}

}  // namespace nimbalo
