// Extra device tracks and the foldable's outer screen: their media, their
// players kept in step with the playhead, and the scene length they stretch.
#include <algorithm>
#include <cmath>

#include "OstrelKit/media/VideoInfo.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/rendering/SceneSetup.h"
#include "OstrelKit/rendering/DeviceLayers.h"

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

bool PreviewController::extraPlayerPlaying(const Uuid& id) const {
    const auto it = extraStates_.find(id);
    return it != extraStates_.end() && it->second->player && it->second->player->rate() > 0;
}

// ---- outer screen

void PreviewController::setOuterVideo(const std::optional<std::filesystem::path>& file, double offset) {
    outerVideoOffset_ = offset;
    if (!file) {
        outerOpens_.cancel();  // an open still running is not applied
        outerScreen_.reset();
        renderCurrent();
        return;
    }
    if (outerScreen_ && outerScreen_->url() == *file) {
        outerOpens_.cancel();  // this file stays, whatever was asked before
        renderCurrent();
        return;
    }
    scope_.keep(openOuterScreen(outerOpens_.begin(), *file));
}

Task<> PreviewController::openOuterScreen(LatestWork::Ticket ticket, std::filesystem::path file) {
    co_await sleep(clock(), ticket.token, 0);
    auto open = [file] { return OuterScreenSource::open(file); };
    auto opened = co_await onWorker(workers(), ticket.token, open);
    if (!outerOpens_.isCurrent(ticket)) co_return;  // a later call replaced this file
    if (!opened) {
        outerScreen_.reset();
        error_ = "Couldn't read outer screen " + file.filename().string();
        co_return;
    }
    outerScreen_ = *opened;
    pushOuterScreenInfo();
    renderCurrent();
}

void PreviewController::pushOuterScreenInfo() {
    if (outerScreen_ && renderer_)
        renderer_->setOuterScreenInfo(outerScreen_->displayAspect(), outerScreen_->quarterTurns());
}

std::shared_ptr<Surface> PreviewController::outerSurface(std::optional<std::string>& failure) {
    if (!outerScreen_) return nullptr;
    if (outerScreen_->isStill()) {
        auto frame = outerScreen_->frame(0);
        return frame ? *frame : nullptr;
    }
    const double source = edits_ ? edits_->sourceTime(time()) : time();
    auto frame = outerScreen_->frame(std::max(source + outerVideoOffset(), 0.0));
    if (!frame) {
        failure = frame.error().description();
        return nullptr;
    }
    return *frame;
}

// ---- extra tracks

void PreviewController::setExtraTracks(const std::vector<DeviceTrack>& tracks) {
    extraTracks_ = tracks;
    std::vector<Uuid> gone;
    for (const auto& [id, state] : extraStates_) {
        const bool kept = std::any_of(tracks.begin(), tracks.end(), [&](const DeviceTrack& t) { return t.id == id; });
        if (!kept) gone.push_back(id);
    }
    for (const Uuid& id : gone) {
        if (auto& player = extraStates_[id]->player) player->pause();
        extraStates_.erase(id);
        extraFilmstrips_ = without(extraFilmstrips_.value(), id);
        extraPosters_ = without(extraPosters_.value(), id);
        extraDeviceNames_ = without(extraDeviceNames_.value(), id);
        extraMediaDurations_ = without(extraMediaDurations_.value(), id);
    }
    updateSceneDuration();
    std::vector<DeviceTrack> toOpen;
    for (const DeviceTrack& track : tracks) {
        const auto it = extraStates_.find(track.id);
        if (it == extraStates_.end() || it->second->url != track.url || !sameEdits(it->second->edits, track.edits))
            toOpen.push_back(track);
    }
    pushExtraDevices();
    renderCurrent();
    // Opens of tracks that are gone are not applied.
    for (auto it = extraOpens_.begin(); it != extraOpens_.end();) {
        const bool kept =
            std::any_of(tracks.begin(), tracks.end(), [&](const DeviceTrack& t) { return t.id == it->first; });
        if (kept) {
            ++it;
        } else {
            it->second.cancel();
            it = extraOpens_.erase(it);
        }
    }
    for (const DeviceTrack& track : toOpen) scope_.keep(openExtraTrack(extraWork(track.id).begin(), track));
}

