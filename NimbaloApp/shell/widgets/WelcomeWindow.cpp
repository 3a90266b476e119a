#include "NimbaloApp/shell/widgets/WelcomeWindow.h"

#include <QWindow>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProperty>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <system_error>

#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/KeyMap.h"
#include "NimbaloApp/shell/WelcomeRecents.h"
#include "NimbaloApp/views/ZeroTouchRun.h"

namespace nimbalo {

namespace {

QString welcomeText(const std::string& s) { return QString::fromStdString(s); }

QColor welcomeGrey(double white) { return QColor::fromRgbF(float(white), float(white), float(white)); }

// The application's icon, drawn: a warm tile holding a screen with a play mark.
QPixmap welcomeAppIcon(int size, qreal ratio) {
    QPixmap pixmap(int(size * ratio), int(size * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tile(size * 0.06, size * 0.06, size * 0.88, size * 0.88);
    QLinearGradient fill(tile.topLeft(), tile.bottomRight());
    fill.setColorAt(0, QColor(255, 170, 60));
    fill.setColorAt(1, QColor(236, 72, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(tile, size * 0.2, size * 0.2);
    const QRectF screen(size * 0.22, size * 0.26, size * 0.56, size * 0.4);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(screen, size * 0.05, size * 0.05);
    QPainterPath play;
    const QPointF c = screen.center();
    const qreal r = size * 0.09;
    play.moveTo(c.x() - r * 0.7, c.y() - r);
    play.lineTo(c.x() + r, c.y());
    play.lineTo(c.x() - r * 0.7, c.y() + r);
    play.closeSubpath();
    p.setBrush(QColor(236, 90, 90));
    p.drawPath(play);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(QRectF(size * 0.36, size * 0.71, size * 0.28, size * 0.05), size * 0.025, size * 0.025);
    return pixmap;
}

QLabel* welcomeLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    label->setPalette(palette);
    return label;
}

QPalette welcomePalette() {
    QPalette p;
    p.setColor(QPalette::Window, welcomeGrey(0.12));
    p.setColor(QPalette::Base, welcomeGrey(0.16));
    p.setColor(QPalette::AlternateBase, welcomeGrey(0.19));
    p.setColor(QPalette::Button, welcomeGrey(0.22));
    p.setColor(QPalette::WindowText, WelcomeLook::label());
    p.setColor(QPalette::Text, WelcomeLook::label());
    p.setColor(QPalette::ButtonText, WelcomeLook::label());
    p.setColor(QPalette::ToolTipBase, welcomeGrey(0.2));
    p.setColor(QPalette::ToolTipText, WelcomeLook::label());
    p.setColor(QPalette::Highlight, QColor(10, 132, 255));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(64, 156, 255));
    p.setColor(QPalette::Disabled, QPalette::WindowText, WelcomeLook::tertiary());
    p.setColor(QPalette::Disabled, QPalette::ButtonText, WelcomeLook::tertiary());
    p.setColor(QPalette::Disabled, QPalette::Text, WelcomeLook::tertiary());
    return p;
}

}  // namespace

// ---- the content

WelcomeView::WelcomeView(WelcomePorts& ports, QWidget* parent) : QWidget(parent), ports_(ports) {
    setPalette(welcomePalette());
    setAutoFillBackground(false);
    setFixedSize(kWidth, kHeight);

    // Left column: icon, names, the three rows, the footer.
    auto* start = new QWidget(this);
    start->setGeometry(0, 0, kStartWidth, kHeight);
    auto* column = new QVBoxLayout(start);
    column->setContentsMargins(30, 34, 30, 14);
    column->setSpacing(0);
    auto* icon = new QLabel(start);
    icon->setPixmap(welcomeAppIcon(96, devicePixelRatioF()));
    icon->setFixedSize(96, 96);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    QFont welcomeFont = WelcomeLook::font(11, QFont::DemiBold);
    welcomeFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.8);
    column->addWidget(welcomeLabel("WELCOME TO", welcomeFont, WelcomeLook::secondary(), start), 0, Qt::AlignHCenter);
    QFont nameFont = WelcomeLook::font(34, QFont::Bold);
    nameFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.6);
    column->addWidget(welcomeLabel(welcomeText(ports_.appName), nameFont, WelcomeLook::label(), start), 0, Qt::AlignHCenter);
    column->addSpacing(20);

