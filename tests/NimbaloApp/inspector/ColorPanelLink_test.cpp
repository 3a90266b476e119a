// The one colour panel and the one well it serves: attach on open, nothing
// for the well left behind, nothing while detached, no panel made by a detach.
#include <gtest/gtest.h>

#include <QColor>
#include <QUuid>

#include <vector>

#include "BlocksRig.h"
#include "NimbaloApp/inspector/PanelLease.h"

namespace nimbalo {
namespace {

using blocks::PanelRig;

TEST(ColorPanelLink, ADetachBeforeAnyOpenDoesNothingAndMakesNoPanel) {
    PanelRig r;
    r.link.detach();
    r.link.detach(QUuid::createUuid());
    EXPECT_EQ(r.log->made, 0);
    EXPECT_EQ(r.link.panel(), nullptr);
    EXPECT_FALSE(r.link.attached());
}

TEST(ColorPanelLink, OpeningShowsTheWellsColourAndSendsEveryReportToIt) {
    PanelRig r;
    const QUuid a = QUuid::createUuid();
    std::vector<QColor> heard;
    r.link.open(Qt::red, a, [&](const QColor& c) { heard.push_back(c); });
    EXPECT_EQ(r.log->made, 1);
    EXPECT_EQ(r.log->presented, 1);
    EXPECT_EQ(r.log->color, QColor(Qt::red));
    EXPECT_TRUE(heard.empty()) << "showing the well's colour is no report to it";
    EXPECT_EQ(r.link.owner(), a);

    r.userPicks(Qt::green);
    r.userPicks(Qt::blue);
    EXPECT_EQ(heard, (std::vector<QColor>{Qt::green, Qt::blue}));
}

TEST(ColorPanelLink, ASecondWellTakesThePanelAndTheFirstHearsNothingMore) {
    PanelRig r;
    std::vector<QColor> a, b;
    r.link.open(Qt::red, QUuid::createUuid(), [&](const QColor& c) { a.push_back(c); });
    r.userPicks(Qt::yellow);
    const QUuid bId = QUuid::createUuid();
    r.link.open(Qt::blue, bId, [&](const QColor& c) { b.push_back(c); });
    EXPECT_EQ(r.log->color, QColor(Qt::blue));
    EXPECT_EQ(a, (std::vector<QColor>{Qt::yellow})) << "the switch wrote nothing to the first well";
    EXPECT_TRUE(b.empty());
    r.userPicks(Qt::cyan);
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(b, (std::vector<QColor>{Qt::cyan}));
    EXPECT_EQ(r.log->made, 1) << "one panel for every well";
    EXPECT_EQ(r.link.owner(), bId);
}

TEST(ColorPanelLink, DetachingClosesThePanelOnceAndAReportWhileDetachedWritesNothing) {
    PanelRig r;
    int heard = 0;
    r.link.open(Qt::red, QUuid::createUuid(), [&](const QColor&) { ++heard; });
    r.link.detach();
    r.link.detach();
    EXPECT_EQ(r.log->closed, 1);
    EXPECT_FALSE(r.log->hasTarget);
    EXPECT_FALSE(r.link.owner());
    r.link.changed(Qt::green);
    r.userPicks(Qt::green);
    EXPECT_EQ(heard, 0);
}

TEST(ColorPanelLink, AWellLetsGoOnlyOfItsOwnAttachment) {
    PanelRig r;
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    int heardB = 0;
    r.link.open(Qt::red, b, [&](const QColor&) { ++heardB; });
    r.link.detach(a);  // a well that lost the panel earlier goes away
    EXPECT_TRUE(r.link.attached());
    r.userPicks(Qt::green);
    EXPECT_EQ(heardB, 1);
    r.link.detach(b);
    EXPECT_FALSE(r.link.attached());
    EXPECT_EQ(r.log->closed, 1);
}

TEST(ColorPanelLink, TheNextOpenAfterADetachShowsThatWellsColourAgain) {
    PanelRig r;
    r.link.open(Qt::red, QUuid::createUuid(), [](const QColor&) {});
    r.link.detach();
    int heard = 0;
    r.link.open(Qt::magenta, QUuid::createUuid(), [&](const QColor&) { ++heard; });
    EXPECT_EQ(r.log->color, QColor(Qt::magenta));
    EXPECT_EQ(r.log->presented, 2);
    EXPECT_EQ(heard, 0);
    r.userPicks(Qt::white);
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace nimbalo
