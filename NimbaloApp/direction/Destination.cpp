#include "NimbaloApp/direction/Destination.h"

#include <QString>

#include "NimbaloApp/direction/Summary.h"

namespace nimbalo {

namespace {

struct DestinationRow {
    std::string_view raw;
    std::string_view title;
    std::string_view line;
    std::string_view withHeadline;
    std::string_view without;
};

constexpr std::array<DestinationRow, 5> kDestinationRows{{
    {"reels", "Reels, TikTok and Shorts", "9:16, about 15 s, the point in the first second", "Vertical",
     "Showcase"},
    {"appStore", "App Store preview", "Both App Store sizes, 15\u201330 s", "Vertical", "Showcase"},
    {"website", "A website's hero", "16:9, about 12 s, made to loop", "Headline", "Showcase"},
    {"launch", "A launch post", "16:9 and 1:1, about 20 s, opening and closing on your app's name", "Headline",
     "Launch"},
    {"walkthrough", "A walkthrough", "16:9, the whole recording, every step shown", "Headline", "Showcase"},
}};

const DestinationRow& rowOf(Destination d) { return kDestinationRows[static_cast<size_t>(d)]; }

// The first character lower-cased, whatever its script; the rest as it is.
std::string lowerFirst(const std::string& text) {
    const QString s = QString::fromStdString(text);
    if (s.isEmpty()) return text;
    const qsizetype first = s.at(0).isHighSurrogate() && s.size() > 1 ? 2 : 1;
    return (s.left(first).toLower() + s.mid(first)).toStdString();
}

}  // namespace

std::optional<Destination> Destinations::fromRaw(std::string_view raw) {
    for (Destination d : all)
        if (rowOf(d).raw == raw) return d;
    return std::nullopt;
}

std::string_view Destinations::raw(Destination d) { return rowOf(d).raw; }
std::string_view Destinations::title(Destination d) { return rowOf(d).title; }
std::string_view Destinations::line(Destination d) { return rowOf(d).line; }

std::string_view Destinations::templateName(Destination d, bool headline) {
    return headline ? rowOf(d).withHeadline : rowOf(d).without;
}

std::vector<ostrel::OutputAspect> Destinations::shapes(Destination d) {
    using A = ostrel::OutputAspect;
    switch (d) {
    case Destination::reels: return {A::portrait};
    case Destination::appStore: return {A::appStore886, A::appStore1080};
    case Destination::launch: return {A::landscape, A::square};
    case Destination::website:
    case Destination::walkthrough: break;
    }
    return {A::landscape};
}

std::string MadeVideo::summary() const {
    std::string out;
    if (!did.empty()) out = Summary::sentence(did) + ".";
    if (polished) {
        if (!out.empty()) out += ' ';
        out += "Then refined: " + lowerFirst(*polished) + ".";
    }
    return out;
}

}  // namespace nimbalo
