#pragma once
// The two warnings at the end of a title's Transform section: the title
// reaches into a band the social apps draw over ("Move Clear", "Show
// Zones"), or a zoom brings the device's screen behind unbacked words ("Add
// Background", "Show"). Each is an orange message over two small controls;
// neither records a step: the fixes change the title and the model's watch
// does the rest.
#include <QWidget>

#include <functional>
#include <memory>

#include "NimbaloApp/editing/selection/SelectionEdits.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace nimbalo {

class AppModel;

class CoveredTitleWarning : public QWidget {
public:
    CoveredTitleWarning(AppModel& model, SelectionEdits::CoveredBand band, std::function<void()> moveClear,
                        QWidget* parent = nullptr);
    SelectionEdits::CoveredBand band() const { return band_; }
    QLabel* message() const { return message_; }
    QPushButton* moveClearButton() const { return moveClear_; }
    // Pressed while the canvas shows the safe zones.
    QToolButton* zonesButton() const { return zones_; }

private:
    SelectionEdits::CoveredBand band_;
    QLabel* message_;
    QPushButton* moveClear_;
    QToolButton* zones_;
    std::shared_ptr<void> watch_;
};

class TitleOverScreenWarning : public QWidget {
public:
    // `at`: seconds into the trimmed recording.
    TitleOverScreenWarning(AppModel& model, double at, std::function<void()> addBackground, QWidget* parent = nullptr);
    double at() const { return at_; }
    QLabel* message() const { return message_; }
    QPushButton* addBackgroundButton() const { return addBackground_; }
    QPushButton* showButton() const { return show_; }

private:
    double at_;
    QLabel* message_;
    QPushButton* addBackground_;
    QPushButton* show_;
};

}  // namespace nimbalo
