#pragma once
// What the keyframe graph draws under its handles: the curves layer (key
// lines, the optional seconds ruler, the curves and the key dots), rebuilt
// only when its shot, its shown channels, its plot or its number of specs
// change, so playback never re-samples it; and the playhead layer, the line
// at the preview's time, which alone follows the playhead. Neither takes
// pointer input.
#include <QWidget>
#include <vector>

#include "NimbaloApp/keyframes/KeyframeCurves.h"
#include "OstrelKit/preview/PreviewFaces.h"

namespace nimbalo {

struct CurvesInput {
    ostrel::CameraShot shot;
    std::vector<ChannelSpec> specs;
    std::vector<size_t> shown;
    QRectF plot;
    bool ruler = false;
    // The layer's own equality: the ruler alone does not count.
    bool sameLayer(const CurvesInput& other) const {
        return shot == other.shot && shown == other.shown && plot == other.plot && specs.size() == other.specs.size();
    }
};

class CurvesLayer : public QWidget {
public:
    explicit CurvesLayer(QWidget* parent);
    // Rebuilds when the input differs by the layer's equality.
    void setInput(CurvesInput input);
    // How often the curves were built.
    int builds() const { return builds_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CurvesInput input_;
    KeyframeCurves curves_;
    bool built_ = false;
    int builds_ = 0;
};

class PlayheadLayer : public QWidget {
public:
    PlayheadLayer(const ostrel::PreviewQuery& preview, QWidget* parent);
    void setShot(double start, double duration, const QRectF& plot);
    // Reads the preview's time again and redraws when the line moved.
    void follow();
    // The line's place as a fraction of the shot; none outside 0...1.
    std::optional<double> place() const { return place_; }
    int rebuilds() const { return rebuilds_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ostrel::PreviewQuery& preview_;
    double start_ = 0;
    double duration_ = 0;
    QRectF plot_;
    std::optional<double> place_;
    int rebuilds_ = 0;
};

}  // namespace nimbalo
