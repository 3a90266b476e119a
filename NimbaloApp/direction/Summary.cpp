#include "NimbaloApp/direction/Summary.h"

#include <QString>

#include <algorithm>

namespace nimbalo::Summary {

std::string count(int64_t n, const std::string& noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

std::string sentence(const std::vector<std::string>& phrases) {
    if (phrases.empty()) return {};
    std::string text = phrases.front();
    for (size_t i = 1; i < phrases.size(); ++i) text += (i + 1 == phrases.size() ? " and " : ", ") + phrases[i];
    if (text.empty()) return text;
    // The first character as a whole code point: its upper case may be longer ("ß" gives "SS").
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size = std::min(size, text.size());
    const QString head = QString::fromUtf8(text.data(), qsizetype(size));
    if (head.contains(QChar::ReplacementCharacter)) return text;  // not a whole character: left as it is
    return head.toUpper().toStdString() + text.substr(size);
}

bool issueBefore(const ostrel::ReviewIssue& a, const ostrel::ReviewIssue& b) {
    if (a.start != b.start) return a.start < b.start;
    return ostrel::rawValue(a.kind) < ostrel::rawValue(b.kind);
}

void sortIssues(std::vector<ostrel::ReviewIssue>& issues) {
    std::stable_sort(issues.begin(), issues.end(), issueBefore);
}

}  // namespace nimbalo::Summary
