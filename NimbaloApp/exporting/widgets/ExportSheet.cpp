#include "NimbaloApp/exporting/widgets/ExportSheet.h"
#include "OstrelKit/platform/NumText.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/FormatTime.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/exporting/widgets/BatchForm.h"
#include "NimbaloApp/exporting/widgets/ExportFormParts.h"
#include "NimbaloApp/exporting/widgets/ExportReviewNotice.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/kit/widgets/Segmented.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

using ostrel::OutputAspect;
using ostrel::OutputCodec;
using ostrel::OutputKind;
using ostrel::OutputPreset;
namespace T = ExportSheetText;

namespace {

constexpr int kMargin = 20;
constexpr int kHeaderSymbol = 28;
constexpr int kSymbolFrame = 40;

QString sheetText(const std::string& text) { return QString::fromStdString(text); }

template <class E>
int64_t n(E value) {
    return int64_t(value);
}

// The film symbol, or the plain film where no stack is drawn.
std::string_view headerSymbol() {
    if (Icons::has("film.stack") || !Icons::themeName("film.stack").empty()) return "film.stack";
    return "film";
}

}  // namespace

void ExportSheet::Choice::show(int64_t value) const {
    const QSignalBlocker quiet(box);
    const auto at = std::find(values.begin(), values.end(), value);
    box->setCurrentIndex(at == values.end() ? -1 : int(at - values.begin()));
}

ExportSheet::ExportSheet(Features& window, ExportReviewPort* review, QWidget* parent)
    : QDialog(parent), window_(window) {
    if (!review) {
        ownReview_ = std::make_unique<WindowExportReview>(window);
        review = ownReview_.get();
    }
    setObjectName("ExportSheet");
    setWindowTitle("Export");
    setWindowModality(Qt::WindowModal);
    setFixedWidth(T::kSheetWidth);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    // Header.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(kMargin, kMargin, kMargin, 4);
    header->setSpacing(12);
    auto* symbol = ExportParts::symbol(headerSymbol(), kHeaderSymbol, palette().color(QPalette::Highlight), this);
    symbol->setObjectName("HeaderSymbol");
    symbol->setFixedWidth(kSymbolFrame);
    symbol->setAlignment(Qt::AlignCenter);
    header->addWidget(symbol);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    title_ = new QLabel(this);
    title_->setObjectName("SheetTitle");
    QFont bold = title_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.1);
    title_->setFont(bold);
    subtitle_ = ExportParts::secondary(QString(), this, 0.92);
    subtitle_->setObjectName("SheetSubtitle");
    subtitle_->setWordWrap(false);
    titles->addWidget(title_);
    titles->addWidget(subtitle_);
    header->addLayout(titles, 1);
    stack->addLayout(header);

    // Mode switch.
    mode_ = Segmented::ofTitles(
        {"One File", "Several Formats"},
        [this] { return window_.exports.exportMode() == ExportMode::batch ? 1 : 0; },
        [this](int i) { window_.exports.setExportMode(i == 1 ? ExportMode::batch : ExportMode::single); }, this);
    mode_->setObjectName("ModeSwitch");
    mode_->setAccessibleName("Mode");
    auto* modeRow = new QHBoxLayout;
    modeRow->setContentsMargins(kMargin, 10, kMargin, 0);
    modeRow->addWidget(mode_);
    stack->addLayout(modeRow);

    // Settings.
    pages_ = new QStackedWidget(this);
    single_ = buildSingle();
    batch_ = new BatchForm(window_, this);
    batch_->setFixedHeight(T::kBatchFormHeight);
    pages_->addWidget(single_);
    pages_->addWidget(batch_);
    stack->addWidget(pages_);

    // Review notice.
    notice_ = new ExportReviewNotice(window_, *review, {}, Qt::TopEdge, [this] { dismiss(); }, this);
    auto* noticeRow = new QHBoxLayout;
    noticeRow->setContentsMargins(kMargin, 0, kMargin, 0);
    noticeRow->addWidget(notice_);
    stack->addLayout(noticeRow);

    // Running note.
    running_ = new QWidget(this);
    running_->setObjectName("RunningNote");
    auto* runningRow = new QHBoxLayout(running_);
    runningRow->setContentsMargins(kMargin, 12, kMargin, 0);
    runningRow->setSpacing(6);
    runningRow->addWidget(ExportParts::symbol("hourglass", fontMetrics().height(),
                                              palette().color(QPalette::PlaceholderText), running_));
    runningRow->addWidget(ExportParts::secondary(T::kRunningNote, running_), 1);
    stack->addWidget(running_);

    // Buttons.
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    auto* footer = ExportParts::secondary(T::kFooter, this, 0.85);
    footer->setWordWrap(false);
    buttons->addWidget(footer);
    buttons->addStretch(1);
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("Cancel");
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, [this] { dismiss(); });
    export_ = new QPushButton("Export", this);
    export_->setObjectName("Export");
    export_->setDefault(true);
    connect(export_, &QPushButton::clicked, this, [this] {
        if (export_->isEnabled()) window_.exports.startExport();
    });
    buttons->addWidget(cancel_);
    buttons->addWidget(export_);
    stack->addLayout(buttons);

    AppModel& m = window_.model;
    Exports& e = window_.exports;
    const auto again = [this] { refresh(); };
    watches_.on(e.bindableExportMode(), again);
    watches_.on(e.bindableOutputKind(), again);
    watches_.on(e.bindableCodec(), again);
    watches_.on(e.bindableTenBit(), again);
    watches_.on(e.bindableQuality(), again);
    watches_.on(e.bindableFps(), again);
    watches_.on(e.bindableGifWidth(), again);
    watches_.on(e.bindableGifFPS(), again);
    watches_.on(e.bindableStillAtPlayhead(), again);
    watches_.on(e.bindableExportURL(), again);
    watches_.on(e.bindableBatchPresets(), again);
    watches_.on(e.bindableExportState(), again);
    watches_.on(m.bindableAspect(), again);
    watches_.on(m.bindableBackgroundMode(), again);
    watches_.on(m.bindableMotion(), again);
    watches_.on(m.bindableFootage(), again);
    refresh();
}

