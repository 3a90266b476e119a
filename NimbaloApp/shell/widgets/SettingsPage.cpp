#include "NimbaloApp/shell/widgets/SettingsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/model/Modifiers.h"

namespace nimbalo {

namespace {

QLabel* settingsNote(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont f = label->font();
    f.setPixelSize(12);
    label->setFont(f);
    label->setForegroundRole(QPalette::PlaceholderText);
    // Wrapped at the column's one width, so its height is exactly its lines.
    label->setFixedHeight(label->heightForWidth(SettingsPage::kWidth - 40));
    return label;
}

QLabel* settingsHeading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setWeight(QFont::DemiBold);
    label->setFont(f);
    return label;
}

QFrame* settingsDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void addSettingsDivider(QVBoxLayout* column, QWidget* parent) {
    column->addSpacing(8);
    column->addWidget(settingsDivider(parent));
    column->addSpacing(8);
}

// A section still to come: its title and what it will hold.
QWidget* placeholderSettingsSection(const QString& title, const QString& text, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(settingsHeading(title, box));
    column->addWidget(settingsNote(text, box));
    return box;
}

}  // namespace

SettingsPage::SettingsPage(Defaults& defaults, const SettingsSections& sections, QWidget* parent)
    : QWidget(parent), defaults_(defaults) {
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(8);

    firstPass_ = new QCheckBox("Edit new recordings automatically", this);
    firstPass_->setChecked(defaults_.boolOrTrue(firstPassKey));
    connect(firstPass_, &QCheckBox::toggled, this, [this](bool on) { defaults_.set(firstPassKey, on); });
    column->addWidget(firstPass_);
    explanation_ = settingsNote(
        "When a recording opens, long pauses are shortened, zooms are added where things happen and the device "
        "leaves at the end. One Undo brings back the plain recording. Projects you saved open as you left them.",
        this);
    column->addWidget(explanation_);

    addSettingsDivider(column, this);
    column->addWidget(sections.deviceFrames
                          ? sections.deviceFrames(this)
                          : placeholderSettingsSection("Device Frames",
                                               "The device frames you add show here, ready for any project.", this));

    addSettingsDivider(column, this);
    if (sections.agentServer) {
        column->addWidget(sections.agentServer(this));
    } else {
        column->addWidget(settingsHeading("Agents", this));
        agents_ = new QCheckBox("Let agents work on open projects", this);
        agents_->setChecked(defaults_.boolOrTrue(agentsKey));
        connect(agents_, &QCheckBox::toggled, this, [this](bool on) { defaults_.set(agentsKey, on); });
        column->addWidget(agents_);
        column->addWidget(settingsNote("Installing the agent server into AI clients comes here.", this));
    }

    addSettingsDivider(column, this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Option key in drags and clicks:", this));
    optionKey_ = new QComboBox(this);
    optionKey_->addItem("Alt", "alt");
    optionKey_->addItem("Super", "meta");
    optionKey_->addItem("Ctrl+Alt", "ctrl+alt");
    const OptionKey current = optionKeySetting(&defaults_);
    optionKey_->setCurrentIndex(current == OptionKey::meta ? 1 : current == OptionKey::ctrlAlt ? 2 : 0);
    connect(optionKey_, &QComboBox::currentIndexChanged, this,
            [this](int) { defaults_.set(kOptionKeySetting, optionKey_->currentData()); });
    row->addWidget(optionKey_);
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(settingsNote(
        "Many Linux desktops move the window when you drag with Alt held. If yours does, choose the key that stands "
        "for Option when you slip, roll, pose or fine-tune.",
        this));
    // The height follows the wrapped texts at the page's one width.
    setFixedHeight(column->totalSizeHint().height());
}

bool SettingsPage::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest && layout()) {
        const int height = layout()->totalSizeHint().height();
        if (height != this->height()) setFixedHeight(height);
    }
    return handled;
}

void showSettingsWindow(Defaults& defaults, const SettingsSections& sections) {
    static QPointer<QWidget> window;
    if (!window) {
        window = new SettingsPage(defaults, sections);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowFlag(Qt::Window);
        window->setWindowTitle("Settings");
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace nimbalo
