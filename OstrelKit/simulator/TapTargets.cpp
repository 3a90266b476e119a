#include "OstrelKit/simulator/TapTargets.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>

#include "OstrelKit/analysis/TextRecognition.h"
#include "OstrelKit/platform/TextUnits.h"
#include "OstrelKit/simulator/ScreenText.h"

namespace ostrel::TapTargets {

namespace {

double right(const Rect& r) { return r.x + r.width; }
double bottom(const Rect& r) { return r.y + r.height; }
double midX(const Rect& r) { return r.x + r.width / 2; }
double midY(const Rect& r) { return r.y + r.height / 2; }

Rect unite(const Rect& a, const Rect& b) {
    const double x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(right(a), right(b)) - x, std::max(bottom(a), bottom(b)) - y};
}

// Clipped to the unit square; none when nothing of it is left.
std::optional<Rect> clipped(const Rect& r) {
    const double x = std::max(r.x, 0.0), y = std::max(r.y, 0.0);
    const double w = std::min(right(r), 1.0) - x, h = std::min(bottom(r), 1.0) - y;
    if (!(w > 0) || !(h > 0)) return std::nullopt;
    return Rect{x, y, w, h};
}

// Horizontal gaps in units of the picture's height, like vertical ones.
double distance(const Rect& r, Point p, double aspect) {
    const double dx = p.x < r.x ? r.x - p.x : p.x > right(r) ? p.x - right(r) : 0;
    const double dy = p.y < r.y ? r.y - p.y : p.y > bottom(r) ? p.y - bottom(r) : 0;
    return std::sqrt((aspect * dx) * (aspect * dx) + dy * dy);
}

double aspectOf(const VideoFrame& picture) { return double(picture.width()) / std::max(1, picture.height()); }

Rect toRect(const TextRecognition::Box& box) { return {box[0], box[1], box[2], box[3]}; }

// The nearest of `lines` passing `keep`; the earlier on equal distances.
const TextLine* nearest(const std::vector<TextLine>& lines, Point p, double aspect, auto keep) {
    const TextLine* best = nullptr;
    double bestDistance = 0;
    for (const auto& line : lines) {
        if (!keep(line)) continue;
        const double d = distance(line.rect, p, aspect);
        if (!best || d < bestDistance) {
            best = &line;
            bestDistance = d;
        }
    }
    return best;
}

// Lines of like size at like steps across one row: a tab bar, a segmented
// control. The smallest step between their middles, or none when unlike.
std::optional<double> likeStep(const std::vector<const TextLine*>& members) {
    double minW = members[0]->rect.width, maxW = minW, minH = members[0]->rect.height, maxH = minH;
    for (const auto* m : members) {
        minW = std::min(minW, m->rect.width), maxW = std::max(maxW, m->rect.width);
        minH = std::min(minH, m->rect.height), maxH = std::max(maxH, m->rect.height);
    }
    double minStep = 0, maxStep = 0;
    for (size_t i = 1; i < members.size(); ++i) {
        const double step = midX(members[i]->rect) - midX(members[i - 1]->rect);
        minStep = i == 1 ? step : std::min(minStep, step);
        maxStep = i == 1 ? step : std::max(maxStep, step);
    }
    if (maxW > 1.8 * minW || maxH > 1.4 * minH || maxStep > 1.25 * minStep) return std::nullopt;
    return minStep;
}

std::optional<Located> cellAround(const TextLine& anchor, bool first, double step) {
    const Rect& a = anchor.rect;
    const double half = 0.5 * step;
    double left = midX(a) - half;
    if (left < 0 && first) left = 0;
    const double rightEdge = std::min(midX(a) + half, 1.0);
    const double pad = std::max(0.8 * a.height, 0.012);
    const auto cell = clipped({left + 0.08 * half, a.y - pad, rightEdge - left - 0.16 * half, a.height + 2 * pad});
    if (!cell) return std::nullopt;
    return Located{*cell, anchor.text};
}

}  // namespace

