// The drop zone: a drop hands over its first file alone, a refusal fails the
// drop, a click asks the caller to choose.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QVBoxLayout>

#include <vector>

#include "BlocksEvents.h"
#include "NimbaloApp/inspector/widgets/DropZone.h"

namespace nimbalo {
namespace {

class DropZoneWidget : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApplication(); }

    std::unique_ptr<DropZone> zone(bool answer, const QString& text = QStringLiteral("Drop a picture or video")) {
        auto z = std::make_unique<DropZone>(
            text, QStringLiteral("photo"),
            [this, answer](const QUrl& u) {
                accepted.push_back(u);
                return answer;
            },
            [this] { ++chosen; });
        z->resize(300, z->heightForWidth(300));
        return z;
    }
    // Drops `urls` on the zone; whether the drop was taken.
    static bool drop(DropZone& z, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Straight to the zone: the application hands drops only to a drag's current target.
        static_cast<QObject&>(z).event(&event);
        return event.isAccepted() && event.dropAction() != Qt::IgnoreAction;
    }

    std::vector<QUrl> accepted;
    int chosen = 0;
    const QList<QUrl> three{QUrl::fromLocalFile("/tmp/one.png"), QUrl::fromLocalFile("/tmp/two.png"),
                            QUrl::fromLocalFile("/tmp/three.hdr")};
};

TEST_F(DropZoneWidget, ThreeFilesCallAcceptsOnceWithTheFirst) {
    auto z = zone(true);
    EXPECT_TRUE(drop(*z, three));
    EXPECT_EQ(accepted, (std::vector<QUrl>{three.front()}));
    EXPECT_EQ(chosen, 0);
}

TEST_F(DropZoneWidget, ARefusalFailsTheDrop) {
    auto z = zone(false);
    EXPECT_FALSE(drop(*z, three));
    EXPECT_EQ(accepted.size(), 1u);
    EXPECT_FALSE(z->targeted());
    EXPECT_FALSE(drop(*z, {}));
    EXPECT_EQ(accepted.size(), 1u);
}

TEST_F(DropZoneWidget, AClickCallsChooseOnly) {
    auto z = zone(true);
    blocks::clickMiddle(z.get());
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(accepted.empty());
    EXPECT_EQ(z->accessibleName(), "Drop a picture or video");
}

TEST_F(DropZoneWidget, ADragOfFilesTargetsTheZoneUntilItLeaves) {
    auto z = zone(true);
    QMimeData files;
    files.setUrls(three);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(z.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(z->targeted());
    QDragLeaveEvent leave;
    QApplication::sendEvent(z.get(), &leave);
    EXPECT_FALSE(z->targeted());

    QMimeData text;
    text.setText("not a file");
    QDragEnterEvent words(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(z.get(), &words);
    EXPECT_FALSE(words.isAccepted());
    EXPECT_FALSE(z->targeted());
}

TEST_F(DropZoneWidget, ItIsNeverShorterThanSixtyAndGrowsWithALongText) {
    auto shortText = zone(true, QStringLiteral("Drop"));
    EXPECT_EQ(shortText->heightForWidth(300), 60);
    QString many;
    for (int i = 0; i < 30; ++i) many += QStringLiteral("a long caption ");
    auto longText = zone(true, many);
    EXPECT_GT(longText->heightForWidth(300), 60);
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    column->addWidget(longText.release());
    page.resize(300, 400);
    page.show();
    EXPECT_GT(page.findChild<DropZone*>()->height(), 60);
}

}  // namespace
}  // namespace nimbalo
