#include "NimbaloApp/inspector/widgets/features/CaptionsCanvasSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/features/CaptionRules.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/features/CaptionStyleControls.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

// The small turning arc beside "Transcribing…"; it turns only while shown.
class TranscribingSpinner : public QWidget {
public:
    explicit TranscribingSpinner(QWidget* parent) : QWidget(parent) {
        setFixedSize(14, 14);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        turn_.setInterval(80);
        connect(&turn_, &QTimer::timeout, this, [this] {
            angle_ = (angle_ + 30) % 360;
            update();
        });
    }

protected:
    void showEvent(QShowEvent*) override { turn_.start(); }
    void hideEvent(QHideEvent*) override { turn_.stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(KitLook::secondary(this), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(2, 2, 10, 10), -angle_ * 16, 270 * 16);
    }

private:
    QTimer turn_;
    int angle_ = 0;
};

// A label laid inside a pill, taking no clicks of its own.
QLabel* pillLabel(const QString& text, QWidget* pill) {
    auto* label = new QLabel(text, pill);
    label->setFont(KitLook::font(pill, 13));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QWidget* pillContent(QWidget* pill, std::initializer_list<QWidget*> parts) {
    auto* box = new QWidget(pill);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (QWidget* part : parts) {
        part->setParent(box);
        row->addWidget(part, 0, Qt::AlignVCenter);
    }
    return box;
}

QToolButton* textButton(const QString& text, const QColor& ink, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setAutoRaise(true);
    button->setFont(KitLook::font(button, 12));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QString("QToolButton { border: none; padding: 0; color: %1; }").arg(ink.name(QColor::HexArgb)));
    return button;
}

}  // namespace

CaptionsCanvasSection::CaptionsCanvasSection(Features& window, ReduceMotion* reduceMotion, QWidget* parent)
    : QWidget(parent), window_(window) {
    AppModel& model = window.model;
    Features* w = &window;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    section_ = new InspectorSection(
        "Captions", model.settingsStore(),
        InspectorSection::Options().withId("captions").withSwitch(captionrules::enabled(model)).withMotion(reduceMotion),
        this);

    // ---- generate and add
    auto* pills = new QWidget(section_);
    auto* pillRow = new QHBoxLayout(pills);
    pillRow->setContentsMargins(0, 0, 0, 0);
    pillRow->setSpacing(6);
    generate_ = new InspectorPillButton(QString(), Qt::AlignCenter, pills);
    generate_->setToolTip("Transcribes spoken audio 100% on-device into word-timed captions");
    auto* generateRow = new QHBoxLayout(generate_);
    generateRow->setContentsMargins(12, 0, 12, 0);
    auto* glyph = new SymbolGlyph("waveform.badge.mic", 14, generate_);
    glyph->setInk(KitLook::primary(generate_));
    idle_ = pillContent(generate_, {glyph, pillLabel(QString::fromStdString(captionrules::generateTitle(false)), generate_)});
    busy_ = pillContent(generate_, {new TranscribingSpinner(generate_),
                                    pillLabel(QString::fromStdString(captionrules::generateTitle(true)), generate_)});
    generateRow->addStretch(1);
    generateRow->addWidget(idle_);
    generateRow->addWidget(busy_);
    generateRow->addStretch(1);
    connect(generate_, &QAbstractButton::clicked, this, [w] { w->captions.generateCaptions(); });
    add_ = symbolPill("plus", "Add", pills);
    add_->setToolTip("Add a caption cue at the playhead");
    connect(add_, &QAbstractButton::clicked, this, [w] { w->captions.addCaptionCue(); });
    pillRow->addWidget(generate_, 1);
    pillRow->addWidget(add_, 1);

    // ---- files and clearing
    auto* files = new QWidget(section_);
    auto* fileRow = new QHBoxLayout(files);
    fileRow->setContentsMargins(0, 0, 0, 0);
    fileRow->setSpacing(8);
    const QColor secondary = KitLook::secondary(files);
    import_ = textButton("Import SRT\u2026", secondary, files);
    connect(import_, &QAbstractButton::clicked, this, [w] { w->captions.importCaptionsSRT(); });
    auto* dot = new QLabel("\u00b7", files);
    dot->setFont(KitLook::font(dot, 12));
    QPalette dotInk = dot->palette();
    dotInk.setColor(QPalette::WindowText, KitLook::tertiary(dot));
    dot->setPalette(dotInk);
    dot_ = dot;
    export_ = textButton("Export SRT\u2026", secondary, files);
    connect(export_, &QAbstractButton::clicked, this, [w] { w->captions.exportCaptionsSRT(); });
    clear_ = textButton("Clear", KitLook::destructive(), files);
    connect(clear_, &QAbstractButton::clicked, this, [w] { w->captions.clearCaptions(); });
    fileRow->addWidget(import_);
    fileRow->addWidget(dot_);
    fileRow->addWidget(export_);
    fileRow->addStretch(1);
    fileRow->addWidget(clear_);

    // ---- the last result
    status_ = new QLabel(section_);
    status_->setWordWrap(true);
    status_->setFont(KitLook::font(status_, 12));
    QPalette statusInk = status_->palette();
    statusInk.setColor(QPalette::WindowText, secondary);
    status_->setPalette(statusInk);

    style_ = new CaptionStyleControls(window, section_);
    for (QWidget* row : {pills, files, static_cast<QWidget*>(status_), static_cast<QWidget*>(style_)})
        section_->addRow(row);
    column->addWidget(section_);

    QPointer<CaptionsCanvasSection> self(this);
    const auto later = [self] {
        if (self) self->refresh();
    };
    watches_.on(model.bindableCaptions(), later);
    watches_.on(model.bindableCaptionStatus(), later);
    watches_.on(model.bindableTranscribingCaptions(), later);
    refresh();
}

void CaptionsCanvasSection::refresh() {
    const AppModel& model = window_.model;
    const bool transcribing = model.transcribingCaptions();
    const bool cues = !model.captions().cues.empty();
    generate_->setEnabled(!transcribing);
    generate_->setAccessibleName(QString::fromStdString(captionrules::generateTitle(transcribing)));
    idle_->setVisible(!transcribing);
    busy_->setVisible(transcribing);
    dot_->setVisible(cues);
    export_->setVisible(cues);
    clear_->setVisible(cues);
    const auto line = captionrules::statusLine(model.captionStatus(), cues);
    status_->setText(line ? QString::fromStdString(*line) : QString());
    status_->setVisible(line.has_value());
    style_->setVisible(cues);
}

}  // namespace nimbalo
