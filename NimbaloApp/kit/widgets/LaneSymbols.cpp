#include "NimbaloApp/kit/widgets/SymbolSets.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "NimbaloApp/kit/Icons.h"

namespace nimbalo::SymbolSets {

namespace {

using GlyphDraw = std::function<void(QPainter&, const QColor&)>;

void glyphPen(QPainter& p, const QColor& c, double w = 2) {
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

void glyphFill(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
}

const std::map<std::string, GlyphDraw, std::less<>>& glyphTable() {
    static const std::map<std::string, GlyphDraw, std::less<>> table{
        {"scope",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             p.drawEllipse(QPointF(12, 12), 8, 8);
             p.drawEllipse(QPointF(12, 12), 3, 3);
             p.drawLine(QPointF(12, 1), QPointF(12, 5));
             p.drawLine(QPointF(12, 19), QPointF(12, 23));
             p.drawLine(QPointF(1, 12), QPointF(5, 12));
             p.drawLine(QPointF(19, 12), QPointF(23, 12));
         }},
        {"captions.bubble.fill",
         [](QPainter& p, const QColor& c) {
             QPainterPath bubble;
             bubble.addRoundedRect(QRectF(2, 3, 20, 14), 4, 4);
             bubble.moveTo(7, 16);
             bubble.lineTo(6, 22);
             bubble.lineTo(12, 16);
             glyphFill(p, c);
             p.drawPath(bubble.simplified());
             p.setPen(QPen(Qt::transparent));
             p.setCompositionMode(QPainter::CompositionMode_Clear);
             p.fillRect(QRectF(6, 8, 7, 2), Qt::transparent);
             p.fillRect(QRectF(14, 8, 4, 2), Qt::transparent);
             p.fillRect(QRectF(6, 12, 12, 2), Qt::transparent);
             p.setCompositionMode(QPainter::CompositionMode_SourceOver);
         }},
        {"video.fill",
         [](QPainter& p, const QColor& c) {
             glyphFill(p, c);
             p.drawRoundedRect(QRectF(1, 6, 15, 12), 3, 3);
             QPolygonF lens{{17, 10}, {23, 6}, {23, 18}, {17, 14}};
             p.drawPolygon(lens);
         }},
        {"rotate.right",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             p.drawRoundedRect(QRectF(4, 10, 12, 12), 2, 2);
             QPainterPath arc;
             arc.moveTo(6, 7);
             arc.quadTo(12, 1, 19, 6);
             arc.lineTo(19, 11);
             p.drawPath(arc);
             p.drawLine(QPointF(19, 11), QPointF(16, 8.5));
             p.drawLine(QPointF(19, 11), QPointF(22, 8.5));
         }},
        {"book.pages",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
             p.drawLine(QPointF(12, 3), QPointF(12, 21));
         }},
        {"eye.slash.fill",
         [](QPainter& p, const QColor& c) {
             QPainterPath eye;
             eye.moveTo(1, 12);
             eye.quadTo(12, 1, 23, 12);
             eye.quadTo(12, 23, 1, 12);
             glyphFill(p, c);
             p.drawPath(eye);
             glyphPen(p, c, 2.2);
             p.drawLine(QPointF(3, 2), QPointF(21, 22));
         }},
        {"music.note",
         [](QPainter& p, const QColor& c) {
             glyphFill(p, c);
             p.drawEllipse(QPointF(8, 18), 4.5, 3.5);
             glyphPen(p, c, 2.2);
             p.drawLine(QPointF(12, 18), QPointF(12, 3));
             p.drawLine(QPointF(12, 3), QPointF(19, 6));
         }},
        {"mic",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             p.drawRoundedRect(QRectF(8, 2, 8, 13), 4, 4);
             p.drawArc(QRectF(5, 6, 14, 13), 180 * 16, 180 * 16);
             p.drawLine(QPointF(12, 19), QPointF(12, 22));
         }},
        {"speaker.wave.2",
         [](QPainter& p, const QColor& c) {
             glyphFill(p, c);
             QPolygonF cone{{2, 9}, {6, 9}, {12, 4}, {12, 20}, {6, 15}, {2, 15}};
             p.drawPolygon(cone);
             glyphPen(p, c);
             p.drawArc(QRectF(8, 7, 8, 10), -60 * 16, 120 * 16);
             p.drawArc(QRectF(8, 3, 14, 18), -60 * 16, 120 * 16);
         }},
        {"link",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c, 2.2);
             p.save();
             p.translate(12, 12);
             p.rotate(-45);
             p.drawRoundedRect(QRectF(-10, -4, 11, 8), 4, 4);
             p.drawRoundedRect(QRectF(-1, -4, 11, 8), 4, 4);
             p.restore();
         }},
        {"person.crop.circle",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             p.drawEllipse(QPointF(12, 12), 10, 10);
             glyphFill(p, c);
             p.drawEllipse(QPointF(12, 9.5), 3.5, 3.5);
             p.drawChord(QRectF(6, 14, 12, 10), 0, 180 * 16);
         }},
        {"diamond",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             p.drawPolygon(QPolygonF{{12, 2}, {22, 12}, {12, 22}, {2, 12}});
         }},
        {"rectangle.portrait.inset.filled",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             p.drawRoundedRect(QRectF(5, 1, 14, 22), 3, 3);
             glyphFill(p, c);
             p.drawRoundedRect(QRectF(8, 4, 8, 16), 1.5, 1.5);
         }},
        {"rectangle.lefthalf.inset.filled",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             p.drawRoundedRect(QRectF(1, 4, 22, 16), 3, 3);
             glyphFill(p, c);
             p.drawRoundedRect(QRectF(4, 7, 8, 10), 1.5, 1.5);
         }},
        {"rectangle.righthalf.inset.filled",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             p.drawRoundedRect(QRectF(1, 4, 22, 16), 3, 3);
             glyphFill(p, c);
             p.drawRoundedRect(QRectF(12, 7, 8, 10), 1.5, 1.5);
         }},
        {"rectangle.on.rectangle",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             p.drawRoundedRect(QRectF(2, 8, 15, 12), 2, 2);
             p.drawLine(QPointF(6, 4), QPointF(22, 4));
             p.drawLine(QPointF(22, 4), QPointF(22, 15));
         }},
        {"video",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             p.drawRoundedRect(QRectF(1.5, 6, 14.5, 12), 3, 3);
             p.drawPolygon(QPolygonF{{17, 10}, {22.5, 6.5}, {22.5, 17.5}, {17, 14}});
         }},
        {"camera.viewfinder",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             for (const auto& [x, y, dx, dy] :
                  {std::array<double, 4>{2, 2, 1, 1}, {22, 2, -1, 1}, {2, 22, 1, -1}, {22, 22, -1, -1}}) {
                 p.drawLine(QPointF(x, y), QPointF(x + 5 * dx, y));
                 p.drawLine(QPointF(x, y), QPointF(x, y + 5 * dy));
             }
             p.drawRoundedRect(QRectF(6, 8, 12, 9), 2, 2);
             p.drawEllipse(QPointF(12, 12.5), 2.2, 2.2);
         }},
        {"cursorarrow",
         [](QPainter& p, const QColor& c) {
             glyphFill(p, c);
             p.drawPolygon(QPolygonF{{6, 2}, {6, 20}, {10.5, 15.5}, {14, 22}, {16.5, 21}, {13, 14.5}, {19, 14.5}});
         }},
        {"scissors.badge.ellipsis",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             p.drawEllipse(QPointF(6, 17), 3.5, 3.5);
             p.drawEllipse(QPointF(16, 17), 3.5, 3.5);
             p.drawLine(QPointF(8, 14), QPointF(17, 2));
             p.drawLine(QPointF(14, 14), QPointF(5, 2));
         }},
        {"arrow.left.and.right.square",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             p.drawRoundedRect(QRectF(2, 2, 20, 20), 4, 4);
             p.drawLine(QPointF(6, 12), QPointF(18, 12));
             p.drawPolyline(QPolygonF{{9, 9}, {6, 12}, {9, 15}});
             p.drawPolyline(QPolygonF{{15, 9}, {18, 12}, {15, 15}});
         }},
        {"gauge.with.dots.needle.67percent",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             p.drawArc(QRectF(2, 4, 20, 20), -20 * 16, 220 * 16);
             p.drawLine(QPointF(12, 14), QPointF(17, 8));
             glyphFill(p, c);
             p.drawEllipse(QPointF(12, 14), 2, 2);
         }},
        {"snowflake",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             for (int i = 0; i < 3; ++i) {
                 p.save();
                 p.translate(12, 12);
                 p.rotate(60 * i);
                 p.drawLine(QPointF(0, -10), QPointF(0, 10));
                 p.drawPolyline(QPolygonF{{-3, -9}, {0, -6}, {3, -9}});
                 p.drawPolyline(QPolygonF{{-3, 9}, {0, 6}, {3, 9}});
                 p.restore();
             }
         }},
        {"rectangle.badge.minus",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             p.drawRoundedRect(QRectF(1.5, 5, 16, 13), 2.5, 2.5);
             glyphFill(p, c);
             p.drawEllipse(QPointF(18, 17), 5, 5);
             p.setPen(QPen(Qt::black, 2));
             p.setCompositionMode(QPainter::CompositionMode_Clear);
             p.drawLine(QPointF(15.5, 17), QPointF(20.5, 17));
             p.setCompositionMode(QPainter::CompositionMode_SourceOver);
         }},
        {"doc.on.doc",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             p.drawRoundedRect(QRectF(7, 6, 13, 16), 2, 2);
             p.drawPolyline(QPolygonF{{4, 17}, {4, 2}, {15, 2}});
         }},
        {"plus.square.on.square",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             p.drawRoundedRect(QRectF(7, 7, 15, 15), 2, 2);
             p.drawPolyline(QPolygonF{{3, 17}, {3, 3}, {17, 3}});
             p.drawLine(QPointF(14.5, 11), QPointF(14.5, 18));
             p.drawLine(QPointF(11, 14.5), QPointF(18, 14.5));
         }},
        {"xmark",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c, 2.4);
             p.drawLine(QPointF(5, 5), QPointF(19, 19));
             p.drawLine(QPointF(19, 5), QPointF(5, 19));
         }},
        {"plus",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c, 2.4);
             p.drawLine(QPointF(12, 4), QPointF(12, 20));
             p.drawLine(QPointF(4, 12), QPointF(20, 12));
         }},
        {"backward.end.fill",
         [](QPainter& p, const QColor& c) {
             glyphFill(p, c);
             p.drawRect(QRectF(4, 5, 2.5, 14));
             p.drawPolygon(QPolygonF{{20, 5}, {20, 19}, {7.5, 12}});
         }},
        {"backward.frame.fill",
         [](QPainter& p, const QColor& c) {
             glyphFill(p, c);
             p.drawPolygon(QPolygonF{{14, 5}, {14, 19}, {3, 12}});
             p.drawRect(QRectF(16, 5, 4, 14));
         }},
        {"forward.frame.fill",
         [](QPainter& p, const QColor& c) {
             glyphFill(p, c);
             p.drawPolygon(QPolygonF{{10, 5}, {10, 19}, {21, 12}});
             p.drawRect(QRectF(4, 5, 4, 14));
         }},
        {"play.fill",
         [](QPainter& p, const QColor& c) {
             glyphFill(p, c);
             p.drawPolygon(QPolygonF{{6, 3}, {6, 21}, {21, 12}});
         }},
        {"pause.fill",
         [](QPainter& p, const QColor& c) {
             glyphFill(p, c);
             p.drawRoundedRect(QRectF(5, 3, 5, 18), 1, 1);
             p.drawRoundedRect(QRectF(14, 3, 5, 18), 1, 1);
         }},
        {"text.bubble.fill",
         [](QPainter& p, const QColor& c) {
             glyphFill(p, c);
             QPainterPath bubble;
             bubble.addRoundedRect(QRectF(2, 3, 20, 14), 4, 4);
             p.drawPath(bubble);
             p.drawPolygon(QPolygonF{{6, 15}, {5, 22}, {12, 16}});
         }},
        {"minus.magnifyingglass",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c, 2.2);
             p.drawEllipse(QPointF(10, 10), 7, 7);
             p.drawLine(QPointF(15, 15), QPointF(21, 21));
             p.drawLine(QPointF(7, 10), QPointF(13, 10));
         }},
        {"plus.magnifyingglass",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c, 2.2);
             p.drawEllipse(QPointF(10, 10), 7, 7);
             p.drawLine(QPointF(15, 15), QPointF(21, 21));
             p.drawLine(QPointF(7, 10), QPointF(13, 10));
             p.drawLine(QPointF(10, 7), QPointF(10, 13));
         }},
        {"arrow.right.and.line.vertical.and.arrow.left",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             p.drawLine(QPointF(12, 3), QPointF(12, 21));
             p.drawLine(QPointF(2, 12), QPointF(9, 12));
             p.drawPolyline(QPolygonF{{6, 9}, {9, 12}, {6, 15}});
             p.drawLine(QPointF(15, 12), QPointF(22, 12));
             p.drawPolyline(QPolygonF{{18, 9}, {15, 12}, {18, 15}});
         }},
        {"eye",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             QPainterPath eye;
             eye.moveTo(1, 12);
             eye.quadTo(12, 1, 23, 12);
             eye.quadTo(12, 23, 1, 12);
             p.drawPath(eye);
             glyphFill(p, c);
             p.drawEllipse(QPointF(12, 12), 3, 3);
         }},
        {"info.circle.fill",
         [](QPainter& p, const QColor& c) {
             glyphFill(p, c);
             p.drawEllipse(QPointF(12, 12), 10.5, 10.5);
             p.setCompositionMode(QPainter::CompositionMode_Clear);
             p.drawRect(QRectF(10.8, 10, 2.4, 8));
             p.drawEllipse(QPointF(12, 6.8), 1.5, 1.5);
             p.setCompositionMode(QPainter::CompositionMode_SourceOver);
         }},
        {"square.stack",
         [](QPainter& p, const QColor& c) {
             glyphPen(p, c);
             p.drawRoundedRect(QRectF(3, 8, 14, 14), 2, 2);
             p.drawLine(QPointF(7, 5), QPointF(20, 5));
             p.drawLine(QPointF(20, 5), QPointF(20, 18));
         }},
    };
    return table;
}

