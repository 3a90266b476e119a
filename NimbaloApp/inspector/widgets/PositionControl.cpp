#include "NimbaloApp/inspector/widgets/PositionControl.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace nimbalo {

namespace {

// The title over a row of the fields' column, the surface and the reset.
QHBoxLayout* axisControlFrame(QWidget* control, const QString& title) {
    auto* column = new QVBoxLayout(control);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new QLabel(title, control), 0, Qt::AlignLeft);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    column->addLayout(row);
    return row;
}

QVBoxLayout* axisFieldColumn(const std::vector<AxisField*>& fields) {
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    column->addStretch(1);
    for (AxisField* f : fields) column->addWidget(f, 0, Qt::AlignLeft);
    column->addStretch(1);
    return column;
}

QList<QWidget*> axisControlParts(const std::vector<AxisField*>& fields, QWidget* surface, QWidget* reset) {
    QList<QWidget*> parts(fields.begin(), fields.end());
    parts << surface << reset;
    return parts;
}

}  // namespace

QString resetHelp(const QString& title) { return "Reset " + title.toLower(); }

PositionControl::PositionControl(Setup setup, KitSeams seams, QWidget* parent) : QWidget(parent) {
    installKitAccessibility();
    QHBoxLayout* row = axisControlFrame(this, setup.title);
    auto resetOf = [&](int axis) -> std::optional<float> {
        return setup.defaults ? std::optional<float>((*setup.defaults)[size_t(axis)]) : std::nullopt;
    };
    fields_.push_back(new AxisField(
        {"X", setup.title + " across", setup.x, setup.xRange, setup.format, resetOf(0)}, seams, this));
    fields_.push_back(
        new AxisField({"Y", setup.title + " down", setup.y, setup.yRange, setup.format, resetOf(1)}, seams, this));
    if (setup.z) {
        fields_.push_back(
            new AxisField({"Z", setup.title + " depth", *setup.z, setup.zRange, setup.format, resetOf(2)}, seams, this));
    }
    row->addLayout(axisFieldColumn(fields_));
    pad_ = new XYPad({setup.title, setup.x, setup.y, setup.xRange, setup.yRange, setup.aspect, setup.centre}, seams,
                     this);
    row->addWidget(pad_, 1, Qt::AlignVCenter);
    reset_ = new ResetButton(resetHelp(setup.title), setup.reset, this);
    row->addWidget(reset_, 0, Qt::AlignVCenter);
}

QList<QWidget*> PositionControl::kitParts() const { return axisControlParts(fields_, pad_, reset_); }

RotationControl::RotationControl(Setup setup, KitSeams seams, QWidget* parent) : QWidget(parent) {
    installKitAccessibility();
    QHBoxLayout* row = axisControlFrame(this, setup.title);
    fields_.push_back(new AxisField({"X", "Tilt", setup.pitch, setup.pitchRange, SliderFormat::degrees, 0.0f}, seams, this));
    fields_.push_back(new AxisField({"Y", "Turn", setup.yaw, setup.yawRange, SliderFormat::degrees, 0.0f}, seams, this));
    fields_.push_back(new AxisField({"Z", "Roll", setup.roll, setup.rollRange, SliderFormat::degrees, 0.0f}, seams, this));
    row->addLayout(axisFieldColumn(fields_));
    ball_ = new RotationBall({setup.title, setup.yaw, setup.pitch, setup.yawRange, setup.pitchRange}, seams, this);
    row->addWidget(ball_, 1, Qt::AlignVCenter);
    reset_ = new ResetButton(resetHelp(setup.title), setup.reset, this);
    row->addWidget(reset_, 0, Qt::AlignVCenter);
}

QList<QWidget*> RotationControl::kitParts() const { return axisControlParts(fields_, ball_, reset_); }

}  // namespace nimbalo
