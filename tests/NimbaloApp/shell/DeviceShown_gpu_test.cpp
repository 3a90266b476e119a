// While the director and "Refine Current Video" work over a loaded
// recording, every picture the real preview shows has the device in it: the
// scene they change is drawn whole, never part-way through their changes.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <memory>

#include "EngineWindow.h"

namespace nimbalo {
namespace {

// The recording is magenta, a colour of no part of the default look, so its
// screen's pixels tell that the device is in a picture.
size_t screenPixels(ostrel::Surface& s) {
    size_t n = 0;
    for (uint32_t y = 0; y < s.height(); ++y) {
        const auto row = s.row(y);
        for (size_t x = 0; x + 3 < size_t(s.width()) * 4; x += 4) {
            const int b = int(row[x]), g = int(row[x + 1]), r = int(row[x + 2]);
            if (r > 140 && b > 140 && g < 90) ++n;
        }
    }
    return n;
}

ostrel::Task<> refineOnce(Polish* polish, ostrel::CancelToken token, bool* done) {
    co_await polish->run(std::move(token));
    *done = true;
}

TEST(DeviceShownGpu, EveryPictureWhileDirectingAndRefiningHasTheDevice) {
    fixtures::MovieSpec spec;
    spec.frames = 60;  // 6 s
    spec.paint = [](int, uint8_t* rgb, int stride) {
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = rgb + y * stride + x * 3;
                p[0] = 255, p[1] = 0, p[2] = 255;
            }
    };
    test::EngineWindow w(spec);
    ASSERT_EQ(w.failure, "");
    AppModel& model = *w.model;
    model.setSourceDuration(6);
    ostrel::TouchSet touches;
    touches.tracks = {ostrel::TouchSet::tap(1.5, 0.3f, 0.3f), ostrel::TouchSet::tap(3.5, 0.6f, 0.6f)};
    model.setTouches(touches);
    ostrel::Title title;
    title.text = "Plan the week";
    title.start = 1;
    title.duration = 2;
    model.setTitles({title});
    w.settle();
    ASSERT_EQ(w.controller->error(), std::nullopt);

    int pictures = 0, withoutDevice = 0;
    w.controller->frameShown = [&](const std::shared_ptr<ostrel::Surface>& s) {
        ++pictures;
        if (screenPixels(*s) < 50) ++withoutDevice;
    };
    auto refreshes = [&](int n) {
        for (int i = 0; i < n; ++i) {
            w.clock->advance(1.0 / 60);
            w.controller->playback().tick();
            w.controller->playback().framePresented();
            QCoreApplication::processEvents();
        }
    };
    refreshes(3);
    ASSERT_GT(pictures, 0);
    ASSERT_EQ(withoutDevice, 0) << "the device is not in the pictures before the runs";

    w.controller->playback().play();
    ASSERT_TRUE(w.features->director.applyDirector());
    refreshes(30);

    bool done = false;
    model.tasks().keep(refineOnce(&w.features->polish, model.tasks().token(), &done));
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(1200);
    while (!done && std::chrono::steady_clock::now() < guard) refreshes(1);
    ASSERT_TRUE(done);
    refreshes(30);
    EXPECT_GT(pictures, 30);
    EXPECT_EQ(withoutDevice, 0) << "of " << pictures << " pictures";
}

}  // namespace
}  // namespace nimbalo