ExportSheet::~ExportSheet() {
    watches_.clear();
    delete notice_;  // before the review port it may hold
}

QComboBox* ExportSheet::choice(const std::vector<std::pair<QString, int64_t>>& entries,
                               std::function<void(int64_t)> pick, QWidget* parent) {
    auto* box = new QComboBox(parent);
    Choice c{box, {}};
    for (const auto& [label, value] : entries) {
        box->addItem(label);
        c.values.push_back(value);
    }
    connect(box, &QComboBox::activated, this, [values = c.values, pick = std::move(pick)](int index) {
        if (index >= 0 && size_t(index) < values.size()) pick(values[size_t(index)]);
    });
    choices_.push_back(std::move(c));
    return box;
}

QWidget* ExportSheet::buildSingle() {
    auto* page = new QWidget(this);
    page->setObjectName("OneFileForm");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kMargin, 10, kMargin, 0);
    column->setSpacing(12);
    Exports& e = window_.exports;
    AppModel& m = window_.model;

    first_ = new ExportParts::FormSection(page);
    column->addWidget(first_);
    kind_ = Segmented::ofTitles(
        {"Video", "GIF", "Image"},
        [&e] { return e.outputKind() == OutputKind::png ? 2 : e.outputKind() == OutputKind::gif ? 1 : 0; },
        [&e](int i) { e.setOutputKind(i == 2 ? OutputKind::png : i == 1 ? OutputKind::gif : OutputKind::mp4); }, page);
    kind_->setObjectName("ExportAs");
    first_->addRow("Export as", kind_);
    codec_ = choice({{"HEVC (H.265)", n(OutputCodec::hevc)},
                     {"H.264", n(OutputCodec::h264)},
                     {"ProRes 4444 (with alpha)", n(OutputCodec::prores4444)}},
                    [&e](int64_t v) { e.setCodec(OutputCodec(v)); }, page);
    first_->addRow("Codec", codec_);
    transparency_ = ExportParts::secondary("HEVC and H.264 drop transparency: use ProRes 4444 or PNG.", page);
    transparency_->setObjectName("TransparencyNote");
    first_->addRow(transparency_);
    tenBit_ = new QCheckBox("10-bit colour", page);
    tenBit_->setToolTip("HEVC Main 10: smoother gradients, slightly larger file");
    connect(tenBit_, &QCheckBox::toggled, this, [&e](bool on) { e.setTenBit(on); });
    first_->addRow(QString(), tenBit_);
    firstFields_ = {kind_, codec_, transparency_, tenBit_};
    const auto add = [this](const QString& label, QWidget* field) {
        first_->addRow(label, field);
        firstFields_.push_back(field);
    };
    add("Resolution", choice({{"4K", n(OutputPreset::uhd4k)}, {"1080p", n(OutputPreset::hd1080)}},
                             [&e](int64_t v) { e.setQuality(OutputPreset(v)); }, page));
    add("Frame rate", choice({{"30 fps", 30}, {"60 fps", 60}}, [&e](int64_t v) { e.setFps(v); }, page));
    add("Width", choice({{"480 px", 480}, {"640 px", 640}, {"800 px", 800}, {"1080 px", 1080}},
                        [&e](int64_t v) { e.setGifWidth(v); }, page));
    add("Frame rate", choice({{"15 fps", 15}, {"20 fps", 20}, {"25 fps", 25}, {"30 fps", 30}},
                             [&e](int64_t v) { e.setGifFPS(v); }, page));
    frame_ = choice({{"Final pose", 0}, {"At playhead", 1}}, [&e](int64_t v) { e.setStillAtPlayhead(v != 0); }, page);
    add("Frame", frame_);
    std::vector<std::pair<QString, int64_t>> shapes;
    for (OutputAspect a : ostrel::allCases<OutputAspect>()) shapes.emplace_back(sheetText(std::string(ostrel::rawValue(a))), n(a));
    aspect_ = choice(shapes, [&m](int64_t v) { SceneEdits::setOutputShape(m, OutputAspect(v)); }, page);
    add("Aspect", aspect_);
    // The notes as the section's last rows.
    notesBox_ = new QWidget(page);
    notesBox_->setObjectName("FormNotes");
    auto* notes = new QVBoxLayout(notesBox_);
    notes->setContentsMargins(0, 0, 0, 0);
    notes->setSpacing(4);
    first_->addRow(notesBox_);

    second_ = new ExportParts::FormSection(page);
    column->addWidget(second_);
    const auto value = [page](const char* name) {
        auto* label = new QLabel(page);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    size_ = value("Size");
    length_ = value("Length");
    estimate_ = value("EstimatedFile");
    second_->addRow("Size", size_);
    second_->addRow("Length", length_);
    second_->addRow("Estimated file", estimate_);
    auto* saveTo = new QWidget(page);
    auto* saveRow = new QHBoxLayout(saveTo);
    saveRow->setContentsMargins(0, 0, 0, 0);
    saveRow->setSpacing(6);
    file_ = ExportParts::secondary(QString(), saveTo);
    file_->setObjectName("FileName");
    file_->setWordWrap(false);
    file_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* change = new QPushButton("Change\u2026", saveTo);
    change->setObjectName("ChangeFile");
    change->setAutoDefault(false);
    connect(change, &QPushButton::clicked, this, [&e] { e.chooseExportURL(); });
    saveRow->addWidget(file_, 1);
    saveRow->addWidget(change);
    second_->addRow("Save to", saveTo);
    column->addStretch(1);
    return page;
}