    auto* rows = new QVBoxLayout;
    rows->setSpacing(6);
    auto* make = new QVBoxLayout;
    make->setSpacing(4);
    makeRow_ = new WelcomeRow({"wand.and.stars", "Make Videos of My App", "", std::nullopt, true, false, false, true},
                              start);
    make->addWidget(makeRow_);
    status_ = welcomeLabel({}, WelcomeLook::font(11.5), WelcomeLook::secondary(), start);
    status_->setWordWrap(true);
    status_->setContentsMargins(12, 0, 12, 0);
    status_->hide();
    make->addWidget(status_);
    rows->addLayout(make);
    const bool boxed = ports_.sandboxed;
    recordRow_ = new WelcomeRow({"record.circle", "Record New Video",
                                 boxed ? "Use Screen Recording, then open the video"
                                       : "A Simulator, an iPhone or a Mac window"},
                                start);
    recordRow_->setEnabled(!boxed);
    rows->addWidget(recordRow_);
    openRow_ = new WelcomeRow({"folder", "Open…", "A video, screenshot or project", KeyMap::text(KeyMap::kOpen)}, start);
    rows->addWidget(openRow_);
    column->addLayout(rows);
    column->addStretch(1);
    column->addSpacing(8);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(6);
    footer->addStretch(1);
    const QFont caption = WelcomeLook::font(10);
    version_ = welcomeLabel("Version " + (ports_.version.empty() ? QString("–") : welcomeText(ports_.version)), caption,
                         WelcomeLook::tertiary(), start);
    footer->addWidget(version_);
    if (ports_.sample) {
        footer->addWidget(welcomeLabel("·", caption, WelcomeLook::tertiary(), start));
        auto* link = welcomeLabel("<a href=\"sample\" style=\"color:#5aa0ff; text-decoration:none\">Sample project</a>",
                               caption, WelcomeLook::tertiary(), start);
        link->setTextFormat(Qt::RichText);
        connect(link, &QLabel::linkActivated, this, [this] {
            if (ports_.openFile && ports_.sample) ports_.openFile(*ports_.sample);
        });
        footer->addWidget(link);
    }
    footer->addStretch(1);
    column->addLayout(footer);

    spottedMenu_ = makeSpottedMenu(*ports_.run, makeRow_);

    connect(makeRow_, &QAbstractButton::clicked, this, [this] { ports_.run->start(); });
    connect(recordRow_, &QAbstractButton::clicked, this, [this] {
        if (ports_.record) ports_.record();
    });
    connect(openRow_, &QAbstractButton::clicked, this, [this] {
        if (!ports_.chooseFile || !ports_.openFile) return;
        ports_.chooseFile([open = ports_.openFile](const std::filesystem::path& file) { open(file); });
    });

    // Right column: the recent projects.
    auto* recent = new QWidget(this);
    recent->setGeometry(kStartWidth, 0, kWidth - kStartWidth, kHeight);
    auto* right = new QVBoxLayout(recent);
    right->setContentsMargins(12, 40, 12, 12);
    right->setSpacing(0);
    auto* header = welcomeLabel("Recent Projects", WelcomeLook::font(13, QFont::DemiBold), WelcomeLook::secondary(), recent);
    header->setContentsMargins(10, 0, 0, 0);
    right->addWidget(header);
    right->addSpacing(8);
    emptyRecents_ = welcomeLabel("What you open or record shows here.", WelcomeLook::font(12), WelcomeLook::tertiary(),
                              recent);
    emptyRecents_->setContentsMargins(10, 0, 0, 0);
    right->addWidget(emptyRecents_);
    recentList_ = new QVBoxLayout;
    recentList_->setSpacing(2);
    right->addLayout(recentList_);
    right->addStretch(1);

    runWatch_ = ports_.run->watch([this] { refreshRun(); });
    if (ports_.appWide)
        recentsWatch_ = std::make_shared<QPropertyNotifier>(
            ports_.appWide->bindableRecentFiles().addNotifier([this] { refreshRecents(); }));
    // Each activation of the application is a fresh look for apps.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) ports_.run->look();
    });
    refreshRun();
    refreshRecents();
}

WelcomeView::~WelcomeView() = default;

std::vector<WelcomeRecentRow*> WelcomeView::recentRows() const {
    std::vector<WelcomeRecentRow*> out;
    for (int i = 0; i < recentList_->count(); ++i)
        if (auto* row = dynamic_cast<WelcomeRecentRow*>(recentList_->itemAt(i)->widget())) out.push_back(row);
    return out;
}