LatestWork& PreviewController::extraWork(const Uuid& id) { return extraOpens_.try_emplace(id, scope_).first->second; }

bool PreviewController::isCurrentExtra(const Uuid& id, const LatestWork::Ticket& ticket) const {
    const auto it = extraOpens_.find(id);
    return it != extraOpens_.end() && it->second.isCurrent(ticket);
}

Task<> PreviewController::openExtraTrack(LatestWork::Ticket ticket, DeviceTrack track) {
    const Uuid id = track.id;
    co_await sleep(clock(), ticket.token, 0);
    // The track's player starts where the playhead will meet the track: its cut's start, or inside it.
    const double from = track.sourceIn + std::max(time() - track.start, 0.0);
    auto open = [services = services_, url = track.url, duration = track.duration, edits = track.edits, from] {
        std::pair<Result<MediaInput, ExportError>, PlayerStart> opened{
            MediaInput::load(Footage{{FootageClip{url, 0, 0}}}, duration, edits), PlayerStart{}};
        if (opened.first && !opened.first->isStill()) opened.second = services->startPlayer(*opened.first, from);
        return opened;
    };
    auto [loaded, playerStart] = co_await onWorker(workers(), ticket.token, open);
    if (!loaded || !isCurrentExtra(id, ticket)) co_return;  // a failed open shows nothing; no text for it
    const auto tracks = extraTracks_.value();
    const bool current = std::any_of(tracks.begin(), tracks.end(), [&](const DeviceTrack& t) {
        return t.id == id && t.url == track.url && sameEdits(t.edits, track.edits);
    });
    if (!current) co_return;  // removed or changed meanwhile
    if (const auto old = extraStates_.find(id); old != extraStates_.end() && old->second->player)
        old->second->player->pause();

    std::weak_ptr<ExtraTrackState> made;
    std::optional<MediaInput> forStrip;
    {
        auto state = std::make_shared<ExtraTrackState>();
        state->url = track.url;
        state->edits = track.edits;
        state->media = std::move(*loaded);
        const MediaInput& media = state->media;
        if (media.isStill()) {
            if (media.picture) state->lastInput = makeSurface(*media.picture);
        } else {
            state->player = services_->moviePlayer(media, std::move(playerStart));
            state->player->setVolume(0);
            state->player->setDefaultRate(playbackRate());
            if (media.poster) state->lastInput = makeSurface(*media.poster);
            forStrip = media;
        }
        extraStates_[id] = state;
        made = state;
        extraPosters_ = with(extraPosters_.value(), id, media.poster);
        extraDeviceNames_ = with(extraDeviceNames_.value(), id, media.deviceName());
        extraMediaDurations_ = with(extraMediaDurations_.value(), id, media.duration);
        if (media.isStill()) extraFilmstrips_ = with(extraFilmstrips_.value(), id, std::vector<Picture>{media.poster});
    }
    updateSceneDuration();
    pushExtraDevices();
    syncExtraPlayers(time());
    renderCurrent();
    if (!forStrip) co_return;

    // The filmstrip follows, for as long as this state is the track's.
    const auto stillMine = [this, id, made] {
        const auto it = extraStates_.find(id);
        const auto mine = made.lock();
        return mine && it != extraStates_.end() && it->second == mine;
    };
    co_await sleep(clock(), ticket.token, 0);
    if (!stillMine()) co_return;
    auto build = [media = std::move(*forStrip)] { return makeFilmstrip(media); };
    auto strip = co_await onWorker(workers(), ticket.token, build);
    if (stillMine()) extraFilmstrips_ = with(extraFilmstrips_.value(), id, std::move(strip));
}

