// The make-video run up to its shapes: the cut toward the destination's
// length, the camera, the template and headline, the card notes, the callouts
// and the music; then one turn per shape (MakeVideoShapes.cpp) and the
// closing phrase.
#include "NimbaloApp/direction/MakeVideo.h"

#include <QString>

#include <algorithm>
#include <limits>

#include "NimbaloApp/direction/BestStretch.h"
#include "NimbaloApp/direction/Summary.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "OstrelKit/analysis/Tighten.h"
#include "OstrelKit/overlay/CalloutRenderer.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/records/RawEnum.h"

namespace nimbalo {

using ostrel::TrackLane;

namespace {

constexpr double kMadeEndCardTime = 1.9;
constexpr int kMadeBeatChecks = 40;
constexpr double kMadeBeatCheckEvery = 0.25;

std::string madeTrimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

std::string madeWhole(double seconds) { return ostrel::NumText::fixed(seconds, 0); }

}  // namespace

DestinationLengths lengthsOf(Destination d) {
    switch (d) {
    case Destination::reels: return {15.0, 10, 20};
    case Destination::appStore: return {24.0, 15, 30};
    case Destination::website: return {12.0, 8, 15};
    case Destination::launch: return {20.0, 15, 30};
    case Destination::walkthrough: break;
    }
    return {};
}

int64_t calloutLimit(Destination d) {
    switch (d) {
    case Destination::reels:
    case Destination::website: return 2;
    case Destination::appStore:
    case Destination::launch: return 3;
    case Destination::walkthrough: break;
    }
    return std::numeric_limits<int64_t>::max();
}

std::string fileLabel(ostrel::OutputAspect shape) {
    std::string label(ostrel::rawValue(shape));
    std::replace(label.begin(), label.end(), ':', 'x');
    return label;
}

ostrel::Task<MakeVideoResult> makeVideo(Features& window, MakeVideoRequest request, MakeVideoProgress progress) {
    VideoMaker maker(window, std::move(request), std::move(progress));
    co_return co_await maker.run(window.model.tasks().token());
}

VideoMaker::VideoMaker(Features& window, MakeVideoRequest request, MakeVideoProgress progress)
    : w_(window),
      request_(std::move(request)),
      progress_(std::move(progress)),
      lengths_(lengthsOf(request_.destination)),
      shapes_(Destinations::shapes(request_.destination)) {}

void VideoMaker::say(const std::string& text) const {
    if (progress_) progress_(text);
}

double VideoMaker::trimmedLength() const {
    const ostrel::PreviewQuery& preview = w_.model.query();
    return std::max(preview.trimEnd() - preview.trimStart(), 0.1);
}

ostrel::Task<> VideoMaker::applyCut(const ostrel::EditList& list, ostrel::CancelToken token) {
    co_await w_.model.applyEdits(list, std::move(token));
}

ostrel::Task<MakeVideoResult> VideoMaker::run(ostrel::CancelToken token) {
    AppModel& m = w_.model;
    if (!m.footage() || !m.footage()->first())
        co_return ostrel::fail(MakeVideoError{"NO_VIDEO", "Open a recording first."});

    const Destination d = request_.destination;
    const ostrel::Size size = m.query().videoSize();
    start_.landscape = size.width > 1.1 * size.height;
    start_.appName = madeTrimmed(request_.appName.value_or(""));
    if (start_.appName.empty()) start_.appName = madeTrimmed(w_.brand.kit().name);
    start_.endsOnCard =
        !start_.appName.empty() && ((d == Destination::reels && !start_.landscape) || d == Destination::website);
    start_.cardTime = start_.endsOnCard ? kMadeEndCardTime : 0;
    if (const std::string button = madeTrimmed(request_.button.value_or("")); !button.empty())
        start_.button = button;
    else if (start_.landscape || d == Destination::website)
        start_.button = m.style().screenOnly ? "Download for Mac" : "Get started";
    start_.redirect = w_.director.hasUntouchedDirectorMove() && laneOpen(m, TrackLane::camera).ok();

    if (lengths_.aim && m.canEdit() && laneOpen(m, TrackLane::video).ok()) {
        co_await cut(token);
        co_await keepTheBestStretch(token);
    }
    co_await redirectCamera(token);
    chooseHeadlineAndTemplate();
    cardNotes();
    co_await pointOutTaps(token);
    if (request_.music) co_await addMusic(token);

    // The last shape first, so the project is left in the first.
    for (size_t i = shapes_.size(); i-- > 0;) {
        if (auto failed = co_await finishShape(shapes_[i], i == 0, token)) co_return ostrel::fail(std::move(*failed));
    }
    if (multiShape()) {
        std::string labels;
        for (const auto shape : shapes_) labels += (labels.empty() ? "" : ", ") + std::string(ostrel::rawValue(shape));
        made_.did.push_back("fitted and polished it for each of " + labels);
    }
    co_return std::move(made_);
}

ostrel::Task<> VideoMaker::cut(ostrel::CancelToken token) {
    AppModel& m = w_.model;
    const double from = m.query().trimStart();
    const double length = trimmedLength();
    std::vector<double> events;
    for (const auto& track : m.editedTouches().tracks) events.push_back(ostrel::beginTime(track) - from);
    const auto spans = ostrel::Tighten::cuts(events, length, *lengths_.aim - start_.cardTime);
    if (spans.empty()) co_return;
    say("Shortening the waits");
    const ostrel::EditList old = m.workingEdits();
    ostrel::EditList list = old;
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) list.cut(from + span->from, from + span->to);
    // What the user trimmed off the end stays off: the end moves by what was cut.
    const double trimEnd = m.query().trimEnd() - (old.duration() - list.duration());
    co_await applyCut(list, token);
    m.push().setTrim(from, std::min(trimEnd, list.duration()));
    made_.did.push_back("shortened " + Summary::count(int64_t(spans.size()), "wait") + " between taps to fit " +
                        madeWhole(*lengths_.aim) + " s");
}