std::optional<Located> control(Point p, const std::vector<TextLine>& lines, double aspect) {
    const TextLine* anchor = nearest(lines, p, aspect, [&](const TextLine& l) { return distance(l.rect, p, aspect) < 0.05; });
    if (!anchor)
        anchor = nearest(lines, p, aspect, [&](const TextLine& l) {
            return std::fabs(midY(l.rect) - p.y) < std::max(l.rect.height, 0.02);
        });
    if (!anchor) return std::nullopt;
    const Rect& a = anchor->rect;
    const double anchorDistance = distance(a, p, aspect);

    Rect block = a;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& line : lines) {
            const Rect& b = line.rect;
            const double gap = std::max(b.y - bottom(block), block.y - bottom(b));
            if (std::fabs(b.x - a.x) < 0.03 && right(b) > a.x && gap < 0.8 * std::max(b.height, a.height))
                block = unite(block, b);
        }
    }
    const double bandTop = block.y - 0.6 * a.height, bandBottom = bottom(block) + 0.6 * a.height;
    std::vector<const TextLine*> members;
    for (const auto& line : lines)
        if (midY(line.rect) >= bandTop && midY(line.rect) <= bandBottom) members.push_back(&line);
    std::stable_sort(members.begin(), members.end(), [](const TextLine* l, const TextLine* r) { return l->rect.x < r->rect.x; });

    const bool anchorIsMember = std::any_of(members.begin(), members.end(), [&](const TextLine* m) {
        return m->rect.x == a.x && m->rect.y == a.y && m->rect.width == a.width && m->rect.height == a.height;
    });
    if (members.size() > 2 && anchorDistance < 0.05 && anchorIsMember) {
        if (const auto step = likeStep(members)) return cellAround(*anchor, members.front() == anchor, *step);
    }

    Rect box = a;
    for (const auto* m : members) box = unite(box, m->rect);
    box = unite(box, Rect{p.x, p.y, 0, 0});
    if (anchorDistance >= 0.05) box = Rect{0.03, box.y, 0.94, box.height};
    const double side = 0.04 / aspect, pad = std::max(0.8 * a.height, 0.012);
    const auto inside = clipped(Rect{box.x - side, box.y - pad, box.width + 2 * side, box.height + 2 * pad});
    if (!inside) return std::nullopt;

    std::string joined;
    for (const auto* m : members) joined += (joined.empty() ? "" : " ") + m->text;
    if (members.size() <= 2 && TextUnits::characterCount(joined) < 29) return Located{*inside, joined};
    double minLeft = members.front()->rect.x;
    for (const auto* m : members) minLeft = std::min(minLeft, m->rect.x);
    const TextLine* top = nullptr;
    for (const auto* m : members)
        if (m->rect.x <= minLeft + 0.03 && (!top || m->rect.y < top->rect.y)) top = m;
    return Located{*inside, top->text};
}

std::optional<Located> locate(const VideoFrame& picture, Point point) {
    auto read = TextRecognition::recognize(picture, false);
    if (!read) return std::nullopt;
    std::vector<TextLine> lines;
    for (const auto& line : *read) {
        if (line.text.find_first_not_of(" \t") == std::string::npos) continue;
        lines.push_back({toRect(line.box), line.text});
    }
    return control(point, lines, aspectOf(picture));
}

std::optional<KnownControl> known(Point point, const std::vector<KnownControl>& among) {
    const KnownControl* best = nullptr;
    double bestDistance = 0;
    for (const auto& control : among) {
        const double dx = std::fabs(control.point.x - point.x), dy = std::fabs(control.point.y - point.y);
        if (!(dx < 0.01) || !(dy < 0.01)) continue;
        const double d = std::hypot(dx, dy);
        if (!best || d < bestDistance) {
            best = &control;
            bestDistance = d;
        }
    }
    return best ? std::optional(*best) : std::nullopt;
}

