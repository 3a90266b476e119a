#include "NimbaloApp/canvas/widgets/EmptyCanvas.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "NimbaloApp/canvas/widgets/CanvasLook.h"
#include "NimbaloApp/canvas/widgets/EmptyStage.h"
#include "NimbaloApp/canvas/widgets/StartScreenPaint.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/FileAccess.h"
#include "NimbaloApp/model/ReduceMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nimbalo {

namespace {

namespace StartPaint = StartScreenPaint;

// Text sizes of the system's styles, in points.
constexpr int kStartTitle3 = 20;
constexpr int kStartCallout = 13;
constexpr int kStartCaption = 11;
constexpr int kStartHeadline = 13;

QColor startWhite(double alpha) { return QColor::fromRgbF(1, 1, 1, float(alpha)); }
QColor startPrimary() { return startWhite(0.9); }
QColor startSecondary() { return startWhite(0.55); }
QColor startTertiary() { return startWhite(0.3); }
QColor startQuaternary() { return startWhite(0.18); }

QFont startFont(int points, QFont::Weight weight = QFont::Normal) {
    QFont f = QApplication::font();
    f.setPixelSize(points);
    f.setWeight(weight);
    return f;
}

QLabel* startLabel(const QString& text, int points, QFont::Weight weight, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(startFont(points, weight));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A symbol drawn at a size, in a frame of its own.
class StartSymbol final : public QWidget {
public:
    StartSymbol(std::string name, int points, QColor colour, QSize frame, QWidget* parent,
               std::optional<QColor> plate = std::nullopt, double plateRadius = 0)
        : QWidget(parent), name_(std::move(name)), points_(points), colour_(colour), plate_(plate),
          plateRadius_(plateRadius) {
        setFixedSize(frame);
        setAccessibleName(QString());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (plate_) p.fillPath(StartPaint::rounded(QRectF(rect()), plateRadius_), *plate_);
        const QRectF box(width() / 2.0 - points_ / 2.0, height() / 2.0 - points_ / 2.0, points_, points_);
        KitLook::drawSymbol(p, QString::fromStdString(name_), box, colour_, StartPaint::kSymbolPen);
    }

private:
    std::string name_;
    int points_;
    QColor colour_;
    std::optional<QColor> plate_;
    double plateRadius_;
};

// The start card: a dark fill and a dashed startWhite outline, both gone while
// files are dragged over the canvas.
class StartCard final : public QWidget {
public:
    explicit StartCard(QWidget* parent) : QWidget(parent) { setObjectName("startCard"); }
    // 1: the plate shows; 0: gone.
    void setPlate(double opacity) {
        plate_ = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (plate_ <= 0) return;
        QPainter p(this);
        p.setOpacity(std::min(1.0, plate_));
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect());
        p.fillPath(StartPaint::rounded(r, 18), QColor::fromRgbF(0.1f, 0.1f, 0.1f, 0.9f));
        QPen dash(startWhite(0.22), 1.5, Qt::CustomDashLine, Qt::FlatCap);
        dash.setDashPattern({7 / 1.5, 5 / 1.5});
        p.strokePath(CanvasLook::innerRounded(r, 18, 1.5), dash);
    }

private:
    double plate_ = 1;
};

// The made-for-you banner's plate: dark, with a blue line inside.
class StartBannerPlate final : public QWidget {
public:
    explicit StartBannerPlate(QWidget* parent) : QWidget(parent) { setObjectName("madeForYou"); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect());
        p.fillPath(StartPaint::rounded(r, 14), QColor::fromRgbF(0.1f, 0.1f, 0.1f, 0.9f));
        p.strokePath(CanvasLook::innerRounded(r, 14, 1), QPen(QColor::fromRgbF(0.33f, 0.35f, 0.9f, 0.6f), 1));
    }
};

