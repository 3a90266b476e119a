#include "NimbaloApp/inspector/SectionState.h"

#include <QMetaType>
#include <QVariant>

#include <utility>
#include <vector>

#include "NimbaloApp/model/Defaults.h"

namespace nimbalo {

bool collapsedByDefault(std::string_view id, bool trackHasRotationMarkers) {
    if (id == "brandKit" || id == "Crop Edges" || id == "extra.crop") return true;
    if (id == "extra.rotations") return !trackHasRotationMarkers;
    return false;
}

SectionState::SectionState(Defaults* defaults, std::string id, bool startsCollapsed, Binding<bool> isOn)
    : defaults_(defaults), id_(std::move(id)), startsCollapsed_(startsCollapsed), isOn_(std::move(isOn)) {}

std::string SectionState::key(std::string_view id) { return "inspector.collapsed." + std::string(id); }

bool SectionState::isOn() const { return !isOn_ || isOn_.get(); }

bool SectionState::collapsed() const {
    if (!defaults_) return local_.value_or(startsCollapsed_);
    const auto stored = defaults_->object(key(id_));
    if (!stored || stored->typeId() != QMetaType::Bool) return startsCollapsed_;
    return stored->toBool();
}

bool SectionState::open() const { return !collapsed() && isOn(); }

void SectionState::setCollapsed(bool collapsed) {
    if (defaults_) {
        defaults_->set(key(id_), QVariant(collapsed));
    } else {
        local_ = collapsed;
    }
}

void SectionState::setOn(bool on) {
    if (!isOn_) return;
    isOn_.set(on);
    if (on) setCollapsed(false);
}

void SectionState::toggleOpen() {
    if (isOn_ && !isOn_.get()) {
        setOn(true);
        return;
    }
    setCollapsed(!collapsed());
}

std::string SectionState::chevronName(std::string_view title) const {
    return (open() ? "Hide " : "Show ") + std::string(title) + " settings";
}

std::shared_ptr<void> SectionState::watch(std::function<void()> changed) const {
    auto handles = std::make_shared<std::vector<std::shared_ptr<void>>>();
    if (defaults_) handles->push_back(defaults_->watch(key(id_), changed));
    if (isOn_) handles->push_back(isOn_.watch(changed));
    return handles;
}

}  // namespace nimbalo