std::optional<std::string> calloutName(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    // The first piece that is not empty between the separators.
    const size_t from = text->find_first_not_of(",:;\n");
    std::string name = from == std::string::npos ? std::string() : text->substr(from, text->find_first_of(",:;\n", from) - from);
    const size_t first = name.find_first_not_of(" \t"), last = name.find_last_not_of(" \t");
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    if (name.empty() || TextUnits::characterCount(name) > 26) return std::nullopt;

    const QString s = QString::fromStdString(name);
    int words = 0;
    bool inWord = false, letter = false, lower = false, upperAfterFirst = false;
    const auto scalars = s.toUcs4();
    for (size_t i = 0; i < size_t(scalars.size()); ++i) {
        const char32_t c = scalars[qsizetype(i)];
        const bool blank = c == ' ' || c == '\t';
        if (!blank && !inWord) ++words;
        inWord = !blank;
        letter = letter || QChar::isLetter(c);
        lower = lower || QChar::isLower(c);
        if (i > 0 && QChar::isUpper(c)) upperAfterFirst = true;
    }
    if (words > 4 || !letter) return std::nullopt;
    if (words > 1) return name;
    if (name.find('_') != std::string::npos || (upperAfterFirst && lower)) return std::nullopt;
    return name;
}

std::string comparable(std::string_view text) {
    const QString folded = QString::fromUtf8(text.data(), qsizetype(text.size())).toCaseFolded().normalized(QString::NormalizationForm_D);
    QString kept;
    for (const char32_t c : folded.toUcs4()) {
        const auto category = QChar::category(c);
        if (category == QChar::Mark_NonSpacing) continue;  // the accents, folded away
        const bool word = QChar::isLetterOrNumber(c) || category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing;
        kept += word ? QString::fromUcs4(&c, 1) : QStringLiteral(" ");
    }
    std::string out;
    for (const auto& piece : kept.split(u' ', Qt::SkipEmptyParts)) out += (out.empty() ? "" : " ") + piece.toStdString();
    return out;
}

std::optional<Rect> find(std::string_view text, const std::vector<TextLine>& lines, double aspect) {
    const std::string needle = comparable(text);
    if (needle.empty()) return std::nullopt;
    std::vector<TextLine> folded;
    for (const auto& line : lines) folded.push_back({line.rect, comparable(line.text)});
    std::vector<Rect> hits;
    for (const auto& line : folded)
        if (line.text.find(needle) != std::string::npos) hits.push_back(line.rect);
    if (hits.empty()) {
        for (const auto& start : folded) {
            std::string joined = start.text;
            Rect box = start.rect;
            const TextLine* last = &start;
            for (int more = 0; more < 2; ++more) {
                const TextLine* next = nullptr;
                for (const auto& b : folded) {
                    const Rect &l = last->rect, &r = b.rect;
                    if (r.y > midY(l) && r.y - bottom(l) < 1.2 * std::max(l.height, r.height) && r.x < right(l) &&
                        right(r) > l.x && (!next || r.y < next->rect.y))
                        next = &b;
                }
                if (!next) break;
                joined += " " + next->text;
                box = unite(box, next->rect);
                last = next;
                if (joined.find(needle) != std::string::npos) {
                    hits.push_back(box);
                    break;
                }
            }
        }
    }
    if (hits.empty()) return std::nullopt;
    const Rect* tallest = &hits.front();
    for (const auto& h : hits)
        if (h.height > tallest->height) tallest = &h;
    const double side = 0.04 / aspect, pad = std::clamp(0.8 * tallest->height, 0.012, 0.04);
    return clipped({tallest->x - side, tallest->y - pad, tallest->width + 2 * side, tallest->height + 2 * pad});
}

std::optional<Rect> find(std::string_view text, const VideoFrame& picture) {
    if (comparable(text).empty()) return std::nullopt;
    std::vector<TextLine> lines;
    for (const auto& line : ScreenText::read(picture)) lines.push_back({toRect(line.box), line.text});
    return find(text, lines, aspectOf(picture));
}

}  // namespace ostrel::TapTargets
