#include "NimbaloApp/inspector/widgets/LooksPopover.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/widgets/LookTile.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

std::optional<QImage> pictureOf(const Features& window, const Look& look) {
    const auto& images = window.pictures.lookImages();
    const auto it = images.find(LooksPopover::key(look));
    if (it == images.end()) return std::nullopt;
    return it->second;
}

}  // namespace

std::string LooksPopover::key(const Look& look) { return look.userID ? look.userID->string() : look.name; }

LooksPopover::LooksPopover(Features& window, QWidget* parent) : QFrame(parent), window_(window) {
    setObjectName("LooksPopover");
    setFixedWidth(kWidth);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    auto* heading = new QLabel("Looks", this);
    heading->setFont(KitLook::font(this, 13, QFont::DemiBold));
    column->addWidget(heading);

    grid_ = new QGridLayout();
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(10);
    for (int c = 0; c < 3; ++c) grid_->setColumnStretch(c, 1);
    column->addLayout(grid_);

    std::vector<Look> looks = window_.hover.builtInLooks();
    if (window_.inspection.savedLooks)
        for (auto& saved : window_.inspection.savedLooks()) looks.push_back(std::move(saved));
    for (const Look& look : looks) {
        auto* tile = new LookTile(look, pictureOf(window_, look), window_.inspection.isCurrent(look), this);
        connect(tile, &QAbstractButton::clicked, this, [this, tile] { window_.inspection.apply(tile->look()); });
        const int i = int(tiles_.size());
        grid_->addWidget(tile, i / 3, i % 3, Qt::AlignTop);
        tiles_.push_back(tile);
    }

    AppModel& model = window_.model;
    const auto again = [this] { refresh(); };
    watches_.on(model.bindableStyle(), again);
    watches_.on(model.bindableColor1(), again);
    watches_.on(model.bindableColor2(), again);
    watches_.on(model.bindableBackgroundMode(), again);
    watches_.on(window_.pictures.bindableLookImages(), again);
}

void LooksPopover::refresh() {
    for (auto* tile : tiles_) {
        tile->setSelected(window_.inspection.isCurrent(tile->look()));
        tile->setImage(pictureOf(window_, tile->look()));
    }
}

void LooksPopover::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    if (window_.pictures.lookImages().empty()) window_.pictures.refreshThumbnails();
}

}  // namespace nimbalo
