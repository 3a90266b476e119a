#include "NimbaloApp/editing/items/ItemSpans.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::ItemSpans {

namespace {

constexpr double kSpanWordLeast = 0.04;       // a word's shortest time on screen
constexpr double kSpanWordsLeastReach = 0.1;  // the shortest stretch the old words are taken to span

template <class List>
auto findSpanItem(List& list, const ostrel::Uuid& id) {
    return std::find_if(list.begin(), list.end(), [&](const auto& x) { return x.id == id; });
}

// The start, then the length, of an item of a list field.
template <class Read, class Write>
void placeIn(Read read, Write write, const ostrel::Uuid& id, double start, double duration) {
    auto l = read();
    auto it = findSpanItem(l, id);
    if (it == l.end()) return;
    it->start = start;
    write(l);
    it->duration = duration;
    write(l);
}

template <class Read, class Write>
void markIn(Read read, Write write, const ostrel::Uuid& id, double at, double duration) {
    auto l = read();
    auto it = findSpanItem(l, id);
    if (it == l.end()) return;
    it->at = at;
    write(l);
    it->duration = duration;
    write(l);
}

}  // namespace

void placeTitle(AppModel& m, const ostrel::Uuid& id, double start, double duration) {
    placeIn([&] { return m.titles(); }, [&](const auto& l) { m.setTitles(l); }, id, start, duration);
}

void placeCallout(AppModel& m, const ostrel::Uuid& id, double start, double duration) {
    placeIn([&] { return m.callouts(); }, [&](const auto& l) { m.setCallouts(l); }, id, start, duration);
}

void placeShot(AppModel& m, const ostrel::Uuid& id, double start, double duration) {
    placeIn([&] { return m.shots(); }, [&](const auto& l) { m.setShots(l); }, id, start, duration);
}

void placeCaption(AppModel& m, const ostrel::Uuid& id, double start, double end) {
    auto c = m.captions();
    auto it = findSpanItem(c.cues, id);
    if (it == c.cues.end()) return;
    const double oldStart = it->start;
    it->start = start;
    m.setCaptions(c);
    it->end = end;
    m.setCaptions(c);
    if (it->words.empty()) return;
    const double factor = (it->end - start) / std::fmax(it->words.back().end - oldStart, kSpanWordsLeastReach);
    for (auto& w : it->words) {
        const double ws = start + factor * (w.start - oldStart);
        w.end = std::fmax(start + factor * (w.end - oldStart), ws + kSpanWordLeast);
        w.start = ws;
    }
    m.setCaptions(c);
}

void placeRotation(AppModel& m, const ostrel::Uuid& id, double at, double duration) {
    markIn([&] { return m.rotationMarkers(); }, [&](const auto& l) { m.setRotationMarkers(l); }, id, at, duration);
}

void placeFold(AppModel& m, const ostrel::Uuid& id, double at, double duration) {
    markIn([&] { return m.foldMarkers(); }, [&](const auto& l) { m.setFoldMarkers(l); }, id, at, duration);
}

void placeBlur(AppModel& m, const ostrel::Uuid& id, double start, double end) {
    auto l = m.censors();
    auto it = findSpanItem(l, id);
    if (it == l.end()) return;
    it->start = start;
    m.setCensors(l);
    it->end = end;
    m.setCensors(l);
}

void placeAudio(AppModel& m, const ostrel::Uuid& id, double start) {
    auto audio = m.audio();
    const auto clip = findSpanItem(audio.clips, id);
    if (clip == audio.clips.end()) return;
    clip->start = start;
    m.setAudio(audio);
}

}  // namespace nimbalo::ItemSpans
