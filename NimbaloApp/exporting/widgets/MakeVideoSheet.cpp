#include "NimbaloApp/exporting/widgets/MakeVideoSheet.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/exporting/widgets/ExportFormParts.h"

namespace nimbalo {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QLabel* wrapped(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QLabel* calloutSized(QLabel* label, const QColor& colour) {
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 0.92);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    return label;
}

}  // namespace

MakeVideoSheet::MakeVideoSheet(Features& window, MakeVideoSession::Ports ports, QWidget* parent)
    : QDialog(parent), window_(window), ports_(std::move(ports)) {
    setObjectName("MakeVideoSheet");
    setWindowTitle(MakeVideoSession::kTitle);
    setWindowModality(Qt::WindowModal);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The sheet is always as tall as what it shows.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    rebuild();
}

void MakeVideoSheet::open() {
    // Nothing of an earlier showing stays.
    if (!isVisible()) rebuild();
    QDialog::open();
}

void MakeVideoSheet::rebuild() {
    if (session_) session_->changed = nullptr;
    delete body_;
    destinations_.clear();
    resultShown_ = false;
    session_ = std::make_unique<MakeVideoSession>(window_, ports_);
    body_ = new QWidget(this);
    body_->setFixedWidth(kWidth);
    layout()->addWidget(body_);

    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(22, 22, 22, 22);
    column->setSpacing(14);
    heading_ = new QLabel(body_);
    QFont big = heading_->font();
    big.setPointSizeF(big.pointSizeF() * 1.35);
    big.setWeight(QFont::DemiBold);
    heading_->setFont(big);
    column->addWidget(heading_);
    description_ =
        calloutSized(wrapped(MakeVideoSession::kDescription, body_), palette().color(QPalette::PlaceholderText));
    column->addWidget(description_);
    buildForm(column);
    buildResult(column);

    session_->changed = [this] { refresh(); };
    refresh();
}

MakeVideoSheet::~MakeVideoSheet() {
    if (session_) session_->changed = nullptr;
}

void MakeVideoSheet::keyPressEvent(QKeyEvent* event) {
    // The run can't be stopped from here, so Escape waits with Cancel.
    if (event->key() == Qt::Key_Escape && session_->running()) return;
    QDialog::keyPressEvent(event);
}

