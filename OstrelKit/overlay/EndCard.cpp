// The end card: logo, headline, end line, badge and address stacked in the
// middle of the frame, coming in one after the other.
#include <algorithm>

#include "OstrelKit/overlay/CardText.h"
#include "OstrelKit/overlay/TitleRenderer.h"
#include "OstrelKit/timeline/TextAnimCatalogue.h"

namespace ostrel::TitleRenderer {

namespace {

// Shrinks a text whose one-line width passes 0.85 of the frame.
void fitWidth(Title& t, Size frame) {
    if (!(frame.width > 0) || !(frame.height > 0)) return;
    const double w = box(t, frame, unlimitedWidth).width;
    if (w > 0.85) t.size = float(double(t.size) * 0.85 / w);
}

}  // namespace

std::vector<OverlayLayer> endContent(const CardSettings& cards, CardKind kind, Rgb ink, bool dark, Size frame,
                                     double start, double end, Leave leave) {
    std::vector<OverlayLayer> out;
    const bool outro = kind == CardKind::outro;
    const double factor = cardTextFactor(cards, frame);
    const double maxWidth = 0.85 * frame.width;
    const Rgb darkInk{0.07f, 0.07f, 0.09f};

    const std::string head = outro ? cards.outroHeadline() : cards.name;
    const Title headline = cardText(cards, head, factor * 0.1, ink);
    Title endLine = cards.endLine(kind, frame, RendererMeasure());
    endLine.color = ink;
    endLine.shadow = false;
    endLine.font = cards.font;
    const std::string source = outro ? cards.outroTagline : cards.tagline;
    Title badge = cardText(cards, cardkit::blank(source) ? std::string("Download on the App Store") : source,
                           factor * 0.046, dark ? darkInk : Rgb{1, 1, 1}, TitleWeight::semibold);
    badge.background = TitleBackground::pill;
    badge.backgroundColor = dark ? Rgb{1, 1, 1} : darkInk;
    const Title address = cardText(cards, cards.url, factor * 0.036, ink, TitleWeight::medium);

    fitWidth(endLine, frame);
    fitWidth(badge, frame);

    const bool hasHead = !cardkit::blank(head);
    Size headBox;
    if (hasHead) headBox = box(headline, frame, maxWidth);
    const double endH = endLine.text.empty() ? 0 : box(endLine, frame, maxWidth).height;
    const double badgeH = box(badge, frame, maxWidth).height;
    const bool hasUrl = !cardkit::blank(cards.url);
    const double urlH = hasUrl ? box(address, frame, maxWidth).height : 0;

    const bool beside = outro && hasHead && cards.background == CardBackground::product && cards.logo;
    std::optional<Picture> logo;
    if (cards.logo)
        logo = logoPicture(*cards.logo, beside ? std::max(8, cardkit::whole(frame.height * headBox.height * 1.05))
                                               : cardkit::whole(frame.height * 0.18));
    const double logoW = logo ? logo->width / frame.width : 0;
    const double logoH = logo ? logo->height / frame.height : 0;
    const double rowH = beside ? std::max(headBox.height, logoH) : headBox.height;

    double total = 0;
    int n = 0;
    for (double slot : {beside ? 0.0 : logoH, rowH, endH, badgeH, urlH})
        if (slot > 0) total += slot, ++n;
    total += 0.022 * std::max(n - 1, 0);
    double top = 0.5 - total / 2;
    double t = start;
    const TextAnim logoIn = TextAnims::wholeEquivalent(cards.logoAnim);

    if (!beside && logo) {
        out.push_back(cardkit::pictureLayer(std::move(*logo), frame, 0.5, top + logoH / 2, t, end, logoIn, 0.5, leave));
        t += 0.2;
        top += logoH + 0.022;
    }
    if (hasHead) {
        double headX = 0.5;
        if (beside) {
            const double gap = 0.018 * frame.height / frame.width;
            const double left = 0.5 - (headBox.width + gap + logoW) / 2;
            if (logo) {
                out.push_back(cardkit::pictureLayer(std::move(*logo), frame, left + logoW / 2, top + rowH / 2, t, end,
                                                 logoIn, 0.5, leave));
                t += 0.2;
            }
            headX = left + logoW + gap + headBox.width / 2;
        }
        cardkit::append(out, textLayers(headline, frame, float(headX), float(top + rowH / 2), t, end, cards.textAnim,
                                     leave.first, 0.6, leave.second, LayerDepth::front, maxWidth, 1));
        t += 0.25;
        top += rowH + 0.022;
    }
    if (!endLine.text.empty()) {
        cardkit::append(out, textLayers(endLine, frame, 0.5f, float(top + endH / 2), t, end, cards.textAnim, leave.first,
                                     0.6, leave.second, LayerDepth::front, maxWidth, 1));
        t += 0.2;
        top += endH + 0.022;
    }
    cardkit::append(out, textLayers(badge, frame, 0.5f, float(top + badgeH / 2), t, end, TextAnim::pop, leave.first, 0.5,
                                 leave.second, LayerDepth::front, maxWidth, 1));
    if (hasUrl)
        cardkit::append(out, textLayers(address, frame, 0.5f, float(top + badgeH + 0.022 + urlH / 2), t + 0.2, end,
                                     TextAnim::fade, leave.first, 0.5, leave.second, LayerDepth::front, maxWidth,
                                     0.7));
    return out;
}

}  // namespace ostrel::TitleRenderer
