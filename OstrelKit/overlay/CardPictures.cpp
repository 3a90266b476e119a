// Intro and outro cards: the background, the text colour and timing, the
// plain title card's four arrangements, and the move beside the device of an
// outro card over the product scene.
#include <algorithm>
#include <cmath>

#include "OstrelKit/overlay/CardText.h"
#include "OstrelKit/overlay/TitleRenderer.h"
#include "OstrelKit/timeline/CardLayers.h"
#include "OstrelKit/timeline/TextAnimCatalogue.h"

namespace ostrel::TitleRenderer {

namespace {

double luminance(const Rgb& c) {
    return 0.2126 * double(c.r) + 0.7152 * double(c.g) + 0.0722 * double(c.b);
}

int roundedWidth(Size frame) {
    const double w = std::round(frame.width / frame.height * 128);  // halves away from zero
    return std::isfinite(w) ? std::max(1, int(std::fmin(w, 16383))) : 1;
}

struct TitleCardSizes {
    double name, tagline, maxWidth;
};

std::vector<OverlayLayer> titleContent(const CardSettings& cards, CardKind kind, Rgb ink, Size frame, double start,
                                       double end, Leave leave) {
    const bool outro = kind == CardKind::outro;
    const std::string name = outro ? cards.outroHeadline() : cards.name;
    const std::string tagline = outro ? cards.outroTagline : cards.tagline;
    const bool hasName = !cardkit::blank(name);
    const bool hasTag = !cardkit::blank(tagline);
    const bool productCard = outro && cards.background == CardBackground::product &&
                             cards.layout != CardLayout::textOnly && cards.logo && hasName;
    const bool side =
        (cards.layout == CardLayout::logoLeft || cards.layout == CardLayout::logoRight) && !productCard;
    const TitleCardSizes sizes = side ? TitleCardSizes{0.075, 0.038, 0.55 * frame.width}
                                      : TitleCardSizes{0.085, 0.042, 0.85 * frame.width};
    const double factor = cardTextFactor(cards, frame);
    const Title nameText = cardText(cards, name, factor * sizes.name, ink);
    const Title tagText = cardText(cards, tagline, factor * sizes.tagline, ink, TitleWeight::medium);

    Size nameBox, tagBox;
    if (hasName) nameBox = box(nameText, frame, sizes.maxWidth);
    if (hasTag) tagBox = box(tagText, frame, sizes.maxWidth);
    const double textH = hasTag ? nameBox.height + 0.012 + tagBox.height : nameBox.height;

    std::optional<Picture> logo;
    if (cards.layout != CardLayout::textOnly && cards.logo) {
        int sidePx = productCard ? std::max(8, cardkit::whole(frame.height * nameBox.height * 1.05))
                     : side      ? cardkit::whole(frame.height * 0.15)
                                 : cardkit::whole(frame.height * 0.17);
        logo = logoPicture(*cards.logo, sidePx);
    }
    const double logoW = logo ? logo->width / frame.width : 0;
    const double logoH = logo ? logo->height / frame.height : 0;

    double logoX = 0.5, logoY = 0.5, nameX = 0.5, nameY = 0, tagX = 0.5, tagY = 0;
    if (!logo) {
        const double textTop = 0.5 - textH / 2;
        nameY = textTop + nameBox.height / 2;
        tagY = textTop + nameBox.height + 0.012 + tagBox.height / 2;
    } else if (productCard) {
        const double gap = 0.018 * frame.height / frame.width;
        const double left = 0.5 - (logoW + gap + nameBox.width) / 2;
        const double rowH = std::max(nameBox.height, logoH);
        const double blockH = hasTag ? rowH + 0.012 + tagBox.height : rowH;
        const double top = 0.5 - blockH / 2;
        logoX = left + logoW / 2;
        logoY = nameY = top + rowH / 2;
        nameX = left + logoW + gap + nameBox.width / 2;
        tagY = top + rowH + 0.012 + tagBox.height / 2;
    } else {
        double textTop;
        if (cards.layout == CardLayout::logoTop) {
            const double top = 0.5 - (logoH + 0.01 + textH) / 2;
            logoY = top + logoH / 2;
            textTop = top + logoH + 0.01;
        } else {
            const double colW = std::max(nameBox.width, tagBox.width);
            const double left = 0.5 - (logoW + 0.025 + colW) / 2;
            textTop = 0.5 - textH / 2;
            if (cards.layout == CardLayout::logoLeft) {
                logoX = left + logoW / 2;
                const double colLeft = left + logoW + 0.025;
                nameX = colLeft + nameBox.width / 2;
                tagX = colLeft + tagBox.width / 2;
            } else {
                const double colRight = left + colW;
                nameX = colRight - nameBox.width / 2;
                tagX = colRight - tagBox.width / 2;
                logoX = colRight + 0.025 + logoW / 2;
            }
        }
        nameY = textTop + nameBox.height / 2;
        tagY = textTop + nameBox.height + 0.012 + tagBox.height / 2;
    }

    std::vector<OverlayLayer> out;
    double t = start;
    if (logo) {
        out.push_back(cardkit::pictureLayer(std::move(*logo), frame, logoX, logoY, t, end,
                                         TextAnims::wholeEquivalent(cards.logoAnim),
                                         cards.logoAnim == TextAnim::pop ? 0.5 : 0.75, leave));
        t += 0.2;
    }
    if (hasName)
        cardkit::append(out, textLayers(nameText, frame, float(nameX), float(nameY), t, end, cards.textAnim,
                                     leave.first, 0.6, leave.second, LayerDepth::front, sizes.maxWidth, 1));
    if (hasTag)
        cardkit::append(out, textLayers(tagText, frame, float(tagX), float(tagY), t + 0.15, end, cards.textAnim,
                                     leave.first, 0.6, leave.second, LayerDepth::front, sizes.maxWidth, 0.8));
    return out;
}

}  // namespace

double cardTextFactor(const CardSettings& cards, Size frame) {
    const double z = frame.width * 1.2 < frame.height ? 1.2 : 1;
    const double s = cards.textScale > 0.7f ? std::fmin(double(cards.textScale), 1.6) : 0.7;
    return z * s;
}

Title cardText(const CardSettings& cards, const std::string& text, double size, Rgb ink, TitleWeight weight) {
    Title t;
    t.font = cards.font;
    t.text = text;
    t.size = float(size);
    t.color = ink;
    t.shadow = false;
    t.weight = weight;
    return t;
}

std::vector<OverlayLayer> cardLayout(const CardSettings& cards, CardKind kind, const CardColors& colors, Size frame,
                                     double start, double end, bool entering) {
    std::vector<OverlayLayer> out;
    if (!(frame.width > 0) || !(frame.height > 0)) return out;
    if (cards.background == CardBackground::colours) {
        const int w = roundedWidth(frame);
        OverlayLayer bg;
        bg.rgba = gradientPicture(w, 128, colors.top, colors.bottom);
        if (!bg.rgba.empty()) {
            bg.width = uint32_t(w);
            bg.height = 128;
            bg.x = bg.y = 0.5f;
            bg.size = 1;
            bg.start = start;
            bg.end = end;
            if (entering) bg.animIn = TextAnim::fade, bg.durIn = 0.6;
            else bg.animOut = TextAnim::fade, bg.durOut = 0.5;
            out.push_back(std::move(bg));
        }
    }
    const bool dark = (luminance(colors.top) + luminance(colors.bottom)) / 2 < 0.55;
    const Rgb ink = dark ? Rgb{1, 1, 1} : Rgb{0.07f, 0.07f, 0.09f};
    const double contentStart = start + (entering ? 0.25 : 0.1);
    const Leave leave = entering ? Leave{TextAnim::none, 0} : Leave{TextAnim::fade, 0.5};
    switch (cards.style(kind)) {
    case CardStyle::title: cardkit::append(out, titleContent(cards, kind, ink, frame, contentStart, end, leave)); break;
    case CardStyle::features:
        cardkit::append(out, featureContent(cards, kind, ink, frame, contentStart, end, leave));
        break;
    case CardStyle::stat: cardkit::append(out, statContent(cards, ink, frame, contentStart, end, leave)); break;
    case CardStyle::endCard:
        cardkit::append(out, endContent(cards, kind, ink, dark, frame, contentStart, end, leave));
        break;
    }
    return out;
}

std::vector<OverlayLayer> card(const CardSettings& cards, CardKind kind, const CardColors& colors, Size frame,
                               double start, double end, bool entering, float deviceSide) {
    std::vector<OverlayLayer> layers = cardLayout(cards, kind, colors, frame, start, end, entering);
    if (kind != CardKind::outro || cards.background != CardBackground::product || layers.empty()) return layers;
    const bool tall = frame.width * 1.2 < frame.height;
    auto halfWidth = [&](const OverlayLayer& l) {
        return double(l.size) * l.width / std::max(l.height, 1u) * frame.height / frame.width * 0.5;
    };
    double minTop = 1e300, maxBottom = -1e300;
    for (const auto& l : layers) {
        minTop = std::min(minTop, double(l.y) - l.size / 2.0);
        maxBottom = std::max(maxBottom, double(l.y) + l.size / 2.0);
    }
    double dx = 0, dy = 0;
    if (tall || std::fabs(deviceSide) < 0.05f) {
        dy = (tall ? 0.13 : 0.08) - minTop;
    } else {
        double minLeft = 1e300, maxRight = -1e300;
        for (const auto& l : layers) {
            minLeft = std::min(minLeft, l.x - halfWidth(l));
            maxRight = std::max(maxRight, l.x + halfWidth(l));
        }
        const double room = std::max(std::fabs(double(deviceSide)) - 0.15, 0.0) + 0.32;
        if (room < maxRight - minLeft) {
            const double k = room / (maxRight - minLeft);
            const double c = (minLeft + maxRight) / 2;
            for (auto& l : layers) {
                l.x = float(c + (l.x - c) * k);
                l.y = float(0.5 + (l.y - 0.5) * k);
                l.size = float(l.size * k);
            }
            minLeft = c - (c - minLeft) * k;
            maxRight = c + (maxRight - c) * k;
            minTop = 1e300, maxBottom = -1e300;
            for (const auto& l : layers) {
                minTop = std::min(minTop, double(l.y) - l.size / 2.0);
                maxBottom = std::max(maxBottom, double(l.y) + l.size / 2.0);
            }
        }
        dy = 0.5 - (minTop + maxBottom) / 2;
        dx = deviceSide > 0 ? 0.08 - minLeft : 0.92 - maxRight;
    }
    for (auto& l : layers) {
        l.x = float(l.x + dx);
        l.y = float(l.y + dy);
    }
    return layers;
}

std::vector<OverlayLayer> layers(const std::vector<Title>& titles, const CardSettings& cards, Size frame,
                                 const CardTiming& timing, const std::optional<CardColors>& palette) {
    std::vector<OverlayLayer> out = titleLayers(titles, frame, timing.lead());
    cardkit::append(out, cardLayers(cards, frame, timing, palette, 0, RendererMeasure()));
    return out;
}

}  // namespace ostrel::TitleRenderer

namespace ostrel {

Size RendererMeasure::box(const Title& title, Size frame, std::optional<double> maxWidth) const {
    return TitleRenderer::box(title, frame, maxWidth ? maxWidth : std::optional<double>(TitleRenderer::unlimitedWidth));
}

std::vector<OverlayLayer> RendererMeasure::card(const CardSettings& cards, CardKind kind, const CardColors& colors,
                                                Size frame, double start, double end, bool entering,
                                                float deviceSide) const {
    return TitleRenderer::card(cards, kind, colors, frame, start, end, entering, deviceSide);
}

}  // namespace ostrel
