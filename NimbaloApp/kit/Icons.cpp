// The bundled symbols are drawn here in a small subset of SVG's path syntax
// (absolute coordinates on a 24 x 24 grid) with two shapes of our own,
// "O cx cy r" for a circle and "R x y w h r" for a rounded rectangle, and
// "P cx cy r from span" for a pie slice (degrees, counter-clockwise).
#include "NimbaloApp/kit/IconParts.h"
#include "NimbaloApp/kit/Icons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace nimbalo::Icons {

namespace {

using detail::Ink;
using detail::Part;
using detail::Symbol;

const detail::SymbolTable& symbols() {
    static const detail::SymbolTable table{
        {"square.and.arrow.down",
         {{{"M7 10 H5.5 V20 H18.5 V10 H17"}, {"M12 3 V14.5"}, {"M8 10.5 L12 14.5 L16 10.5"}}, "document-import"}},
        {"square.and.arrow.up",
         {{{"M7 10 H5.5 V20 H18.5 V10 H17"}, {"M12 15 V3.5"}, {"M8 7.5 L12 3.5 L16 7.5"}}, "document-export"}},
        {"wand.and.sparkles",
         {{{"M4 20 L14.5 9.5"},
           {"M17 2 L17.9 4.6 L20.5 5.5 L17.9 6.4 L17 9 L16.1 6.4 L13.5 5.5 L16.1 4.6 Z", Ink::fill},
           {"M20 11 L20.5 12.5 L22 13 L20.5 13.5 L20 15 L19.5 13.5 L18 13 L19.5 12.5 Z", Ink::fill},
           {"M10 2.5 L10.5 4 L12 4.5 L10.5 5 L10 6.5 L9.5 5 L8 4.5 L9.5 4 Z", Ink::fill}},
          "tools-wizard"}},
        {"sidebar.trailing", {{{"R3 4.5 18 15 2.5"}, {"M15 4.5 V19.5"}}, "view-right-pane"}},
        {"xmark.circle.fill", {{{"O12 12 9.5", Ink::fill}, {"M9 9 L15 15 M15 9 L9 15", Ink::cut}}, "window-close"}},
        {"checkmark.circle.fill",
         {{{"O12 12 9.5", Ink::fill}, {"M7.8 12.3 L10.8 15.2 L16.4 9", Ink::cut}}, "emblem-ok"}},
        {"circle", {{{"O12 12 9"}}, ""}},
        {"play.fill", {{{"M8 5 L19 12 L8 19 Z", Ink::fill}}, "media-playback-start"}},
        {"infinity",
         {{{"M12 12 C10 9 8.5 8 6.5 8 C4.3 8 2.5 9.8 2.5 12 C2.5 14.2 4.3 16 6.5 16 C8.5 16 10 15 12 12 "
            "C14 9 15.5 8 17.5 8 C19.7 8 21.5 9.8 21.5 12 C21.5 14.2 19.7 16 17.5 16 C15.5 16 14 15 12 12 Z"}},
          ""}},
        {"sparkles",
         {{{"M10 3 L11.6 8.4 L17 10 L11.6 11.6 L10 17 L8.4 11.6 L3 10 L8.4 8.4 Z", Ink::fill},
           {"M18 14 L18.8 16.2 L21 17 L18.8 17.8 L18 20 L17.2 17.8 L15 17 L17.2 16.2 Z", Ink::fill}},
          ""}},
        {"photo",
         {{{"R3 5 18 14 2.5"}, {"M3.5 17 L9 11.5 L13 15.5 L15.5 13 L20.5 17.5"}, {"O16 9 1.6", Ink::fill}},
          "image-x-generic"}},
        {"paintpalette",
         {{{"M12 3 C6.5 3 3 7 3 11.5 C3 16.5 7 21 12 21 C13.5 21 14 20 13.6 18.8 C13.1 17.3 14 16 15.6 16 H17.5 "
            "C19.5 16 21 14.5 21 12 C21 7 17 3 12 3 Z"},
           {"O7.5 11 1.4", Ink::fill},
           {"O10 7 1.4", Ink::fill},
           {"O14.5 7 1.4", Ink::fill},
           {"O17.3 10.5 1.4", Ink::fill}},
          "applications-graphics"}},
        {"record.circle", {{{"O12 12 9.5"}, {"O12 12 5", Ink::fill}}, "media-record"}},
        {"tray.and.arrow.up",
         {{{"M3.5 13 V19.5 H20.5 V13"},
           {"M3.5 13 H8 L9.5 15.5 H14.5 L16 13 H20.5"},
           {"M12 11 V3.5"},
           {"M8.5 7 L12 3.5 L15.5 7"}},
          "mail-send"}},
        {"hourglass",
         {{{"M6.5 3 H17.5 M6.5 21 H17.5"},
           {"M8 3 C8 9 16 9 16 12 C16 15 8 15 8 21"},
           {"M16 3 C16 9 8 9 8 12 C8 15 16 15 16 21"}},
          "appointment-soon"}},
        {"forward.end", {{{"M5 5 L15 12 L5 19 Z", Ink::fill}, {"M18.5 5 V19"}}, "media-skip-forward"}},
        {"viewfinder", {{{"M4 9 V4 H9 M15 4 H20 V9 M20 15 V20 H15 M9 20 H4 V15"}}, ""}},
        {"plus.viewfinder",
         {{{"M4 9 V4 H9 M15 4 H20 V9 M20 15 V20 H15 M9 20 H4 V15"}, {"M12 8 V16 M8 12 H16"}}, "zoom-in"}},
        {"clock", {{{"O12 12 9"}, {"M12 7 V12 L15.5 14"}}, "alarm"}},
        {"scissors", {{{"O7 17.5 2.6"}, {"O17 17.5 2.6"}, {"M8.7 15.5 L17 3.5 M15.3 15.5 L7 3.5"}}, "edit-cut"}},
        {"crop", {{{"M6 2.5 V18 H21.5 M2.5 6 H18 V21.5"}}, "transform-crop"}},
        {"rotate.3d",
         {{{"M12 3 L20 7.5 V16.5 L12 21 L4 16.5 V7.5 Z M4 7.5 L12 12 L20 7.5 M12 12 V21"}}, "object-rotate-right"}},
        {"textformat", {{{"M3 19 L8.5 5 L14 19 M5.2 14 H11.8"}, {"O18.2 16.2 2.6"}, {"M20.8 13 V19"}}, ""}},
        {"textformat.size.smaller",
         {{{"M3 19 L8 6.5 L13 19 M4.8 14.5 H11.2"}, {"M15.5 19 L18.25 12.5 L21 19 M16.5 17 H20"}}, ""}},
        {"timer", {{{"O12 13.5 7.5"}, {"M10 2.5 H14 M12 2.5 V6"}, {"M12 13.5 L15 10.5"}}, "chronometer"}},
        {"rectangle.dashed", {{{"R3 5 18 14 2", Ink::dashed}}, ""}},
        {"rectangle.bottomhalf.inset.filled", {{{"R3 5 18 14 2.5"}, {"R5.5 12 13 4.5 1.2", Ink::fill}}, ""}},
        {"iphone.gen3", {{{"R6.5 2 11 20 2.5"}, {"M10.5 4.8 H13.5"}}, "phone"}},
        {"square.on.square",
         {{{"R3 8.5 12.5 12.5 2"},
           {"M8.5 8.5 V5 C8.5 3.9 9.4 3 10.5 3 H19 C20.1 3 21 3.9 21 5 "
            "V13.5 C21 14.6 20.1 15.5 19 15.5 H15.5"}},
          "edit-copy"}},
        {"circle.lefthalf.filled", {{{"O12 12 9"}, {"P12 12 9 90 180", Ink::fill}}, ""}},
        {"hand.tap", {{{"O12 7 4"}, {"O12 7 1.5", Ink::fill}, {"M12 12 V21"}, {"M9 18 L12 21 L15 18"}}, ""}},
        {"iphone", {{{"R6.5 2 11 20 3"}, {"R10 4.2 4 1.6 0.8", Ink::fill}}, "phone"}},
        {"film.fill",
         {{{"R4 3 16 18 2", Ink::fill},
           {"M8 3 V21 M16 3 V21 M8 12 H16", Ink::cut},
           {"M4 7.5 H8 M16 7.5 H20 M4 16.5 H8 M16 16.5 H20", Ink::cut}},
          "video-x-generic"}},
        // The background motions.
        {"aqi.medium",
         {{{"M3 8 C6 5.5 9 10.5 12 8 C15 5.5 18 10.5 21 8"},
           {"M3 13 C6 10.5 9 15.5 12 13 C15 10.5 18 15.5 21 13"},
           {"M6 18 C8.5 16 10.5 20 13 18 C15.5 16 17.5 20 20 18"}},
          ""}},
        {"line.diagonal", {{{"M5 19 L19 5"}}, ""}},
        {"bubbles.and.sparkles",
         {{{"O9 14.5 5.5"},
           {"O17 7.5 3"},
           {"M18.5 14 L19.2 15.8 L21 16.5 L19.2 17.2 L18.5 19 L17.8 17.2 L16 16.5 L17.8 15.8 Z", Ink::fill},
           {"M6 3 L6.5 4.5 L8 5 L6.5 5.5 L6 7 L5.5 5.5 L4 5 L5.5 4.5 Z", Ink::fill}},
          ""}},
        {"water.waves",
         {{{"M3 7 C5 5 7 5 9 7 C11 9 13 9 15 7 C17 5 19 5 21 7"},
           {"M3 12 C5 10 7 10 9 12 C11 14 13 14 15 12 C17 10 19 10 21 12"},
           {"M3 17 C5 15 7 15 9 17 C11 19 13 19 15 17 C17 15 19 15 21 17"}},
          ""}},
        {"swirl.circle.righthalf.filled",
         {{{"O12 12 9"},
           {"P12 12 9 -90 180", Ink::fill},
           {"M12 3 C7.5 6.5 16.5 9.5 12 12 C7.5 14.5 16.5 17.5 12 21", Ink::cut}},
          ""}},
        {"rays",
         {{{"P12 3 3.5 180 180", Ink::fill},
           {"M12 8.5 V21 M9.5 8 L5.5 20 M14.5 8 L18.5 20 M7.5 6.5 L2.5 15.5 M16.5 6.5 L21.5 15.5"}},
          ""}},
        {"perspective", {{{"M8.5 5 H15.5 L21 19 H3 Z"}, {"M12 5 V19 M6 12 H18"}}, ""}},
        // The scene page.
        {"scope", {{{"O12 12 7"}, {"M12 2.5 V7.5 M12 16.5 V21.5 M2.5 12 H7.5 M16.5 12 H21.5"}}, ""}},
        {"diamond", {{{"M12 3 L20 12 L12 21 L4 12 Z"}}, ""}},
        {"diamond.fill", {{{"M12 3 L20 12 L12 21 L4 12 Z", Ink::fill}}, ""}},
        {"keyboard",
         {{{"R2 6 20 12 2"}, {"M6 10 H6.1 M9.3 10 H9.4 M12.6 10 H12.7 M15.9 10 H16 M7 14.5 H17"}}, "input-keyboard"}},
        {"lamp.desk", {{{"M5 21 H14 M9.5 21 V13 L14.5 8"}, {"M13 3.5 L20 10.5 L16.5 11.5 L12 7 Z", Ink::fill}}, ""}},
        {"leaf", {{{"M5 19 C5 9.5 11 4 20 4 C20 13 14.5 19 5 19 Z"}, {"M5 19 L14 10"}}, ""}},
        {"photo.artframe",
         {{{"R3 3 18 18 1.5"}, {"R6.5 6.5 11 11 0.5"}, {"M7 16.5 L10.5 12.5 L13 15 L14.5 13.5 L17 16.5"}}, ""}},
        {"laptopcomputer.and.iphone", {{{"R3.5 5 12.5 9 1.5"}, {"M1.5 17.5 H15"}, {"R17 8 5.5 11 1.3"}}, "computer"}},
        {"photo.on.rectangle.angled",
         {{{"R7.5 3.5 14 11 2"},
           {"M8.5 13 L12.5 9 L15 11.5 L16.5 10 L20.5 13.5"},
           {"M5 7.5 L3 17.5 L16.5 20.5 L17.3 17"}},
          "image-x-generic"}},
        // The inspector's item tabs.
        {"point.topleft.down.to.point.bottomright.curvepath",
         {{{"O5.5 5.5 2.3", Ink::fill}, {"O18.5 18.5 2.3", Ink::fill}, {"M5.5 8.5 C5.5 17 18.5 7 18.5 15.5"}}, ""}},
        {"rotate.right",
         {{{"R3.5 10 11 11 2"}, {"M9.5 4.5 H14 C17.6 4.5 20 6.9 20 10.5 V13"}, {"M17.5 10.5 L20 13 L22.5 10.5"}},
          "object-rotate-right"}},
        {"book.pages", {{{"R5 3 14 18 2"}, {"M8.5 3 V21"}, {"M11.5 8 H16 M11.5 11.5 H16"}}, ""}},
        {"captions.bubble",
         {{{"M4 5.5 C4 4.7 4.7 4 5.5 4 H18.5 C19.3 4 20 4.7 20 5.5 V14.5 C20 15.3 19.3 16 18.5 16 H10 L6 20 V16 H5.5 "
            "C4.7 16 4 15.3 4 14.5 Z"},
           {"M7.5 9 H10.5 M12.5 9 H16.5 M7.5 12 H14"}},
          ""}},
        {"rectangle.lefthalf.inset.filled", {{{"R3 5 18 14 2.5"}, {"R5.5 7.5 6.5 9 1", Ink::fill}}, ""}},
        {"rectangle.righthalf.inset.filled", {{{"R3 5 18 14 2.5"}, {"R12 7.5 6.5 9 1", Ink::fill}}, ""}},
        {"person.crop.circle",
         {{{"O12 12 9.5"}, {"O12 9.5 3.2"}, {"M6.2 18.8 C7.6 16.2 9.6 15 12 15 C14.4 15 16.4 16.2 17.8 18.8"}}, ""}},
        {"link",
         {{{"M10.5 13.5 C9 12 9 9.8 10.5 8.3 L13.3 5.5 C14.8 4 17.2 4 18.7 5.5 C20.2 7 20.2 9.4 18.7 10.9 L17 12.6"},
           {"M13.5 10.5 C15 12 15 14.2 13.5 15.7 L10.7 18.5 C9.2 20 6.8 20 5.3 18.5 C3.8 17 3.8 14.6 5.3 13.1 L7 "
            "11.4"}},
          "insert-link"}},
        // No drawing yet: the desktop theme's.
        {"gearshape", {{}, "preferences-system"}},
        {"folder",
         {{{"M3 6.5 C3 5.7 3.7 5 4.5 5 H9.5 L11.5 7 H19.5 C20.3 7 21 7.7 21 8.5 V17.5 C21 18.3 20.3 19 19.5 19 H4.5 "
            "C3.7 19 3 18.3 3 17.5 Z"},
           {"M3 10 H21"}},
          "folder"}},
        {"wand.and.stars",
         {{{"M4 20 L14.5 9.5"},
           {"M17 2 L17.9 4.6 L20.5 5.5 L17.9 6.4 L17 9 L16.1 6.4 L13.5 5.5 L16.1 4.6 Z", Ink::fill},
           {"M20 11 L20.5 12.5 L22 13 L20.5 13.5 L20 15 L19.5 13.5 L18 13 L19.5 12.5 Z", Ink::fill},
           {"M8 3 L8.5 4.5 L10 5 L8.5 5.5 L8 7 L7.5 5.5 L6 5 L7.5 4.5 Z", Ink::fill}},
          "tools-wizard"}},
        {"cube.transparent",
         {{{"M12 3 L20 7.5 V16.5 L12 21 L4 16.5 V7.5 Z"}, {"M4 7.5 L12 12 L20 7.5 M12 12 V21", Ink::dashed}},
          "package-x-generic"}},
        {"film",
         {{{"R4 3 16 18 2"}, {"M8 3 V21 M16 3 V21 M4 12 H20"}, {"M4 7.5 H8 M16 7.5 H20 M4 16.5 H8 M16 16.5 H20"}},
          "video-x-generic"}},
        {"trash", {{}, "user-trash"}},
        {"exclamationmark.triangle",
         {{{"M12 3.5 L21 19.5 H3 Z"}, {"M12 9.5 V14"}, {"O12 17 0.9", Ink::fill}}, "dialog-warning"}},
        {"exclamationmark.triangle.fill",
         {{{"M12 3.5 L21 19.5 H3 Z", Ink::fill}, {"M12 9.5 V14", Ink::cut}, {"O12 17 0.4", Ink::cut}},
          "dialog-warning"}},
        // The command palette and the preset tray.
        {"magnifyingglass", {{{"O10.5 10.5 6"}, {"M15 15 L20.5 20.5"}}, "edit-find"}},
        {"text.bubble",
         {{{"M4 5.5 C4 4.7 4.7 4 5.5 4 H18.5 C19.3 4 20 4.7 20 5.5 V14.5 C20 15.3 19.3 16 18.5 16 H10 L6 20 V16 H5.5 "
            "C4.7 16 4 15.3 4 14.5 Z"},
           {"M8 8.5 H16 M8 11.5 H13.5"}},
          ""}},
        {"text.bubble.fill",
         {{{"M4 5.5 C4 4.7 4.7 4 5.5 4 H18.5 C19.3 4 20 4.7 20 5.5 V14.5 C20 15.3 19.3 16 18.5 16 H10 L6 20 V16 H5.5 "
            "C4.7 16 4 15.3 4 14.5 Z",
            Ink::fill},
           {"M8 8.5 H16 M8 11.5 H13.5", Ink::cut}},
          ""}},
        // The notes' states and pins.
        {"ellipsis.bubble.fill",
         {{{"M4 5.5 C4 4.7 4.7 4 5.5 4 H18.5 C19.3 4 20 4.7 20 5.5 V14.5 C20 15.3 19.3 16 18.5 16 H10 L6 20 V16 H5.5 "
            "C4.7 16 4 15.3 4 14.5 Z",
            Ink::fill},
           {"O8 10 1.2", Ink::cut},
           {"O12 10 1.2", Ink::cut},
           {"O16 10 1.2", Ink::cut}},
          ""}},
        {"stop.fill", {{{"R5.5 5.5 13 13 2", Ink::fill}}, "media-playback-stop"}},
        {"stop.circle", {{{"O12 12 9.5"}, {"R9 9 6 6 1", Ink::fill}}, ""}},
        {"questionmark.circle.fill",
         {{{"O12 12 9.5", Ink::fill},
           {"M9.3 9.5 C9.3 7.9 10.5 7 12 7 C13.6 7 14.7 8 14.7 9.3 C14.7 11.3 12 11.4 12 13.6", Ink::cut},
           {"O12 16.8 0.4", Ink::cut}},
          "dialog-question"}},
        {"arrow.uturn.backward.circle",
         {{{"O12 12 9.5"}, {"M10 14 L7.5 11.5 L10 9"}, {"M7.5 11.5 H13.5 C15.2 11.5 16.5 12.8 16.5 14.5 C16.5 16.2 15.2 17 13.5 17 H12"}},
          ""}},
        {"plus", {{{"M12 5 V19 M5 12 H19"}}, "list-add"}},
        {"xmark", {{{"M6 6 L18 18 M18 6 L6 18"}}, "window-close"}},
        {"arrow.left.and.right", {{{"M3.5 12 H20.5"}, {"M7 8.5 L3.5 12 L7 15.5 M17 8.5 L20.5 12 L17 15.5"}}, ""}},
        {"arrow.uturn.backward",
         {{{"M8.5 14.5 L4 10 L8.5 5.5"}, {"M4 10 H15 C18 10 20 12 20 15 C20 18 18 20 15 20 H11"}}, "edit-undo"}},
        {"arrow.uturn.forward",
         {{{"M15.5 14.5 L20 10 L15.5 5.5"}, {"M20 10 H9 C6 10 4 12 4 15 C4 18 6 20 9 20 H13"}}, "edit-redo"}},
    };
    return table;
}

// Reads numbers and one-letter commands of a path text.
class PathReader {
public:
    explicit PathReader(const char* text) : p_(text) {}
    std::optional<char> command() {
        skip();
        if (!*p_ || !std::isalpha(static_cast<unsigned char>(*p_))) return std::nullopt;
        return *p_++;
    }
    bool atNumber() {
        skip();
        return *p_ && (std::isdigit(static_cast<unsigned char>(*p_)) || *p_ == '-' || *p_ == '.');
    }
    double number() {
        skip();
        double v = 0;
        const auto [end, error] = std::from_chars(p_, p_ + std::strlen(p_), v);
        p_ = end;
        return error == std::errc() ? v : 0;
    }

private:
    void skip() {
        while (*p_ == ' ' || *p_ == ',') ++p_;
    }
    const char* p_;
};

QPainterPath parse(const char* text) {
    QPainterPath path;
    PathReader r(text);
    while (auto c = r.command()) {
        do {
            switch (*c) {
            case 'M': {
                const double x = r.number();
                path.moveTo(x, r.number());
                break;
            }
            case 'L': {
                const double x = r.number();
                path.lineTo(x, r.number());
                break;
            }
            case 'H': path.lineTo(r.number(), path.currentPosition().y()); break;
            case 'V': path.lineTo(path.currentPosition().x(), r.number()); break;
            case 'C': {
                double v[6];
                for (double& x : v) x = r.number();
                path.cubicTo(v[0], v[1], v[2], v[3], v[4], v[5]);
                break;
            }
            case 'Q': {
                double v[4];
                for (double& x : v) x = r.number();
                path.quadTo(v[0], v[1], v[2], v[3]);
                break;
            }
            case 'Z': path.closeSubpath(); break;
            case 'O': {
                const double cx = r.number(), cy = r.number(), radius = r.number();
                path.addEllipse(QPointF(cx, cy), radius, radius);
                break;
            }
            case 'R': {
                double v[5];
                for (double& x : v) x = r.number();
                path.addRoundedRect(QRectF(v[0], v[1], v[2], v[3]), v[4], v[4]);
                break;
            }
            case 'P': {
                double v[5];
                for (double& x : v) x = r.number();
                path.moveTo(v[0], v[1]);
                path.arcTo(QRectF(v[0] - v[2], v[1] - v[2], 2 * v[2], 2 * v[2]), v[3], v[4]);
                path.closeSubpath();
                break;
            }
            default: return path;  // an unknown command ends the drawing
            }
        } while (*c != 'Z' && r.atNumber());
    }
    return path;
}

void drawSymbol(QPainter& painter, const QRectF& box, const Symbol& symbol, const QColor& colour) {
    const double side = std::min(box.width(), box.height());
    if (side <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 24, side / 24);
    // Lines keep about 1.5 device pixels at small sizes.
    const double width = std::max(1.6, 1.5 * 24 / side);
    for (const Part& part : symbol.parts) {
        const QPainterPath path = parse(part.path);
        QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        switch (part.ink) {
        case Ink::fill: painter.fillPath(path, colour); break;
        case Ink::stroke: painter.strokePath(path, pen); break;
        case Ink::dashed:
            pen.setStyle(Qt::DashLine);
            pen.setCapStyle(Qt::FlatCap);
            painter.strokePath(path, pen);
            break;
        case Ink::cut:
            painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            pen.setColor(Qt::black);
            painter.strokePath(path, pen);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            break;
        }
    }
    painter.restore();
}

const Symbol* findIn(const detail::SymbolTable& table, std::string_view name) {
    const auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

// The first table's entry wins; the second fills in drawings the first lacks.
const Symbol* find(std::string_view name) {
    const Symbol* s = findIn(symbols(), name);
    return s ? s : findIn(detail::moreSymbols(), name);
}

// A symbol with a drawing of its own, in either table.
const Symbol* drawing(std::string_view name) {
    for (const Symbol* s : {findIn(symbols(), name), findIn(detail::moreSymbols(), name)})
        if (s && !s->parts.empty()) return s;
    return nullptr;
}

// Draws on a picture of its own, so a cut-out clears only the symbol's own ink.
void paintSymbol(QPainter& painter, const QRectF& box, std::string_view name, const QColor& colour) {
    const Symbol* symbol = drawing(name);
    if (!symbol) {
        const std::string theme = themeName(name);
        if (!theme.empty() && QIcon::hasThemeIcon(QString::fromStdString(theme)))
            QIcon::fromTheme(QString::fromStdString(theme)).paint(&painter, box.toAlignedRect());
        return;
    }
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize size = (box.size() * dpr).toSize().expandedTo(QSize(1, 1));
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        drawSymbol(p, QRectF(QPointF(0, 0), QSizeF(size)), *symbol, colour);
    }
    picture.setDevicePixelRatio(dpr);
    painter.drawImage(box.topLeft(), picture);
}

class DrawnEngine final : public QIconEngine {
public:
    DrawnEngine(IconPainter draw, QColor colour) : draw_(std::move(draw)), colour_(colour) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        draw_(*painter, QRectF(rect), ink(mode));
    }
    // Kept for the last few sizes and inks: a button draws its icon at every
    // repaint, each time the symbol's strokes again.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QRgb inked = ink(mode).rgba();
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            if (it->size != size || it->mode != mode || it->state != state || it->ink != inked) continue;
            std::rotate(kept_.begin(), it, it + 1);
            return kept_.front().pixmap;
        }
        QPixmap out(size);
        out.fill(Qt::transparent);
        {
            QPainter p(&out);
            paint(&p, QRect(QPoint(0, 0), size), mode, state);
        }
        kept_.insert(kept_.begin(), Kept{size, mode, state, inked, out});
        if (kept_.size() > kKept) kept_.pop_back();
        return out;
    }
    QIconEngine* clone() const override { return new DrawnEngine(draw_, colour_); }
    QString key() const override { return QStringLiteral("nimbalo-symbol"); }

