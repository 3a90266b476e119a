#include "NimbaloApp/canvas/widgets/RecordScreenButton.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include <ctime>

#include "NimbaloApp/canvas/widgets/StartScreenPaint.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/kit/widgets/CommandShortcut.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Defaults.h"

namespace nimbalo {

namespace {

// Draws one menu tree into `menu`, its switch as a checkable action.
void drawRecordItems(QMenu* menu, const std::vector<MenuSpec>& items) {
    for (const MenuSpec& item : items) {
        if (item.isSeparator()) {
            menu->addSeparator();
            continue;
        }
        const QString title = QString::fromStdString(item.title).replace('&', "&&");
        if (item.isMenu()) {
            QMenu* sub = menu->addMenu(title);
            sub->setObjectName(QString::fromStdString(item.id));
            drawRecordItems(sub, item.submenu);
            continue;
        }
        QAction* action = menu->addAction(title);
        action->setObjectName(QString::fromStdString(item.id));
        action->setEnabled(item.enabled);
        action->setToolTip(QString::fromStdString(item.help));
        if (item.checkable) {
            action->setCheckable(true);
            action->setChecked(item.checked);
        }
        if (item.action) QObject::connect(action, &QAction::triggered, menu, [run = item.action] { run(); });
    }
    menu->setToolTipsVisible(true);
}

}  // namespace

RecordScreenButton::RecordScreenButton(Features& window, Options options, QWidget* parent)
    : QWidget(parent), window_(window), options_(std::move(options)) {
    setObjectName("RecordScreenButton");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    button_ = new QToolButton(this);
    button_->setObjectName("recordButton");
    button_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button_->setIconSize(QSize(12, 12));
    row->addWidget(button_);
    menu_ = new QMenu(this);
    menu_->setObjectName("recordingSources");
    connect(menu_, &QMenu::aboutToShow, this, [this] { fillMenu(); });
    connect(button_, &QToolButton::clicked, this, [this] { clicked(); });

    // The toolbar's button and the start screen's may both hold the key.
    stopKey_ = new CommandShortcut(window_, CommandId::stopRecording, this);

    Recording& rec = window_.recording;
    const auto again = [this] { refresh(); };
    watches_.on(rec.bindableStartingRecording(), again);
    watches_.on(rec.bindableRecordingStarted(), again);
    watches_.on(rec.bindableSimulators(), again);
    watches_.on(rec.bindableIPhones(), again);
    watches_.on(rec.bindableMacWindows(), again);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive && isVisible()) activated();
        });
    refresh();
}

RecordScreenButton::~RecordScreenButton() {
    watches_.clear();
    if (tick_) tick_->cancel();
}

Defaults* RecordScreenButton::settings() const {
    return options_.defaults ? options_.defaults : window_.model.settingsStore();
}

RecordingSourceItems::Trust RecordScreenButton::trust() const {
    if (options_.trust) return *options_.trust;
    return RecordingSourceItems::displayTrust([m = &window_.model] { return m->prompter(); });
}

bool RecordScreenButton::windowsAllowed() const {
    Recorders* recorders = window_.recording.ports().recorders;
    return recorders && recorders->windowsAllowed();
}

double RecordScreenButton::wallClock() const {
    const auto& now = window_.recording.ports().now;
    return double(now ? now() : std::time(nullptr));
}

RecordFace::Inputs RecordScreenButton::inputs() const {
    const Recording& rec = window_.recording;
    RecordFace::Inputs in;
    const auto& take = rec.screenRecording();
    in.recording = take != nullptr;
    if (take) in.deviceName = take->deviceName();
    in.started = rec.recordingStarted();
    in.starting = rec.startingRecording();
    in.sources = rec.recordingSources();
    in.windowsAllowed = windowsAllowed();
    in.compact = options_.compact;
    return in;
}

void RecordScreenButton::refresh() {
    face_ = RecordFace::face(inputs());
    using RecordFace::Mark;
    switch (face_.mark) {
    case Mark::redDot: button_->setIcon(StartScreenPaint::dot(StartScreenPaint::red(), 9)); break;
    case Mark::greenDot: button_->setIcon(StartScreenPaint::dot(StartScreenPaint::green(), 7)); break;
    case Mark::recordSymbol: button_->setIcon(Icons::icon("record.circle")); break;
    case Mark::none: button_->setIcon(QIcon()); break;
    }
    const std::string timer = timerText();
    const std::string text = timer.empty() ? face_.title : timer + "  " + face_.title;
    button_->setText(QString::fromStdString(text).replace('&', "&&"));
    button_->setToolTip(QString::fromStdString(face_.tooltip));
    button_->setAccessibleName(QString::fromStdString(face_.title));
    button_->setEnabled(face_.enabled);
    const bool menu = face_.kind == RecordFace::Kind::menu;
    button_->setMenu(menu ? menu_ : nullptr);
    button_->setPopupMode(menu ? QToolButton::InstantPopup : QToolButton::DelayedPopup);
    stopKey_->setEnabled(face_.kind == RecordFace::Kind::stop);
    scheduleTick();
    updateGeometry();
}

std::string RecordScreenButton::timerText() const {
    if (!face_.showsTimer) return {};
    const auto started = window_.recording.recordingStarted();
    return started ? RecordFace::timerText(wallClock() - *started) : std::string();
}

void RecordScreenButton::scheduleTick() {
    if (tick_) tick_->cancel();
    tick_.reset();
    if (!face_.showsTimer) return;
    // The timer counts in whole seconds: redraw once a second while it shows.
    tick_ = window_.model.scheduler().after(1.0, [this] {
        tick_.reset();
        refresh();
    });
}

void RecordScreenButton::clicked() {
    Recording& rec = window_.recording;
    switch (face_.kind) {
    case RecordFace::Kind::stop: rec.stopRecording(); break;
    case RecordFace::Kind::single:
        if (face_.source) rec.record(*face_.source);
        break;
    default: break;
    }
}

std::vector<MenuSpec> RecordScreenButton::menuItems() const {
    RecordingSourceItems::Inputs in;
    in.sources = window_.recording.recordingSources();
    in.windowsAllowed = windowsAllowed();
    in.defaults = settings();
    in.shortcuts = RecordingSourceItems::shortcutsOn(in.defaults);
    in.trust = trust();
    in.onWindow = [this](std::function<void(Features&)> op) -> std::function<void()> {
        return [w = &window_, op = std::move(op)] { op(*w); };
    };
    return RecordingSourceItems::items(in);
}

void RecordScreenButton::fillMenu() {
    menu_->clear();
    drawRecordItems(menu_, menuItems());
}

QMenu* RecordScreenButton::menu() const {
    const_cast<RecordScreenButton*>(this)->fillMenu();
    return menu_;
}

void RecordScreenButton::activated() {
    if (window_.recording.screenRecording()) return;
    window_.recording.refreshRecordingSources();
}

void RecordScreenButton::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    window_.recording.refreshRecordingSources();
}

}  // namespace nimbalo
