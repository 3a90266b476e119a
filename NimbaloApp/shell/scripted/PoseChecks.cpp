#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/posing/CameraPosing.h"
#include "NimbaloApp/shell/scripted/PreviewProbe.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::ShotScript {

namespace {

using ostrel::NumText::fixed;
using ostrel::NumText::shortest;
using ostrel::NumText::signedFixed;

struct Pose {
    double x = 0;
    double y = 0;
    double lean = 0;
};

// Where the screen's centre lands, and how much taller its left edge looks than its right.
ostrel::Task<Pose> measure(ShotRun& run, const PreviewProbe& probe) {
    co_await run.wait(0.3);
    const auto centre = probe.framePoint(0.5f, 0.5f);
    const auto topLeft = probe.framePoint(0, 0);
    const auto bottomLeft = probe.framePoint(0, 1);
    const auto topRight = probe.framePoint(1, 0);
    const auto bottomRight = probe.framePoint(1, 1);
    if (!centre || !topLeft || !bottomLeft || !topRight || !bottomRight) co_return Pose{};
    const double left = std::abs(topLeft->y - bottomLeft->y);
    const double right = std::abs(topRight->y - bottomRight->y);
    co_return Pose{centre->x, centre->y, left / std::max(right, 0.000001)};
}

// The move's second key as the canvas's drag leaves it, shown at once.
struct Dragger {
    ShotRun& run;
    size_t move;
    ostrel::CameraKeyframe start;
    float aspect;
    float unit;

    ostrel::CameraKeyframe drag(float dx, float dy, bool panning, bool rolling) const {
        AppModel& m = run.model;
        auto shots = m.shots();
        const ostrel::CameraKeyframe key =
            CameraPosing::dragged(start, dx, dy, aspect, panning, rolling, true, unit);
        if (move < shots.size() && shots[move].keys.size() > 1) {
            shots[move].keys[1] = key;
            run.edited(run.window.items.editShots(ListEdit<ostrel::CameraShot>::changing({shots[move]})));
        }
        return key;
    }
};

}  // namespace

ostrel::Task<> poseChecks(ShotRun& run) {
    AppModel& m = run.model;
    const PreviewProbe probe(m.faces());
    const size_t move = m.shots().size() - 1;
    const int width = probe.width();
    const int height = probe.height();
    const float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    const Pose rest = co_await measure(run, probe);
    float unit = 0.7f;
    const auto top = probe.framePoint(0.5f, 0);
    const auto bottom = probe.framePoint(0.5f, 1);
    if (top && bottom && std::abs(top->y - bottom->y) > 0.05) unit = float(std::abs(top->y - bottom->y));
    const Dragger dragger{run, move, m.shots()[move].keys[1], aspect, unit};

    dragger.drag(0.1f, 0.1f, true, false);
    const Pose moved = co_await measure(run, probe);
    run.print("ruvi move: drag +0.100, +0.100 of the canvas -> device " + signedFixed(moved.x - rest.x, 3) + ", " +
              signedFixed(moved.y - rest.y, 3) + " (expect about +0.100, +0.100)");

    const ostrel::CameraKeyframe turned = dragger.drag(0.2f, 0, false, false);
    const Pose turn = co_await measure(run, probe);
    run.print("ruvi turn: drag right -> Turn " + signedFixed(turned.yaw, 1) + ", left edge / right edge " +
              fixed(turn.lean, 3) + " (rest " + fixed(rest.lean, 3) + "; above rest = screen faces right)");

    const ostrel::CameraKeyframe rolled = dragger.drag(0.1f, 0, false, true);
    co_await run.wait(0.3);
    const auto screenTop = probe.framePoint(0.5f, 0);
    const auto screenCentre = probe.framePoint(0.5f, 0.5f);
    if (screenTop && screenCentre)
        run.print("ruvi roll: shift-drag right -> Roll " + signedFixed(rolled.roll, 1) + ", top of the screen " +
                  signedFixed(screenTop->x - screenCentre->x, 3) +
                  " across from its centre (right of it = clockwise)");

    dragger.drag(0.1f, 0.1f, true, false);
    co_await run.wait(0.3);
    const ostrel::CameraShot shot = m.shots()[move];
    const auto from = probe.framePointAt(shot.start, 0.5f, 0.5f);
    const auto to = probe.framePointAt(shot.start + shot.duration, 0.5f, 0.5f);
    if (from && to)
        run.print("ruvi path: centre goes from " + fixed(from->x, 3) + ", " + fixed(from->y, 3) + " to " +
                  fixed(to->x, 3) + ", " + fixed(to->y, 3) + " (the end is where the playhead shows it: " +
                  fixed(moved.x, 3) + ", " + fixed(moved.y, 3) + ")");

    ostrel::CameraKeyframe far = dragger.start;
    far.yaw = 170;
    far.pitch = 80;
    far.panX = 1.2f;
    const auto device = CameraPosing::clamped(far, true);
    const auto camera = CameraPosing::clamped(far, false);
    run.print("ruvi limits: device keeps " + shortest(device.yaw) + ", " + shortest(device.pitch) + ", " +
              shortest(device.panX) + "; a camera move is held to " + shortest(camera.yaw) + ", " +
              shortest(camera.pitch) + ", " + shortest(camera.panX));
    if (const auto hold = run.env().number("NIMBALO_HOLD")) co_await run.wait(*hold);
    run.end();
}

}  // namespace nimbalo::ShotScript
