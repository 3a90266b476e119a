#include "NimbaloApp/editing/cards/CardEdits.h"

#include "NimbaloApp/editing/modes/Modes.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

void showCard(AppModel& m, ostrel::CardKind kind) {
    if (!m.input()) return;
    if (!m.cards().shows(kind)) return;
    // A paused playhead already on the card stays where the user put it.
    if (!m.query().isPlaying() && m.query().card(m.query().time()) == kind) return;
    m.transport().pause();
    m.transport().seek(m.query().timelineTime(m.query().cardTiming().holdTime(kind)));
}

void setCard(AppModel& m, ostrel::CardKind kind, bool on) {
    auto cards = m.cards();
    if (cards.isOn(kind) == on) return;
    m.checkpoint();
    (kind == ostrel::CardKind::intro ? cards.intro : cards.outro) = on;
    m.setCards(cards);
    m.window().setCardToFocus(on ? std::optional(kind) : std::nullopt);
    if (on) {
        showCard(m, kind);
    } else if (const auto s = m.selection(); s && *s == Selection::cardOf(kind)) {
        m.select(std::nullopt);
    }
}

std::optional<ostrel::CardKind> cardInView(const AppModel& m) {
    const auto& cards = m.cards();
    if (const auto s = m.selection(); s && s->kind == Selection::Kind::card && cards.shows(s->card)) return s->card;
    const ostrel::PreviewQuery& preview = m.query();
    if (const auto under = preview.card(preview.time())) return under;
    for (const auto kind : {ostrel::CardKind::intro, ostrel::CardKind::outro})
        if (cards.shows(kind)) return kind;
    return std::nullopt;
}

void setCardLength(AppModel& m, ostrel::CardKind kind, double seconds) {
    m.updateCards([&](ostrel::CardSettings& c) {
        (kind == ostrel::CardKind::intro ? c.duration : c.outroDuration) = seconds;
    });
}

Binding<ostrel::CardSettings> cardsBinding(AppModel& m) {
    AppModel* model = &m;
    return Binding<ostrel::CardSettings>::observed(m.bindableCards(),
                                                   [model](const ostrel::CardSettings& c) { model->setCards(c); });
}

void setCardSettings(AppModel& m, const ostrel::CardSettings& cards) { m.setCards(cards); }

void editCardSettings(AppModel& m, const std::function<void(ostrel::CardSettings&)>& change) { m.updateCards(change); }

void removeCardLogo(AppModel& m) {
    m.updateCards([](ostrel::CardSettings& c) { c.logo.reset(); });
}

CardEdits::CardEdits(AppModel& model, Modes& modes) : model_(model), modes_(modes) {}

void CardEdits::insertCard(ostrel::CardKind kind) {
    if (modes_.hasRecording() && model_.window().mode() != AppMode::edit) modes_.switchMode(AppMode::edit);
    setCard(kind, true);
    model_.select(Selection::cardOf(kind));
    model_.window().setShowInspector(true);
}

}  // namespace nimbalo
