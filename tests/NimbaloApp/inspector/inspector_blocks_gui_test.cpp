// One inspector page made of every block, drawn offscreen for a person to
// look at: build/shots/inspector-blocks.png.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <QPainter>
#include <QPalette>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "BlocksRig.h"
#include "NimbaloApp/inspector/widgets/DropZone.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorColorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorGroupHeader.h"
#include "NimbaloApp/inspector/widgets/InspectorPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/InspectorTiles.h"
#include "NimbaloApp/inspector/widgets/SwatchRow.h"
#include "support/Shots.h"
#include "support/VirtualScheduler.h"

namespace nimbalo {
namespace {

// A small studio light drawing for a tile: a lamp cone over a floor.
TileArt lampArt(double angle) {
    return [angle](QPainter& p, const QRectF& area, const QColor& ink, bool) {
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF top(area.center().x() + angle, area.top() + area.height() * 0.22);
        QPolygonF cone;
        cone << top << QPointF(area.center().x() - 16, area.bottom() - 10)
             << QPointF(area.center().x() + 16, area.bottom() - 10);
        QColor glow = ink;
        glow.setAlphaF(0.25f);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawPolygon(cone);
        p.setBrush(ink);
        p.drawEllipse(top, 4, 4);
    };
}

TEST(InspectorBlocksShot, APageOfEveryBlock) {
    ensureWidgetApplication();
    blocks::SettingsFile settings("shot");
    blocks::SetReduceMotion still(true);
    blocks::PanelRig panel;
    fakes::VirtualScheduler clock;

    bool shadowOn = true, outlineOn = true;
    std::string font = "SF Pro", placement = "middle", light = "soft";
    QColor shadowColor(30, 30, 40);
    ostrel::Rgb textColor{0.93f, 0.36f, 0.22f};
    const std::vector<ostrel::Rgb> picked{{0.93f, 0.36f, 0.22f}, {0.16f, 0.31f, 0.72f}, {0.95f, 0.82f, 0.3f}};

    QWidget page;
    page.setFixedWidth(340);
    page.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);

    column->addWidget(new InspectorGroupHeader(QStringLiteral("Appearance")));

    auto* shadow = new InspectorSection(
        QStringLiteral("Shadow"), settings.get(),
        InspectorSection::Options().withSwitch(Binding<bool>::variable(shadowOn)).withMotion(&still));
    const std::vector<PickerItem<std::string>> fonts{{"SF Pro", "SF Pro"}, {"New York", "New York"}};
    shadow->addRow(
        InspectorPicker::make<std::string>(QStringLiteral("Font"), Binding<std::string>::variable(font), fonts));
    shadow->addRow(new InspectorColorRow(QStringLiteral("Colour"), QStringLiteral("Shadow colour"),
                                         Binding<QColor>::variable(shadowColor), &panel.link));
    const std::vector<SegmentItem<std::string>> places{
        {"top", "Top", "", 0}, {"middle", "Middle", "", 0}, {"bottom", "Bottom", "", 0}};
    shadow->addRow(InspectorSegmented::make<std::string>(QStringLiteral("Position"),
                                                         Binding<std::string>::variable(placement), places));
    shadow->addRow(new SwatchRow(
        QStringLiteral("Text Colour"), QStringLiteral("Text colour"), Binding<ostrel::Rgb>::variable(textColor),
        [&] { return picked; }, &panel.link));
    column->addWidget(shadow);

    settings.defaults->set("inspector.collapsed.Outline", true);
    auto* outline = new InspectorSection(
        QStringLiteral("Outline"), settings.get(),
        InspectorSection::Options().withSwitch(Binding<bool>::variable(outlineOn)).withMotion(&still));
    outline->addRow(new InspectorPillButton(QStringLiteral("never shown")));
    column->addWidget(outline);

    auto* lights = new InspectorSection(QStringLiteral("Studio Light"), settings.get(),
                                        InspectorSection::Options().withMotion(&still));
    const std::vector<TileItem<std::string>> lamps{{"soft", "Soft", std::nullopt, lampArt(-8)},
                                                   {"key", "Key", std::nullopt, lampArt(0)},
                                                   {"rim", "Rim", std::nullopt, lampArt(8)},
                                                   {"top", "Top", std::nullopt, lampArt(0)}};
    lights->addRow(InspectorTiles::make<std::string>(
        QStringLiteral("Studio lights"), Binding<std::string>::variable(light), lamps,
        {.columns = 3, .height = 62, .fills = false, .showsTitles = true}, {}, clock));
    lights->addRow(new DropZone(
        QStringLiteral("Drop a picture or video"), QStringLiteral("photo"), [](const QUrl&) { return true; }, [] {}));
    lights->addRow(new InspectorPillButton(QStringLiteral("Put on Every Tap")));
    column->addWidget(lights);

    column->addWidget(new InspectorDeleteButton(QStringLiteral("Delete Title")));
    page.adjustSize();

    EXPECT_TRUE(shadow->isOpen());
    EXPECT_FALSE(outline->isOpen());
    EXPECT_EQ(page.width(), 340);
    const auto file = saveShot(page, "inspector-blocks.png");
    EXPECT_FALSE(file.empty());
}

}  // namespace
}  // namespace nimbalo
