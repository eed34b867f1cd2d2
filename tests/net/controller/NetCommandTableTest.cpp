/*
 * Compares the commands that mapNetCommands registers with a table written out by hand, row by
 * row. A row gives the scope, the message's name and the name of the command class. The test maps
 * the commands once, then looks up each message on its own scope and again on the opposite one,
 * where nothing may be found. These are lookups, so no message is sent and no command runs. The
 * comparison starts from the table, so a new mapping is covered once it has a row here.
 */
#include "net/controller/NetCommandTable.h"
#include "support/net/NetFixture.h"

namespace {

// Short names for the two scopes, so that a row stays on one line. The test turns MODULE into
// mvc::LOCAL and KERNEL into mvc::KERNEL_SCOPE. The enum is unscoped so that the rows can use the
// bare names.
enum Scope { MODULE, KERNEL };

// An aggregate of plain values, which lets the whole table be constexpr. Both names are written as
// text and not taken from the module's constants and types, so a changed message name or a renamed
// command class shows up as a failing row until the table is changed with it.
struct Row {
    Scope scope;
    // Has to equal, letter by letter, the name under which the module maps the command, since the
    // lookup goes by this text. It also labels the row in a failure.
    const char* message;
    // The bare class name without its namespace, the form in which core::className gives it. It
    // need not be unique: four of the start-up messages share StartupWebCommand.
    const char* command;
};

// Every message that the net module answers for the whole run, with the command that answers it.
constexpr Row NET_COMMANDS[] = {
    {MODULE, "BOOTSTRAP", "BootstrapRequestCommand"},
    {MODULE, "BOOTSTRAP_RESULT", "BootstrapResultCommand"},
    {MODULE, "REQUEST_QUEST_CONFIGS", "RequestQuestConfigsCommand"},
    {MODULE, "REQUEST_USER_CONFIGS", "RequestUserConfigsCommand"},
    {MODULE, "EVALUATE_BOOTSTRAP_RESULT", "EvaluateBootstrapCommand"},
    {MODULE, "AFFILIATE_STARTUP_ANDROID", "StartupMobileCommand"},
    {MODULE, "AFFILIATE_STARTUP_IOS", "StartupMobileCommand"},
    {MODULE, "AFFILIATE_STARTUP_WEB", "StartupWebCommand"},
    {MODULE, "AFFILIATE_STARTUP_KAVRO", "StartupWebCommand"},
    {MODULE, "AFFILIATE_STARTUP_GOOGLE", "StartupWebCommand"},
    {MODULE, "AFFILIATE_STARTUP_FACEBOOK", "StartupWebCommand"},
    {MODULE, "STARTUP_READY", "StartupDonePhaseCommand"},
    {KERNEL, "CHECK_CONTINENT_ON_SIDING", "CheckContinentOnSlidingCommand"},
    {KERNEL, "REQUEST_PRELOADER_CONFIG", "RequestPreloaderConfigCommand"},
    {KERNEL, "REGISTER_NOTIFICATIONS", "RegisterNotificationsCommand"},
    {KERNEL, "LOG", "LogCommand"},
    {KERNEL, "AUTO_LOGOUT", "AutoLogOutCommand"},
    {KERNEL, "REQUEST_SETTINGS", "RequestSettingsCommand"},
    {KERNEL, "SETTINGS_CHANGED", "SettingsChangedCommand"},
    {KERNEL, "REQUEST_NEW_FLAGS", "RequestNewFlagsCommand"},
    {KERNEL, "ADD_NEW_FLAG", "AddNewFlagCommand"},
    {KERNEL, "ADD_ACTIVE_HINT", "AddActiveHintCommand"},
    {KERNEL, "UPDATE_ACTIVE_HINT", "UpdateActiveHintCommand"},
    {KERNEL, "REMOVE_ACTIVE_HINT", "RemoveActiveHintCommand"},
    {KERNEL, "REQUEST_SLIDER_STATES", "RequestSliderStatesCommand"},
    {KERNEL, "SLIDER_STATES_CHANGED", "SliderStatesChangedCommand"},
    {MODULE, "SETUP_TUTORIAL", "SetupTutorialCommand"},
    {MODULE, "SETUP_STORY", "SetupStoryCommand"},
    {MODULE, "SETUP_STORIES_DONE", "SetupStoriesDoneCommand"},
    {MODULE, "SETUP_TUTORIALS_DONE", "SetupTutorialsDoneCommand"},
    {KERNEL, "REQUEST_LEADERBOARD", "RequestLeaderboardCommand"},
    {KERNEL, "SET_LEADERBOARD_RELOADING", "SetLeaderboardReloadingCommand"},
    {KERNEL, "REQUEST_USER", "RequestUserCommand"},
    {KERNEL, "CHOOSE_SIDE_CHECK", "ChooseSideCheckCommand"},
    {KERNEL, "CHOOSE_SIDE_PROCEED", "ChooseSideProceedCommand"},
    {KERNEL, "CHANGE_USER_LANGUAGE", "ChangeLanguageCommand"},
    {KERNEL, "REQUEST_MINI_TUTORIALS", "RequestMiniTutorialsCommand"},
    {KERNEL, "CHANGE_MINI_TUTORIAL_SEEN", "ChangeMiniTutorialSeenCommand"},
    {KERNEL, "REQUEST_CHANGE_SIDE_CONFIG", "RequestChangeSideConfigCommand"},
    {KERNEL, "REQUEST_FULL_FUNCTIONAL_ITEMS_LIST", "RequestFunctionalItemsCommand"},
    {KERNEL, "SWAP_GENDER", "SwapGenderCommand"},
    {KERNEL, "REQUEST_LANGUAGES", "RequestLanguagesCommand"},
    {KERNEL, "CHANGE_NAME", "ChangeNameCommand"},
    {KERNEL, "NEW_CHEST_AVAILABLE", "ApplyChestConfigCommand"},
    {KERNEL, "OPEN_CHEST_CHECK", "OpenChestCheckCommand"},
    {KERNEL, "OPEN_CHEST_PROCEED", "OpenChestProceedCommand"},
    {KERNEL, "REQUEST_CHAMBER", "RequestChamberCommand"},
    {KERNEL, "REQUEST_DAILY_BONUS", "RequestDailyBonusCommand"},
    {KERNEL, "CLAIM_DAILY_BONUS", "ClaimDailyBonusCommand"},
    {KERNEL, "APPLY_CONSECUTIVE_DAILY_BONUS_CHESTS", "ApplyConsecutiveBonusChestsCommand"},
    {KERNEL, "REQUEST_CURRENT_CONTINENT", "RequestCurrentContinentCommand"},
    {KERNEL, "REQUEST_CONTINENT", "RequestContinentCommand"},
    {KERNEL, "SET_CURRENT_CONTINENT", "SetCurrentContinentCommand"},
    {KERNEL, "STORE_COMBAT_LOCATION", "StoreContinentElementForCombatCommand"},
    {KERNEL, "REQUEST_CURRENT_WORLD", "RequestCurrentWorldCommand"},
    {KERNEL, "REQUEST_WORLD", "RequestWorldCommand"},
    {KERNEL, "PAY_TO_SKIP_COMBAT_LOCATION_CHECK", "PayToSkipCombatLocationCheckCommand"},
    {KERNEL, "PAY_TO_SKIP_COMBAT_LOCATION_PROCEED", "PayToSkipCombatLocationProceedCommand"},
    {KERNEL, "HARVEST_SPOT", "HarvestSpotCommand"},
    {KERNEL, "REQUEST_STAGE", "RequestStageCommand"},
    {KERNEL, "REQUEST_STAGE_CHANCES", "RequestStageChancesCommand"},
    {KERNEL, "REQUEST_COMBAT_LOCATION_CHANCES", "RequestCombatLocationChancesCommand"},
    {KERNEL, "REQUEST_STAGE_MONSTERS", "RequestStageMonstersCommand"},
    {KERNEL, "REQUEST_DUNGEON_MONSTERS", "RequestDungeonMonstersCommand"},
    {KERNEL, "REQUEST_BOSS_MONSTERS", "RequestBossMonstersCommand"},
    {KERNEL, "REQUEST_USER_MONSTERS", "RequestUserMonstersCommand"},
    {KERNEL, "REQUEST_USER_MONSTER_AMOUNT", "RequestUserMonsterAmountCommand"},
    {KERNEL, "REQUEST_USER_MONSTER_SKUS", "RequestUserMonsterSkusCommand"},
    {KERNEL, "REQUEST_MONSTER_COLLECTION", "RequestMonsterCollectionCommand"},
    {KERNEL, "HEAL_MONSTER_INSTANTLY_CHECK", "HealMonsterInstantlyCheckCommand"},
    {KERNEL, "HEAL_MONSTER_INSTANTLY_PROCEED", "HealMonsterInstantlyProceedCommand"},
    {KERNEL, "REQUEST_PVP_MONSTERS", "RequestPvpMonstersCommand"},
    {KERNEL, "GENERATE_MONSTER_STATUS", "GenerateMonsterStatusCommand"},
    {KERNEL, "REQUEST_FREE_MONSTERS", "RequestFreeMonstersCommand"},
    {KERNEL, "CHANGE_MONSTER_TEAM", "ChangeMonsterTeamCommand"},
    {KERNEL, "REQUEST_TRAINING_POINTS", "RequestTrainingPointsCommand"},
    {KERNEL, "CALCULATE_CURRENT_TRAINING_PROGRESS", "CalculateCurrentTrainingProgressCommand"},
    {KERNEL, "FILL_UP_TEAM", "FillUpTeamCommand"},
    {KERNEL, "EQUIP_MONSTER_EQUIPMENT", "EquipMonsterEquipmentCommand"},
    {KERNEL, "UNEQUIP_MONSTER_EQUIPMENT", "UnequipMonsterEquipmentCommand"},
    {KERNEL, "CHANGE_MONSTER_EQUIPMENT", "ForceChangeMonsterEquipmentCommand"},
    {KERNEL, "REQUEST_MONSTER_LEVELING_OBJECT", "RequestMonsterLevelingObjectCommand"},
    {KERNEL, "UPGRADE_MONSTER_CHECK", "UpgradeMonsterCheckCommand"},
    {KERNEL, "UPGRADE_MONSTER_PROCEED", "UpgradeMonsterProceedCommand"},
    {KERNEL, "REQUEST_ACHIEVEMENTS", "RequestAchievementsCommand"},
    {KERNEL, "SET_TUTORIAL_STEP", "SetTutorialStepCommand"},
    {KERNEL, "COLLECT_TUTORIAL_REWARD", "CollectTutorialRewardCommand"},
    {KERNEL, "MARK_ALL_TUTORIALS", "MarkAllTutorialsCommand"},
    {KERNEL, "SET_STORY_STEP", "SetStoryStepCommand"},
    {KERNEL, "TUTORIAL_HIDDEN", "TutorialHiddenCommand"},
    {KERNEL, "COLLECT_ACHIEVEMENT_REWARD", "CollectAchievementRewardCommand"},
    {MODULE, "CHECK_ACHIEVEMENT", "CheckAchievementCommand"},
    {KERNEL, "RESPONSE_CONTINENT", "CheckContinentAchievementsCommand"},
    {MODULE, "REMOVE_STORY_TRIGGER", "RemoveStoryTriggerCommand"},
    {MODULE, "REMOVE_TUTORIAL_TRIGGER", "RemoveTutorialTriggerCommand"},
    {KERNEL, "TUTORIAL_PREVENTION_POPUP_OPENED", "TutorialPreventionPopupOpenedCommand"},
    {KERNEL, "TUTORIAL_PREVENTION_POPUP_CLOSED", "TutorialPreventionPopupClosedCommand"},
    {KERNEL, "REQUEST_PVP_CONFIG", "RequestPvpConfigCommand"},
    {KERNEL, "STORE_COMBAT_PVP", "StorePvpForCombatCommand"},
    {KERNEL, "REQUEST_PVP_ENTER", "EnterPvpCommand"},
    {KERNEL, "REQUEST_PVP_OPPONENT_CHECK", "PvpOpponentCheckCommand"},
    {KERNEL, "REQUEST_PVP_OPPONENT_PROCEED", "PvpOpponentProceedCommand"},
    {KERNEL, "REQUEST_INVENTORY_FOR_REWARDS", "RequestInventoryForRewardsCommand"},
    {KERNEL, "REQUEST_RESTRICTIONS_FOR_REWARDS", "RequestRestrictionsForRewardsCommand"},
    {KERNEL, "REQUEST_BEST_SALE", "RequestBestSaleCommand"},
    {MODULE, "ADD_SALES_TO_PRODUCT", "AddSalesToProductCommand"},
    {KERNEL, "REQUEST_PRODUCTS", "RequestProductsCommand"},
    {KERNEL, "BUY_PRODUCT_CHECK", "BuyProductCheckCommand"},
    {KERNEL, "BUY_PRODUCT_PROCEED", "BuyProductProceedCommand"},
    {KERNEL, "REQUEST_SHOP_TAGS", "RequestShopTagsCommand"},
    {KERNEL, "REQUEST_COMBAT_MESSAGES", "RequestCombatMessagesCommand"},
    {KERNEL, "REQUEST_NEWS_MESSAGES", "RequestNewsMessagesCommand"},
};

// Adds nothing to the base fixture but a suite name of its own. It does not call startUp as
// LogTest does, so the test maps the commands itself.
class NetCommandTableTest : public support::NetFixture {};

// For the row of LOG, the kernel scope has to give LogCommand and the module's own scope nothing.
// For BOOTSTRAP it is the other way round: BootstrapRequestCommand on the module's scope and
// nothing on the kernel's.
TEST_F(NetCommandTableTest, EveryMessageOfTheTableRunsItsOwnCommandOnItsOwnScope) {
    // Has to come before the loop, which just reads what is registered by then.
    net::mapNetCommands(*net);

    // The checks in the loop do not end the test when they fail, so one run reports every row that
    // is wrong and not just the first.
    for (const Row& row : NET_COMMANDS) {
        // All rows fail on the same source lines, so the message's name is what tells them apart.
        // The trace lasts for one pass of the loop and is renewed with the next row.
        SCOPED_TRACE(row.message);
        // Carries a name and no payload, which is enough to find a mapping. The row's text is
        // turned into a std::string for it.
        const mvc::Message<> message{std::string(row.message)};
        const std::string_view scope = row.scope == KERNEL ? mvc::KERNEL_SCOPE : mvc::LOCAL;
        // The scope on which the message must not be mapped. A command registered on both scopes
        // would pass the check of its class name and fail on this one.
        const std::string_view otherScope = row.scope == KERNEL ? mvc::LOCAL : mvc::KERNEL_SCOPE;
        const mvc::CommandClass* command = net->mappedCommand(scope, message);
        // The pointer is null if the scope has no command for the message, so this has to be
        // tested before the type is read through it. ADD_FAILURE records the failure without
        // leaving the test, and continue moves on to the next row. A command mapped on the wrong
        // scope ends up here too: LOG registered on the module's scope would be reported as
        // "unmapped" under the trace "LOG".
        if (!command) {
            ADD_FAILURE() << "unmapped";
            continue;
        }
        // Comparing the name of the registered type catches two messages whose commands were
        // swapped, which a test for mere presence would let through.
        EXPECT_EQ(core::className(*command->type), row.command);
        // A message of the module's own cannot be reached from outside, and the other way round.
        EXPECT_EQ(net->mappedCommand(otherScope, message), nullptr);
    }
}

}  // namespace
