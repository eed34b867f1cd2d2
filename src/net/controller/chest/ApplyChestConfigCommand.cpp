/*
 * Matches a chest's rarity and level against the chest configuration and fills in its wait and
 * rewards, then takes the training points from a second table. Finding the entry and copying it
 * are separate steps, so an exact match and the fallback level fill the chest in the same way.
 */
#include "net/controller/chest/ApplyChestConfigCommand.h"

#include <utility>

#include "kernel/log/Logger.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/common/RewardVO.h"
#include "net/model/config/UserConfigLoaderProxy.h"

namespace net {

using namespace kernel;

namespace {

constexpr int SECONDS_PER_MINUTE = 60;

/// A whole number; 0 for a text without one.
int wholeOf(std::string_view text) {
    return numbers::toInt32(numbers::parseInt(text));
}

bool hasChance(const std::string& type) {
    return type == RewardVO::FUNCTIONAL_ITEM || type == RewardVO::MONSTER;
}

/// "4" is a fixed amount, "2-5" a range.
Ref<RewardVO> rewardOf(const runtime::Xml& element) {
    const std::string amount = element.attribute("amount");
    const auto dash = amount.find('-');
    const int lower = wholeOf(amount.substr(0, dash));
    // For "2-5" the dash is at index 1, so the lower bound reads "2" and the upper "5". For "4"
    // there is no dash: the whole text is the lower bound and the upper one becomes NO_RANGE.
    const int upper = dash == std::string::npos ? RewardVO::NO_RANGE : wholeOf(amount.substr(dash + 1));
    const std::string type = element.attribute("type");
    auto reward = make<RewardVO>(lower, type, element.attribute("subtype"), upper);
    if (hasChance(type)) reward->chance = element.numberAttribute("chance");
    return reward;
}

}  // namespace

void ApplyChestConfigCommand::execute(ChamberSlotVO* slot) {
    ChestVO* chest = slot ? slot->chest() : nullptr;
    if (!chest) return;
    // Emptied before the lookup, so that a repeated run replaces the rewards instead of adding
    // them twice.
    chest->rewards().clear();

    const std::string rarity = RarityE::enumToConfig(chest->rarity());
    std::optional<runtime::Xml> fallback;
    for (const runtime::Xml& entry : proxy<UserConfigLoaderProxy>().chests().children()) {
        if (entry.attribute("rarity") != rarity) continue;
        const int level = entry.intAttribute("level");
        if (std::cmp_equal(level, chest->level())) return apply(*chest, entry);
        // With levels 1, 3 and 5 configured, a chest of level 4 takes 5, the highest and not the
        // nearest below. An entry of level 0 or less never becomes the fallback.
        if (level > 0 && (!fallback || level > fallback->intAttribute("level"))) fallback = entry;
    }
    if (fallback) return apply(*chest, *fallback);
    Logger::instance().log(
        LogLevelE::ERROR, this,
        "Unable to configure a chest with level '" + std::to_string(chest->level()) + "' and rarity '" + rarity + "'!");
}

void ApplyChestConfigCommand::apply(ChestVO& chest, const runtime::Xml& entry) const {
    chest.waitTotal = entry.intAttribute("duration") * SECONDS_PER_MINUTE;
    for (const runtime::Xml& element : entry.children("reward")) chest.rewards().push_back(rewardOf(element));
    // The books are matched by the entry's level, not the chest's, so a level 4 chest that fell
    // back to entry 5 gets the points of level 5.
    for (const runtime::Xml& books : proxy<UserConfigLoaderProxy>().trainingBooks().children()) {
        if (books.intAttribute("level") != entry.intAttribute("level") ||
            books.attribute("rarity") != entry.attribute("rarity")) {
            continue;
        }
        chest.setMinTrainingPoints(books.intAttribute("tpMin"));
        chest.setMaxTrainingPoints(books.intAttribute("tpMax"));
        return;
    }
}

}  // namespace net
