#include "NimbaloApp/inspector/widgets/scene/BackgroundSection.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPointer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "NimbaloApp/documents/Wallpapers.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/editing/scene/StyleField.h"
#include "NimbaloApp/inspector/SwatchColors.h"
#include "NimbaloApp/inspector/scene/SceneArt.h"
#include "NimbaloApp/inspector/widgets/AngleDial.h"
#include "NimbaloApp/inspector/widgets/DropZone.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorColorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/InspectorTiles.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/PaletteSwatches.h"
#include "NimbaloApp/inspector/widgets/SwatchChip.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Look.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace nimbalo {

namespace {

using Mode = ostrel::BackgroundMode;
using ostrel::Style;

// Hears every field the block reads.
Binding<int>::Watch blockWatch(AppModel& model) {
    AppModel* m = &model;
    return [m](std::function<void()> changed) -> std::shared_ptr<void> {
        auto watches = std::make_shared<Watches>();
        watches->on(m->bindableBackgroundMode(), changed);
        watches->on(m->bindableBackgroundImage(), changed);
        watches->on(m->bindableBackgroundVideo(), changed);
        watches->on(m->bindableColor1(), changed);
        watches->on(m->bindableColor2(), changed);
        watches->on(m->bindableStyle(), changed);
        return watches;
    };
}

template <class T>
Binding<T> ruled(AppModel& model, std::function<T()> get, std::function<void(const T&)> set) {
    return Binding<T>(std::move(get), std::move(set), blockWatch(model));
}

template <class T>
Binding<T> styleField(AppModel& model, T Style::*member) {
    AppModel* m = &model;
    return ruled<T>(
        model, [m, member] { return m->style().*member; },
        [m, member](const T& v) { SceneEdits::setStyleField(*m, member, v); });
}

Binding<QColor> styleColour(AppModel& model, ostrel::Rgb Style::*member) {
    return styleField(model, member)
        .map<QColor>([](const ostrel::Rgb& c) { return SwatchColors::color(c); },
                     [](ostrel::Rgb& c, const QColor& q) { c = SwatchColors::rgb(q); });
}

Binding<QColor> documentColour(AppModel& model, bool second) {
    AppModel* m = &model;
    return ruled<QColor>(
        model, [m, second] { return SwatchColors::color(rgb(second ? m->color2() : m->color1())); },
        [m, second](const QColor& q) {
            const ostrel::Rgb c = SwatchColors::rgb(q);
            const ModelColor colour{c.r, c.g, c.b, 1};
            SceneEdits::setGradientColour(*m, second, colour);
        });
}

QVBoxLayout* stack(QWidget* w, int spacing = 10) {
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

// A top-to-bottom ramp of two colours, grey to black unless given a pair.
void ramp(QPainter& p, const QRectF& area, const std::vector<ostrel::Rgb>& pair) {
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    const bool two = pair.size() == 2;
    g.setColorAt(0, two ? SwatchColors::color(pair[0]) : QColor(128, 128, 128));
    g.setColorAt(1, two ? SwatchColors::color(pair[1]) : QColor(0, 0, 0));
    p.fillRect(area, g);
}

// A symbol's square of `side` points in the middle of a tile.
QRectF centred(const QRectF& area, double side) {
    return QRectF(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
}

// Wrapped text in the secondary colour of the palette it inherits, drawn
// afresh from it, so a light or dark switch reaches it.
class BackgroundNote : public QLabel {
public:
    BackgroundNote(const QString& text, QWidget* parent) : QLabel(text, parent) { setWordWrap(true); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        p.setPen(KitLook::secondary(this));
        p.drawText(contentsRect(), int(alignment()) | Qt::TextWordWrap, text());
    }
};

// A tile's symbol: the desktop's symbol map first, then the inspector's own.
void backgroundTileSymbol(QPainter& p, const QString& name, const QRectF& square, const QColor& ink) {
    const std::string key = name.toStdString();
    if (Icons::has(key)) {
        Icons::paint(p, square, key, ink);
        return;
    }
    KitLook::drawSymbol(p, name, square, ink);
}

QString fileName(const std::filesystem::path& file) { return QString::fromStdString(file.filename().string()); }

// "Choose…" or the file's name, cut in the middle.
InspectorPillButton* fileButton(const std::optional<std::filesystem::path>& file, std::function<void()> choose,
                                QWidget* parent) {
    auto* button =
        new InspectorPillButton(file ? fileName(*file) : QStringLiteral("Choose\u2026"), Qt::AlignLeft, parent);
    QObject::connect(button, &QAbstractButton::clicked, button, [choose = std::move(choose)] { choose(); });
    return button;
}

// Arrow keys move the focus through a grid of swatches, `columns` wide;
// Space chooses the focused one (the button's own key).
class GridArrows : public QObject {
public:
    GridArrows(std::vector<QAbstractButton*> cells, int columns, QObject* parent)
        : QObject(parent), cells_(std::move(cells)), columns_(columns) {
        for (auto* cell : cells_) cell->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto it = std::find(cells_.begin(), cells_.end(), watched);
        if (it == cells_.end()) return false;
        const int i = int(it - cells_.begin());
        int next = i;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left: next = i - 1; break;
        case Qt::Key_Right: next = i + 1; break;
        case Qt::Key_Up: next = i - columns_; break;
        case Qt::Key_Down: next = i + columns_; break;
        default: return false;
        }
        if (next >= 0 && next < int(cells_.size())) cells_[size_t(next)]->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    std::vector<QAbstractButton*> cells_;
    int columns_;
};

}  // namespace

BackgroundSection::BackgroundSection(Features& window, Wallpapers& wallpapers, ReduceMotion* reduceMotion,
                                     QWidget* parent, Scheduler& scheduler)
    : QWidget(parent),
      window_(window),
      block_(window.model, window, wallpapers),
      reduceMotion_(reduceMotion),
      scheduler_(scheduler),
      colourHover_(scheduler) {
    AppModel& model = window.model;
    auto* column = stack(this, 0);
    section_ = new InspectorSection("Background", model.settingsStore(),
                                    InspectorSection::Options().withMotion(reduceMotion), this);
    std::vector<SegmentItem<BackgroundKind>> kinds;
    for (const auto& row : SceneTables::kinds()) kinds.push_back({row.kind, row.title, "", 0});
    BackgroundBlock* b = &block_;
    kinds_ = InspectorSegmented::make<BackgroundKind>(
        std::nullopt,
        ruled<BackgroundKind>(
            model, [b] { return b->kind(); }, [b](const BackgroundKind& k) { b->setKind(k); }),
        kinds, section_);
    section_->addRow(kinds_);
    panel_ = new RebuiltPart(section_);
    section_->addRow(panel_);
    column->addWidget(section_);
    extras_ = new RebuiltPart(this);
    column->addWidget(extras_);

    QPointer<BackgroundSection> self(this);
    const auto later = [self] {
        if (self) self->refresh();
    };
    watches_.on(model.bindableBackgroundMode(), later);
    watches_.on(model.bindableBackgroundImage(), later);
    watches_.on(model.bindableBackgroundVideo(), later);
    watches_.on(model.bindableStyle(), later);
    refresh();
}

BackgroundSection::~BackgroundSection() { colourHover_.report = nullptr; }

QWidget* BackgroundSection::panel() const { return panel_->current(); }

InspectorSection* BackgroundSection::find(const QString& title) const {
    QWidget* shown = extras_->current();  // not the one going away
    if (!shown) return nullptr;
    for (auto* w : shown->findChildren<QWidget*>())  // the kit's classes carry no meta-object: no qobject_cast
        if (auto* s = dynamic_cast<InspectorSection*>(w); s && s->title() == title) return s;
    return nullptr;
}

void BackgroundSection::refresh() {
    const Mode mode = window_.model.backgroundMode();
    const Style& style = window_.model.style();
    std::string key;
    switch (block_.kind()) {
    case BackgroundKind::media:
        key = "media " + std::to_string(int(mode)) + (block_.customImage() ? " own" : "") +
              (window_.model.backgroundVideo() ? " video" : "");
        break;
    case BackgroundKind::colour: key = "colour"; break;
    case BackgroundKind::gradient:
        key = std::string("gradient ") + (mode == Mode::auto_ ? "auto" : "two") +
              (style.bgGradient == ostrel::GradientKind::radial ? " radial" : "");
        break;
    case BackgroundKind::clear: key = "clear"; break;
    }
    if (key != "colour") colourHover_.end();  // the swatches are going
    panel_->show(key, [this](QWidget* parent) -> QWidget* {
        switch (block_.kind()) {
        case BackgroundKind::media: return mediaPanel(parent);
        case BackgroundKind::colour: return colourPanel(parent);
        case BackgroundKind::gradient: return gradientPanel(parent);
        case BackgroundKind::clear: return clearNote(parent);
        }
        return nullptr;
    });
    const std::string extrasKey = std::string(block_.showsPattern() ? "p" : "") + (block_.showsBlend() ? "b" : "") +
                                  (block_.showsMotion() ? "m" : "") + (block_.colours() ? "c" : "");
    extras_->show(extrasKey, [this](QWidget* parent) { return followOns(parent); });
}

QWidget* BackgroundSection::mediaPanel(QWidget* parent) {
    AppModel& model = window_.model;
    BackgroundBlock* b = &block_;
    auto* panel = new QWidget(parent);
    auto* column = stack(panel);
    const auto selection = ruled<std::string>(
        model, [b] { return b->media(); }, [b](const std::string& v) { b->chooseMedia(v); });
    const auto hover = [b](const std::optional<std::string>& v) { b->previewMedia(v); };

    const std::vector<ostrel::Rgb> palette = model.query().palette();
    const auto custom = block_.customImage();
    const auto& video = model.backgroundVideo();
    std::vector<TileItem<std::string>> media;
    media.push_back({"blur", "Blurred", "The recording itself, blurred and dimmed behind the device",
                     [palette](QPainter& p, const QRectF& area, const QColor&, bool) {
                         ramp(p, area, palette);
                         backgroundTileSymbol(p, "iphone", centred(area, 18), QColor(255, 255, 255, 178));
                     }});
    std::optional<QImage> picture;
    if (custom) {
        QImage loaded(QString::fromStdString(custom->string()));
        if (!loaded.isNull()) picture = loaded;
    }
    media.push_back(
        {"image", "Image", custom ? custom->filename().string() : "Choose an image of your own",
         [picture](QPainter& p, const QRectF& area, const QColor& ink, bool) {
             if (picture) {
                 const QImage scaled =
                     picture->scaled(area.size().toSize(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
                 p.drawImage(area, scaled,
                             QRectF(QPointF((scaled.width() - area.width()) / 2, (scaled.height() - area.height()) / 2),
                                    area.size()));
                 return;
             }
             backgroundTileSymbol(p, "photo", centred(area, 17), ink);
         }});
    const bool hasVideo = video.has_value();
    media.push_back({"video", "Video", video ? video->filename().string() : "Choose a video",
                     [hasVideo](QPainter& p, const QRectF& area, const QColor& ink, bool) {
                         backgroundTileSymbol(p, hasVideo ? "film.fill" : "film", centred(area, 17), ink);
                     }});
    column->addWidget(
        InspectorTiles::make<std::string>("Media", selection, media, {3, 54, true, true}, hover, scheduler_, panel));

    Wallpapers& shelf = block_.wallpapers();
    const auto names = shelf.available();
    if (!names.empty()) {
        std::vector<TileItem<std::string>> walls;
        for (const auto& name : names) {
            const auto thumb = shelf.thumbnail(name);
            TileArt art;
            if (thumb)
                art = [image = *thumb](QPainter& p, const QRectF& area, const QColor&, bool) {
                    const QImage scaled = image.scaled((area.size() * 2).toSize(), Qt::KeepAspectRatioByExpanding,
                                                       Qt::SmoothTransformation);
                    p.drawImage(area, scaled,
                                QRectF(QPointF((scaled.width() - area.width() * 2) / 2,
                                               (scaled.height() - area.height() * 2) / 2),
                                       area.size() * 2));
                };
            walls.push_back({"wp:" + name, name, std::nullopt, art});
        }
        column->addWidget(InspectorTiles::make<std::string>("Wallpapers", selection, walls, {6, 42, true, false}, hover,
                                                            scheduler_, panel));
    }

    Features* w = &window_;
    column->addWidget(new DropZone(
        "Drop image or video", "photo.badge.plus",
        [b](const QUrl& url) { return b->drop(url.toLocalFile().toStdString()); },
        [w] { w->loading.chooseBackgroundImage(); }, panel));

    const Mode mode = model.backgroundMode();
    const Style& rest = model.restingStyle();
    if (mode == Mode::video) {
        column->addWidget(new InspectorRow("Video",
                                           fileButton(
                                               video, [w] { w->loading.chooseBackgroundVideo(); }, panel),
                                           panel));
        column->addWidget(new InspectorPair(
            pageSlider("Soften", styleField(model, &Style::bgVideoBlur), {0, 1}, SliderFormat::percent,
                       rest.bgVideoBlur, panel, "Blurs the background video so the device stays the subject"),
            pageSlider("Darken", styleField(model, &Style::bgVideoDim), {0, 0.9f}, SliderFormat::percent,
                       rest.bgVideoDim, panel, ""),
            panel));
    } else if (mode == Mode::image) {
        if (custom)
            column->addWidget(new InspectorRow("Image",
                                               fileButton(
                                                   custom, [w] { w->loading.chooseBackgroundImage(); }, panel),
                                               panel));
        column->addWidget(new InspectorPair(
            pageSlider("Soften", styleField(model, &Style::bgImageBlur), {0, 1}, SliderFormat::percent, 0.0f, panel,
                       "Blurs the background image so the device stays the subject"),
            pageSlider("Darken", styleField(model, &Style::bgImageDim), {0, 0.9f}, SliderFormat::percent, 0.0f, panel,
                       ""),
            panel));
    }
    return panel;
}

QWidget* BackgroundSection::colourPanel(QWidget* parent) {
    AppModel& model = window_.model;
    BackgroundBlock* b = &block_;
    colourHover_.report = [b](const std::optional<std::string>& name) { b->previewSolid(name); };
    auto* panel = new QWidget(parent);
    auto* column = stack(panel);
    auto* grid = new QWidget(panel);
    grid->setAccessibleName("Colours");
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setHorizontalSpacing(4);
    cells->setVerticalSpacing(6);
    std::vector<std::pair<QPointer<SwatchChip>, std::string>> chips;
    int i = 0;
    for (const auto& row : SceneTables::solids()) {
        auto* chip = new SwatchChip(SwatchColors::color(row.rgb), row.name, 26, grid);
        chip->setFocusPolicy(Qt::StrongFocus);
        const std::string name = row.name;
        HoverReporter<std::string>* hover = &colourHover_;
        chip->onHover = [hover, name](bool inside) { hover->changed(name, inside); };
        QObject::connect(chip, &QAbstractButton::clicked, chip, [b, name] { b->chooseSolid(name); });
        cells->addWidget(chip, i / 7, i % 7, Qt::AlignCenter);
        chips.emplace_back(chip, name);
        ++i;
    }
    const auto mark = [b, chips] {
        const auto chosen = b->solid();
        for (const auto& [chip, name] : chips)
            if (chip) chip->setSelected(chosen == name);
    };
    std::vector<QAbstractButton*> buttons;
    for (const auto& [chip, name] : chips) buttons.push_back(chip);
    new GridArrows(std::move(buttons), 7, grid);
    mark();
    auto keep = std::make_shared<Watches>();
    keep->on(model.bindableColor1(), mark);
    QObject::connect(grid, &QObject::destroyed, grid, [keep] {});
    column->addWidget(grid);
    column->addWidget(new InspectorColorRow("Custom", "", documentColour(model, false), nullptr, panel));
    return panel;
}

QWidget* BackgroundSection::gradientPanel(QWidget* parent) {
    AppModel& model = window_.model;
    BackgroundBlock* b = &block_;
    auto* panel = new QWidget(parent);
    auto* column = stack(panel);
    const std::vector<ostrel::Rgb> palette = model.query().palette();
    std::vector<TileItem<std::string>> tiles;
    tiles.push_back({"video", "From Video", "The video's own colours",
                     [palette](QPainter& p, const QRectF& area, const QColor&, bool) {
                         ramp(p, area, palette);
                         backgroundTileSymbol(p, "sparkles", centred(area, 12), QColor(255, 255, 255, 230));
                     }});
    for (const auto& row : SceneTables::gradients())
        tiles.push_back({row.name, row.name, std::nullopt,
                         [top = row.top, bottom = row.bottom](QPainter& p, const QRectF& area, const QColor&, bool) {
                             ramp(p, area, {top, bottom});
                         }});
    column->addWidget(InspectorTiles::make<std::string>(
        "Gradients",
        ruled<std::string>(
            model, [b] { return b->gradient(); }, [b](const std::string& v) { b->chooseGradient(v); }),
        tiles, {6, 40, true, false}, [b](const std::optional<std::string>& v) { b->previewGradient(v); }, scheduler_,
        panel));

    if (model.backgroundMode() != Mode::auto_) {
        auto* row = new QWidget(panel);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        line->addStretch();
        line->addWidget(new InspectorColorRow("Top", "", documentColour(model, false), nullptr, row));
        auto* swap = new QToolButton(row);
        swap->setAutoRaise(true);
        swap->setText(QString::fromUtf8("\u21c5"));
        swap->setToolTip("Swap top and bottom");
        swap->setAccessibleName("Swap gradient colours");
        QObject::connect(swap, &QToolButton::clicked, swap, [b] { b->swapColours(); });
        line->addWidget(swap);
        line->addWidget(new InspectorColorRow("Bottom", "", documentColour(model, true), nullptr, row));
        line->addStretch();
        column->addWidget(row);
    } else {
        column->addWidget(new InspectorRow(model.query().isStill() ? "From screenshot" : "From video",
                                           new PaletteSwatches(palette, panel), panel));
        if (block_.paletteIsPair()) {
            auto* edit = new InspectorPillButton("Edit as Gradient", Qt::AlignCenter, panel);
            edit->setToolTip("Start a custom gradient from the video's colours");
            QObject::connect(edit, &QAbstractButton::clicked, edit, [b] { b->editAsGradient(); });
            column->addWidget(edit);
        }
    }

    using G = ostrel::GradientKind;
    auto* kind = InspectorSegmented::make<G>(
        QString("Style"), styleField(model, &Style::bgGradient),
        std::vector<SegmentItem<G>>{
            {G::linear, "Linear", "", 0}, {G::radial, "Radial", "", 0}, {G::mesh, "Mesh", "", 0}},
        panel);
    kind->setToolTip(
        "Linear blends from one side to the other; Radial glows from the centre; Mesh blends four soft "
        "colour fields");
    column->addWidget(kind);
    if (model.style().bgGradient != G::radial)
        column->addWidget(pageSlider("Angle", styleField(model, &Style::bgGradientAngleDeg), {-180, 180},
                                     SliderFormat::degrees, ostrel::defaultStyle().bgGradientAngleDeg, panel,
                                     "Turns the gradient around the frame"));
    return panel;
}

QWidget* BackgroundSection::clearNote(QWidget* parent) {
    return new BackgroundNote("Nothing behind the device: export a PNG or ProRes 4444 video to keep the transparency.",
                             parent);
}

QWidget* BackgroundSection::followOns(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = stack(box, 0);
    if (block_.showsPattern()) column->addWidget(patternSection(box));
    if (block_.showsBlend()) column->addWidget(blendSection(box));
    if (block_.showsMotion()) {
        column->addWidget(motionSection(box));
        column->addWidget(depthSection(box));
    }
    return box;
}

InspectorSection* BackgroundSection::patternSection(QWidget* parent) {
    AppModel& model = window_.model;
    BackgroundBlock* b = &block_;
    auto* s = new InspectorSection(
        "Pattern", model.settingsStore(),
        InspectorSection::Options()
            .withSwitch(ruled<bool>(
                model, [b] { return b->patternOn(); }, [b](const bool& on) { b->setPatternOn(on); }))
            .withMotion(reduceMotion_),
        parent);
    std::vector<TileItem<ostrel::BackgroundPattern>> tiles;
    for (const auto& row : SceneTables::patterns())
        tiles.push_back({row.pattern, row.title, std::nullopt,
                         [pattern = row.pattern](QPainter& p, const QRectF& area, const QColor& ink, bool) {
                             PatternArt::paint(p, area.marginsRemoved(QMarginsF(5, 5, 5, 5)), pattern, ink);
                         }});
    s->addRow(InspectorTiles::make<ostrel::BackgroundPattern>(
        "Pattern", styleField(model, &Style::pattern), tiles, {6, 40, false, false},
        [b](const std::optional<ostrel::BackgroundPattern>& v) { b->previewPattern(v); }, scheduler_, s));
    s->addRow(new InspectorColorRow("Colour", "Pattern colour", styleColour(model, &Style::patternColor), nullptr, s));
    auto* row = new QWidget(s);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(14);
    auto* sliders = new QWidget(row);
    auto* stackOf = stack(sliders, 12);
    const Style& rest = model.restingStyle();
    stackOf->addWidget(pageSlider("Opacity", styleField(model, &Style::patternOpacity), {0.02f, 0.6f},
                                  SliderFormat::percent, rest.patternOpacity, sliders, ""));
    stackOf->addWidget(pageSlider("Spacing", styleField(model, &Style::patternSize), {0.01f, 0.2f},
                                  SliderFormat::percent, rest.patternSize, sliders, ""));
    stackOf->addWidget(pageSlider("Weight", styleField(model, &Style::patternWeight), {0.05f, 0.9f},
                                  SliderFormat::percent, rest.patternWeight, sliders, ""));
    line->addWidget(sliders, 1);
    AngleDial::Setup dial;
    dial.title = "Rotation";
    dial.degrees = styleField(model, &Style::patternRotationDeg);
    dial.range = {-90, 90};
    dial.size = 70;
    line->addWidget(new AngleDial(std::move(dial), row), 0, Qt::AlignVCenter);
    s->addRow(row);
    return s;
}

InspectorSection* BackgroundSection::motionSection(QWidget* parent) {
    AppModel& model = window_.model;
    BackgroundBlock* b = &block_;
    auto* s =
        new InspectorSection("Background Motion", model.settingsStore(),
                             InspectorSection::Options()
                                 .withSwitch(ruled<bool>(
                                     model, [b] { return b->motionOn(); }, [b](const bool& on) { b->setMotionOn(on); }))
                                 .withMotion(reduceMotion_),
                             parent);
    s->setToolTip("Moves the background slowly, looping over the whole video so a looping video has no seam");
    std::vector<TileItem<ostrel::BackgroundMotion>> tiles;
    for (const auto kind : block_.motionTiles()) {
        const auto& row = SceneTables::motion(kind);
        tiles.push_back({kind, row.title, row.description,
                         [symbol = QString(row.symbol)](QPainter& p, const QRectF& area, const QColor& ink, bool) {
                             backgroundTileSymbol(p, symbol, centred(area, 15), ink);
                         }});
    }
    s->addRow(InspectorTiles::make<ostrel::BackgroundMotion>(
        "Background Motion", styleField(model, &Style::bgMotion), tiles, {4, 50, false, true},
        [b](const std::optional<ostrel::BackgroundMotion>& v) { b->previewMotion(v); }, scheduler_, s));
    auto* words = new BackgroundNote(SceneTables::motion(model.style().bgMotion).description, s);
    AppModel* m = &model;
    QPointer<QLabel> label(words);
    auto keep = std::make_shared<Watches>();
    keep->on(model.bindableStyle(), [m, label] {
        if (label) label->setText(SceneTables::motion(m->style().bgMotion).description);
    });
    QObject::connect(words, &QObject::destroyed, words, [keep] {});
    s->addRow(words);
    s->addRow(new InspectorPair(
        pageSlider("Speed", styleField(model, &Style::bgMotionSpeed), {0.25f, 3}, SliderFormat::multiplier, 1.0f, s,
                   ""),
        pageSlider("Intensity", styleField(model, &Style::bgMotionAmount), {0.1f, 2}, SliderFormat::percent, 1.0f, s,
                   "How strongly the motion shows: below 100% it stays closer to the plain background"),
        s));
    return s;
}

InspectorSection* BackgroundSection::depthSection(QWidget* parent) {
    AppModel& model = window_.model;
    auto* s = new InspectorSection("Depth", model.settingsStore(),
                                   InspectorSection::Options().withMotion(reduceMotion_), parent);
    s->addRow(
        pageSlider("Parallax", styleField(model, &Style::bgParallax), {0, 1}, SliderFormat::percent, 0.6f, s,
                   "The background shifts as the camera turns and pans, and grows a touch as it pushes in, like a "
                   "distant backdrop. At 0 it stays flat to the frame."));
    return s;
}

InspectorSection* BackgroundSection::blendSection(QWidget* parent) {
    AppModel& model = window_.model;
    BackgroundBlock* b = &block_;
    auto* s =
        new InspectorSection("Blend", model.settingsStore(),
                             InspectorSection::Options()
                                 .withSwitch(ruled<bool>(
                                     model, [b] { return b->blendOn(); }, [b](const bool& on) { b->setBlendOn(on); }))
                                 .withMotion(reduceMotion_),
                             parent);
    s->setToolTip("Blends a colour over the background media for depth and colour grading");
    AppModel* m = &model;
    std::vector<TileItem<ostrel::BackgroundBlend>> tiles;
    for (const auto& row : SceneTables::blends())
        tiles.push_back({row.blend, row.title, row.help,
                         [m, mode = row.blend](QPainter& p, const QRectF& area, const QColor&, bool) {
                             BlendModeArt::paint(p, area, mode, SwatchColors::color(m->style().bgBlendColor));
                         }});
    s->addRow(InspectorTiles::make<ostrel::BackgroundBlend>(
        "Mode", styleField(model, &Style::bgBlend), tiles, {5, 38, true, true},
        [b](const std::optional<ostrel::BackgroundBlend>& v) { b->previewBlend(v); }, scheduler_, s));
    s->addRow(new InspectorColorRow("Colour", "Blend colour", styleColour(model, &Style::bgBlendColor), nullptr, s));
    const auto palette = model.query().palette();
    if (!palette.empty()) {
        auto* match = new InspectorPillButton("Match Video Colour", Qt::AlignCenter, s);
        match->setToolTip("Uses the recording's main colour as the tint");
        QObject::connect(match, &QAbstractButton::clicked, match,
                         [m, first = palette.front()] { SceneEdits::setStyleColour(*m, &Style::bgBlendColor, first); });
        s->addRow(match);
    }
    s->addRow(pageSlider("Strength", styleField(model, &Style::bgBlendOpacity), {0.05f, 1}, SliderFormat::percent,
                         ostrel::defaultStyle().bgBlendOpacity, s, ""));
    return s;
}

}  // namespace nimbalo