QWidget* ExportSheet::rowWidget(ExportRow row) const {
    const auto i = size_t(row);
    return i < firstFields_.size() ? firstFields_[i] : nullptr;
}

bool ExportSheet::lengthShown() const { return length_->isVisibleTo(second_); }

int ExportSheet::settingsHeight() const { return pages_->maximumHeight(); }

bool ExportSheet::rowShown(ExportRow row) const {
    QWidget* w = rowWidget(row);
    return w && w->isVisibleTo(first_);
}

void ExportSheet::showNotes(const std::vector<ExportNote>& notes) {
    if (notes == notesShown_) return;
    notesShown_ = notes;
    auto* layout = notesBox_->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const ExportNote& note : notes)
        layout->addWidget(note.warning ? ExportParts::warning(sheetText(note.text), notesBox_)
                                       : static_cast<QWidget*>(ExportParts::secondary(sheetText(note.text), notesBox_)));
    first_->setRowVisible(notesBox_, !notes.empty());
}

void ExportSheet::refresh() {
    const ExportSheetInputs in = readExportSheet(window_);
    const Exports& e = window_.exports;
    AppModel& m = window_.model;

    title_->setText(sheetText(T::title(in)));
    subtitle_->setText(sheetText(T::subtitle(m.fileName(), m.motion())));
    mode_->refresh();
    pages_->setCurrentWidget(in.mode == ExportMode::batch ? static_cast<QWidget*>(batch_) : single_);
    pages_->setFixedHeight(in.mode == ExportMode::batch ? T::kBatchFormHeight : T::formHeight(in));
    if (in.mode == ExportMode::batch) batch_->refresh();

    // One-file form: which rows show, each control's value and enabling.
    kind_->refresh();
    const auto rows = T::rows(in);
    for (ExportRow r : {ExportRow::codec, ExportRow::transparencyNote, ExportRow::tenBit, ExportRow::resolution,
                        ExportRow::frameRate, ExportRow::gifWidth, ExportRow::gifFrameRate, ExportRow::frame}) {
        const auto at = std::find_if(rows.begin(), rows.end(), [r](const ExportRowState& s) { return s.row == r; });
        QWidget* w = rowWidget(r);
        first_->setRowVisible(w, at != rows.end());
        w->setEnabled(at != rows.end() && at->enabled);
    }
    choices_[0].show(n(e.codec()));
    {
        const QSignalBlocker quiet(tenBit_);
        tenBit_->setChecked(e.tenBit());
    }
    choices_[1].show(n(e.quality()));
    choices_[2].show(e.fps());
    choices_[3].show(e.gifWidth());
    choices_[4].show(e.gifFPS());
    const ostrel::PreviewQuery& preview = m.query();
    frame_->setItemText(1, sheetText(T::atPlayhead(preview.outputTime(preview.time()))));
    choices_[5].show(e.stillAtPlayhead() ? 1 : 0);
    choices_[6].show(n(in.aspect));
    showNotes(T::notes(in));

    size_->setText(sheetText(T::sizeText(e.outputSize())));
    second_->setRowVisible(length_, in.kind != OutputKind::png);
    length_->setText(sheetText(formatTime(in.length)));
    estimate_->setText(sheetText(ostrel::NumText::formatFileSize(std::trunc(e.estimatedBytes()))));
    const QString name = sheetText(e.exportURL().value_or(e.defaultExportURL()).filename().string());
    file_->setText(file_->fontMetrics().elidedText(name, Qt::ElideMiddle, 240));
    file_->setToolTip(name);

    running_->setVisible(in.running);
    const ExportButtonState button = T::exportButton(in);
    export_->setText(sheetText(button.title));
    export_->setEnabled(button.enabled);
    // 480 wide, as high as what it shows now.
    layout()->activate();
    setFixedHeight(layout()->sizeHint().height());
}

void ExportSheet::dismiss() {
    window_.model.window().setShowExport(false);
    if (isVisible()) QDialog::reject();
}

void ExportSheet::reject() { dismiss(); }

void ExportSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    refresh();
    notice_->start();
}

void ExportSheet::hideEvent(QHideEvent* event) {
    notice_->stop();
    QDialog::hideEvent(event);
}

}  // namespace nimbalo
