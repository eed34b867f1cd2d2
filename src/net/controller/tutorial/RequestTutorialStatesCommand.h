#pragma once

#include <vector>

#include "kernel/enums/PlayerEnums.h"
#include "kernel/vo/fwd.h"
#include "platform/mvc/Command.h"

namespace kernel {
class TutorialStateVO;
}

namespace net {

class CombatProxy;

/// Gathers the states that a tutorial's or a slide's check names, one kind after another, and answers with all of
/// them as `RESPONSE_TUTORIAL_STATES`. Kinds that wait for loads complete later; the others at once.
class RequestTutorialStatesCommand final : public mvc::Command<std::vector<kernel::TutorialStateTypeE>> {
public:
    void execute(const std::vector<kernel::TutorialStateTypeE>& kinds) override;

private:
    static constexpr int ACTION_SLOTS = 4;

    void next();
    void addMonsters();
    void addMonster(kernel::MonsterVO& monster, int maxLevel);
    void addPerson();
    void addAchievements(const kernel::AchievementMap& achievements);
    void addStages(const kernel::WorldMap& worlds);
    void addCombat();
    void addRunningCombat(CombatProxy& fight);
    void addInventory();
    void addChamber();
    kernel::TutorialStateVO& addState(kernel::TutorialStateTypeE type, const std::string& id);

    std::vector<kernel::TutorialStateTypeE> kinds_;
    std::vector<Ref<kernel::TutorialStateVO>> states_;
    int monstersPending_ = 0;
};

}  // namespace net
