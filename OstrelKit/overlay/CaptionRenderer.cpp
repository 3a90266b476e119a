#include "OstrelKit/overlay/CaptionRenderer.h"

#include <QFont>

#include <algorithm>
#include <cmath>

#include "OstrelKit/platform/TextUnits.h"
#include "OstrelKit/timeline/TextAnimCatalogue.h"

namespace ostrel::CaptionRenderer {

namespace {

float positionY(CaptionPosition p) {
    switch (p) {
    case CaptionPosition::bottom: return 0.87f;
    case CaptionPosition::lowerThird: return 0.76f;
    case CaptionPosition::middle: return 0.5f;
    case CaptionPosition::top: return 0.14f;
    }
    return 0.76f;
}

OverlayLayer layer(Picture picture, float y, double frameHeight) {
    OverlayLayer l;
    l.width = picture.width;
    l.height = picture.height;
    l.rgba = std::move(picture.rgba);
    l.x = 0.5f;
    l.y = y;
    l.size = float(double(l.height) / frameHeight);
    l.depth = LayerDepth::front;
    return l;
}

std::string shown(const std::string& text, bool uppercase) {
    return uppercase ? TextUnits::uppercased(text) : text;
}

}  // namespace

QFont captionFont(const std::string& name, double size, TitleWeight weight) {
    if (name.empty() || name == "SF Pro") return TextPicture::font("SF Pro", weight, size);
    if (name == "SF Pro Rounded" || name == "New York" || name == "SF Mono")
        return TextPicture::font(name, weight, size);
    return TextPicture::font(name, weight, size, /*applyWeight=*/false);
}

TextPicture::Spec pictureSpec(const std::vector<std::string>& words, std::optional<size_t> highlightIndex,
                              const CaptionStyle& style, double shortSide, double maxWidth) {
    const double fs = std::fmax(shortSide * double(style.size), 14.0);
    const bool plate = style.background != TitleBackground::none;

    TextPicture::Spec spec;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) spec.runs.push_back({" ", style.textColor});
        spec.runs.push_back({words[i], highlightIndex == i ? style.highlightColor : style.textColor});
    }
    spec.font = style.font.empty() ? "SF Pro" : style.font;
    spec.weight = style.weight;
    spec.applyWeight = spec.font == "SF Pro" || spec.font == "SF Pro Rounded" || spec.font == "New York" ||
                       spec.font == "SF Mono";
    spec.fontSize = fs;
    spec.lineSpacing = 0.12 * fs;
    if (style.stroke) spec.strokeWidth = 0.055 * fs;
    spec.shadow = style.shadow;
    spec.shadowOpacity = 0.65;
    spec.shadowBlur = 0.22 * fs;
    spec.shadowOffsetY = 0.06 * fs;
    spec.plate = style.background;
    spec.plateColor = style.backgroundColor;
    spec.plateOpacity = 0.78;
    spec.insetX = plate ? 0.55 * fs : 0;
    spec.insetY = plate ? 0.28 * fs : 0;
    spec.margin = std::ceil(0.45 * fs);
    spec.wrapWidth = std::fmax(maxWidth - 2 * (spec.margin + spec.insetX), 60.0);
    if (style.background == TitleBackground::pill) {
        spec.cornerRadius = 0.65 * fs;
        spec.cornerHeightFraction = 0.42;
    } else {
        spec.cornerRadius = 0.25 * fs;
    }
    return spec;
}

std::optional<Picture> renderPicture(const std::vector<std::string>& words, std::optional<size_t> highlightIndex,
                                     const CaptionStyle& style, double shortSide, double maxWidth) {
    return TextPicture::draw(pictureSpec(words, highlightIndex, style, shortSide, maxWidth));
}

