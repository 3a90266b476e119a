#pragma once
// The widgets' shared look (the inspector's, the keyframe editor's): label
// colours (primary, secondary, tertiary) taken from the widget's palette, the
// accent, the destructive red, the interface font at a size and weight,
// capsules, and the few symbols the panels draw themselves.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace nimbalo {

namespace KitLook {

QColor primary(const QWidget* w);
QColor secondary(const QWidget* w);
QColor tertiary(const QWidget* w);
// `c` at `opacity` of its own alpha.
QColor faded(QColor c, double opacity);
QColor accent(const QWidget* w);
QColor destructive();
// A colour kept as red, green and blue fractions (a channel's, a gizmo's).
template <class Rgb>
QColor rgb(const Rgb& c) {
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue));
}

// How a font's size is read: points of the layout (scaled by the screen's
// resolution, as the inspector's measures) or whole pixels (the keyframe
// editor's and the number controls').
enum class FontUnit : uint8_t { layoutPoints, pixels };

// The interface font at `size` in `unit`.
QFont font(const QWidget* w, double size, QFont::Weight weight = QFont::Normal, FontUnit unit = FontUnit::layoutPoints);
// The interface font at `size` whole pixels with digits that all have one width.
QFont digits(const QWidget* w, double size);
// Sets `f` to `size` points of the layout.
void setSize(QFont& f, const QWidget* w, double size);

// A rounded rectangle filled with `fill`.
void fillRounded(QPainter& p, const QRectF& r, double radius, const QColor& fill);
// A rounded rectangle whose ends are half circles.
void fillCapsule(QPainter& p, const QRectF& r, const QColor& fill);
// A stroke of `width` drawn inside `r`'s rounded edge.
void strokeInside(QPainter& p, const QRectF& r, double radius, const QColor& color, double width);

// Whose drawings stand in where the pen has them draw: the kit's own 16-unit
// set, the number kit's letters, the start screen's (the bundled symbols
// alone, smoothed), the lane labels' 24-unit set, or none (the bundled
// symbols alone). All but the kit's put the bundled symbols first.
enum class SymbolDrawings : uint8_t { kit, numberKit, startScreen, laneLabel, none };

// How a symbol is drawn: lines `width` in units of its drawing's grid, or in
// pixels whatever the symbol's size; shapes filled bare or also outlined;
// whether the kit's own lines are drawn even where the app's bundled symbols
// stand in for them (the keyframe editor's set, whose trash can also stands
// taller), or the bundled symbols come first, filling all of `r` (the scene
// page's); within `r`, a square `points` wide (0: all of `r`).
struct SymbolPen {
    double width = 1.6;
    bool inPixels = false;
    bool outlineFilled = false;
    bool ownLines = false;
    bool bundledFirst = false;
    double turn = 0;  // degrees about the symbol's centre
    SymbolDrawings drawings = SymbolDrawings::kit;
    double points = 0;
};

// The number kit's pen: its symbols in a square `points` wide.
SymbolPen numberKitPen(double points);

// Draws a symbol by its system name into the square centred in `r`
// (chevrons, diamonds, the trash can, a link, lists, vertical alignments, a
// photo, a film, a plus, the enlarge arrows; the app's bundled symbols for
// others; a dot at worst). False when the name is unknown; with another
// set of drawings, false when neither it nor the bundled symbols have one.
bool drawSymbol(QPainter& p, const QString& name, const QRectF& r, const QColor& color, const SymbolPen& pen = {});
// The same with the inspector's pen, turned `turn` degrees.
bool drawSymbol(QPainter& p, const QString& name, const QRectF& r, const QColor& color, double turn);

// `text` elided at the right to fit `width` in `font`.
QString elided(const QString& text, const QFont& font, double width);
// The size, between `size` and 80 % of it, at which `text` fits `width`.
double fittingSize(const QWidget* w, const QString& text, QFont font, double size, double width);

}  // namespace KitLook

}  // namespace nimbalo