// The recording tips: a floating panel with its arrow on the bottom edge.
class StartTipsPanel final : public QWidget {
public:
    static constexpr int kArrow = 8;
    explicit StartTipsPanel(QWidget* parent) : QWidget(parent) { setObjectName("recordingTips"); }
    void setArrowX(double x) {
        arrowX_ = x;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF body = QRectF(rect()).adjusted(0, 0, 0, -kArrow);
        StartPaint::materialPanel(p, body.adjusted(1, 1, -1, -1), 10, false);
        QPainterPath arrow;
        arrow.moveTo(arrowX_ - kArrow, body.bottom() - 1.5);
        arrow.lineTo(arrowX_, body.bottom() + kArrow - 1);
        arrow.lineTo(arrowX_ + kArrow, body.bottom() - 1.5);
        arrow.closeSubpath();
        p.fillPath(arrow, QColor::fromRgbF(0.17f, 0.17f, 0.18f));
    }

private:
    double arrowX_ = 0;
};

// What a drag of files over the canvas shows: the canvas dimmed, a dashed
// accent outline and the "Drop to Open" panel. It takes no input.
class StartDropOverlay final : public QWidget {
public:
    explicit StartDropOverlay(QWidget* parent) : QWidget(parent) {
        setObjectName("dropOverlay");
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setLevel(double level) {
        level_ = level;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setOpacity(std::clamp(level_, 0.0, 1.0));
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor::fromRgbF(0, 0, 0, 0.42f));
        QPen dash(CanvasLook::accent(), 2.5, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        dash.setDashPattern({10 / 2.5, 6 / 2.5});
        dash.setMiterLimit(10);
        p.strokePath(CanvasLook::innerRounded(QRectF(rect()).adjusted(20, 20, -20, -20), 18, 2.5), dash);

        const QFont title = startFont(kStartTitle3, QFont::DemiBold);
        const QFont callout = startFont(kStartCallout);
        const QString heading = "Drop to Open";
        const QString line = "Screen recording, screenshot, or Trevanta project";
        const QFontMetricsF ft(title), fc(callout);
        const double w = std::max(ft.horizontalAdvance(heading), fc.horizontalAdvance(line)) + 2 * 28;
        const double h = 40 + 10 + ft.height() + 10 + fc.height() + 2 * 22;
        const QRectF panel(width() / 2.0 - w / 2, height() / 2.0 - h / 2, w, h);
        StartPaint::materialPanel(p, panel, 18);
        double y = panel.top() + 22;
        KitLook::drawSymbol(p, "arrow.down.circle.fill", QRectF(panel.center().x() - 20, y, 40, 40),
                            CanvasLook::accent(), StartPaint::kSymbolPen);
        y += 40 + 10;
        p.setPen(startPrimary());
        p.setFont(title);
        p.drawText(QRectF(panel.left(), y, w, ft.height()), Qt::AlignCenter, heading);
        y += ft.height() + 10;
        p.setPen(startSecondary());
        p.setFont(callout);
        p.drawText(QRectF(panel.left(), y, w, fc.height()), Qt::AlignCenter, line);
    }

private:
    double level_ = 0;
};

// The spring of the drop look (response 0.18 s, damping fraction 0.85): its
// progress from 0 to 1 `t` seconds after a change.
double dropSpring(double t) {
    constexpr double kResponse = 0.18, kDamping = 0.85;
    const double omega = 2 * std::numbers::pi / kResponse;
    const double decay = kDamping * omega;
    const double damped = omega * std::sqrt(1 - kDamping * kDamping);
    return 1 - std::exp(-decay * t) * (std::cos(damped * t) + decay / damped * std::sin(damped * t));
}
constexpr double kDropSettled = 0.45;

const char* const kStartCardButtons = R"(
QPushButton, QToolButton { background: rgba(255,255,255,0.14); color: rgba(255,255,255,0.92);
  border: none; border-radius: 6px; padding: 6px 14px; font-size: 13px; }
QPushButton:hover, QToolButton:hover { background: rgba(255,255,255,0.2); }
QPushButton:disabled, QToolButton:disabled { color: rgba(255,255,255,0.35); }
QToolButton::menu-indicator { image: none; }
)";

const char* const kStartLinkStyle = R"(
QPushButton { background: transparent; border: none; padding: 0; color: rgb(64,156,255); font-size: 11px; }
)";

const char* const kStartBetaHelp =
    "Zero touch is new: it plays the app by itself, never buys, signs in, deletes or saves, and stops and says why "
    "when it can't go on.";

}  // namespace