void PreviewController::updateSceneDuration() {
    if (!media_) return;
    const double old = duration();
    double extraEnd = 0;
    for (const DeviceTrack& track : extraTracks_.value())
        if (!track.hidden) extraEnd = std::max(extraEnd, track.start + track.duration);
    const double fresh = primaryDuration() <= extraEnd ? extraEnd : primaryDuration();
    if (std::abs(fresh - old) <= 0.01) return;
    const double oldStart = trimStart(), oldEnd = trimEnd();
    duration_ = fresh;
    if (oldEnd >= old - 0.02)
        trimEnd_ = fresh;
    else if (fresh < trimEnd())
        trimEnd_ = fresh;
    if (trimStart() > trimEnd() - 0.1) trimStart_ = std::max(trimEnd() - 0.1, 0.0);
    if (trimStart() != oldStart || trimEnd() != oldEnd) pushTrimDependents();
}

void PreviewController::syncExtraPlayers(double t) {
    for (const DeviceTrack& track : extraTracks_.value()) {
        const auto it = extraStates_.find(track.id);
        if (it == extraStates_.end() || !it->second->player) continue;
        MoviePlayer& player = *it->second->player;
        player.seek(localTime(track, t, it->second->media.duration));
        const bool active = !track.hidden && near(track, t);
        if (clocksRun() && active)
            player.play();
        else
            player.pause();
    }
}

void PreviewController::followExtraPlayers() {
    const double t = time();
    for (const DeviceTrack& track : extraTracks_.value()) {
        if (track.hidden) continue;
        const auto it = extraStates_.find(track.id);
        if (it == extraStates_.end() || !it->second->player) continue;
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

void PreviewController::fetchExtraPausedFrames() {
    for (const DeviceTrack& track : extraTracks_.value()) {
        if (track.hidden) continue;
        const auto it = extraStates_.find(track.id);
        if (it == extraStates_.end() || !it->second->player) continue;
        const std::shared_ptr<ExtraTrackState> state = it->second;
        const double asked = std::max(std::min(state->media.duration - 1.0 / 120, time() - track.start + track.sourceIn), 0.0);
        scope_.keep(showExtraPausedFrame(state, state->pausedFetch.next(), asked));
    }
}

// Like the recording's, the track's frame is decoded on a worker.
Task<> PreviewController::showExtraPausedFrame(std::weak_ptr<ExtraTrackState> weak, Generation::Ticket ticket,
                                               double asked) {
    co_await sleep(clock(), scope_.token(), 0);
    auto s = weak.lock();
    if (!s || !s->pausedFetch.isCurrent(ticket) || isPlaying() || !s->player) co_return;
    auto read = s->player->frameReader(asked);
    s.reset();  // the track may go while its frame is read
    auto frame = co_await onWorker(workers(), scope_.token(), read);
    s = weak.lock();
    if (!s || !s->pausedFetch.isCurrent(ticket) || isPlaying() || !s->player) co_return;
    if (!frame || !*frame) co_return;  // a failed fetch keeps the frame it had
    s->lastInput = std::move(*frame);
    renderCurrent();
}

std::vector<PreviewController::ExtraInput> PreviewController::extraInputs() {
    std::vector<ExtraInput> inputs;
    for (const DeviceTrack& track : extraTracks_.value()) {
        if (track.hidden) continue;
        const auto it = extraStates_.find(track.id);
        if (it == extraStates_.end()) continue;
        ExtraTrackState& state = *it->second;
        ExtraInput input{track.id, nullptr, 0, nullptr, near(track, time())};
        if (state.player && state.player->hasItem() && isPlaying()) {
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

void PreviewController::pushExtraDevices() {
    if (!renderer_) return;
    const double lead = introLead();
    const auto tracks = extraTracks_.value();
    std::vector<DeviceLayerConfig> devices;
    for (const DeviceTrack& track : tracks) {
        if (track.hidden) continue;
        const auto it = extraStates_.find(track.id);
        if (it == extraStates_.end()) continue;
        VideoInfo info;
        info.displayAspect = it->second->media.displayAspect;
        info.quarterTurns = it->second->media.quarterTurns;
        info.duration = it->second->media.duration;
        devices.push_back(deviceLayerConfig(track, info, trimStart() - lead, style_, float(width()) / float(std::max(height(), 1)),
                                            SceneSetup::trackMoves(shots_, track.id, lead), track.rowStart(tracks)));
    }
    renderer_->setExtraDevices(devices);
}

}  // namespace ostrel