// Symbol pictures by symbol, colour, pixel size and pixel ratio (0: the
// picture is scaled when drawn): rows paint the same few symbols hundreds
// of times a frame. Bounded: dropped whole when it grows past a few themes'
// worth. Interface thread only, like all painting.
using LabelPictureKey = std::tuple<std::string, quint64, int, int, qreal>;

const QImage& labelSymbolPicture(std::string_view symbol, const QColor& colour, QSize size, qreal dpr,
                                 const std::function<void(QImage&)>& draw) {
    static std::map<LabelPictureKey, QImage> pictures;
    LabelPictureKey key{std::string(symbol), quint64(colour.rgba64()), size.width(), size.height(), dpr};
    if (const auto it = pictures.find(key); it != pictures.end()) return it->second;
    if (pictures.size() >= 512) pictures.clear();
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    if (dpr > 0) picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    draw(picture);
    return pictures.emplace(std::move(key), std::move(picture)).first->second;
}

}  // namespace

bool hasLaneGlyph(std::string_view symbol) { return glyphTable().find(symbol) != glyphTable().end(); }

bool laneLabel(QPainter& p, const QRectF& box, std::string_view symbol, const QColor& colour) {
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1;
    if (!Icons::has(symbol) && !hasLaneGlyph(symbol)) {
        Icons::paint(p, box, symbol, colour);  // a theme icon, or nothing
        return false;
    }
    if (Icons::has(symbol)) {
        // The icon set draws on a picture of the box's pixel size and copies
        // it 1:1; that picture is kept, so the copy is all a repeat costs.
        const QSize size = (box.size() * dpr).toSize().expandedTo(QSize(1, 1));
        p.drawImage(box.topLeft(), labelSymbolPicture(symbol, colour, size, dpr, [&](QImage& picture) {
                        QPainter g(&picture);
                        Icons::paint(g, QRectF(QPointF(0, 0), box.size()), symbol, colour);
                    }));
        return true;
    }
    // Drawn into a layer of its own, so a glyph that clears parts of itself
    // leaves what lies under it alone.
    const int side = int(std::ceil(std::max(box.width(), box.height()) * dpr * 2));
    const QImage& layer = labelSymbolPicture(symbol, colour, QSize(side, side), 0, [&](QImage& picture) {
        QPainter g(&picture);
        g.setRenderHint(QPainter::Antialiasing);
        g.scale(side / 24.0, side / 24.0);
        glyphTable().find(symbol)->second(g, colour);
    });
    const double s = std::min(box.width(), box.height());
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(box.center().x() - s / 2, box.center().y() - s / 2, s, s), layer);
    p.restore();
    return true;
}

}  // namespace nimbalo::SymbolSets