void WelcomeView::refreshRecents() {
    while (QLayoutItem* item = recentList_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    std::vector<std::filesystem::path> files;
    if (ports_.appWide) {
        auto exists = ports_.fileExists ? ports_.fileExists : [](const std::filesystem::path& f) {
            std::error_code ec;
            return std::filesystem::exists(f, ec);
        };
        files = WelcomeRecents::shown(ports_.appWide->recentFiles(), exists);
    }
    const std::string home = ports_.home.empty() ? QDir::homePath().toStdString() : ports_.home;
    for (const auto& file : files) {
        auto* row = new WelcomeRecentRow(file, home, ports_.now, ports_.thumbs, recentList_->parentWidget());
        connect(row, &QAbstractButton::clicked, this, [this, file] {
            if (ports_.openFile) ports_.openFile(file);
        });
        recentList_->addWidget(row);
    }
    emptyRecents_->setVisible(files.empty());
}

void WelcomeView::refreshRun() {
    ZeroTouchRun& run = *ports_.run;
    const bool several = run.choices().size() > 1;
    const auto spotted = run.spotted();
    WelcomeRow::Values v = makeRow_->values();
    v.title = run.busy() ? "Making Videos…" : "Make Videos of My App";
    if (several)
        v.detail = " ";
    else if (run.status())
        v.detail = *run.status();
    else if (spotted)
        v.detail = spotted->app.name + " is open on " + spotted->device.name;
    else
        v.detail = "Open your app on a Simulator: " + ports_.appName + " plays it and makes the videos";
    v.busy = run.busy();
    v.warning = run.failed() && !run.busy();
    makeRow_->setValues(v);
    makeRow_->setEnabled(spotted && !run.busy() && !ports_.sandboxed);
    if (spotted)
        makeRow_->setToolTip(welcomeText(ports_.appName + " plays " + spotted->app.name +
                                " by itself (it never buys, signs in, deletes or saves), records it and makes a "
                                "reel, an App Store preview and a website video."));
    else if (several)
        makeRow_->setToolTip("Several Simulators have an app open: choose one first.");
    else
        makeRow_->setToolTip("Run your app on a Simulator from Xcode first.");

    updateSpottedMenu(spottedMenu_, run);
    spottedMenu_->setVisible(several);
    placeMenu();

    const bool statusShown = several && run.status();
    status_->setVisible(statusShown);
    if (statusShown) {
        status_->setText(welcomeText(*run.status()));
        QPalette palette = status_->palette();
        palette.setColor(QPalette::WindowText, run.failed() ? WelcomeLook::orange() : WelcomeLook::secondary());
        status_->setPalette(palette);
        status_->setMaximumHeight(status_->fontMetrics().lineSpacing() * 2);
    }
}

void WelcomeView::placeMenu() {
    // Over the row's detail line: 54 in from the left, 7 up from the bottom.
    spottedMenu_->adjustSize();
    spottedMenu_->move(54, makeRow_->height() - 7 - spottedMenu_->height());
    spottedMenu_->raise();
}

void WelcomeView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRect(0, 0, kStartWidth, height()), welcomeGrey(0.12));
    p.fillRect(QRect(kStartWidth, 0, width() - kStartWidth, height()), welcomeGrey(0.19));
}

void WelcomeView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeMenu();
}

// ---- the window

class WelcomeFrame final : public QWidget {
public:
    WelcomeFrame(WelcomeWindow& owner) : QWidget(nullptr, Qt::Window), owner_(owner) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        QWidget::closeEvent(event);
        owner_.closed();
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (owner_.view_) owner_.view_->move(0, 0);
    }

private:
    WelcomeWindow& owner_;
};

WelcomeWindow::WelcomeWindow(WelcomePorts ports) : ports_(std::move(ports)) {}

WelcomeWindow::~WelcomeWindow() {
    for (const auto& handle : pending_) handle.cancel();
    delete window_;
}

ostrel::Scheduler& WelcomeWindow::scheduler() const {
    return ports_.scheduler ? *ports_.scheduler : ostrel::QtScheduler::shared();
}

void WelcomeWindow::show() {
    if (!window_) {
        auto* frame = new WelcomeFrame(*this);
        frame->setWindowTitle(welcomeText("Welcome to " + ports_.appName));
        frame->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
        frame->setPalette(welcomePalette());
        frame->setFixedSize(WelcomeView::kWidth, WelcomeView::kHeight);
        view_ = new WelcomeView(ports_, frame);
        if (ports_.quit)
            QObject::connect(new QShortcut(QKeySequence::Quit, frame), &QShortcut::activated, frame,
                             [this] { ports_.quit(); });
        QObject::connect(new QShortcut(QKeySequence::Open, frame), &QShortcut::activated, frame,
                         [this] { view_->openRow()->click(); });
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            frame->move(area.center() - QPoint(WelcomeView::kWidth / 2, WelcomeView::kHeight / 2));
        }
        window_ = frame;
    }
    ports_.run->look();
    view_->refreshRecents();
    window_->show();
    window_->raise();
    window_->activateWindow();
    if (!observing_) {
        observing_ = true;
        // Held by the window, which lives as long as this does.
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, window_, [this](QWindow* focused) {
            if (!focused) return;
            QWidget* main = QApplication::activeWindow();
            windowBecameMain(main, main && ports_.isProjectWindow && ports_.isProjectWindow(main));
        });
    }
}

bool WelcomeWindow::onScreen() const { return window_ && window_->isVisible(); }

void WelcomeWindow::windowBecameMain(QWidget* window, bool projectWindow) {
    if (!window_ || window == window_ || !projectWindow || ports_.run->busy()) return;
    window_->hide();
}

void WelcomeWindow::closed() {
    // Looked at on the next turn, once the close has finished.
    pending_.push_back(scheduler().after(0, [this] {
        const bool active = ports_.applicationActive ? ports_.applicationActive() : true;
        if (ports_.hasProjects && !ports_.hasProjects() && !ports_.run->busy() && active && ports_.ensureWindow)
            ports_.ensureWindow();
    }));
}

}  // namespace nimbalo
