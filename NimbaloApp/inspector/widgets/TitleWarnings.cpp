#include "NimbaloApp/inspector/widgets/TitleWarnings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "NimbaloApp/inspector/TitleFields.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

const QColor kWarningOrange(255, 149, 0);

// The triangle beside the message, drawn as the system symbol.
class WarningMark : public QWidget {
public:
    explicit WarningMark(QWidget* parent) : QWidget(parent) { setFixedSize(14, 14); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (KitLook::drawSymbol(p, "exclamationmark.triangle.fill", rect(), kWarningOrange)) return;
        QPainterPath triangle;
        triangle.moveTo(width() / 2.0, 1);
        triangle.lineTo(width() - 1, height() - 1);
        triangle.lineTo(1, height() - 1);
        triangle.closeSubpath();
        p.fillPath(triangle, kWarningOrange);
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(QPointF(width() / 2.0, 5), QPointF(width() / 2.0, height() - 5));
        p.drawPoint(QPointF(width() / 2.0, height() - 3));
    }
};

// The orange message over the controls' row; returns the row.
QHBoxLayout* warningLayout(QWidget* owner, QLabel*& message, const QString& text) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(new WarningMark(owner), 0, Qt::AlignTop);
    message = new QLabel(text, owner);
    message->setWordWrap(true);
    QFont f = KitLook::font(owner, 11);
    message->setFont(f);
    QPalette pal = message->palette();
    pal.setColor(QPalette::WindowText, kWarningOrange);
    message->setPalette(pal);
    line->addWidget(message, 1);
    column->addLayout(line);
    auto* controls = new QHBoxLayout;
    controls->setSpacing(8);
    column->addLayout(controls);
    return controls;
}

QPushButton* smallButton(const QString& title, const QString& help, QWidget* parent) {
    auto* b = new QPushButton(title, parent);
    b->setToolTip(help);
    b->setFont(KitLook::font(parent, 11));
    return b;
}

}  // namespace

CoveredTitleWarning::CoveredTitleWarning(AppModel& model, SelectionEdits::CoveredBand band,
                                         std::function<void()> moveClear, QWidget* parent)
    : QWidget(parent), band_(band) {
    QHBoxLayout* controls = warningLayout(this, message_, QString::fromStdString(TitleFields::coveredMessage(band)));
    moveClear_ =
        smallButton("Move Clear", "Moves the title just inside the part of the video that stays visible", this);
    connect(moveClear_, &QPushButton::clicked, this, [moveClear = std::move(moveClear)] {
        if (moveClear) moveClear();
    });
    zones_ = new QToolButton(this);
    zones_->setText("Show Zones");
    zones_->setCheckable(true);
    zones_->setFont(KitLook::font(this, 11));
    zones_->setToolTip("Shows on the canvas where the apps' own interface goes (View > Show Social Safe Zones)");
    zones_->setChecked(model.window().showSafeZones());
    WindowState* window = &model.window();
    connect(zones_, &QToolButton::toggled, this, [window](bool on) {
        if (window->showSafeZones() != on) window->setShowSafeZones(on);
    });
    watch_ = std::make_shared<QPropertyNotifier>(window->bindableShowSafeZones().addNotifier([this, window] {
        if (zones_->isChecked() != window->showSafeZones()) zones_->setChecked(window->showSafeZones());
    }));
    controls->addWidget(moveClear_);
    controls->addWidget(zones_);
    controls->addStretch(1);
}

TitleOverScreenWarning::TitleOverScreenWarning(AppModel& model, double at, std::function<void()> addBackground,
                                               QWidget* parent)
    : QWidget(parent), at_(at) {
    const double lead = model.query().cardTiming().lead();
    QHBoxLayout* controls =
        warningLayout(this, message_, QString::fromStdString(TitleFields::overScreenMessage(at, lead)));
    addBackground_ = smallButton("Add Background", "A pill behind the words", this);
    connect(addBackground_, &QPushButton::clicked, this, [addBackground = std::move(addBackground)] {
        if (addBackground) addBackground();
    });
    show_ = smallButton("Show", "Moves the playhead to that moment", this);
    AppModel* m = &model;
    connect(show_, &QPushButton::clicked, this, [m, at] {
        m->transport().pause();
        m->transport().seek(m->query().trimStart() + at);
    });
    controls->addWidget(addBackground_);
    controls->addWidget(show_);
    controls->addStretch(1);
}

}  // namespace nimbalo
