#include "OstrelKit/simulator/SimulatorScreen.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

namespace ostrel {

namespace simulator_screen_test {

std::string display(int id, const std::string& size, const std::string& more = R"("backlightState": "on")") {
    return R"({"displayId": )" + std::to_string(id) + R"(, "uniqueId": "U)" + std::to_string(id) +
           R"(", "type": {"integrated": {}}, "nativeSize": )" + size + ", " + more + "}";
}

std::string listing(const std::vector<std::string>& displays) {
    std::string out = R"({"result": {"displays": [)";
    for (size_t i = 0; i < displays.size(); ++i) out += (i ? ", " : "") + displays[i];
    return out + "]}}";
}

QByteArray encoded(const QImage& image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

QImage filled(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}


TEST(SimulatorScreen, TheFoldablesLargestScreenIsInner) {
    const std::string two = listing({display(1, "[1768, 2208]"), display(2, "[1080, 2520]")});
    EXPECT_EQ(SimulatorScreen::listedIn(two, true),
              (std::vector<SimulatorScreen>{{"1", "U1", true, true}, {"2", "U2", true, false}}));
    for (const auto& s : SimulatorScreen::listedIn(two, false)) EXPECT_FALSE(s.inner);
    const std::string equal = listing({display(1, "[1000, 2000]"), display(2, "[2000, 1000]")});
    for (const auto& s : SimulatorScreen::listedIn(equal, true)) EXPECT_FALSE(s.inner);
    // A display without two sizes has area 0 here, so the other is inner.
    const std::string odd = listing({display(1, "[1, 2, 3]"), display(2, "[10, 10]")});
    EXPECT_EQ(SimulatorScreen::listedIn(odd, true)[1].inner, true);
}

TEST(SimulatorScreen, DisplaysWithoutTheirKeysAreLeftOut) {
    const std::string list =
        listing({R"({"displayId": 1, "type": {"integrated": {}}, "nativeSize": [1, 1]})",
                 R"({"displayId": 2, "uniqueId": "U2", "type": {"external": {}}, "nativeSize": [1, 1]})",
                 display(3, "[1, 1]", R"("backlightState": "off")"), display(4, "[1, 1]", R"("active": true)"),
                 display(5, "[1, 1]", R"("backlightState": 1, "active": true)"), display(6, "[1, 1]", R"("x": 0)")});
    EXPECT_EQ(SimulatorScreen::listedIn(list, false),
              (std::vector<SimulatorScreen>{{"3", "U3", false, false},
                                            {"4", "U4", true, false},
                                            {"5", "U5", true, false},
                                            {"6", "U6", false, false}}));
    EXPECT_TRUE(SimulatorScreen::listedIn("displays", true).empty());
    EXPECT_TRUE(SimulatorScreen::listedIn(R"({"displays": []})", true).empty());
}

TEST(SimulatorScreen, UprightPicturesAreSmallAndTurned) {
    const QImage phone = filled(1179, 2556, Qt::white);
    struct Case {
        bool turn;
        int longest;
        QSize size;
    };
    const Case cases[] = {{false, 1000, {461, 1000}}, {true, 1000, {1000, 461}}, {false, 5000, {1179, 2556}}};
    for (const Case& c : cases) {
        const auto png = SimulatorScreen::upright(phone, c.turn, c.longest);
        ASSERT_TRUE(png);
        EXPECT_EQ(QImage::fromData(*png).size(), c.size) << c.longest;
    }
    EXPECT_FALSE(SimulatorScreen::upright(phone, false, 0));
    EXPECT_FALSE(SimulatorScreen::upright(QImage(), false, 100));
}

TEST(SimulatorScreen, TurningPutsTheLeftEdgeOnTop) {
    QImage picture = filled(20, 40, Qt::black);
    for (int y = 0; y < 40; ++y) picture.setPixelColor(0, y, Qt::red);  // left edge
    const QImage turned = QImage::fromData(*SimulatorScreen::upright(picture, true, 100));
    ASSERT_EQ(turned.size(), QSize(40, 20));
    EXPECT_GT(turned.pixelColor(20, 0).red(), 200);
    EXPECT_LT(turned.pixelColor(20, 19).red(), 50);
}

TEST(SimulatorScreen, DarkScreensShowNothing) {
    EXPECT_FALSE(SimulatorScreen::showsSomething(encoded(filled(300, 600, Qt::black))));
    EXPECT_FALSE(SimulatorScreen::showsSomething(encoded(filled(300, 600, QColor(20, 20, 20)))));
    EXPECT_TRUE(SimulatorScreen::showsSomething(encoded(filled(300, 600, QColor(0, 0, 21)))));
    EXPECT_FALSE(SimulatorScreen::showsSomething("not a picture"));
}

}  // namespace simulator_screen_test

}  // namespace ostrel
