#include "NimbaloApp/styles/widgets/PresetTray.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/kit/widgets/AppearanceSheet.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/styles/widgets/PresetCards.h"

namespace nimbalo {

namespace {

const char* const kTrayTabs[] = {PresetTrayRules::templatesTab, PresetTrayRules::motionTab,
                                 PresetTrayRules::looksTab};

// The rest of the table's motion for a saved one: its hero time, else 2 s.
double traySavedHeroTime(ostrel::MotionPreset preset) {
    for (const auto& info : ostrel::motionPresets())
        if (info.preset == preset) return info.heroTime;
    return 2;
}

std::optional<QImage> trayPictureNamed(const std::map<std::string, QImage>& images, const std::string& key) {
    const auto it = images.find(key);
    if (it == images.end()) return std::nullopt;
    return it->second;
}

}  // namespace

PresetTray::PresetTray(Features& window, Defaults* defaults, AppWide* app, QWidget* parent, LibraryMaker library)
    : QWidget(parent), window_(window), app_(app), makeLibrary_(std::move(library)), session_(window, defaults, app) {
    setObjectName("PresetTray");
    setFixedHeight(kHeight);
    setFocusPolicy(Qt::StrongFocus);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 10);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    tabs_ = new QButtonGroup(this);
    tabs_->setExclusive(true);
    auto* picker = new QWidget(this);
    picker->setObjectName("TrayTabs");
    auto* pickerRow = new QHBoxLayout(picker);
    pickerRow->setContentsMargins(0, 0, 0, 0);
    pickerRow->setSpacing(0);
    for (int i = 0; i < 3; ++i) {
        auto* b = new QToolButton(picker);
        b->setText(kTrayTabs[i]);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
        tabs_->addButton(b, i);
        pickerRow->addWidget(b);
    }
    setAppearanceSheet(picker,
                       "QToolButton { padding: 3px 12px; border: 1px solid palette(mid); background: palette(button);"
                       " color: palette(button-text); }"
                       "QToolButton:checked { background: palette(highlight); color: palette(highlighted-text); }");
    header->addWidget(picker);
    connect(tabs_, &QButtonGroup::idClicked, this, [this](int id) { session_.setTab(kTrayTabs[id]); });

    searchBox_ = new QWidget(this);
    searchBox_->setFixedSize(190, 24);
    searchBox_->setObjectName("MotionSearch");
    searchBox_->setStyleSheet("#MotionSearch { background: rgba(128,128,128,18); border-radius: 6px; }");
    auto* searchRow = new QHBoxLayout(searchBox_);
    searchRow->setContentsMargins(8, 0, 8, 0);
    searchRow->setSpacing(5);
    auto* glass = new QLabel(searchBox_);
    glass->setPixmap(Icons::pixmap("magnifyingglass", 12, palette().color(QPalette::PlaceholderText)));
    search_ = new QLineEdit(searchBox_);
    search_->setFrame(false);
    search_->setPlaceholderText("Search motions");
    search_->setAccessibleName("Search motions");
    search_->setStyleSheet("QLineEdit { background: transparent; }");
    clear_ = new QToolButton(searchBox_);
    clear_->setAutoRaise(true);
    clear_->setIcon(Icons::icon("xmark.circle.fill"));
    clear_->setToolTip("Show every motion");
    clear_->setAccessibleName("Clear search");
    clear_->setFocusPolicy(Qt::NoFocus);
    searchRow->addWidget(glass);
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(clear_);
    header->addWidget(searchBox_);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        session_.setQuery(text.toStdString());
        clear_->setVisible(!text.isEmpty());
        queueRebuild();
    });
    connect(clear_, &QToolButton::clicked, search_, &QLineEdit::clear);
    search_->installEventFilter(this);

    header->addStretch(1);
    hint_ = new QLabel(this);
    QPalette dim = hint_->palette();
    dim.setColor(QPalette::WindowText, dim.color(QPalette::PlaceholderText));
    hint_->setPalette(dim);
    header->addWidget(hint_);
    column->addLayout(header);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // A click on a card focuses the tray, whose arrows browse, not the row.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
    row_ = new QWidget;
    rowLayout_ = new QHBoxLayout(row_);
    rowLayout_->setContentsMargins(2, 0, 2, 0);
    rowLayout_->setSpacing(2);  // 14 between pictures: the cards carry 6 px of lift room each side
    rowLayout_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll_->setWidget(row_);
    column->addWidget(scroll_, 1);

    session_.onTabChanged([this] {
        showTab();
        queueRebuild();
    });
    AppModel& m = window.model;
    watches_.on(m.bindableMotion(), [this] { queueRebuild(); });
    watches_.on(m.bindableStyle(), [this] { queueRebuild(); });
    watches_.on(m.bindableFootage(), [this] { queueRebuild(); });
    watches_.on(m.bindableCards(), [this] { queueRebuild(); });
    watches_.on(window.pictures.bindableLookImages(), [this] { queueRebuild(); });
    watches_.on(window.pictures.bindableTemplateImages(), [this] { queueRebuild(); });
    if (app) watches_.on(app->bindablePresets(), [this] { queueRebuild(); });
    showTab();
    clear_->setVisible(false);
    rebuild();
}

