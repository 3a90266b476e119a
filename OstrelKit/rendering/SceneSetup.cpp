#include "OstrelKit/rendering/SceneSetup.h"

#include <algorithm>
#include <functional>

#include "OstrelKit/overlay/CalloutRenderer.h"
#include "OstrelKit/overlay/TitleRenderer.h"
#include "OstrelKit/timeline/CardLayers.h"

namespace ostrel::SceneSetup {

namespace {

CameraMove movedMove(CameraShot shot, double lead) {
    shot.start += lead;
    return shot.move();
}

}  // namespace

Style photographicStyle(Style style) {
    style.lensBlur = 0;
    style.bloom = 0;
    style.vignette = 0;
    return style;
}

std::vector<Transition> transitions(const std::optional<EditList>& edits, double trimStart, double trimEnd,
                                    double lead, std::optional<double> primaryVisibleEnd) {
    std::vector<Transition> list;
    if (edits) list = edits->deviceTransitions(trimStart, trimEnd, lead);
    if (primaryVisibleEnd && *primaryVisibleEnd > trimStart && *primaryVisibleEnd < trimEnd - 0.01)
        list.push_back({*primaryVisibleEnd - trimStart + lead, TransitionKind::slide, 1.2});
    return list;
}

std::vector<CameraMove> moves(const std::vector<CameraShot>& shots, bool device, double lead) {
    std::vector<CameraMove> list;
    for (const CameraShot& shot : shots) {
        const bool keep = device ? shot.movesMainDevice() : shot.target == ShotTarget::camera;
        if (keep) list.push_back(movedMove(shot, lead));
    }
    return list;
}

std::vector<CameraMove> trackMoves(const std::vector<CameraShot>& shots, const Uuid& track, double lead) {
    std::vector<CameraMove> list;
    for (const CameraShot& shot : shots)
        if (shot.moves(track)) list.push_back(movedMove(shot, lead));
    return list;
}

bool movesExtraDevice(const std::vector<CameraShot>& shots) {
    return std::any_of(shots.begin(), shots.end(),
                       [](const CameraShot& s) { return s.isDevice() && s.deviceTrack.has_value(); });
}

std::vector<RotationMarker> rotationMarkers(const std::vector<DeviceRotation>& rotations, double trimStart,
                                            double lead) {
    std::vector<RotationMarker> list;
    for (const DeviceRotation& r : rotations) {
        RotationMarker m = r.marker(trimStart);
        m.at += lead;
        list.push_back(m);
    }
    return list;
}

std::vector<FoldMarker> foldMarkers(const std::vector<DeviceFold>& folds, double trimStart, double lead) {
    std::vector<FoldMarker> list;
    for (const DeviceFold& f : folds) {
        FoldMarker m = f.marker(trimStart);
        m.at += lead;
        list.push_back(m);
    }
    return list;
}

void pushTouches(FrameRendererProtocol& renderer, const TouchSet& touches, double trimStart, double lead) {
    renderer.setTouches(touches.tracks, trimStart - lead, touches.indicatorRadius);
    if (touches.pointer)
        renderer.setPointer(touches.pointer->path, touches.pointer->drawnHeight());
    else
        renderer.setPointer(std::nullopt, 0);
}

CardTiming::Span visibleSpan(const CardSettings& cards, const CardTiming& timing,
                             std::optional<double> primaryVisibleEnd, double trimStart) {
    std::optional<double> end;
    if (primaryVisibleEnd) end = *primaryVisibleEnd - trimStart + timing.lead();
    return CardTiming::deviceShown(cards, timing, end);
}

Screen screen(const CropSettings& crop, float displayAspect) {
    const auto r = crop.rect();
    Screen s;
    s.rect = {r[0], r[1], r[2], r[3]};
    s.aspect = double(r[2]) * double(displayAspect) / double(r[3]);
    return s;
}

CardColors cardColors(const CardSettings& cards, const std::optional<ResolvedBackground>& background) {
    if (cards.colors) return *cards.colors;
    if (background) return {background->top, background->bottom};
    return builtInCardColors;
}

OverlaySpan narrowed(const OverlaySpan& wanted, double t, double reach,
                     const std::vector<std::pair<double, double>>& items, size_t most) {
    const OverlaySpan frame{t - reach, t + reach};
    std::vector<double> laterStarts, earlierEnds;
    size_t shown = 0;
    for (const auto& [start, end] : items) {
        if (!wanted.meets(start, end)) continue;
        if (frame.meets(start, end))
            ++shown;
        else if (start >= frame.to)
            laterStarts.push_back(start);
        else
            earlierEnds.push_back(end);
    }
    const size_t left = most > shown ? most - shown : 0;
    const size_t after = std::min(laterStarts.size(), left - left / 4);
    const size_t before = std::min(earlierEnds.size(), left - after);
    OverlaySpan out = wanted;
    // An item meets the span when it starts before `to` and ends after `from`.
    if (laterStarts.size() > after) {
        std::nth_element(laterStarts.begin(), laterStarts.begin() + std::ptrdiff_t(after), laterStarts.end());
        out.to = std::max(frame.to, laterStarts[after]);
    }
    if (earlierEnds.size() > before) {
        std::nth_element(earlierEnds.begin(), earlierEnds.begin() + std::ptrdiff_t(before), earlierEnds.end(),
                         std::greater<>());
        out.from = std::min(frame.from, earlierEnds[before]);
    }
    return out;
}

CaptionTrack cuesDuring(const CaptionTrack& captions, double trimStart, double lead, const OverlaySpan& span) {
    CaptionTrack out{captions.enabled, {}, captions.style};
    for (const CaptionCue& cue : captions.cues)
        if (span.meets(cue.start - trimStart + lead, cue.end - trimStart + lead)) out.cues.push_back(cue);
    return out;
}

Overlays overlays(const std::vector<Title>& titles, const std::vector<OverlayLayer>& captions,
                  const std::vector<Callout>& callouts, const CardSettings& cards, const CardTiming& timing,
                  Size frame, const Screen& screen, const std::optional<ResolvedBackground>& background,
                  float deviceSide, const std::optional<OverlaySpan>& during) {
    const double lead = timing.lead();
    Overlays out;
    std::vector<Title> shownTitles;
    std::vector<Callout> shownCallouts;
    if (during) {
        // A layer shows only inside its item's span: the others are not drawn.
        for (const Title& t : titles)
            if (during->meets(lead + t.start, lead + t.start + t.duration)) shownTitles.push_back(t);
        for (const Callout& c : callouts)
            if (during->meets(lead + c.start, lead + c.end())) shownCallouts.push_back(c);
    }
    out.layers = TitleRenderer::titleLayers(during ? shownTitles : titles, frame, lead);
    out.layers.insert(out.layers.end(), captions.begin(), captions.end());
    const auto calloutLayers = CalloutRenderer::layers(during ? shownCallouts : callouts, frame, lead, screen.rect,
                                                       screen.aspect, uint32_t(out.layers.size()));
    out.layers.insert(out.layers.end(), calloutLayers.begin(), calloutLayers.end());
    out.highlights = CalloutRenderer::highlights(callouts, lead, screen.rect, screen.aspect);
    const CardColors colors = cardColors(cards, background);
    if (timing.intro > 0) {
        auto intro = TitleRenderer::card(cards, CardKind::intro, colors, frame, 0, timing.intro, false, 0);
        out.layers.insert(out.layers.end(), intro.begin(), intro.end());
    }
    if (timing.outro > 0) {
        auto outro = TitleRenderer::card(cards, CardKind::outro, colors, frame, timing.outroStart(), timing.total(),
                                         true, deviceSide);
        out.layers.insert(out.layers.end(), outro.begin(), outro.end());
    }
    return out;
}

}  // namespace ostrel::SceneSetup