EmptyCanvas::EmptyCanvas(Features& window, StartScreenParts parts, QWidget* parent)
    : QWidget(parent), window_(window), parts_(std::move(parts)),
      sandboxed_(parts_.sandboxed.value_or(FileAccess::sandboxed())) {
    setObjectName("startScreen");
    setAccessibleName("Start");
    sampleFile_ = parts_.sample ? parts_.sample() : Loading::sampleURL();
    stage_ = new EmptyStage(window, parts_.reduceMotion, this, parts_.makeRenderer);

    column_ = new QWidget(this);
    auto* column = new QVBoxLayout(column_);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(0);
    column->addStretch(1);
    card_ = makeCard();
    column->addWidget(card_, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    banner_ = makeBanner();
    column->addWidget(banner_, 0, Qt::AlignHCenter);
    column->addStretch(1);

    tips_ = makeTips();
    tips_->hide();
    overlay_ = new StartDropOverlay(this);
    overlay_->hide();
    qApp->installEventFilter(this);

    watches_.on(window.recording.bindableRecordingStatus(), [this] { refresh(); });
    if (parts_.run) runWatch_ = parts_.run->watch([this] { refreshBanner(); });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // Only the start screen on show looks; the other modes' wait.
            if (state == Qt::ApplicationActive && isVisible()) activated();
        });
    refresh();
}

EmptyCanvas::~EmptyCanvas() {
    if (levelFrame_) levelFrame_->cancel();
    qApp->removeEventFilter(this);
    watches_.clear();
    runWatch_.reset();
}

QWidget* EmptyCanvas::makeCard() {
    auto* card = new StartCard(this);
    card->setFixedWidth(560);
    // While files are dragged over, the whole card fades with its plate: the
    // overlay's panel stands in its place, narrower than the card's rows, so
    // none of them may show around it or over the device.
    auto* fade = new QGraphicsOpacityEffect(card);
    fade->setEnabled(false);
    card->setGraphicsEffect(fade);
    card->setStyleSheet(kStartCardButtons);
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(40, 36, 40, 36);
    rows->setSpacing(10);

    symbol_ = new StartSymbol("plus.rectangle.on.rectangle", 34, startSecondary(), QSize(44, 40), card);
    rows->addWidget(symbol_, 0, Qt::AlignHCenter);
    rows->addSpacing(4);
    QLabel* title = startLabel(StartScreen::kTitle, kStartTitle3, QFont::Bold, startPrimary(), card);
    title->setObjectName("startTitle");
    rows->addWidget(title, 0, Qt::AlignHCenter);
    QLabel* lead = startLabel(StartScreen::kLead, kStartCallout, QFont::Normal, startSecondary(), card);
    lead->setWordWrap(true);
    lead->setAlignment(Qt::AlignHCenter);
    lead->setFixedWidth(420);
    rows->addWidget(lead, 0, Qt::AlignHCenter);

    rows->addSpacing(8);
    auto* actions = new QWidget(card);
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(8);
    import_ = new QPushButton("Import a File\u2026", actions);
    import_->setObjectName("importFile");
    connect(import_, &QPushButton::clicked, this, [this] { window_.loading.chooseVideo(); });
    actionRow->addWidget(import_);
    if (StartScreen::card(sandboxed_, false, {}).recordButton) {
        RecordScreenButton::Options options = parts_.record;
        options.compact = false;
        record_ = new RecordScreenButton(window_, options, actions);
        actionRow->addWidget(record_);
    }
    rows->addWidget(actions, 0, Qt::AlignHCenter);

    warningRow_ = new QWidget(card);
    auto* warningLine = new QHBoxLayout(warningRow_);
    warningLine->setContentsMargins(0, 0, 0, 0);
    warningLine->setSpacing(6);
    QColor orange = StartPaint::orange();
    orange.setAlphaF(0.9f);
    warningLine->addStretch(1);
    warningLine->addWidget(new StartSymbol("exclamationmark.triangle", kStartCallout, orange, QSize(16, 16), warningRow_),
                           0, Qt::AlignTop);
    warning_ = startLabel({}, kStartCallout, QFont::Normal, orange, warningRow_);
    warning_->setObjectName("recordingStatus");
    warning_->setWordWrap(true);
    warning_->setAlignment(Qt::AlignHCenter);
    warningLine->addWidget(warning_, 1);
    warningLine->addStretch(1);
    rows->addWidget(warningRow_);

    rows->addSpacing(10);
    auto* tipsRow = new QWidget(card);
    auto* tipsLine = new QHBoxLayout(tipsRow);
    tipsLine->setContentsMargins(0, 0, 0, 0);
    tipsLine->setSpacing(4);
    newHere_ = startLabel("New here?", kStartCaption, QFont::Normal, startTertiary(), tipsRow);
    sample_ = new QPushButton("Open the sample project", tipsRow);
    sample_->setObjectName("openSample");
    sample_->setStyleSheet(kStartLinkStyle);
    sample_->setCursor(Qt::PointingHandCursor);
    connect(sample_, &QPushButton::clicked, this, [this] {
        if (sampleFile_) window_.loading.open(*sampleFile_);
    });
    sampleDot_ = startLabel("\u00b7", kStartCaption, QFont::Normal, startQuaternary(), tipsRow);
    tipsLink_ = new QPushButton("How to record", tipsRow);
    tipsLink_->setObjectName("howToRecord");
    tipsLink_->setStyleSheet(kStartLinkStyle);
    tipsLink_->setCursor(Qt::PointingHandCursor);
    connect(tipsLink_, &QPushButton::clicked, this, [this] { setShowsTips(!showsTips()); });
    for (QWidget* w : {static_cast<QWidget*>(newHere_), static_cast<QWidget*>(sample_), sampleDot_,
                       static_cast<QWidget*>(tipsLink_)})
        tipsLine->addWidget(w);
    rows->addWidget(tipsRow, 0, Qt::AlignHCenter);
    return card;
}

