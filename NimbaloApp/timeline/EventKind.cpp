#include "NimbaloApp/timeline/EventKind.h"

namespace nimbalo::eventkind {

using ostrel::TrackLane;

const std::array<EventKind, 8>& order() {
    static const std::array<EventKind, 8> kinds = {EventKind::title,    EventKind::callout, EventKind::caption,
                                                   EventKind::camera,   EventKind::device,  EventKind::rotation,
                                                   EventKind::fold,     EventKind::blur};
    return kinds;
}

RowColor color(EventKind kind) {
    switch (kind) {
        case EventKind::title: return {0.3, 0.55, 1.0};
        case EventKind::callout: return {0.25, 0.78, 1.0};
        case EventKind::caption: return {0.96, 0.68, 0.22};
        case EventKind::camera: return {0.62, 0.48, 1.0};
        case EventKind::device: return {0.2, 0.72, 0.66};
        case EventKind::rotation: return {0.93, 0.4, 0.64};
        case EventKind::fold: return {0.46, 0.58, 0.98};
        case EventKind::blur: break;
    }
    return {0.6, 0.6, 0.64};
}

TrackLane lane(EventKind kind) {
    switch (kind) {
        case EventKind::title:
        case EventKind::callout: return TrackLane::titles;
        case EventKind::caption: return TrackLane::captions;
        case EventKind::camera: return TrackLane::camera;
        case EventKind::device: return TrackLane::device;
        case EventKind::rotation:
        case EventKind::fold: return TrackLane::rotation;
        case EventKind::blur: break;
    }
    return TrackLane::blur;
}

Selection::Kind selectionKind(EventKind kind) {
    using K = Selection::Kind;
    switch (kind) {
        case EventKind::title: return K::title;
        case EventKind::callout: return K::callout;
        case EventKind::caption: return K::caption;
        case EventKind::camera:
        case EventKind::device: return K::shot;
        case EventKind::rotation: return K::rotation;
        case EventKind::fold: return K::fold;
        case EventKind::blur: break;
    }
    return K::censor;
}

}  // namespace nimbalo::eventkind
