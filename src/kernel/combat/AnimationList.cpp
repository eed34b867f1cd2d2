/*
 * Groups a configuration's animation entries by side and picks the one to play for a monster.
 * Entries for the monster's own side come before the general ones, so they win.
 * `PassiveAnimations` also matches target type and effect, and its instances share one list of
 * played animations, which a reset clears.
 */
#include "kernel/combat/AnimationList.h"

#include "kernel/vo/monster/MonsterVO.h"
#include "platform/runtime/Xml.h"

namespace kernel {
namespace {

constexpr auto BOTH_SIDES = "";

const core::OnReset forgetPlayed(PassiveAnimations::clearAnimations);

}  // namespace

AnimationList::AnimationList(const runtime::Xml& config, std::string_view kind) {
    for (const auto& animation : config.children("animation")) {
        if (animation.attribute("kind") != kind) continue;
        entriesBySide_[animation.attribute("side")].push_back(animation.attribute("id"));
    }
    // Indexing creates a missing side as an empty list, which the `at` calls in `entriesFor` rely
    // on. The last segment is the name: "TARGET_OTHER_SINGLE:burn:flames" gives "flames".
    for (const char* side : {BOTH_SIDES, "p", "e"}) {
        for (const auto& entry : entriesBySide_[side]) idList_.push_back(text::split(entry, ":").back());
    }
}

std::vector<std::string> AnimationList::entriesFor(const MonsterVO& monster) const {
    auto entries = entriesBySide_.at(monster.side().pathAbbr());
    const auto& general = entriesBySide_.at(BOTH_SIDES);
    entries.insert(entries.end(), general.begin(), general.end());
    return entries;
}

std::string ActiveAnimations::getAnimation(const MonsterVO& monster) const {
    const auto entries = entriesFor(monster);
    return entries.empty() ? "" : entries.front();
}

std::string PassiveAnimations::getAnimation(const MonsterVO& monster, const std::string& effectId,
                                            std::string_view targetType) {
    for (const auto& entry : entriesFor(monster)) {
        const auto segments = text::split(entry, ":");
        // A bare name fits every target type and effect, so entries after it are never reached.
        if (segments.size() == 1) return entry;
        if (segments[0] != targetType) continue;
        toggles_.set(segments.back(), targetType == "TARGET_OTHER_SINGLE");
        if (segments.size() == 2) return segments[1];
        if (segments[1] == effectId) return segments[2];
    }
    return {};
}

void PassiveAnimations::addAnimation(const MonsterVO& source, const MonsterVO& target, const std::string& animation,
                                     bool toggleTarget) {
    std::vector<std::string> parts = {source.id(), target.id(), animation};
    // Swapped before the duplicate check: source "a", target "b" and animation "hit" are compared
    // and stored as "b|a|hit".
    if (toggleTarget) std::swap(parts[0], parts[1]);
    const std::string entry = text::join(parts, "|");
    if (!lists::contains(animations(), entry)) animations().push_back(entry);
}

std::vector<std::string>& PassiveAnimations::animations() {
    static std::vector<std::string> played;
    return played;
}

}  // namespace kernel
