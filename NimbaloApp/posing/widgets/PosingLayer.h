#pragma once
// What the canvas lays over the shown output frame to pose the scene: the
// main device's layer (orbit, outline, gizmo, extra devices and face cam),
// or, while the selected keyframed shot is posed at the playhead, the
// camera's layer in its place. Neither shows while a photographic scene is
// chosen. It reads the model and the preview's playhead again whenever they
// change. The canvas makes it through
// the maker the shell hands it, so the canvas never names this folder.
#include <QPropertyNotifier>
#include <QWidget>
#include <memory>
#include <vector>

#include "NimbaloApp/model/CursorStack.h"
#include "NimbaloApp/posing/PosingSeams.h"
#include "OstrelKit/preview/PreviewFaces.h"

namespace nimbalo {

class CanvasCamera;
class CanvasDevice;
class PosingPoints;

class PosingLayer final : public QWidget {
public:
    // Over the window's live preview, read through its query and watch
    // faces; without `seams.modifiers`, the desktop's keys.
    PosingLayer(AppModel& model, ostrel::PreviewQuery& query, ostrel::PreviewWatch& watch, PosingSeams seams,
                CursorStack* cursors, QWidget* parent = nullptr);
    // Over points the caller keeps (tests: a table), at the model's playhead.
    PosingLayer(AppModel& model, PosingPoints& points, PosingSeams seams, CursorStack* cursors,
                QWidget* parent = nullptr);
    ~PosingLayer() override;

    void refresh();
    CanvasDevice* device() const { return device_; }
    CanvasCamera* camera() const { return camera_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    AppModel& model_;
    std::unique_ptr<PosingPoints> ownPoints_;
    std::unique_ptr<Modifiers> ownKeys_;
    CanvasDevice* device_ = nullptr;
    CanvasCamera* camera_ = nullptr;
    std::vector<QPropertyNotifier> watches_;

    void build(PosingPoints& points, PosingSeams seams, CursorStack* cursors, ostrel::PreviewWatch& preview);
};

}  // namespace nimbalo
