#pragma once
// The foot of the video page: "Privacy" with Crop, Crop Edges and Private
// Info (the scan's status and one row per kind of text it blurred), then
// "Taps" with the detection status, its menu and the add-taps toggle, and
// the tap effect sections while there are taps or a pointer path. Every
// rule is ClipPrivacyAndTapsRules'.
#include <QWidget>

#include "NimbaloApp/inspector/scene/ClipPrivacyAndTapsRules.h"
#include "NimbaloApp/kit/Watches.h"

class QMenu;
class QToolButton;

namespace nimbalo {

class InspectorSection;
class RebuiltPart;
class ReduceMotion;

class ClipPrivacyAndTaps : public QWidget {
public:
    ClipPrivacyAndTaps(Features& window, ReduceMotion* reduceMotion, QWidget* parent = nullptr);

    ClipPrivacyAndTapsRules& rules() { return rules_; }
    InspectorSection* crop() const { return crop_; }
    InspectorSection* edges() const { return edges_; }
    // Null while the taps group is left out.
    QWidget* taps() const;
    QToolButton* tapMenu() const;
    void refresh();

private:
    Features& window_;
    ReduceMotion* reduceMotion_;
    ClipPrivacyAndTapsRules rules_;
    InspectorSection* crop_;
    InspectorSection* edges_;
    InspectorSection* private_;
    RebuiltPart* privatePart_;
    RebuiltPart* tapsPart_;
    RebuiltPart* statusPart_ = nullptr;
    RebuiltPart* effectsPart_ = nullptr;
    Watches watches_;

    QWidget* privateContent(QWidget* parent);
    QWidget* tapsGroup(QWidget* parent);
    QWidget* tapStatus(QWidget* parent);
};

}  // namespace nimbalo