ostrel::Task<> VideoMaker::keepTheBestStretch(ostrel::CancelToken token) {
    AppModel& m = w_.model;
    const double from = m.query().trimStart();
    const auto stretch = bestStretch(m, w_.scans.activities(), *lengths_.aim - start_.cardTime);
    if (!stretch) {
        const double shown = trimmedLength() + start_.cardTime;
        if (lengths_.shortest > shown)
            made_.notes.push_back("The recording is " + Polish::seconds(shown) + " long" +
                                  (start_.endsOnCard ? " with its end card" : "") + "; for " +
                                  std::string(Destinations::title(request_.destination)) + ", " +
                                  madeWhole(lengths_.shortest) + "\u2013" + std::to_string(lengths_.longest) +
                                  " s works best.");
        co_return;
    }
    say("Choosing the best " + madeWhole(*lengths_.aim) + " s");
    ostrel::EditList list = m.workingEdits();
    const double duration = list.duration();
    // The tail first, so the head's times still hold.
    if (from + stretch->to < duration - 0.05) list.cut(from + stretch->to, duration);
    if (stretch->from > 0.05) list.cut(from, from + stretch->from);
    co_await applyCut(list, token);
    m.push().setTrim(from, list.duration());
    made_.did.push_back("kept the " + Polish::seconds(stretch->to - stretch->from) + " where the most happens");
}

ostrel::Task<> VideoMaker::redirectCamera(ostrel::CancelToken token) {
    AppModel& m = w_.model;
    if (!start_.redirect) co_return;
    const auto& shots = m.shots();
    if (std::none_of(shots.begin(), shots.end(), [](const ostrel::CameraShot& s) { return !s.isDevice(); })) co_return;
    const auto& last = w_.director.lastDirected();
    const auto same = last ? std::find_if(shots.begin(), shots.end(),
                                          [&](const ostrel::CameraShot& s) { return s.id == last->id; })
                           : shots.end();
    if (last && same != shots.end() && *same == *last) co_return;
    co_await w_.director.direct(token, std::nullopt, true);
}

void VideoMaker::chooseHeadlineAndTemplate() {
    const Destination d = request_.destination;
    headline_ = madeTrimmed(request_.headline);
    headlineOnCard_ = d == Destination::launch ||
                      (start_.landscape && shapes_.front() == ostrel::OutputAspect::landscape && d != Destination::website);
    template_ = Template::named(std::string(Destinations::templateName(d, !headline_.empty() && !headlineOnCard_)));
    if (template_) made_.did.push_back("used the " + template_->name + " template");
    if (!headline_.empty())
        made_.did.push_back("titled it \u201C" + headline_ + "\u201D" + (headlineOnCard_ ? " on its opening card" : ""));
}

void VideoMaker::cardNotes() {
    const Destination d = request_.destination;
    if (d == Destination::launch && start_.appName.empty())
        made_.notes.push_back("Give your app's name for the closing card (and the opening one).");
    if (d == Destination::website || (d == Destination::reels && !start_.landscape)) {
        if (!start_.appName.empty())
            made_.did.push_back("ended it on " + start_.appName + "'s end card");
        else
            made_.notes.push_back("Give your app's name for an end card.");
    }
}

ostrel::Task<> VideoMaker::pointOutTaps(ostrel::CancelToken token) {
    AppModel& m = w_.model;
    if (m.touches().tracks.empty() || !laneOpen(m, TrackLane::titles, LaneUse::automatic).ok()) co_return;
    say("Pointing out what's tapped");
    const auto taps = co_await w_.callouts.tapsWithControls(token);
    const auto made = ostrel::CalloutRenderer::fromTaps(taps, trimmedLength());
    const auto kept = ostrel::CalloutRenderer::key(made, calloutLimit(request_.destination));
    if (kept.empty()) co_return;
    m.setCallouts(kept);
    const bool named = std::all_of(kept.begin(), kept.end(), [](const ostrel::Callout& c) { return c.hasLabel(); });
    made_.did.push_back((named ? "named " : "pointed out ") + Summary::count(int64_t(kept.size()), "tapped control") +
                        " with a callout");
}

ostrel::Task<> VideoMaker::addMusic(ostrel::CancelToken token) {
    AppModel& m = w_.model;
    const auto& url = *request_.music;
    say("Adding the music");
    ostrel::AudioSettings audio = m.audio();
    ostrel::AudioClip clip;
    clip.url = url;
    clip.lane = ostrel::AudioLane::music;
    clip.volume = 0.8f;
    clip.fadeIn = 0.5;
    clip.fadeOut = 1.5;
    clip.loop = true;
    clip.duck = true;
    audio.clips.push_back(clip);
    m.setAudio(audio);
    w_.items.loadAudioInfo(url);
    for (int check = 0; check < kMadeBeatChecks; ++check) {
        if (w_.timing.beatGrids().contains(url)) break;
        co_await ostrel::sleep(m.scheduler(), token, kMadeBeatCheckEvery);
    }
    made_.did.push_back(w_.timing.beatGrids().contains(url) ? "added the music"
                                                            : "added the music (it has no steady beat to cut to)");
}

}  // namespace nimbalo
