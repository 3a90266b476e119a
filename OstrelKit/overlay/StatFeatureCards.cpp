// The stat card (a number counting up, a label under it) and the feature card
// (a headline over up to four ticked rows).
#include <QString>

#include <cmath>

#include "OstrelKit/overlay/CardText.h"
#include "OstrelKit/overlay/TitleRenderer.h"

namespace ostrel {

namespace TitleRenderer {

std::vector<OverlayLayer> statContent(const CardSettings& cards, Rgb ink, Size frame, double start, double end,
                                      Leave leave) {
    std::vector<OverlayLayer> out;
    const double factor = cardTextFactor(cards, frame);
    const double maxWidth = 0.85 * frame.width;
    const Title number = cardText(cards, cards.statValue, factor * 0.17, ink, TitleWeight::heavy);
    const Title label = cardText(cards, cards.statLabel, factor * 0.045, ink, TitleWeight::medium);
    const double numH = box(number, frame, maxWidth).height;
    const bool hasLabel = !cardkit::blank(cards.statLabel);
    const double labH = hasLabel ? box(label, frame, maxWidth).height : 0;
    const double labelBlock = hasLabel ? labH + 0.01 : 0;
    const double numY = 0.5 - (numH + labelBlock) / 2 + numH / 2;
    const double labY = numY + numH / 2 + 0.01 + labH / 2;

    const std::vector<std::string> frames = StatCount::read(cards.statValue).frames(14);
    const double L = double(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        const bool last = i + 1 == frames.size();
        const double s = start + 1 - std::cbrt(1 - double(i) / L);
        const double e = last ? end : start + 1 - std::cbrt(1 - double(i + 1) / L);
        if (!(s < e)) continue;
        Title t = number;
        t.text = frames[i];
        cardkit::append(out, textLayers(t, frame, 0.5f, float(numY), s, e, i == 0 ? TextAnim::fade : TextAnim::none,
                                     last ? leave.first : TextAnim::none, i == 0 ? 0.15 : 0,
                                     last ? leave.second : 0, LayerDepth::front, maxWidth, 1));
    }
    if (hasLabel)
        cardkit::append(out, textLayers(label, frame, 0.5f, float(labY), start + 0.5, end, cards.textAnim, leave.first,
                                     0.6, leave.second, LayerDepth::front, maxWidth, 0.85));
    return out;
}

std::vector<OverlayLayer> featureContent(const CardSettings& cards, CardKind kind, Rgb ink, Size frame, double start,
                                         double end, Leave leave) {
    std::vector<OverlayLayer> out;
    const double factor = cardTextFactor(cards, frame);
    const double maxWidth = 0.7 * frame.width;
    const std::string head =
        QString::fromStdString(kind == CardKind::intro ? cards.name : cards.outroHeadline()).trimmed().toStdString();
    const Title headline = cardText(cards, head, factor * 0.09, ink);
    std::vector<std::string> lines = cards.featureLines();
    if (lines.size() > 4) lines.resize(4);
    std::vector<Title> rows;
    std::vector<Size> boxes;
    double tallest = 0, widest = 0;
    for (const auto& line : lines) {
        Title row = cardText(cards, line, factor * 0.052, ink, TitleWeight::semibold);
        row.align = TitleAlign::left;
        boxes.push_back(box(row, frame, maxWidth));
        tallest = std::max(tallest, boxes.back().height);
        widest = std::max(widest, boxes.back().width);
        rows.push_back(std::move(row));
    }
    const double headH = head.empty() ? 0 : box(headline, frame, maxWidth).height;
    const double pitch = 1.55 * tallest;
    const double tickH = 0.78 * tallest;
    const double tickPx = frame.height * tickH;
    const double tickW = tickPx / frame.width;
    const double rowW = tickW + 0.014 + widest;
    const double top = 0.5 - (headH + (head.empty() ? 0 : 0.045) + pitch * double(rows.size())) / 2;
    double rowsTop = top;
    if (!head.empty()) {
        cardkit::append(out, textLayers(headline, frame, 0.5f, float(top + headH / 2), start, end, cards.textAnim,
                                     leave.first, 0.6, leave.second, LayerDepth::front, maxWidth, 1));
        rowsTop = top + headH + 0.045;
    }
    const auto tick = rows.empty() ? std::nullopt : tickPicture(std::max(8, cardkit::whole(tickPx)));
    const double left = 0.5 - rowW / 2;
    const double tickX = left + tickW / 2;
    const double textLeft = left + tickW + 0.014;
    const double t0 = start + (head.empty() ? 0.1 : 0.45);
    for (size_t i = 0; i < rows.size(); ++i) {
        const double y = rowsTop + pitch * double(i) + pitch / 2;
        const double r = t0 + 0.32 * double(i);
        if (tick)
            out.push_back(cardkit::pictureLayer(*tick, frame, tickX, y, r, end, TextAnim::pop, 0.45, leave, tickH));
        cardkit::append(out, textLayers(rows[i], frame, float(textLeft + boxes[i].width / 2), float(y), r + 0.08, end,
                                     TextAnim::rise, leave.first, 0.5, leave.second, LayerDepth::front, maxWidth, 1));
    }
    return out;
}

}  // namespace TitleRenderer

}  // namespace ostrel
