// Stored form of the edit list. Besides the keys, a read checks that every
// piece can be played: a speed of 0 or below, a negative hold or an end before
// the start would make infinite or backward times in every query.
#include <cmath>
#include <string>

#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/records/NamedEnumCodable.h"

namespace ostrel {

namespace {

[[noreturn]] void refuse(std::string_view key, std::string description) {
    json::DecodeError e(json::DecodeErrorKind::dataCorrupted, std::move(description));
    if (!key.empty()) e.prefixKey(key);
    throw e;
}

void check(const EditSegment& s) {
    if (!(s.speed > 0))
        refuse("speed", "The speed of a piece must be above 0, but it is " + json::numberText(s.speed) + ".");
    if (s.hold < 0)
        refuse("hold", "The hold of a piece must not be negative, but it is " + json::numberText(s.hold) + ".");
    if (s.sourceEnd < s.sourceStart)
        refuse("sourceEnd", "A piece must not end (" + json::numberText(s.sourceEnd) + ") before it starts (" +
                                json::numberText(s.sourceStart) + ").");
    if (!std::isfinite(s.duration()))
        refuse("speed", "The piece is too long to play at speed " + json::numberText(s.speed) + ".");
}

}  // namespace

void fromJson(const json::Value& v, EditSegment& out) {
    json::expectObject(v);
    out.id = json::req<Uuid>(v, "id");
    out.sourceStart = json::req<double>(v, "sourceStart");
    out.sourceEnd = json::req<double>(v, "sourceEnd");
    out.speed = json::req<double>(v, "speed");
    out.freeze = json::req<bool>(v, "freeze");
    out.hold = json::req<double>(v, "hold");
    out.transition = json::maybe<TransitionKind>(v, "transition");
    out.transitionDuration = json::maybe<double>(v, "transitionDuration");
    check(out);
}

void fromJson(const json::Value& v, EditList& out) {
    json::expectObject(v);
    out.segments = json::req<std::vector<EditSegment>>(v, "segments");
    out.exit = json::maybe<TransitionKind>(v, "exit");
    if (!std::isfinite(out.duration()))
        refuse("segments", "The edit list is too long to play: its length is not a finite number.");
}

json::Value toJson(const EditSegment& s) {
    json::Value o = json::Value::object();
    json::put(o, "id", s.id);
    json::put(o, "sourceStart", s.sourceStart);
    json::put(o, "sourceEnd", s.sourceEnd);
    json::put(o, "speed", s.speed);
    json::put(o, "freeze", s.freeze);
    json::put(o, "hold", s.hold);
    json::putOpt(o, "transition", s.transition);
    json::putOpt(o, "transitionDuration", s.transitionDuration);
    return o;
}

json::Value toJson(const EditList& list) {
    json::Value o = json::Value::object();
    json::put(o, "segments", list.segments);
    json::putOpt(o, "exit", list.exit);
    return o;
}

}  // namespace ostrel
