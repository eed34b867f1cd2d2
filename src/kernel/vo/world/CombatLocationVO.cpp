/*
 * Keeps the state that decides whether a fight is open: its restrictions, its defeat and its
 * cooldown. Changes of the level restriction or of the restricting location are relayed to
 * `invalidate`, which the setters for defeat and wait call too, so a listener needs to follow only
 * this location.
 */
#include "kernel/vo/world/CombatLocationVO.h"

namespace kernel {

std::vector<std::string> CombatLocationVO::splitId(const std::string& id) {
    auto pieces = text::split(id, "_");
    const std::string letter = id.substr(0, 1);
    if (letter != "s" && letter != "d" && letter != "b") {
        // "1_1_3" becomes "s", "1", "1", "3", while "s_1_1_3" is already complete after the split.
        pieces.insert(pieces.begin(), "s");
    } else if (pieces.front() != letter) {
        // "b1_1_3" was split into "b1", "1", "3": the letter is cut off the first piece and put in
        // front as a piece of its own.
        pieces.front().erase(0, 1);
        pieces.insert(pieces.begin(), letter);
    }
    return pieces;
}

CombatLocationVO::CombatLocationVO(ContinentVO& continent, std::string id, CombatLocationConfig config)
    : LocationVO(continent, std::move(id)), config_(std::move(config)), wait_(bind(this, &CombatLocationVO::endWait)) {
    if (config_.levelRestriction) config_.levelRestriction->radio.add(bind(this, &CombatLocationVO::invalidate));
}

void CombatLocationVO::setLocationRestriction(RestrictionByLocation* restriction) {
    const Callback<> relay = bind(this, &CombatLocationVO::invalidate);
    // The former location must lose the relay before it is replaced, or its changes would go on
    // invalidating this one.
    if (locationRestriction_ && locationRestriction_->location()) locationRestriction_->location()->radio.remove(relay);
    locationRestriction_ = restriction;
    if (restriction && restriction->location()) restriction->location()->radio.add(relay);
}

void CombatLocationVO::setDefeated(bool defeated) {
    defeated_ = defeated;
    invalidate();
}

// The end of the countdown comes through here as well, with 0 from `endWait`, so it notifies the
// same listeners as a wait set from outside.
void CombatLocationVO::setWait(int seconds) {
    wait_.set(seconds);
    onWaitChange.execute(*this);
    invalidate();
}

CombatLocationVO::TeamList CombatLocationVO::allTeams() const {
    TeamList all;
    for (const auto& [key, list] : teams) all.insert(all.end(), list.begin(), list.end());
    return all;
}

bool CombatLocationVO::isRestricted() const {
    return (config_.levelRestriction && config_.levelRestriction->isRestricted()) ||
           (locationRestriction_ && locationRestriction_->isRestricted());
}

void CombatLocationVO::copyState(CombatLocationVO& target) const {
    copy(target);
    // Assigned without the setter, so the copy does not subscribe to the restricting location.
    target.locationRestriction_ = locationRestriction_;
    target.teams = teams;
    target.defeated_ = defeated_;
    target.isNew = isNew;
    target.setWait(wait());
}

}  // namespace kernel
