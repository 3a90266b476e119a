// What a drop zone does with the files of a drop.
#include <gtest/gtest.h>

#include <QList>
#include <QMimeData>
#include <QUrl>

#include <vector>

#include "NimbaloApp/inspector/DropDecision.h"

namespace nimbalo {
namespace {

TEST(DropDecision, ThreeFilesCallAcceptsOnceWithTheFirstAndItsAnswerIsTheDrops) {
    const QList<QUrl> urls{QUrl::fromLocalFile("/tmp/a.png"), QUrl::fromLocalFile("/tmp/b.png"),
                           QUrl::fromLocalFile("/tmp/c.mov")};
    for (bool answer : {true, false}) {
        std::vector<QUrl> heard;
        EXPECT_EQ(DropDecision::drop(urls,
                                     [&](const QUrl& u) {
                                         heard.push_back(u);
                                         return answer;
                                     }),
                  answer);
        EXPECT_EQ(heard, (std::vector<QUrl>{urls.front()}));
    }
}

TEST(DropDecision, ADropWithoutFilesIsRefusedUnheard) {
    int calls = 0;
    const auto accepts = [&](const QUrl&) {
        ++calls;
        return true;
    };
    EXPECT_FALSE(DropDecision::drop({}, accepts));
    EXPECT_FALSE(DropDecision::drop({QUrl("https://example.com/a.png")}, accepts));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(DropDecision::firstFile({QUrl("https://example.com/a.png"), QUrl::fromLocalFile("/tmp/b.png")}),
              QUrl::fromLocalFile("/tmp/b.png"));
}

TEST(DropDecision, OnlyADragCarryingAFileTargetsTheZone) {
    QMimeData files, text, web;
    files.setUrls({QUrl::fromLocalFile("/tmp/a.png")});
    text.setText("a.png");
    web.setUrls({QUrl("https://example.com/a.png")});
    EXPECT_TRUE(DropDecision::carriesFiles(&files));
    EXPECT_FALSE(DropDecision::carriesFiles(&text));
    EXPECT_FALSE(DropDecision::carriesFiles(&web));
    EXPECT_FALSE(DropDecision::carriesFiles(nullptr));
}

}  // namespace
}  // namespace nimbalo
