// The planner's word lists, the safety test and the text helpers of the rules.
#include <QList>
#include <QString>

#include "OstrelKit/platform/TextUnits.h"
#include "OstrelKit/simulator/TakePlanner.h"

namespace ostrel::TakePlanner {

const std::array<std::string_view, 22> onward = {
    "get started", "start",       "continue", "next",   "let's go",  "lets go", "begin",
    "skip",        "not now",     "maybe later", "later", "no thanks", "no, thanks", "ok",
    "okay",        "got it",      "allow",    "allow while using app", "allow once", "dismiss",
    "close",       "done"};

const std::array<std::string_view, 23> furniture = {
    "back", "close", "cancel", "done",  "dismiss", "settings", "more",  "menu",          "edit",
    "search", "filter", "sort", "info", "about",   "account",  "profile", "notifications", "hide",
    "show", "minus",  "plus",  "decrement", "increment"};

const std::array<std::string_view, 65> unsafe = {
    "buy",       "purchase",   "subscribe",  "subscription", "pay",          "checkout",
    "check out", "order",      "delete",     "remove",       "erase",        "reset",
    "clear all", "discard",    "sign out",   "log out",      "logout",       "sign off",
    "report",    "block",      "unfollow",   "cancel subscription",          "call",
    "send",      "post",       "publish",    "share",        "rate",         "review",
    "restore purchases",       "upgrade",    "try free",     "free trial",   "start trial",
    "unlock",    "trial",      "premium",    "days free",    "day free",     "week free",
    "month free", "for free",  "start free", "go pro",       "get pro",      "join",
    "donate",    "tip",        "save",       "like",         "favorite",     "favourite",
    "bookmark",  "follow",     "pin",        "archive",      "mark",         "privacy policy",
    "terms",     "website",    "learn more", "help",         "support",      "feedback",
    "contact"};

const std::array<std::string_view, 10> paywallWords = {
    "free trial", "restore purchase", "/month", "/year", "/week",
    "per month",  "per year",         "per week", "subscribe", "subscription"};

namespace {

// Camel case and letter-number seams get a blank: signOut, Buy2.
QList<uint> wordsSpaced(const QList<uint>& text) {
    QList<uint> out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0) {
            const char32_t a = text[i - 1], b = text[i];
            const bool camel = QChar::isLower(a) && QChar::isUpper(b);
            const bool digits = (QChar::isLetter(a) && QChar::isNumber(b)) || (QChar::isNumber(a) && QChar::isLetter(b));
            if (camel || digits) out.push_back(uint(' '));
        }
        out.push_back(text[i]);
    }
    return out;
}

bool wordsAlphanumeric(char32_t c) { return QChar::isLetterOrNumber(c) || QChar::isMark(c); }

}  // namespace

bool isSafe(std::string_view text) {
    const std::string low = detail::lowered(text);
    for (std::string_view price : {"$", "£", "€", "/month", "/year"})
        if (detail::contains(low, price)) return false;

    const QList<uint> spaced = wordsSpaced(QString::fromUtf8(text.data(), qsizetype(text.size())).toUcs4());
    const QList<uint> lower =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(spaced.constData()), spaced.size()).toLower().toUcs4();
    QString joined = QStringLiteral(" ");
    bool open = false;  // a piece is being written
    for (const uint code : lower) {
        const char32_t c = code;
        if (wordsAlphanumeric(c)) {
            joined += QString::fromUcs4(&c, 1);
            open = true;
        } else if (open) {
            joined += QLatin1Char(' ');
            open = false;
        }
    }
    if (open) joined += QLatin1Char(' ');
    const std::string padded = joined.toStdString();
    for (std::string_view word : unsafe) {
        std::string needle = " ";
        needle += word;
        needle += ' ';
        if (detail::contains(padded, needle)) return false;
    }
    return true;
}

namespace detail {

std::string lowered(std::string_view text) { return TextUnits::lowercased(text); }

std::string blankTrimmed(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    return std::string(text.substr(b, e - b));
}

std::string line(const Element& e) {
    return lowered(e.label.value_or("") + " " + e.value.value_or(""));
}

size_t wordCount(std::string_view text) {
    size_t n = 0;
    bool in = false;
    for (char c : text) {
        if (c == ' ') {
            in = false;
        } else if (!in) {
            in = true;
            ++n;
        }
    }
    return n;
}

bool contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool isPlainButton(const Element& e) { return e.isButton() && !e.isKeyboardKey() && !e.isDisabled(); }

std::set<std::string> tabLabels(const SimulatorTree& tree) {
    std::set<std::string> out;
    for (const Element& e : tabBar(tree))
        if (e.label) out.insert(*e.label);
    return out;
}

}  // namespace detail

}  // namespace ostrel::TakePlanner
