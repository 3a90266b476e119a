#pragma once
// One entry of the label column: an icon and a name, then the lane's eye
// and lock. A device row's label also renames the row in place (Return or
// leaving the field stores, Escape keeps the name) and has the row's menu.
// It keeps no lane state: every switch reads and writes the model.
#include <QWidget>

#include "NimbaloApp/timeline/LaneLabels.h"

class QLabel;
class QLineEdit;
class QToolButton;
class QMenu;

namespace nimbalo {

struct Features;

class LaneLabel : public QWidget {
public:
    LaneLabel(Features& features, LaneLabelSpec spec, QWidget* parent = nullptr);

    const LaneLabelSpec& spec() const { return spec_; }
    QToolButton* eye() const { return eye_; }
    QToolButton* lock() const { return lock_; }
    QLabel* name() const { return name_; }
    QLineEdit* field() const { return field_; }
    bool renaming() const;
    void startRenaming();
    // The device row's menu; none for other labels.
    QMenu* makeMenu(QWidget* parent);
    // Re-reads the switches from the model.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Features& f_;
    LaneLabelSpec spec_;
    LaneLabelWords words_;
    QLabel* name_ = nullptr;
    QLineEdit* field_;
    QToolButton* eye_ = nullptr;
    QToolButton* lock_ = nullptr;
    bool hovering_ = false;

    bool isOff() const;
    bool isLocked() const;
    void commit();
    void cancel();
    void place();
};

}  // namespace nimbalo
