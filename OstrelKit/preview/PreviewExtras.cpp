// Extra device tracks and the foldable's outer screen: their media, their
// players kept in step with the playhead, and the scene length they stretch.
#include <algorithm>
#include <cmath>
#include <utility>

#include "OstrelKit/preview/PreviewExtras.h"

namespace ostrel {

namespace {

bool sameEdits(const std::optional<EditList>& a, const std::optional<EditList>& b) { return a == b; }

// The track's own time for a timeline time, never negative nor past its media.
double localTime(const DeviceTrack& track, double t, double mediaDuration) {
    return std::max(std::min(mediaDuration, t - track.start + track.sourceIn), 0.0);
}

bool near(const DeviceTrack& track, double t) {
    return track.start - 0.02 <= t && t <= track.start + track.duration + 0.02;
}

template <typename Map>
Map without(Map map, const Uuid& id) {
    map.erase(id);
    return map;
}

template <typename Map, typename Value>
Map with(Map map, const Uuid& id, Value value) {
    map[id] = std::move(value);
    return map;
}

}  // namespace

PreviewExtras::PreviewExtras(PreviewState& state, Hooks hooks) : s_(state), hooks_(std::move(hooks)) {}

// ---- outer screen

void PreviewExtras::setOuterVideo(const std::optional<std::filesystem::path>& file, double offset) {
    outerVideoOffset_ = offset;
    if (!file) {
        outerOpens_.cancel();  // an open still running is not applied
        outerScreen_.reset();
        s_.renderCurrent();
        return;
    }
    if (outerScreen_ && outerScreen_->url() == *file) {
        outerOpens_.cancel();  // this file stays, whatever was asked before
        s_.renderCurrent();
        return;
    }
    s_.scope.keep(openOuterScreen(outerOpens_.begin(), *file));
}

Task<> PreviewExtras::openOuterScreen(LatestWork::Ticket ticket, std::filesystem::path file) {
    const PreviewState::CountedWork working = s_.pictureWorkBegins();
    co_await sleep(s_.clock(), ticket.token, 0);
    auto open = [file] { return OuterScreenSource::open(file); };
    auto opened = co_await onWorker(s_.pushWorkers(), ticket.token, open);
    if (!outerOpens_.isCurrent(ticket)) co_return;  // a later call replaced this file
    if (!opened) {
        outerScreen_.reset();
        s_.error = "Couldn't read outer screen " + file.filename().string();
        co_return;
    }
    outerScreen_ = *opened;
    pushOuterScreenInfo();
    s_.renderCurrent();
}

void PreviewExtras::pushOuterScreenInfo() {
    if (outerScreen_ && s_.renderer)
        s_.renderer->setOuterScreenInfo(outerScreen_->displayAspect(), outerScreen_->quarterTurns());
}

std::shared_ptr<Surface> PreviewExtras::outerSurface(std::optional<std::string>& failure) {
    if (!outerScreen_) return nullptr;
    if (outerScreen_->isStill()) {
        auto frame = outerScreen_->frame(0);
        return frame ? *frame : nullptr;
    }
    const double source = s_.edits ? s_.edits->sourceTime(s_.time.value()) : s_.time.value();
    auto frame = outerScreen_->frame(std::max(source + outerVideoOffset_.value(), 0.0));
    if (!frame) {
        failure = frame.error().description();
        return nullptr;
    }
    return *frame;
}

// ---- extra tracks

void PreviewExtras::setTracks(const std::vector<DeviceTrack>& tracks) {
    tracks_ = tracks;
    std::vector<Uuid> gone;
    for (const auto& [id, state] : states_) {
        const bool kept = std::any_of(tracks.begin(), tracks.end(), [&](const DeviceTrack& t) { return t.id == id; });
        if (!kept) gone.push_back(id);
    }
    for (const Uuid& id : gone) {
        if (auto& player = states_[id]->player) player->pause();
        states_.erase(id);
        filmstrips_ = without(filmstrips_.value(), id);
        posters_ = without(posters_.value(), id);
        deviceNames_ = without(deviceNames_.value(), id);
        mediaDurations_ = without(mediaDurations_.value(), id);
    }
    updateSceneDuration();
    std::vector<DeviceTrack> toOpen;
    for (const DeviceTrack& track : tracks) {
        const auto it = states_.find(track.id);
        if (it == states_.end() || it->second->url != track.url || !sameEdits(it->second->edits, track.edits))
            toOpen.push_back(track);
    }
    hooks_.devicesChanged();
    s_.renderCurrent();
    // Opens of tracks that are gone are not applied.
    for (auto it = opens_.begin(); it != opens_.end();) {
        const bool kept =
            std::any_of(tracks.begin(), tracks.end(), [&](const DeviceTrack& t) { return t.id == it->first; });
        if (kept) {
            ++it;
        } else {
            it->second.cancel();
            it = opens_.erase(it);
        }
    }
    for (const DeviceTrack& track : toOpen) s_.scope.keep(openTrack(work(track.id).begin(), track));
}

LatestWork& PreviewExtras::work(const Uuid& id) { return opens_.try_emplace(id, s_.scope).first->second; }

bool PreviewExtras::isCurrent(const Uuid& id, const LatestWork::Ticket& ticket) const {
    const auto it = opens_.find(id);
    return it != opens_.end() && it->second.isCurrent(ticket);
}

Task<> PreviewExtras::openTrack(LatestWork::Ticket ticket, DeviceTrack track) {
    const Uuid id = track.id;
    const PreviewState::CountedWork working = s_.pictureWorkBegins();
    co_await sleep(s_.clock(), ticket.token, 0);
    // The track's player starts where the playhead will meet the track: its cut's start, or inside it.
    const double from = track.sourceIn + std::max(s_.time.value() - track.start, 0.0);
    auto open = [services = s_.services, url = track.url, duration = track.duration, edits = track.edits, from] {
        std::pair<Result<MediaInput, ExportError>, PlayerStart> opened{
            MediaInput::load(Footage{{FootageClip{url, 0, 0}}}, duration, edits), PlayerStart{}};
        if (opened.first && !opened.first->isStill()) opened.second = services->startPlayer(*opened.first, from);
        return opened;
    };
    auto [loaded, playerStart] = co_await onWorker(s_.workers(), ticket.token, open);
    if (!loaded || !isCurrent(id, ticket)) co_return;  // a failed open shows nothing; no text for it
    const auto tracks = tracks_.value();
    const bool current = std::any_of(tracks.begin(), tracks.end(), [&](const DeviceTrack& t) {
        return t.id == id && t.url == track.url && sameEdits(t.edits, track.edits);
    });
    if (!current) co_return;  // removed or changed meanwhile
    if (const auto old = states_.find(id); old != states_.end() && old->second->player)
        old->second->player->pause();

    std::weak_ptr<TrackState> made;
    std::optional<MediaInput> forStrip;
    {
        auto state = std::make_shared<TrackState>();
        state->url = track.url;
        state->edits = track.edits;
        state->media = std::move(*loaded);
        const MediaInput& media = state->media;
        if (media.isStill()) {
            if (media.picture) state->lastInput = makeSurface(*media.picture);
        } else {
            state->player = s_.services->moviePlayer(media, std::move(playerStart));
            state->player->setVolume(0);
            state->player->setDefaultRate(s_.playbackRate.value());
            if (media.poster) state->lastInput = makeSurface(*media.poster);
            forStrip = media;
        }
        states_[id] = state;
        made = state;
        posters_ = with(posters_.value(), id, media.poster);
        deviceNames_ = with(deviceNames_.value(), id, media.deviceName());
        mediaDurations_ = with(mediaDurations_.value(), id, media.duration);
        if (media.isStill()) filmstrips_ = with(filmstrips_.value(), id, std::vector<Picture>{media.poster});
    }
    updateSceneDuration();
    hooks_.devicesChanged();
    syncPlayers(s_.time.value());
    s_.renderCurrent();
    if (!forStrip) co_return;

    // The filmstrip follows, for as long as this state is the track's.
    const auto stillMine = [this, id, made] {
        const auto it = states_.find(id);
        const auto mine = made.lock();
        return mine && it != states_.end() && it->second == mine;
    };
    co_await sleep(s_.clock(), ticket.token, 0);
    if (!stillMine()) co_return;
    auto build = [media = std::move(*forStrip)] { return previewFilmstrip(media); };
    auto strip = co_await onWorker(s_.workers(), ticket.token, build);
    if (stillMine()) filmstrips_ = with(filmstrips_.value(), id, std::move(strip));
}

void PreviewExtras::updateSceneDuration() {
    if (!s_.media) return;
    const double old = s_.duration.value();
    double extraEnd = 0;
    for (const DeviceTrack& track : tracks_.value())
        if (!track.hidden) extraEnd = std::max(extraEnd, track.start + track.duration);
    const double fresh = s_.primaryDuration.value() <= extraEnd ? extraEnd : s_.primaryDuration.value();
    if (std::abs(fresh - old) <= 0.01) return;
    const double oldStart = s_.trimStart.value(), oldEnd = s_.trimEnd.value();
    s_.duration = fresh;
    if (oldEnd >= old - 0.02)
        s_.trimEnd = fresh;
    else if (fresh < s_.trimEnd.value())
        s_.trimEnd = fresh;
    if (s_.trimStart.value() > s_.trimEnd.value() - 0.1) s_.trimStart = std::max(s_.trimEnd.value() - 0.1, 0.0);
    if (s_.trimStart.value() != oldStart || s_.trimEnd.value() != oldEnd) hooks_.trimChanged();
}

void PreviewExtras::syncPlayers(double t) {
    for (const DeviceTrack& track : tracks_.value()) {
        const auto it = states_.find(track.id);
        if (it == states_.end() || !it->second->player) continue;
        MoviePlayer& player = *it->second->player;
        player.seek(localTime(track, t, it->second->media.duration));
        const bool active = !track.hidden && near(track, t);
        if (s_.clocksRun() && active)
            player.play();
        else
            player.pause();
    }
}

void PreviewExtras::followPlayers() {
    const double t = s_.time.value();
    for (const DeviceTrack& track : tracks_.value()) {
        if (track.hidden) continue;
        const auto it = states_.find(track.id);
        if (it == states_.end() || !it->second->player) continue;
        MoviePlayer& player = *it->second->player;
        const bool inside = track.start <= t && t <= track.start + track.duration;
        if (inside && player.rate() == 0) {
            player.seek(localTime(track, t, it->second->media.duration));
            player.play();
        } else if (!inside && player.rate() > 0) {
            player.pause();
        }
    }
}

void PreviewExtras::fetchPausedFrames() {
    for (const DeviceTrack& track : tracks_.value()) {
        if (track.hidden) continue;
        const auto it = states_.find(track.id);
        if (it == states_.end() || !it->second->player) continue;
        const std::shared_ptr<TrackState> state = it->second;
        const double asked = std::max(std::min(state->media.duration - 1.0 / 120, s_.time.value() - track.start + track.sourceIn), 0.0);
        s_.scope.keep(showPausedFrame(state, state->pausedFetch.next(), asked));
    }
}

// Like the recording's, the track's frame is decoded on a worker.
Task<> PreviewExtras::showPausedFrame(std::weak_ptr<TrackState> weak, Generation::Ticket ticket,
                                               double asked) {
    const PreviewState::CountedWork working = s_.pictureWorkBegins();
    co_await sleep(s_.clock(), s_.scope.token(), 0);
    auto s = weak.lock();
    if (!s || !s->pausedFetch.isCurrent(ticket) || s_.isPlaying.value() || !s->player) co_return;
    auto read = s->player->frameReader(asked);
    s.reset();  // the track may go while its frame is read
    auto frame = co_await onWorker(s_.pushWorkers(), s_.scope.token(), read);
    s = weak.lock();
    if (!s || !s->pausedFetch.isCurrent(ticket) || s_.isPlaying.value() || !s->player) co_return;
    if (!frame || !*frame) co_return;  // a failed fetch keeps the frame it had
    s->lastInput = std::move(*frame);
    s_.renderCurrent();
}

std::vector<PreviewExtraInput> PreviewExtras::inputs() {
    std::vector<PreviewExtraInput> inputs;
    for (const DeviceTrack& track : tracks_.value()) {
        if (track.hidden) continue;
        const auto it = states_.find(track.id);
        if (it == states_.end()) continue;
        TrackState& state = *it->second;
        PreviewExtraInput input{track.id, nullptr, 0, nullptr, near(track, s_.time.value())};
        if (state.player && state.player->hasItem() && s_.isPlaying.value()) {
            input.itemTime = state.player->currentTime();
            input.cursor = state.player->frameCursor();
            if (!input.cursor)
                if (auto frame = state.player->newFrame(input.itemTime)) state.lastInput = std::move(frame);
        }
        input.held = state.lastInput;
        inputs.push_back(std::move(input));
    }
    return inputs;
}

std::vector<PreviewExtras::Shown> PreviewExtras::shown() const {
    std::vector<Shown> out;
    for (const DeviceTrack& track : tracks_.value()) {
        if (track.hidden) continue;
        const auto it = states_.find(track.id);
        if (it != states_.end()) out.push_back({track, &it->second->media});
    }
    return out;
}

std::optional<int> PreviewExtras::visibleIndex(const Uuid& trackID) const {
    int index = 0;
    for (const DeviceTrack& track : tracks_.value()) {
        if (track.hidden || !states_.count(track.id)) continue;
        if (track.id == trackID) return index;
        ++index;
    }
    return std::nullopt;
}

void PreviewExtras::pausePlayers() {
    for (auto& [id, state] : states_)
        if (state->player) state->player->pause();
}

void PreviewExtras::setRate(float rate) {
    for (auto& [id, state] : states_)
        if (state->player) state->player->setDefaultRate(rate);
}

void PreviewExtras::keepRead(const std::vector<PreviewExtraInput>& inputs,
                             const std::vector<std::shared_ptr<Surface>>& read) {
    for (size_t i = 0; i < read.size() && i < inputs.size(); ++i) {
        if (!read[i] || !s_.isPlaying.value()) continue;
        const auto it = states_.find(inputs[i].track);
        if (it == states_.end() || !it->second->player) continue;
        if (it->second->player->frameCursor() == inputs[i].cursor) it->second->lastInput = read[i];
    }
}

}  // namespace ostrel