QWidget* EmptyCanvas::makeBanner() {
    auto* plate = new StartBannerPlate(this);
    auto* row = new QHBoxLayout(plate);
    row->setContentsMargins(12, 10, 10, 10);
    row->setSpacing(14);
    row->addWidget(new StartSymbol("iphone", 18, startSecondary(), QSize(34, 34), plate, QColor(0, 0, 0, 77), 9));

    auto* texts = new QWidget(plate);
    auto* lines = new QVBoxLayout(texts);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(1);
    titleRow_ = new QWidget(texts);
    auto* titleLine = new QHBoxLayout(titleRow_);
    titleLine->setContentsMargins(0, 0, 0, 0);
    titleLine->setSpacing(6);
    bannerTitle_ = startLabel({}, kStartCallout, QFont::DemiBold, startPrimary(), titleRow_);
    bannerTitle_->setObjectName("bannerTitle");
    titleLine->addWidget(bannerTitle_);
    QLabel* beta = startLabel("Beta", 9, QFont::DemiBold, startWhite(0.8), titleRow_);
    beta->setObjectName("betaTag");
    beta->setToolTip(kStartBetaHelp);
    beta->setStyleSheet("QLabel { background: rgba(255,255,255,0.16); border-radius: 6px; padding: 1px 5px; }");
    titleLine->addWidget(beta);
    titleLine->addStretch(1);
    lines->addWidget(titleRow_);
    spottedMenu_ = new QToolButton(texts);
    spottedMenu_->setObjectName("spottedMenu");
    spottedMenu_->setAutoRaise(true);
    spottedMenu_->setPopupMode(QToolButton::InstantPopup);
    spottedMenu_->setFont(startFont(12, QFont::DemiBold));
    spottedMenu_->setToolTip("Several Simulators have an app open: choose the one to make videos of");
    spottedMenu_->setStyleSheet("QToolButton { color: rgba(255,255,255,0.9); border: none; padding: 0; }");
    spottedMenu_->setMenu(new QMenu(spottedMenu_));
    lines->addWidget(spottedMenu_);
    subtitle_ = startLabel({}, kStartCaption, QFont::Normal, startSecondary(), texts);
    subtitle_->setObjectName("bannerSubtitle");
    subtitle_->setWordWrap(true);
    subtitle_->setMaximumHeight(2 * subtitle_->fontMetrics().lineSpacing() + 2);
    lines->addWidget(subtitle_);
    row->addWidget(texts);

    makeVideos_ = new QPushButton("Make Videos of It", plate);
    makeVideos_->setObjectName("makeVideos");
    makeVideos_->setStyleSheet(
        "QPushButton { background: rgb(255,159,10); color: startWhite; font-weight: 600; font-size: 13px; border: none;"
        " border-radius: 6px; padding: 6px 12px; }"
        "QPushButton:disabled { background: rgba(255,159,10,0.45); color: rgba(255,255,255,0.6); }");
    connect(makeVideos_, &QPushButton::clicked, this, [this] {
        if (parts_.run) parts_.run->start();
    });
    row->addWidget(makeVideos_);
    return plate;
}