std::vector<OverlayLayer> layers(const CaptionTrack& track, double frameWidth, double frameHeight,
                                 double trimStart, const std::optional<std::pair<Rgb, Rgb>>& /*palette*/) {
    std::vector<OverlayLayer> out;
    if (!track.enabled || track.cues.empty()) return out;
    if (!std::isfinite(frameWidth) || !std::isfinite(frameHeight) || !std::isfinite(trimStart)) return out;
    frameWidth = std::fmax(frameWidth, 1.0);
    frameHeight = std::fmax(frameHeight, 1.0);

    const CaptionStyle& style = track.style;
    const double shortSide = std::fmin(frameWidth, frameHeight);
    const double widest = 0.86 * frameWidth;
    const float y = positionY(style.position);
    // Caption pictures carry no letter, word or line pieces, so a staggered
    // entrance plays as its whole-text counterpart.
    const TextAnim anim = TextAnims::wholeEquivalent(style.anim);

    for (const CaptionCue& cue : track.cues) {
        const std::string text = TextUnits::trimmed(cue.text);
        const double cueEnd = cue.end - trimStart;
        if (text.empty() || !(cueEnd > 0)) continue;
        const double cueStart = cue.start - trimStart;

        if (style.highlightWords && !cue.words.empty()) {
            std::vector<std::string> words;
            for (const CaptionWord& w : cue.words) words.push_back(shown(w.text, style.uppercase));
            const size_t n = cue.words.size();
            // One picture a shown word, that word lit: the same text coloured n ways.
            struct Lit {
                size_t word;
                double start, end;
            };
            std::vector<Lit> lit;
            std::vector<std::vector<Rgb>> colourings;
            for (size_t j = 0; j < n; ++j) {
                const double s = j == 0 ? cueStart : std::fmax(cue.words[j].start - trimStart, cueStart);
                double e = j + 1 < n ? cue.words[j + 1].start - trimStart : cueEnd;
                e = std::fmin(std::fmax(e, s + 0.04), cueEnd);
                if (!(e > 0) || !(s + 0.005 < e)) continue;
                lit.push_back({j, s, e});
                std::vector<Rgb>& colours = colourings.emplace_back();
                for (const TextPicture::Run& run : pictureSpec(words, j, style, shortSide, widest).runs)
                    colours.push_back(run.color);
            }
            auto pictures = TextPicture::drawRecoloured(pictureSpec(words, std::nullopt, style, shortSide, widest),
                                                        colourings);
            for (size_t k = 0; k < lit.size(); ++k) {
                const size_t j = lit[k].word;
                const double s = lit[k].start, e = lit[k].end;
                if (!pictures[k]) continue;
                OverlayLayer l = layer(std::move(*pictures[k]), y, frameHeight);
                l.start = std::fmax(s, 0.0);
                l.end = e;
                // Only the first word enters and the last leaves; between them the colour cuts.
                l.animIn = j == 0 ? anim : TextAnim::none;
                l.durIn = j == 0 ? 0.16 : 0;
                l.animOut = j + 1 == n ? TextAnim::fade : TextAnim::none;
                l.durOut = j + 1 == n ? 0.12 : 0;
                out.push_back(std::move(l));
            }
            continue;
        }

        auto picture = renderPicture({shown(text, style.uppercase)}, std::nullopt, style, shortSide, widest);
        if (!picture) continue;
        OverlayLayer l = layer(std::move(*picture), y, frameHeight);
        l.start = std::fmax(cueStart, 0.0);
        l.end = cueEnd;
        l.animIn = anim;
        l.durIn = 0.18;
        l.animOut = TextAnim::fade;
        l.durOut = 0.14;
        out.push_back(std::move(l));
    }
    return out;
}

std::vector<OverlayLayer> retimed(std::vector<OverlayLayer> layers, double trimStart) {
    if (trimStart == 0) return layers;
    std::vector<OverlayLayer> out;
    for (OverlayLayer& l : layers) {
        l.end -= trimStart;
        if (!(l.end > 0)) continue;
        l.start = std::fmax(l.start - trimStart, 0.0);
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace ostrel::CaptionRenderer
