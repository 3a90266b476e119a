#include "NimbaloApp/direction/BestStretch.h"

#include <QString>
#include <QStringList>
#include <cmath>
#include <limits>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

std::optional<Stretch> bestStretchOf(double span, double length, const std::vector<double>& events) {
    if (!(span >= 0.1)) span = 0.1;
    if (!(length + 0.5 < span)) return std::nullopt;
    const auto candidates = static_cast<long>(std::floor((span - length) * 4));
    double best = 0;
    long bestCount = std::numeric_limits<long>::min();
    for (long i = 0; i <= candidates; ++i) {
        const double s = double(i) * 0.25;
        long count = 0;
        for (double t : events)
            if (t >= s + 0.4 && t <= s + length - 2.0) ++count;
        if (count > bestCount) {
            bestCount = count;
            best = s;
        }
    }
    return Stretch{best, best + length};
}

std::optional<Stretch> bestStretch(const AppModel& model, const std::vector<ScreenActivity>& activities,
                                   double length) {
    const double trimStart = model.query().trimStart();
    const double span = model.query().trimEnd() - trimStart;
    std::vector<double> events;
    for (const auto& track : model.editedTouches().tracks) events.push_back(ostrel::beginTime(track) - trimStart);
    const auto& cut = model.edits();
    for (const auto& activity : activities) {
        const std::optional<double> at = cut ? cut->editedTime(activity.start) : std::optional(activity.start);
        if (at) events.push_back(*at - trimStart);
    }
    return bestStretchOf(span, length, events);
}

namespace {

// Line breaks of every kind become single spaces; blank lines vanish.
std::string oneLine(const std::string& text) {
    static const QString breaks = QStringLiteral("\n\v\f\r\u0085\u2028\u2029");
    QStringList pieces;
    QString piece;
    for (const QChar c : QString::fromStdString(text)) {
        if (breaks.contains(c)) {
            if (!piece.isEmpty()) pieces << piece;
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.isEmpty()) pieces << piece;
    return pieces.join(' ').toStdString();
}

}  // namespace

void endOnCard(AppModel& model, const std::optional<std::filesystem::path>& brandLogo, const std::string& name,
               const std::string& line, const std::optional<std::string>& button) {
    // Each a change of its own, as each one reaches the preview.
    const auto write = [&model](auto change) {
        auto cards = model.cards();
        change(cards);
        model.setCards(cards);
    };
    write([](ostrel::CardSettings& c) { c.outro = true; });
    write([](ostrel::CardSettings& c) { c.outroStyle = ostrel::CardStyle::endCard; });
    write([](ostrel::CardSettings& c) { c.background = ostrel::CardBackground::product; });
    write([&name](ostrel::CardSettings& c) { c.outroName = name; });
    write([&line](ostrel::CardSettings& c) { c.outroLine = oneLine(line); });
    write([](ostrel::CardSettings& c) { c.outroDuration = 2.5; });
    if (button) write([&button](ostrel::CardSettings& c) { c.outroTagline = *button; });
    if (!model.cards().logo) write([&brandLogo](ostrel::CardSettings& c) { c.logo = brandLogo; });
}

}  // namespace nimbalo