private:
    static constexpr size_t kKept = 4;
    struct Kept {
        QSize size;
        QIcon::Mode mode;
        QIcon::State state;
        QRgb ink;
        QPixmap pixmap;
    };

    QColor ink(QIcon::Mode mode) const {
        QColor ink = colour_;
        if (!ink.isValid()) ink = QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
        if (mode == QIcon::Disabled) ink.setAlphaF(ink.alphaF() * 0.35f);
        return ink;
    }

    IconPainter draw_;
    QColor colour_;
    std::vector<Kept> kept_;  // most recent first
};

}  // namespace

bool has(std::string_view symbol) { return drawing(symbol) != nullptr; }

std::vector<std::string> bundled() {
    std::vector<std::string> names;
    for (const auto* table : {&symbols(), &detail::moreSymbols()})
        for (const auto& [name, symbol] : *table)
            if (!symbol.parts.empty() && drawing(name) == &symbol) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

std::string themeName(std::string_view symbol) {
    const Symbol* s = find(symbol);
    return s ? s->theme : "";
}

void paint(QPainter& painter, const QRectF& box, std::string_view symbol, const QColor& colour) {
    paintSymbol(painter, box, symbol, colour);
}

QPixmap pixmap(std::string_view symbol, int size, const QColor& colour, qreal devicePixelRatio) {
    QPixmap out(QSize(size, size) * devicePixelRatio);
    out.setDevicePixelRatio(devicePixelRatio);
    out.fill(Qt::transparent);
    QPainter p(&out);
    paintSymbol(p, QRectF(0, 0, size, size), symbol, colour);
    return out;
}

QIcon icon(std::string_view symbol, const QColor& colour) {
    return drawnIcon([name = std::string(symbol)](QPainter& p, const QRectF& box,
                                                  const QColor& ink) { paintSymbol(p, box, name, ink); },
                     colour);
}

QIcon drawnIcon(IconPainter paint, const QColor& colour) { return QIcon(new DrawnEngine(std::move(paint), colour)); }

}  // namespace nimbalo::Icons
