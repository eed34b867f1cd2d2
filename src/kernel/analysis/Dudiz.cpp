#include "kernel/analysis/Dudiz.h"

#include <map>

#include "kernel/analysis/hooks.h"

namespace kernel {
namespace {

const OrderedMap<std::string, std::vector<std::string>> PARAMS = {
    {Dudiz::APP_START, {"id", "step", "completed"}},
    {Dudiz::CHEST_DECRYPT, {"level", "rarity", "time", "slotId", "kind"}},
    {Dudiz::CHEST_OPEN, {"level", "rarity", "timeLeft", "slotId", "kind"}},
    {Dudiz::COMBAT_COMPLETE,
     {"id", "kind", "type", "result", "survivedUserMonster", "survivedOpponentMonster", "healingLeft", "healingUsed",
      "convertsLeft", "convertsUsed", "substituteMonsters", "chestLevel", "chestRarity", "chestSlot", "scoreReceived",
      "scoreTotal", "starsReceived", "starsTotal"}},
    {Dudiz::COMBAT_START, {"id", "kind", "type", "userMonsters", "opponentMonsters", "stars"}},
    {Dudiz::GAME_SERVICES, {"status"}},
    {Dudiz::LEVEL_UP, {"levelReceived", "levelTotal", "xpReceived", "xpTotal"}},
    {Dudiz::MINI_GAME, {"id", "result", "timeLeft", "difficulty", "tutorial"}},
    {Dudiz::MONSTER_CONVERT, {"monsterSku", "monsterLevel", "itemId", "itemsLeft", "chance", "success"}},
    {Dudiz::MONSTER_HEAL,
     {"monsterSku", "monsterLevel", "hpReceived", "hpTotal", "hpMax", "itemId", "itemsLeft", "freeSpent", "freeLeft",
      "premiumSpent", "premiumLeft"}},
    {Dudiz::MONSTER_IN_COMBAT,
     {"sku", "added", "level", "hp", "maxHP", "position", "locationId", "locationKind", "combatType", "userTeamSize",
      "userTeamLevel", "opponentTeamSize", "opponentTeamLevel", "healed", "upgraded", "skillsChanged",
      "masteriesChanged", "talentsChanged", "itemsChanged"}},
    {Dudiz::MONSTER_UPGRADE,
     {"sku", "newLevel", "trainingPointsSpent", "trainingPointsLeft", "freeSpent", "freeLeft", "premiumSpent",
      "premiumLeft"}},
    {Dudiz::PURCHASE, {"tag", "sku", "priceAmount", "priceCurrency", "priceCurrencyLeft"}},
    {Dudiz::RESOURCE, {"kind", "sku", "amountReceived", "amountTotal", "source"}},
    {Dudiz::SKIP, {"kind", "id", "priceAmount", "priceCurrency", "priceCurrencyLeft"}},
    {Dudiz::STORY, {"id", "step", "completed"}},
    {Dudiz::TUTORIAL, {"id", "step", "completed"}},
    {Dudiz::NOTIFICATION_NOTIFY, {"kind", "delta"}},
    {Dudiz::NOTIFICATION_SELECTED, {"kind"}},
};

constexpr std::string_view HISTORY[] = {Dudiz::CHEST_DECRYPT,   Dudiz::CHEST_OPEN, Dudiz::COMBAT_COMPLETE,
                                        Dudiz::COMBAT_START,    Dudiz::LEVEL_UP,   Dudiz::MONSTER_CONVERT,
                                        Dudiz::MONSTER_UPGRADE, Dudiz::PURCHASE,   Dudiz::SKIP,
                                        Dudiz::STORY,           Dudiz::TUTORIAL};

Ref<IAnalysis> currentHook;
std::map<std::string, runtime::Json> parameterObjects;

const core::OnReset forgetAnalysis([] {
    currentHook.reset();
    parameterObjects.clear();
});

}  // namespace

IAnalysis& Dudiz::hook() {
    if (!currentHook) currentHook = make<Peg>();
    return *currentHook;
}

void Dudiz::screwHook(const trellisk::Access&, IAnalysis& analysis) {
    analysis.unscrew(currentHook);
    currentHook = analysis;
}

runtime::Json& Dudiz::params(const std::string& name, bool dump) {
    runtime::Json& parameters = parameterObjects[name];
    if (dump || parameters.isNull()) parameters = runtime::Json::object();
    return parameters;
}

const std::vector<std::string>* Dudiz::parameterNames(const std::string& event) {
    return PARAMS.find(event);
}

bool Dudiz::entersHistory(const std::string& event) {
    return lists::contains(HISTORY, event);
}

}  // namespace kernel