PresetTray::~PresetTray() { watches_.clear(); }

TrayLibrary* PresetTray::lib() {
    if (!library_ && app_ && makeLibrary_) library_ = makeLibrary_(window_, *app_);
    return library_.get();
}

void PresetTray::showTab() {
    const int index = static_cast<int>(session_.tab());
    if (auto* b = tabs_->button(index)) b->setChecked(true);
    searchBox_->setVisible(session_.tab() == PresetTrayRules::TrayTab::motion);
}

void PresetTray::queueRebuild() {
    // Never inside a card's own click: the cards go on a later turn.
    if (rebuildQueued_) return;
    rebuildQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        rebuildQueued_ = false;
        rebuild();
    });
}

std::vector<QWidget*> PresetTray::cards() const {
    std::vector<QWidget*> out;
    for (int i = 0; i < rowLayout_->count(); ++i)
        if (QWidget* w = rowLayout_->itemAt(i)->widget()) out.push_back(w);
    return out;
}

void PresetTray::rebuild() {
    while (QLayoutItem* item = rowLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    hint_->setText(QString::fromStdString(session_.hint()));
    switch (session_.tab()) {
        case PresetTrayRules::TrayTab::templates: addTemplates(); break;
        case PresetTrayRules::TrayTab::motion: addMotions(); break;
        case PresetTrayRules::TrayTab::looks: addLooks(); break;
    }
}

void PresetTray::addTemplates() {
    Features* f = &window_;
    const auto& images = window_.pictures.templateImages();
    for (const Template& t : Template::all()) {
        PresetCardWidget::Face face;
        face.title = t.name;
        face.picture = PresetCardWidget::templatePicture(t, trayPictureNamed(images, t.name));
        face.tooltip = t.summary;
        face.accessible = t.name + " template";
        face.click = [f, t] { PresetTrayRules::clickTemplate(*f, f->model.prompter(), t); };
        face.hoverStart = [f, t] { f->hover.previewTemplate(t); };
        face.hoverStop = [f] { f->hover.previewTemplate(std::nullopt); };
        rowLayout_->addWidget(new PresetCardWidget(window_.model.scheduler(), std::move(face), row_));
    }
}

void PresetTray::addMotions() {
    Features* f = &window_;
    // The renderer is the window's; asking it for a cached picture renders one the first time.
    auto* thumbs = const_cast<ostrel::ThumbnailRenderer*>(window_.pictures.thumbnails());
    const auto picture = [thumbs](ostrel::MotionPreset preset, double at) -> std::optional<QImage> {
        if (!thumbs) return std::nullopt;
        return thumbs->image(preset, at, true);
    };
    const auto presets = session_.presets();
    const auto saved = session_.savedMotions();
    for (const auto& info : presets) {
        PresetCardWidget::Face face;
        face.title = info.title;
        face.selected = window_.model.motion() == info.preset;
        face.picture = PresetCardWidget::image(picture(info.preset, info.heroTime));
        face.tooltip = info.summary;
        face.accessible = info.title + " motion";
        face.click = [f, p = info.preset] { f->hover.applyMotion(p); };
        face.hoverStart = [f, info] { f->hover.previewMotion(info.preset, info.title); };
        face.hoverStop = [f] { f->hover.previewMotion(std::nullopt, std::nullopt); };
        if (info.preset != ostrel::MotionPreset::static_)
            face.menu.push_back({"Edit as Keyframes", [f, p = info.preset] {
                                     f->hover.applyMotion(p);
                                     f->posing.editMotionAsKeyframes();
                                 }});
        rowLayout_->addWidget(new PresetCardWidget(window_.model.scheduler(), std::move(face), row_));
    }
    if (presets.empty() && saved.empty()) {
        auto* none = new QLabel(QString::fromStdString(PresetTrayRules::noMatch(session_.search())), row_);
        none->setAlignment(Qt::AlignCenter);
        none->setFixedSize(220, 96);
        QPalette dim = none->palette();
        dim.setColor(QPalette::WindowText, dim.color(QPalette::PlaceholderText));
        none->setPalette(dim);
        rowLayout_->addWidget(none);
    }
    if (!saved.empty()) rowLayout_->addWidget(new YoursDivider(row_));
    PresetTray* tray = this;
    for (const auto& s : saved) {
        PresetCardWidget::Face face;
        face.title = s.name;
        face.selected = lib() && lib()->isCurrent && lib()->isCurrent(s);
        face.picture = PresetCardWidget::image(picture(s.motion, traySavedHeroTime(s.motion)));
        face.tooltip = s.summary();
        face.accessible = s.name + " motion";
        face.click = [tray, s] {
            if (auto* l = tray->lib(); l && l->apply) l->apply(s);
        };
        face.hoverStart = [f, s] { f->hover.previewMotion(s.motion, s.name); };
        face.hoverStop = [f] { f->hover.previewMotion(std::nullopt, std::nullopt); };
        if (TrayLibrary* l = lib())
            face.menu = {{"Rename\u2026", [l, id = s.id] { l->renameMotion(id); }},
                         {"Export\u2026", [l, s] { l->exportPresets({}, {s}, s.name); }},
                         {"Delete", [l, id = s.id] { l->deleteMotion(id); }, true}};
        rowLayout_->addWidget(new PresetCardWidget(window_.model.scheduler(), std::move(face), row_));
    }
    rowLayout_->addWidget(new SaveCardWidget(
        "Save Motion\u2026", "Save this project's motion (and its moves, if you like) for any project",
        [tray] {
            if (auto* l = tray->lib(); l && l->saveMotion) l->saveMotion();
        },
        libraryMenu(), row_));
}

void PresetTray::addLooks() {
    Features* f = &window_;
    const auto& images = window_.pictures.lookImages();
    const auto card = [&](const Look& look, std::optional<QImage> picture, std::vector<CardMenuItem> menu) {
        PresetCardWidget::Face face;
        face.title = look.name;
        face.selected = window_.modes.isCurrent(look);
        face.picture = PresetCardWidget::image(std::move(picture));
        face.tooltip = look.summary;
        face.accessible = look.name + " look";
        face.click = [f, look] { f->inspection.apply(look); };
        face.hoverStart = [f, look] { f->hover.previewLook(look); };
        face.hoverStop = [f] { f->hover.previewLook(std::nullopt); };
        face.menu = std::move(menu);
        rowLayout_->addWidget(new PresetCardWidget(window_.model.scheduler(), std::move(face), row_));
    };
    for (const Look& look : Look::all()) card(look, trayPictureNamed(images, look.id()), {});
    const auto saved = session_.savedLooks();
    if (!saved.empty()) rowLayout_->addWidget(new YoursDivider(row_));
    PresetTray* tray = this;
    const auto shownLook = [&](const SavedLook& s) {
        if (TrayLibrary* l = lib(); l && l->lookOf) return l->lookOf(s);
        // Without the library the card still shows and names the look.
        Look look;
        look.name = s.name;
        look.summary = "Your look";
        look.background = s.background;
        look.colors = std::pair{s.color1, s.color2};
        look.adjust = [](ostrel::Style&) {};
        look.userID = s.id;
        look.backgroundImage = s.backgroundImage;
        return look;
    };
    for (const auto& s : saved) {
        std::vector<CardMenuItem> menu;
        if (TrayLibrary* l = lib())
            menu = {{"Rename\u2026", [l, id = s.id] { l->renameLook(id); }},
                    {"Export\u2026", [l, s] { l->exportPresets({s}, {}, s.name); }},
                    {"Delete", [l, id = s.id] { l->deleteLook(id); }, true}};
        card(shownLook(s), trayPictureNamed(images, s.id.string()), std::move(menu));
    }
    rowLayout_->addWidget(new SaveCardWidget(
        "Save Look\u2026", "Save this project's device style and background for any project",
        [tray] {
            if (auto* l = tray->lib(); l && l->saveLook) l->saveLook();
        },
        libraryMenu(), row_));
}

std::vector<CardMenuItem> PresetTray::libraryMenu() {
    TrayLibrary* l = lib();
    AppWide* app = app_;
    const bool any = app && (!app->presets().looks.empty() || !app->presets().motions.empty());
    return {{"Import Presets\u2026",
             [l] {
                 if (l && l->importPresets) l->importPresets();
             }},
            {"Export All Presets\u2026",
             [l, app] {
                 if (l && l->exportPresets && app)
                     l->exportPresets(app->presets().looks, app->presets().motions, "Trevanta Presets");
             },
             false, any}};
}

void PresetTray::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left: session_.browse(-1); return;
        case Qt::Key_Right: session_.browse(+1); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (session_.commitBrowse()) return;
            break;
        case Qt::Key_Escape: session_.escape(); return;
        default: break;
    }
    QWidget::keyPressEvent(event);
}

bool PresetTray::eventFilter(QObject* watched, QEvent* event) {
    // Escape in the search field empties it.
    if (watched == search_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        search_->clear();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PresetTray::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    session_.setFocused(true);
}

void PresetTray::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    session_.setFocused(false);
}

void PresetTray::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    window_.model.window().setTrayHasFocus(false);
}

void PresetTray::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window).darker(104));
    QColor line = palette().color(QPalette::WindowText);
    line.setAlphaF(0.15f);
    p.fillRect(QRect(0, 0, width(), 1), line);
}

}  // namespace nimbalo