QWidget* EmptyCanvas::makeTips() {
    auto* panel = new StartTipsPanel(this);
    panel->setFixedWidth(310);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(16, 16, 16, 20 + StartTipsPanel::kArrow);
    rows->setSpacing(14);
    rows->addWidget(startLabel("Recording your app", kStartHeadline, QFont::DemiBold, startPrimary(), panel));
    for (const StartScreen::Tip& tip : StartScreen::recordingTips(sandboxed_)) {
        auto* row = new QWidget(panel);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        line->addWidget(new StartSymbol(tip.symbol, 16, startSecondary(), QSize(22, 20), row), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(startLabel(QString::fromStdString(tip.title), kStartCallout, QFont::DemiBold, startPrimary(), row));
        QLabel* text = startLabel(QString::fromStdString(tip.text), kStartCaption, QFont::Normal, startSecondary(), row);
        text->setObjectName("tipText");
        text->setWordWrap(true);
        texts->addWidget(text);
        line->addLayout(texts, 1);
        rows->addWidget(row);
    }
    return panel;
}

void EmptyCanvas::refresh() {
    const StartScreen::Card face =
        StartScreen::card(sandboxed_, sampleFile_.has_value(), window_.recording.recordingStatus());
    warningRow_->setVisible(face.warning.has_value());
    warning_->setText(QString::fromStdString(face.warning.value_or(std::string())));
    warning_->setFixedWidth(std::min(440, warning_->fontMetrics().horizontalAdvance(warning_->text()) + 2));
    newHere_->setVisible(face.sampleLink);
    sample_->setVisible(face.sampleLink);
    sampleDot_->setVisible(face.sampleLink);
    refreshBanner();
}

void EmptyCanvas::refreshBanner() {
    const StartScreen::ZeroTouchState state = parts_.run ? parts_.run->state() : StartScreen::ZeroTouchState{};
    bannerFace_ = StartScreen::banner(state, sandboxed_);
    const StartScreen::Banner& b = bannerFace_;
    banner_->setVisible(b.shown);
    titleRow_->setVisible(!b.menu);
    bannerTitle_->setText(QString::fromStdString(b.title));
    spottedMenu_->setVisible(b.menu);
    spottedMenu_->setText(QString::fromStdString(b.menuLabel).replace('&', "&&"));
    QMenu* choices = spottedMenu_->menu();
    choices->clear();
    for (const StartScreen::SpottedApp& app : state.choices) {
        QAction* a = choices->addAction(QString::fromStdString(StartScreen::choiceTitle(app)).replace('&', "&&"));
        connect(a, &QAction::triggered, this, [this, id = app.deviceID] {
            if (parts_.run) parts_.run->choose(id);
        });
    }
    subtitle_->setText(QString::fromStdString(b.subtitle));
    // At most 300 wide and two lines: narrower when the text is short.
    subtitle_->setFixedWidth(std::min(300, subtitle_->fontMetrics().horizontalAdvance(subtitle_->text()) + 2));
    bannerTitle_->setMinimumWidth(bannerTitle_->fontMetrics().horizontalAdvance(bannerTitle_->text()) + 2);
    QPalette p = subtitle_->palette();
    p.setColor(QPalette::WindowText, b.subtitleOrange ? StartPaint::orange() : startSecondary());
    subtitle_->setPalette(p);
    // The spinner: the button's text gives way to a run of dots while busy.
    makeVideos_->setText(b.spinner ? QString("      \u22EF      ") : QString("Make Videos of It"));
    makeVideos_->setEnabled(b.buttonEnabled);
    makeVideos_->setToolTip(QString::fromStdString(b.help));
    if (column_) column_->updateGeometry();
    fitCard();
}

void EmptyCanvas::setTargeted(bool targeted) {
    if (targeted == targeted_) return;
    const double now = dropLevel();
    targeted_ = targeted;
    const bool reduced = parts_.reduceMotion && parts_.reduceMotion->enabled();
    levelFrom_ = now;
    levelSince_ = reduced ? -1 : window_.model.scheduler().now();
    stepLevel();
}

double EmptyCanvas::dropLevel() const {
    const double to = targeted_ ? 1 : 0;
    if (levelSince_ < 0) return to;
    const double t = window_.model.scheduler().now() - levelSince_;
    if (t >= kDropSettled) return to;
    return levelFrom_ + (to - levelFrom_) * dropSpring(t);
}

void EmptyCanvas::stepLevel() {
    if (levelFrame_) levelFrame_->cancel();
    levelFrame_.reset();
    const double level = dropLevel();
    static_cast<StartCard*>(card_)->setPlate(1 - level);
    if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(card_->graphicsEffect())) {
        fade->setOpacity(1 - level);
        fade->setEnabled(level > 0.001);
    }
    auto* overlay = static_cast<StartDropOverlay*>(overlay_);
    overlay->setLevel(level);
    overlay->setVisible(targeted_ || level > 0.001);
    overlay->raise();
    if (levelSince_ < 0) return;
    if (window_.model.scheduler().now() - levelSince_ >= kDropSettled) {
        levelSince_ = -1;
        stepLevel();
        return;
    }
    levelFrame_ = window_.model.scheduler().after(1.0 / 60, [this] { stepLevel(); });
}

