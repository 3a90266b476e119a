#pragma once
// An extra device's item page: link and hide, then its look, transform,
// timing, motion and transition (the last two only while it moves on its
// own), its mid-clip rotations and crop, "Duplicate Device" and "Delete
// Device Track". A track carrying a face cam gets the face-cam page instead.
// Every control writes the track through its handle; the page is made anew
// from the track when what it lays out changes.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "NimbaloApp/inspector/multidevice/DeviceTrackRules.h"

namespace nimbalo {

struct Features;
class DeviceFinishSwatches;
class FaceCamInspector;
class InspectorSection;
class RebuiltPart;

// What the preview knows of a track's media: the shape it names it by and
// its length (none while unknown).
struct DeviceTrackMedia {
    std::string shapeName = "Phone";
    std::optional<double> length;
};

class DeviceTrackInspector : public QWidget {
public:
    using MediaFacts = std::function<DeviceTrackMedia(const ostrel::Uuid& track)>;

    DeviceTrackInspector(Features& window, TrackHandle track, MediaFacts media = {}, QWidget* parent = nullptr);
    ~DeviceTrackInspector() override;

    // The face-cam form; none for a device.
    FaceCamInspector* faceCam() const;
    // A section shown now, by its id ("extra.hardware" ...); none when absent.
    InspectorSection* section(const QString& id) const;
    // A control shown now, by its object name ("link", "model", "style" ...).
    QWidget* control(const QString& name) const;

private:
    Features& window_;
    TrackHandle track_;
    MediaFacts media_;
    RebuiltPart* body_;
    QPointer<DeviceFinishSwatches> finish_;
    std::shared_ptr<void> watch_;
    std::shared_ptr<void> edgeWatch_;

    void refresh();
    QWidget* deviceBody(QWidget* parent, const DeviceTrackMedia& media);
};

}  // namespace nimbalo
