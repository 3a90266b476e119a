#include "OstrelKit/timeline/TitleWrap.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <cstdint>
#include <vector>

namespace ostrel::Review {

std::optional<Title> wrapped(const Title& title) {
    if (title.isPicture()) return std::nullopt;
    const QString text = QString::fromStdString(title.text);
    if (text.contains(u'\n') || text.contains(u'\r')) return std::nullopt;

    // Each space that stands as a character of its own: (character index, offset).
    struct Space {
        int64_t index = 0;
        qsizetype offset = 0;
    };
    std::vector<Space> spaces;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int64_t count = 0;
    qsizetype from = 0;
    while (finder.toNextBoundary() != -1) {
        if (finder.position() - from == 1 && text[from] == u' ') spaces.push_back({count, from});
        ++count;
        from = finder.position();
    }
    if (spaces.empty()) return std::nullopt;

    const int64_t middle = count / 2;
    const auto distance = [middle](const Space& s) { return s.index > middle ? s.index - middle : middle - s.index; };
    Space best = spaces.front();
    for (const Space& s : spaces)
        if (distance(s) < distance(best)) best = s;
    QString out = text;
    out[best.offset] = u'\n';
    Title w = title;
    w.text = out.toStdString();
    return w;
}

}  // namespace ostrel::Review