void EmptyCanvas::setShowsTips(bool shown) {
    tips_->setVisible(shown);
    if (shown) {
        placeTips();
        tips_->raise();
    }
}

bool EmptyCanvas::showsTips() const { return tips_->isVisibleTo(const_cast<EmptyCanvas*>(this)); }

void EmptyCanvas::placeTips() {
    tips_->adjustSize();
    const int h = tips_->heightForWidth(310) > 0 ? tips_->heightForWidth(310) : tips_->sizeHint().height();
    const QPoint link = tipsLink_->mapTo(this, QPoint(tipsLink_->width() / 2, 0));
    int x = std::clamp(link.x() - 155, 8, std::max(8, width() - 318));
    const int y = link.y() - h - 2;
    tips_->setGeometry(x, y, 310, h);
    static_cast<StartTipsPanel*>(tips_)->setArrowX(link.x() - x);
}

void EmptyCanvas::fitCard() {
    auto* rows = card_->layout();
    const QMargins m = rows->contentsMargins();
    const int symbol = symbol_->sizeHint().height() + rows->spacing();
    const int rowsHeight =
        rows->sizeHint().height() - m.top() - m.bottom() - (symbol_->isVisibleTo(card_) ? symbol : 0);
    const int banner = banner_->isVisibleTo(this) ? banner_->sizeHint().height() + 20 : 0;
    const QMargins room = column_->layout()->contentsMargins();
    const StartScreen::CardFit fit = StartScreen::cardFit(width() - room.left() - room.right(),
                                                          height() - room.top() - room.bottom() - banner, rowsHeight, symbol);
    card_->setFixedWidth(fit.width);
    symbol_->setVisible(fit.symbol);
    rows->setContentsMargins(m.left(), fit.margin, m.right(), fit.margin);
}

void EmptyCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitCard();
    stage_->setGeometry(rect());
    column_->setGeometry(rect());
    overlay_->setGeometry(rect());
    if (showsTips()) placeTips();
}

void EmptyCanvas::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    activated();
}

void EmptyCanvas::activated() {
    if (parts_.run && !sandboxed_) parts_.run->look();
}

bool EmptyCanvas::eventFilter(QObject* watched, QEvent* event) {
    // A click outside the open tips closes them.
    if (event->type() == QEvent::MouseButtonPress && showsTips()) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w != tips_ && !tips_->isAncestorOf(w) && w != tipsLink_) {
            const auto* press = static_cast<QMouseEvent*>(event);
            const QPoint at = mapFromGlobal(press->globalPosition().toPoint());
            if (!tips_->geometry().contains(at)) setShowsTips(false);
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace nimbalo