void MakeVideoSheet::buildForm(QVBoxLayout* column) {
    MakeVideoSession& s = *session_;
    form_ = new QWidget(body_);
    auto* rows = new QVBoxLayout(form_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    const QColor grey = palette().color(QPalette::PlaceholderText);

    rows->addWidget(new QLabel("Where it's going", form_));
    auto* group = new QButtonGroup(form_);
    for (Destination d : Destinations::all) {
        auto* radio = new QRadioButton(qs(Destinations::title(d)), form_);
        radio->setObjectName(qs(Destinations::raw(d)));
        group->addButton(radio);
        destinations_.push_back(radio);
        auto* line = calloutSized(new QLabel(qs(Destinations::line(d)), form_), grey);
        line->setContentsMargins(24, 0, 0, 0);
        auto* pair = new QVBoxLayout;
        pair->setSpacing(1);
        pair->addWidget(radio);
        pair->addWidget(line);
        rows->addLayout(pair);
        connect(radio, &QRadioButton::toggled, this, [this, d](bool on) {
            if (on) session_->setDestination(d);
        });
    }

    rows->addWidget(new QLabel("Headline (optional)", form_));
    headline_ = new QLineEdit(form_);
    headline_->setObjectName("headline");
    headline_->setPlaceholderText("A few words on what it does");
    connect(headline_, &QLineEdit::textEdited, this, [&s](const QString& t) { s.headline = t.toStdString(); });
    rows->addWidget(headline_);

    appNameRow_ = new QWidget(form_);
    auto* nameColumn = new QVBoxLayout(appNameRow_);
    nameColumn->setContentsMargins(0, 0, 0, 0);
    nameColumn->addWidget(new QLabel("Your app's name, for the cards", appNameRow_));
    appName_ = new QLineEdit(appNameRow_);
    appName_->setObjectName("appName");
    connect(appName_, &QLineEdit::textEdited, this, [&s](const QString& t) { s.appName = t.toStdString(); });
    nameColumn->addWidget(appName_);
    rows->addWidget(appNameRow_);

    auto* musicRow = new QHBoxLayout;
    music_ = new QPushButton(form_);
    music_->setObjectName("music");
    connect(music_, &QPushButton::clicked, this, [&s] { s.chooseMusic(); });
    removeMusic_ = new QPushButton("Remove", form_);
    removeMusic_->setFlat(true);
    connect(removeMusic_, &QPushButton::clicked, this, [&s] { s.removeMusic(); });
    musicRow->addWidget(music_);
    musicRow->addWidget(removeMusic_);
    musicRow->addStretch(1);
    rows->addLayout(musicRow);

    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(ExportParts::secondary("Save to", form_));
    folder_ = new QPushButton(form_);
    folder_->setObjectName("folder");
    folder_->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    connect(folder_, &QPushButton::clicked, this, [&s] { s.chooseFolder(); });
    saveRow->addWidget(folder_);
    saveRow->addStretch(1);
    rows->addLayout(saveRow);

    failure_ = calloutSized(wrapped(QString(), form_), QColor(255, 59, 48));
    failure_->setObjectName("failure");
    rows->addWidget(failure_);

    auto* buttons = new QHBoxLayout;
    spinner_ = new QProgressBar(form_);
    spinner_->setRange(0, 0);
    spinner_->setTextVisible(false);
    spinner_->setFixedSize(16, 16);
    working_ = ExportParts::secondary(QString(), form_);
    working_->setObjectName("working");
    cancel_ = new QPushButton("Cancel", form_);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    create_ = new QPushButton("Create && Export", form_);
    create_->setObjectName("create");
    create_->setDefault(true);
    connect(create_, &QPushButton::clicked, this, [&s] { s.make(); });
    buttons->addWidget(spinner_);
    buttons->addWidget(working_);
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addWidget(create_);
    rows->addLayout(buttons);
    column->addWidget(form_);
}

void MakeVideoSheet::buildResult(QVBoxLayout* column) {
    result_ = new QWidget(body_);
    resultColumn_ = new QVBoxLayout(result_);
    resultColumn_->setContentsMargins(0, 0, 0, 0);
    resultColumn_->setSpacing(10);
    result_->hide();
    column->addWidget(result_);
}

void MakeVideoSheet::showResult() {
    const MadeVideo& made = *session_->made();
    const QColor grey = palette().color(QPalette::PlaceholderText);
    resultColumn_->addWidget(wrapped(qs(made.summary()), result_));
    for (const auto& note : made.notes)
        resultColumn_->addWidget(calloutSized(wrapped(qs(note), result_), ExportParts::kWarningOrange));
    if (const auto look = session_->stillWorthALook())
        resultColumn_->addWidget(calloutSized(wrapped(qs(*look), result_), grey));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(font().pointSizeF() * 0.92);
    for (const auto& file : made.files) {
        auto* name = new QLabel(qs(file.filename().string()), result_);
        name->setFont(mono);
        resultColumn_->addWidget(name);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    if (session_->canShowFiles()) {
        auto* show = new QPushButton("Show in Finder", result_);
        connect(show, &QPushButton::clicked, this, [this] { session_->showFiles(); });
        buttons->addWidget(show);
    }
    auto* review = new QPushButton("Review Edit", result_);
    connect(review, &QPushButton::clicked, this, [this] {
        session_->reviewEdit();
        accept();
    });
    auto* done = new QPushButton("Done", result_);
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(review);
    buttons->addWidget(done);
    resultColumn_->addLayout(buttons);
    result_->show();
    done->setFocus();
}

void MakeVideoSheet::refresh() {
    const MakeVideoSession& s = *session_;
    heading_->setText(qs(s.heading()));
    if (s.made()) {
        description_->hide();
        form_->hide();
        if (!resultShown_) {
            resultShown_ = true;
            showResult();
        }
        return;
    }
    for (size_t i = 0; i < destinations_.size(); ++i)
        if (Destinations::all[i] == s.destination && !destinations_[i]->isChecked()) destinations_[i]->setChecked(true);
    appNameRow_->setVisible(s.showsAppName());
    music_->setText(qs(s.musicButton()));
    removeMusic_->setVisible(s.music.has_value());
    const QString folder = QString::fromStdString(s.outputFolder().string());
    folder_->setText(QString::fromStdString(s.outputFolder().filename().string()));
    folder_->setToolTip(folder);
    failure_->setText(s.failure() ? qs(*s.failure()) : QString());
    failure_->setVisible(s.failure().has_value());
    const bool running = s.running();
    spinner_->setVisible(running);
    working_->setVisible(running);
    working_->setText(running ? qs(*s.working()) + QString::fromUtf8("\u2026") : QString());
    folder_->setEnabled(!running);
    cancel_->setEnabled(!running);
    create_->setEnabled(!running);
}

}  // namespace nimbalo
