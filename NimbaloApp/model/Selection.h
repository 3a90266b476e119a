#pragma once
// The editor's selected item: what kind of item, and which one. Two
// selections are equal when kind and payload are; fields a kind does not use
// stay at their defaults, so the defaulted comparison is exact.
#include <cstdint>

#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/CardSettings.h"

namespace nimbalo {

struct Selection {
    enum class Kind : uint8_t {
        title, shot, censor, tap, audio, deviceTrack, rotation, fold, caption, card, callout, music, cover,
    };

    Kind kind = Kind::music;
    ostrel::Uuid id;                               // title … caption, callout
    double time = 0;                               // tap: its time in seconds
    ostrel::CardKind card = ostrel::CardKind::intro;  // card

    static Selection of(Kind kind, ostrel::Uuid id) { return Selection{kind, id, 0, ostrel::CardKind::intro}; }
    static Selection title(ostrel::Uuid id) { return of(Kind::title, id); }
    static Selection shot(ostrel::Uuid id) { return of(Kind::shot, id); }
    static Selection censor(ostrel::Uuid id) { return of(Kind::censor, id); }
    static Selection audio(ostrel::Uuid id) { return of(Kind::audio, id); }
    static Selection deviceTrack(ostrel::Uuid id) { return of(Kind::deviceTrack, id); }
    static Selection rotation(ostrel::Uuid id) { return of(Kind::rotation, id); }
    static Selection fold(ostrel::Uuid id) { return of(Kind::fold, id); }
    static Selection caption(ostrel::Uuid id) { return of(Kind::caption, id); }
    static Selection callout(ostrel::Uuid id) { return of(Kind::callout, id); }
    static Selection tap(double time) { return Selection{Kind::tap, {}, time, ostrel::CardKind::intro}; }
    static Selection cardOf(ostrel::CardKind card) { return Selection{Kind::card, {}, 0, card}; }
    static Selection music() { return Selection{Kind::music, {}, 0, ostrel::CardKind::intro}; }
    static Selection cover() { return Selection{Kind::cover, {}, 0, ostrel::CardKind::intro}; }

    bool operator==(const Selection&) const = default;
};

}  // namespace nimbalo
