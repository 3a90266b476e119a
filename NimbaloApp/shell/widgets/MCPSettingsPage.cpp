#include "NimbaloApp/shell/widgets/MCPSettingsPage.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/shell/MCPSettings.h"
#include "NimbaloApp/shell/widgets/SettingsPage.h"

namespace nimbalo {

namespace {

QLabel* greyText(const QString& text, int points, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(points);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
    label->setPalette(palette);
    return label;
}

void copyText(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(text));
}

}  // namespace

MCPSettingsPage::MCPSettingsPage(MCPSettingsPorts ports, int width, QWidget* parent)
    : QWidget(parent), ports_(std::move(ports)) {
    setFixedWidth(width);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* symbol = new QLabel(this);
    symbol->setPixmap(Icons::pixmap("sparkles", 16, palette().color(QPalette::WindowText), devicePixelRatioF()));
    header->addWidget(symbol);
    auto* title = new QLabel("AI & MCP Server", this);
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);
    header->addWidget(title);
    header->addStretch(1);
    const bool ready = MCPSettings::isBundled(ports_.executableFolder);
    badge_ = new QLabel(ready ? "Ready" : "App Bundle Needed", this);
    const QColor tint = ready ? QColor(52, 199, 89) : palette().color(QPalette::PlaceholderText);
    QFont caption = badge_->font();
    caption.setPointSizeF(caption.pointSizeF() - 1.5);
    caption.setWeight(QFont::Medium);
    badge_->setFont(caption);
    badge_->setStyleSheet(QString("QLabel { color: %1; background: rgba(%2, %3, %4, 36); border-radius: 8px; "
                                  "padding: 2px 7px; }")
                              .arg(tint.name())
                              .arg(tint.red())
                              .arg(tint.green())
                              .arg(tint.blue()));
    header->addWidget(badge_);
    column->addLayout(header);

    column->addWidget(greyText("Let Claude, Cursor, or ChatGPT inspect recordings, run on-device tap/privacy/caption "
                               "analysis, build .kestrune projects, and render 3D demos directly on your Mac.",
                               font().pointSize(), this));

    agents_ = new QCheckBox("Let agents work on open projects", this);
    agents_->setToolTip("An agent can change the project in a window, as you would: each change is a step in Edit › "
                        "Undo, named for the agent");
    agents_->setChecked(ports_.defaults->boolOrTrue(SettingsPage::agentsKey));
    agents_->setEnabled(!ports_.sandboxed);
    connect(agents_, &QCheckBox::toggled, this, [this](bool on) {
        ports_.defaults->set(SettingsPage::agentsKey, on);
        if (ports_.switched) ports_.switched();
    });
    column->addWidget(agents_);

    const char* names[4] = {"Install for Claude Desktop", "Install for Cursor", "Copy Claude Code Command",
                            "Copy JSON Config"};
    for (int row = 0; row < 2; ++row) {
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        for (int i = row * 2; i < row * 2 + 2; ++i) {
            buttons_[i] = new QPushButton(names[i], this);
            line->addWidget(buttons_[i]);
        }
        line->addStretch(1);
        column->addLayout(line);
    }
    buttons_[0]->setEnabled(!ports_.sandboxed);
    buttons_[1]->setEnabled(!ports_.sandboxed);
    const auto server = [this] { return MCPSettings::serverPath(ports_.executableFolder); };
    connect(buttons_[0], &QPushButton::clicked, this, [this, server] {
        setStatus(MCPSettings::installConfig(ports_.claudeDesktopFile, "Claude Desktop", server()));
    });
    connect(buttons_[1], &QPushButton::clicked, this, [this, server] {
        setStatus(MCPSettings::installConfig(MCPSettings::cursorFile(ports_.home), "Cursor", server()));
    });
    connect(buttons_[2], &QPushButton::clicked, this, [this, server] {
        copyText(MCPSettings::claudeCodeCommand(server()));
        setStatus(MCPSettings::copiedCommand);
    });
    connect(buttons_[3], &QPushButton::clicked, this, [this, server] {
        copyText(MCPSettings::jsonConfig(server()));
        setStatus(MCPSettings::copiedJson);
    });

    status_ = greyText("", font().pointSize() - 1, this);
    status_->hide();
    column->addWidget(status_);
}

void MCPSettingsPage::setStatus(const std::string& text) {
    status_->setText(QString::fromStdString(text));
    status_->setVisible(!text.empty());
}

}  // namespace nimbalo
