#include "NimbaloApp/styles/widgets/TextAnimGrid.h"

#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "NimbaloApp/styles/widgets/TextAnimGlyph.h"
#include "OstrelKit/platform/TextUnits.h"
#include "OstrelKit/timeline/TextAnimCatalogue.h"

namespace nimbalo {

namespace {
constexpr int kAnimTileHeight = 58;
constexpr int kAnimTileColumns = 4;
}  // namespace

TextAnimTile::TextAnimTile(ostrel::TextAnim anim, const QString& title, bool chosen, QWidget* parent)
    : QWidget(parent), anim_(anim), chosen_(chosen), glyph_(new TextAnimGlyph(anim, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    glyph_->setFixedHeight(kAnimTileHeight);
    column->addWidget(glyph_);
    auto* name = new QLabel(title, this);
    name->setAlignment(Qt::AlignHCenter);
    QFont f = name->font();
    f.setPixelSize(10);
    name->setFont(f);
    column->addWidget(name);
    setToolTip(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
}

void TextAnimTile::enterEvent(QEnterEvent*) {
    hovered_ = true;
    glyph_->setPlaying(true);
    update();
    if (onHover) onHover(true);
}

void TextAnimTile::leaveEvent(QEvent*) {
    hovered_ = false;
    glyph_->setPlaying(false);
    update();
    if (onHover) onHover(false);
}

void TextAnimTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onChoose) onChoose();
}

void TextAnimTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(glyph_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(hovered_ ? 0.09f : 0.05f);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, 8, 8);
    if (chosen_) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 7, 7);
    }
}

TextAnimGrid::TextAnimGrid(Binding<ostrel::TextAnim> selection, bool wholeOnly, Report onHover,
                           std::function<void()> close, QWidget* parent)
    : QScrollArea(parent), selection_(std::move(selection)), onHover_(std::move(onHover)), close_(std::move(close)) {
    setFixedSize(360, 480);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(14);
    addGroup(content, "", {{"None", ostrel::TextAnim::none}});
    for (const auto& group : ostrel::TextAnims::groups()) {
        // A picture moves as a whole: groups that move letters, words or lines go.
        bool staggered = false;
        for (const auto& m : group.members) staggered |= ostrel::TextAnims::isStaggered(m.anim);
        if (wholeOnly && staggered) continue;
        std::vector<std::pair<std::string, ostrel::TextAnim>> items;
        for (const auto& m : group.members) items.emplace_back(std::string(m.title), m.anim);
        addGroup(content, std::string(group.name), items);
    }
    column->addStretch(1);
    setWidget(content);
}

TextAnimGrid::~TextAnimGrid() {
    // A hover preview never outlives the grid.
    if (onHover_) onHover_(std::nullopt);
}

void TextAnimGrid::followReduceMotion(ReduceMotion* source) {
    for (auto* tile : tiles_) tile->glyph()->followReduceMotion(source);
}

void TextAnimGrid::addGroup(QWidget* content, const std::string& title,
                            const std::vector<std::pair<std::string, ostrel::TextAnim>>& items) {
    auto* box = new QWidget(content);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(7);
    if (!title.empty()) {
        headers_.push_back(title);
        auto* header = new QLabel(QString::fromStdString(ostrel::TextUnits::uppercased(title)), box);
        QFont f = header->font();
        f.setPixelSize(11);
        f.setWeight(QFont::DemiBold);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        header->setFont(f);
        QPalette pal = header->palette();
        QColor c = pal.color(QPalette::WindowText);
        c.setAlphaF(0.45f);
        pal.setColor(QPalette::WindowText, c);
        header->setPalette(pal);
        column->addWidget(header);
    }
    auto* grid = new QGridLayout();
    grid->setSpacing(6);
    for (int c = 0; c < kAnimTileColumns; ++c) grid->setColumnStretch(c, 1);
    const ostrel::TextAnim current = selection_.get();
    for (size_t i = 0; i < items.size(); ++i) {
        const auto anim = items[i].second;
        auto* tile = new TextAnimTile(anim, QString::fromStdString(items[i].first), anim == current, box);
        tile->onHover = [this, anim](bool in) {
            if (onHover_) onHover_(in ? std::optional(anim) : std::nullopt);
        };
        tile->onChoose = [this, anim] {
            selection_.set(anim);
            if (close_) close_();
        };
        grid->addWidget(tile, int(i) / kAnimTileColumns, int(i) % kAnimTileColumns);
        tiles_.push_back(tile);
    }
    column->addLayout(grid);
    content->layout()->addWidget(box);
}

}  // namespace nimbalo
