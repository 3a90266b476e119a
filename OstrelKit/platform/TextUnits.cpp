#include "OstrelKit/platform/TextUnits.h"

#include <QString>
#include <QTextBoundaryFinder>

namespace ostrel::TextUnits {

static QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

static std::string utf8(const QString& s) {
    const QByteArray bytes = s.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

size_t characterCount(std::string_view text) {
    if (text.empty()) return 0;
    const QString s = qs(text);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    size_t count = 0;
    while (finder.toNextBoundary() != -1) ++count;
    return count;
}

std::string characterPrefix(std::string_view text, size_t count) {
    const QString s = qs(text);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    qsizetype end = 0;
    for (size_t i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next == -1) break;
        end = next;
    }
    return utf8(s.left(end));
}

std::string trimmed(std::string_view text) {
    return utf8(qs(text).trimmed());
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    const QString s = qs(text);
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        while (i < n && s.at(i).isSpace()) ++i;
        const qsizetype begin = i;
        while (i < n && !s.at(i).isSpace()) ++i;
        if (i > begin) out.push_back(utf8(s.mid(begin, i - begin)));
    }
    return out;
}

std::string uppercased(std::string_view text) {
    return utf8(qs(text).toUpper());
}

std::string lowercased(std::string_view text) {
    return utf8(qs(text).toLower());
}

}  // namespace ostrel::TextUnits
