#pragma once
// The canvas page's "Captions" section: its switch shows or hides the
// captions; generate and add pills, import (and, with cues, export and
// clear), the last result or the local-only note, then the captions' look
// once there are cues.
#include <QWidget>

#include "NimbaloApp/inspector/widgets/ItemPageKit.h"

class QLabel;

namespace nimbalo {

struct Features;
class CaptionStyleControls;
class InspectorPillButton;
class InspectorSection;
class ReduceMotion;

class CaptionsCanvasSection : public QWidget {
public:
    CaptionsCanvasSection(Features& window, ReduceMotion* reduceMotion, QWidget* parent = nullptr);
    InspectorSection* section() const { return section_; }
    InspectorPillButton* generate() const { return generate_; }
    InspectorPillButton* add() const { return add_; }
    QAbstractButton* importButton() const { return import_; }
    QAbstractButton* exportButton() const { return export_; }
    QAbstractButton* clearButton() const { return clear_; }
    QLabel* status() const { return status_; }
    CaptionStyleControls* style() const { return style_; }
    void refresh();

private:
    Features& window_;
    InspectorSection* section_;
    InspectorPillButton* generate_;
    QWidget* idle_;
    QWidget* busy_;
    InspectorPillButton* add_;
    QAbstractButton* import_;
    QWidget* dot_;
    QAbstractButton* export_;
    QAbstractButton* clear_;
    QLabel* status_;
    CaptionStyleControls* style_;
    PageWatches watches_;
};

}  // namespace nimbalo
