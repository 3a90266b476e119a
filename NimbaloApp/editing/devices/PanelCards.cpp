#include "NimbaloApp/editing/devices/PanelCards.h"

#include <cmath>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

void showCard(AppModel& m, ostrel::CardKind kind) {
    if (!m.footage()) return;
    const auto& cards = m.cards();
    if (!cards.shows(kind)) return;
    auto& preview = m.preview();
    const ostrel::CardTiming timing = preview.cardTiming();
    const double target = timing.timelineTime(timing.holdTime(kind), preview.duration(), preview.trimStart());
    if (!preview.isPlaying() && std::fabs(preview.time() - target) < 1e-6) return;
    preview.pause();
    preview.seek(target);
}

void setCard(AppModel& m, ostrel::CardKind kind, bool on) {
    auto cards = m.cards();
    if (cards.isOn(kind) == on) return;
    m.checkpoint();
    (kind == ostrel::CardKind::intro ? cards.intro : cards.outro) = on;
    m.setCards(cards);
    if (on) {
        showCard(m, kind);
    } else if (const auto s = m.selection(); s && *s == Selection::cardOf(kind)) {
        m.select(std::nullopt);
    }
}

}  // namespace nimbalo
