/*
 * Gives the messages between modules typed constants, each of which ties a text name to the type
 * of the data that travels with it. A sender and a handler that use the same constant therefore
 * agree on both. The constants hold no changing state and enforce no order: a sequence such as a
 * check before a proceed is kept by the code that sends and handles them. Names under the
 * tutorial, story and sale prefixes can also be built at run time, and then have to match the
 * other side letter for letter.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kernel/enums/PlayerEnums.h"
#include "kernel/messages/LoaderRequest.h"
#include "kernel/messages/TriggerValue.h"
#include "kernel/vo/fwd.h"
#include "platform/mvc/Message.h"

namespace runtime {
// A forward declaration is enough because the class appears here only as a template argument. Code
// that builds or reads such a payload needs the full definition as well.
class Xml;
}

namespace libraries {
// It belongs to another namespace, so it has to be declared before the kernel one opens. The two
// animation messages further down carry only a pointer to it.
class AnimationNodeVO;
}

namespace kernel {

// Defined beside this file, in appMessages.h, playerMessages.h, worldMessages.h and combatMessages.h.
struct AchievementRewardRequest;
// These types stay incomplete here, which keeps this widely shared list free of their headers.
// Code that fills or reads one of them, such as ActiveHint, has to include the header that defines
// it.
struct ActiveHint;
struct CombatLocationChoice;
struct CombatMonsterPopupRequest;
struct ContentRepair;
struct MonsterPreviewMesh;
struct MonsterPreviewRequest;
struct NetStatus;
struct OpenChestRequest;
struct PreloadHint;
struct PvpOpponentRequest;
struct SettingsChange;
struct SkipLocationRequest;
struct SplashProgress;
struct StageRequest;
struct StageResponse;
struct TeamChances;

/// Amounts by reward type, then by sub-type: balances and the server's unsigned stocks, which 64 bits both hold.
using RewardAmounts = OrderedMap<std::string, OrderedMap<std::string, std::int64_t>>;

/// The messages that cross modules, on the kernel scope.
///
/// REQUEST_x asks for data and RESPONSE_x answers it. Spending currency takes x_CHECK (is the price affordable?) and
/// then x_PROCEED (call the server), or ends in x_ABORT (the player declined) or x_REJECT (the server refused).
struct KernelNotifications {
    // Phases

    static constexpr Message<StartupVO*> PHASE_STARTUP{"PHASE_STARTUP"};
    // An empty parameter list means that no data travels along, so the arrival of the message is
    // all that a handler learns from it.
    static constexpr Message<> PHASE_COMBAT_INIT{"PHASE_COMBAT_INIT"};
    static constexpr Message<> PHASE_COMBAT_EXIT{"PHASE_COMBAT_EXIT"};
    static constexpr Message<> PHASE_DONE{"PHASE_DONE"};
    // The answer is an absolute share, so 0.5 means half done. COMBAT_PROGRESS differs: it carries
    // an amount to add, and the two kinds of number must not be mixed.
    static constexpr Message<> REQUEST_PHASE_PROGRESS{"REQUEST_PHASE_PROGRESS"};
    /// From 0 to 1.
    static constexpr Message<double> RESPONSE_PHASE_PROGRESS{"RESPONSE_PHASE_PROGRESS"};

    // Start-up and modules

    static constexpr Message<StartupVO*> SYSTEM_STARTUP{"SYSTEM_STARTUP"};
    static constexpr Message<> SYSTEM_STARTUP_DONE{"SYSTEM_STARTUP_DONE"};
    static constexpr Message<> MODULES_PREPARED{"MODULES_PREPARED"};
    // The start-up name of an affiliate is this prefix followed by the affiliate's part: with
    // "WEB" it gives the text of AFFILIATE_STARTUP_WEB. The constants below spell the prefix out
    // again, so a change here has to be repeated in each of them. They share one payload type,
    // which lets a name put together at run time be sent in the same way whichever affiliate it is
    // for.
    static constexpr auto AFFILIATE_STARTUP_PREFIX = "AFFILIATE_STARTUP_";
    static constexpr Message<StartupVO*> AFFILIATE_STARTUP_KAVRO{"AFFILIATE_STARTUP_KAVRO"};
    static constexpr Message<StartupVO*> AFFILIATE_STARTUP_GOOGLE{"AFFILIATE_STARTUP_GOOGLE"};
    static constexpr Message<StartupVO*> AFFILIATE_STARTUP_FACEBOOK{"AFFILIATE_STARTUP_FACEBOOK"};
    static constexpr Message<StartupVO*> AFFILIATE_STARTUP_WEB{"AFFILIATE_STARTUP_WEB"};
    static constexpr Message<StartupVO*> AFFILIATE_STARTUP_ANDROID{"AFFILIATE_STARTUP_ANDROID"};
    static constexpr Message<StartupVO*> AFFILIATE_STARTUP_IOS{"AFFILIATE_STARTUP_IOS"};
    static constexpr Message<> REQUEST_PRELOADER_CONFIG{"REQUEST_PRELOADER_CONFIG"};
    // The payload type is the document itself and not a pointer, so a handler has no null pointer
    // to test for.
    static constexpr Message<runtime::Xml> RESPONSE_PRELOADER_CONFIG{"RESPONSE_PRELOADER_CONFIG"};

    // Content download, network status and splash

    static constexpr Message<> REQUEST_DOWN_LOAD_STATE{"REQUEST_DOWN_LOAD_STATE"};
    /// Above 0 while downloading.
    static constexpr Message<int> DOWN_LOAD_STATE{"DOWN_LOAD_STATE"};
    static constexpr Message<> START_DOWN_LOAD{"START_DOWN_LOAD"};
    // The flag can be true or false, so a handler has to read it and cannot take the mere arrival
    // of the message as a block.
    static constexpr Message<bool> BLOCK_NEXT_DOWN_LOAD{"BLOCK_NEXT_DOWN_LOAD"};
    /// Taken on by the download sequence of the affiliates that download content, and by nothing else.
    static constexpr Message<ContentRepair*> REPAIR_CONTENT{"REPAIR_CONTENT"};
    static constexpr Message<NetStatus> SHOW_NET_STATUS_POPUP{"SHOW_NET_STATUS_POPUP"};
    // Takes the same type as SHOW_NET_STATUS_POPUP, so a status can be handed over in the same
    // form whether the popup is being opened or refreshed. Hiding it needs no status.
    static constexpr Message<NetStatus> UPDATE_NET_STATUS_POPUP{"UPDATE_NET_STATUS_POPUP"};
    static constexpr Message<> HIDE_NET_STATUS_POPUP{"HIDE_NET_STATUS_POPUP"};
    static constexpr Message<SplashProgress> SHOW_SPLASH{"SHOW_SPLASH"};
    /// Progress to add.
    static constexpr Message<double> HIDE_SPLASH{"HIDE_SPLASH"};
    static constexpr Message<bool> REDUCE_SPLASH{"REDUCE_SPLASH"};
    // HIDE_SPLASH carries an increment, so 0.2 followed by 0.3 amounts to 0.5, and sending one
    // twice counts it twice. This message has no number at all, so the rounding is left to whoever
    // holds the running total.
    static constexpr Message<> ROUND_SPLASH_PROGRESS{"ROUND_SPLASH_PROGRESS"};

    // Loader lock, screens and dialogs

    static constexpr Message<LoaderRequest> REQUEST_LOADER{"REQUEST_LOADER"};
    /// The holder.
    static constexpr Message<std::string> RELEASE_LOADER{"RELEASE_LOADER"};
    // Carries a switch but no holder. RELEASE_LOADER does name one, so giving up a single hold and
    // switching the loader are separate matters with separate messages.
    static constexpr Message<bool> ENABLE_LOADER{"ENABLE_LOADER"};
    static constexpr Message<> LOADER_INFO{"LOADER_INFO"};
    /// The screen to spare, or empty.
    static constexpr Message<std::string> REMOVE_ALL_SCREENS_BUT{"REMOVE_ALL_SCREENS_BUT"};
    static constexpr Message<AlertVO> SHOW_ALERT{"SHOW_ALERT"};

    // Log-out, logging and sign-in

    static constexpr Message<LogVO> LOG{"LOG"};
    // Brings its own data, while LOG_OUT has none, so the two cannot share a handler that reads
    // the payload. Mind the spelling when searching by text: there is no underscore inside LOGOUT
    // here.
    static constexpr Message<AutoLogOutVO> AUTO_LOGOUT{"AUTO_LOGOUT"};
    static constexpr Message<> LOG_OUT{"LOG_OUT"};
    static constexpr Message<> REQUEST_LOGIN_STATE{"REQUEST_LOGIN_STATE"};
    // The optional lets the answer say that there is no login state. A handler has to test it
    // before reading, as an empty one holds no LoginStateVO.
    static constexpr Message<std::optional<LoginStateVO>> RESPONSE_LOGIN_STATE{"RESPONSE_LOGIN_STATE"};
    static constexpr Message<> TOGGLE_CENTER_CONNECTION{"TOGGLE_CENTER_CONNECTION"};

    // User, language and settings

    static constexpr Message<> REQUEST_USER{"REQUEST_USER"};
    // The user travels as a pointer, so handlers in several modules can be looking at one and the
    // same object. A change made through it by one of them can then be seen by the others.
    static constexpr Message<UserVO*> RESPONSE_USER{"RESPONSE_USER"};
    /// A locale or a language.
    static constexpr Message<std::string> SET_APP_LANGUAGE{"SET_APP_LANGUAGE"};
    static constexpr Message<> REQUEST_LANGUAGES{"REQUEST_LANGUAGES"};
    // The list holds Refs, so its entries stay alive for as long as the list does.
    // CHANGE_USER_LANGUAGE takes a plain pointer to a single language.
    static constexpr Message<std::vector<Ref<LanguageVO>>> RESPONSE_LANGUAGES{"RESPONSE_LANGUAGES"};
    static constexpr Message<LanguageVO*> CHANGE_USER_LANGUAGE{"CHANGE_USER_LANGUAGE"};
    // Carries a SettingsChange, not the SettingsVO that RESPONSE_SETTINGS brings, so a handler
    // that needs the whole settings object has to get it by other means.
    static constexpr Message<SettingsChange> SETTINGS_CHANGED{"SETTINGS_CHANGED"};
    static constexpr Message<> REQUEST_SETTINGS{"REQUEST_SETTINGS"};
    static constexpr Message<SettingsVO*> RESPONSE_SETTINGS{"RESPONSE_SETTINGS"};
    // Has the same payload type as RESPONSE_SLIDER_STATES. This one announces a change unasked,
    // the other answers a request, so code that wants both the present state and later changes has
    // to listen to both.
    static constexpr Message<SliderStatesVO> SLIDER_STATES_CHANGED{"SLIDER_STATES_CHANGED"};
    static constexpr Message<> REQUEST_SLIDER_STATES{"REQUEST_SLIDER_STATES"};
    static constexpr Message<SliderStatesVO> RESPONSE_SLIDER_STATES{"RESPONSE_SLIDER_STATES"};
    static constexpr Message<> REQUEST_CHANGE_SIDE_CONFIG{"REQUEST_CHANGE_SIDE_CONFIG"};
    static constexpr Message<runtime::Xml> RESPONSE_CHANGE_SIDE_CONFIG{"RESPONSE_CHANGE_SIDE_CONFIG"};
    // The chosen side goes through the check and the proceed as the same enum value, so no data
    // has to be added in between. This sequence has neither an abort nor a reject message.
    static constexpr Message<UserSideE> CHOOSE_SIDE_CHECK{"CHOOSE_SIDE_CHECK"};
    static constexpr Message<UserSideE> CHOOSE_SIDE_PROCEED{"CHOOSE_SIDE_PROCEED"};
    // Does not say which side the user is on now, so a handler that depends on the side has to
    // look it up.
    static constexpr Message<> USER_SWITCHED_SIDE{"USER_SWITCHED_SIDE"};
    static constexpr Message<std::string> CHANGE_NAME{"CHANGE_NAME"};
    static constexpr Message<> CLOSE_CHANGE_NAME_POPUP{"CLOSE_CHANGE_NAME_POPUP"};
    static constexpr Message<> SWAP_GENDER{"SWAP_GENDER"};
    static constexpr Message<> REGISTER_NOTIFICATIONS{"REGISTER_NOTIFICATIONS"};

    // New flags and hints

    static constexpr Message<> REQUEST_NEW_FLAGS{"REQUEST_NEW_FLAGS"};
    static constexpr Message<NewFlagsVO*> RESPONSE_NEW_FLAGS{"RESPONSE_NEW_FLAGS"};
    /// The id that has been seen.
    static constexpr Message<std::string> ADD_NEW_FLAG{"ADD_NEW_FLAG"};
    static constexpr Message<ActiveHint> ADD_ACTIVE_HINT{"ADD_ACTIVE_HINT"};
    // Adding and updating both take the whole hint, while removal takes only its id. Whoever adds
    // a hint therefore has to keep the id if the hint is to be taken away again.
    static constexpr Message<ActiveHint> UPDATE_ACTIVE_HINT{"UPDATE_ACTIVE_HINT"};
    /// Its id.
    static constexpr Message<std::string> REMOVE_ACTIVE_HINT{"REMOVE_ACTIVE_HINT"};

    // Rewards, functional items and leaderboard

    static constexpr Message<RewardList> REQUEST_INVENTORY_FOR_REWARDS{"REQUEST_INVENTORY_FOR_REWARDS"};
    // The outer key is the reward type and the inner key the sub-type, so finding one amount takes
    // two lookups, and either key may be absent.
    static constexpr Message<RewardAmounts> RESPONSE_INVENTORY_FOR_REWARDS{"RESPONSE_INVENTORY_FOR_REWARDS"};
    static constexpr Message<RewardList> REQUEST_RESTRICTIONS_FOR_REWARDS{"REQUEST_RESTRICTIONS_FOR_REWARDS"};
    // The type is the same as that of RESPONSE_INVENTORY_FOR_REWARDS, so the compiler cannot tell
    // the two answers apart. Only the message name says whether the numbers are what the player
    // has or what limits the rewards.
    static constexpr Message<RewardAmounts> RESPONSE_RESTRICTIONS_FOR_REWARDS{"RESPONSE_RESTRICTIONS_FOR_REWARDS"};
    static constexpr Message<> REQUEST_FULL_FUNCTIONAL_ITEMS_LIST{"REQUEST_FULL_FUNCTIONAL_ITEMS_LIST"};
    static constexpr Message<FunctionalItemMap> RESPONSE_FULL_FUNCTIONAL_ITEMS_LIST{
        "RESPONSE_FULL_FUNCTIONAL_ITEMS_LIST"};
    static constexpr Message<UseFunctionalItemVO> USE_FUNCTIONAL_ITEM{"USE_FUNCTIONAL_ITEM"};
    static constexpr Message<> REQUEST_LEADERBOARD{"REQUEST_LEADERBOARD"};
    static constexpr Message<std::vector<Ref<LeaderboardVO>>> RESPONSE_LEADERBOARD{"RESPONSE_LEADERBOARD"};
    static constexpr Message<bool> SET_LEADERBOARD_RELOADING{"SET_LEADERBOARD_RELOADING"};

    // Chests and daily bonus

    static constexpr Message<ChamberSlotVO*> NEW_CHEST_AVAILABLE{"NEW_CHEST_AVAILABLE"};
    // The one spending sequence here that has all four steps under a common name. The slot is the
    // payload of this check and comes back with the abort, so both ends can tell which chest is
    // meant.
    static constexpr Message<ChamberSlotVO*> OPEN_CHEST_CHECK{"OPEN_CHEST_CHECK"};
    // The payload changes at this step: the server call takes an OpenChestRequest where the check
    // took the bare slot. The code that lets the check pass therefore has to build the request.
    static constexpr Message<OpenChestRequest> OPEN_CHEST_PROCEED{"OPEN_CHEST_PROCEED"};
    static constexpr Message<ChamberSlotVO*> OPEN_CHEST_ABORT{"OPEN_CHEST_ABORT"};
    // Unlike the abort, a refusal names no slot. A handler that has to restore something must have
    // remembered which chest was being opened.
    static constexpr Message<> OPEN_CHEST_REJECT{"OPEN_CHEST_REJECT"};
    static constexpr Message<RewardList> CHEST_REWARDS_RECEIVED{"CHEST_REWARDS_RECEIVED"};
    static constexpr Message<> REQUEST_CHAMBER{"REQUEST_CHAMBER"};
    static constexpr Message<ChamberMap> RESPONSE_CHAMBER{"RESPONSE_CHAMBER"};
    static constexpr Message<> REQUEST_DAILY_BONUS{"REQUEST_DAILY_BONUS"};
    static constexpr Message<DailyBonusVO*> RESPONSE_DAILY_BONUS{"RESPONSE_DAILY_BONUS"};
    // Takes the same type that RESPONSE_DAILY_BONUS delivers, so the bonus object that was
    // received can be sent back as the claim.
    static constexpr Message<DailyBonusVO*> CLAIM_DAILY_BONUS{"CLAIM_DAILY_BONUS"};
    static constexpr Message<> APPLY_CONSECUTIVE_DAILY_BONUS_CHESTS{"APPLY_CONSECUTIVE_DAILY_BONUS_CHESTS"};

    // World map and locations

    /// Its id.
    static constexpr Message<std::string> REQUEST_WORLD{"REQUEST_WORLD"};
    // There is no response named after the current world. RESPONSE_WORLD is the only one that
    // carries a single world, so a handler should not assume that its answer belongs to a request
    // by id.
    static constexpr Message<> REQUEST_CURRENT_WORLD{"REQUEST_CURRENT_WORLD"};
    static constexpr Message<WorldVO*> RESPONSE_WORLD{"RESPONSE_WORLD"};
    // Carries a whole map of worlds and has no request of the matching name, so looking for a
    // REQUEST_UNIVERSE leads nowhere.
    static constexpr Message<WorldMap> RESPONSE_UNIVERSE{"RESPONSE_UNIVERSE"};
    /// Its id.
    static constexpr Message<std::string> REQUEST_CONTINENT{"REQUEST_CONTINENT"};
    // As with worlds, only one response carries a continent, whether it was asked for by id or as
    // the current one.
    static constexpr Message<> REQUEST_CURRENT_CONTINENT{"REQUEST_CURRENT_CONTINENT"};
    static constexpr Message<ContinentVO*> RESPONSE_CONTINENT{"RESPONSE_CONTINENT"};
    /// Its id.
    static constexpr Message<std::string> SET_CURRENT_CONTINENT{"SET_CURRENT_CONTINENT"};
    static constexpr Message<> CHECK_CONTINENT_ON_SIDING{"CHECK_CONTINENT_ON_SIDING"};
    static constexpr Message<StageRequest> REQUEST_STAGE{"REQUEST_STAGE"};
    static constexpr Message<StageResponse> RESPONSE_STAGE{"RESPONSE_STAGE"};
    static constexpr Message<StageVO*> REQUEST_STAGE_CHANCES{"REQUEST_STAGE_CHANCES"};
    // Chances for a stage and for a combat location come in the same type but under two names. A
    // listener to one therefore does not receive answers meant for the other.
    static constexpr Message<TeamChances> RESPONSE_STAGE_CHANCES{"RESPONSE_STAGE_CHANCES"};
    static constexpr Message<CombatLocationVO*> REQUEST_COMBAT_LOCATION_CHANCES{"REQUEST_COMBAT_LOCATION_CHANCES"};
    static constexpr Message<TeamChances> RESPONSE_COMBAT_LOCATION_CHANCES{"RESPONSE_COMBAT_LOCATION_CHANCES"};
    // Harvesting takes the spot object, while MAP_FOCUS_ON_SPOT just below takes an id, so code
    // that holds only the id has to find the spot first.
    static constexpr Message<SpotVO*> HARVEST_SPOT{"HARVEST_SPOT"};
    /// Its id.
    static constexpr Message<std::string> MAP_FOCUS_ON_SPOT{"MAP_FOCUS_ON_SPOT"};
    // The check needs no more than the location. The proceed that follows carries a
    // SkipLocationRequest instead, and the completion message goes back to the plain location.
    static constexpr Message<CombatLocationVO*> PAY_TO_SKIP_COMBAT_LOCATION_CHECK{"PAY_TO_SKIP_COMBAT_LOCATION_CHECK"};
    static constexpr Message<SkipLocationRequest> PAY_TO_SKIP_COMBAT_LOCATION_PROCEED{
        "PAY_TO_SKIP_COMBAT_LOCATION_PROCEED"};
    static constexpr Message<CombatLocationVO*> SKIP_COMBAT_LOCATION_COMPLETE{"SKIP_COMBAT_LOCATION_COMPLETE"};

    // Monsters, teams and training

    static constexpr Message<RequestMonstersVO> REQUEST_STAGE_MONSTERS{"REQUEST_STAGE_MONSTERS"};
    // The monster requests for a stage, a dungeon, a boss and player versus player share
    // RequestMonstersVO and are answered with a MonsterMap. The question looks alike each time, so
    // it is the message name that says which source is meant.
    static constexpr Message<MonsterMap> RESPONSE_STAGE_MONSTERS{"RESPONSE_STAGE_MONSTERS"};
    static constexpr Message<RequestMonstersVO> REQUEST_DUNGEON_MONSTERS{"REQUEST_DUNGEON_MONSTERS"};
    static constexpr Message<MonsterMap> RESPONSE_DUNGEON_MONSTERS{"RESPONSE_DUNGEON_MONSTERS"};
    static constexpr Message<RequestMonstersVO> REQUEST_BOSS_MONSTERS{"REQUEST_BOSS_MONSTERS"};
    static constexpr Message<MonsterMap> RESPONSE_BOSS_MONSTERS{"RESPONSE_BOSS_MONSTERS"};
    static constexpr Message<RequestMonstersVO> REQUEST_PVP_MONSTERS{"REQUEST_PVP_MONSTERS"};
    static constexpr Message<MonsterMap> RESPONSE_PVP_MONSTERS{"RESPONSE_PVP_MONSTERS"};
    static constexpr Message<RequestMonstersVO> REQUEST_FREE_MONSTERS{"REQUEST_FREE_MONSTERS"};
    // From here on the answers are a MonsterList instead of a MonsterMap. A handler written for
    // the stage or dungeon answers cannot be reused for the free or owned monsters without a
    // change.
    static constexpr Message<MonsterList> RESPONSE_FREE_MONSTERS{"RESPONSE_FREE_MONSTERS"};
    static constexpr Message<RequestMonstersVO> REQUEST_USER_MONSTERS{"REQUEST_USER_MONSTERS"};
    static constexpr Message<MonsterList> RESPONSE_USER_MONSTERS{"RESPONSE_USER_MONSTERS"};
    static constexpr Message<> REQUEST_USER_MONSTER_AMOUNT{"REQUEST_USER_MONSTER_AMOUNT"};
    // Gives amounts without the monsters themselves, which is enough where only numbers are
    // needed. RESPONSE_USER_MONSTERS is the message that brings the list.
    static constexpr Message<MonsterAmountsVO> RESPONSE_USER_MONSTER_AMOUNT{"RESPONSE_USER_MONSTER_AMOUNT"};
    static constexpr Message<> REQUEST_USER_MONSTER_SKUS{"REQUEST_USER_MONSTER_SKUS"};
    static constexpr Message<std::vector<std::string>> RESPONSE_USER_MONSTER_SKUS{"RESPONSE_USER_MONSTER_SKUS"};
    /// With the monsters not yet owned.
    static constexpr Message<bool> REQUEST_MONSTER_COLLECTION{"REQUEST_MONSTER_COLLECTION"};
    static constexpr Message<MonsterList> RESPONSE_MONSTER_COLLECTION{"RESPONSE_MONSTER_COLLECTION"};
    static constexpr Message<> REQUEST_MONSTER_LEVELING_OBJECT{"REQUEST_MONSTER_LEVELING_OBJECT"};
    static constexpr Message<MonsterLevelingVO*> RESPONSE_MONSTER_LEVELING_OBJECT{"RESPONSE_MONSTER_LEVELING_OBJECT"};
    /// A sku, or empty for all.
    static constexpr Message<std::string> REQUEST_TRAINING_POINTS{"REQUEST_TRAINING_POINTS"};
    /// By sku.
    static constexpr Message<TrainingPoints> RESPONSE_TRAINING_POINTS{"RESPONSE_TRAINING_POINTS"};
    static constexpr Message<MonsterVO*> CALCULATE_CURRENT_TRAINING_PROGRESS{"CALCULATE_CURRENT_TRAINING_PROGRESS"};
    // The check and the proceed carry the monster object, but success reports only its id. A
    // handler of the success therefore has to look the monster up, and may then find a different
    // object from the one that was sent.
    static constexpr Message<MonsterVO*> UPGRADE_MONSTER_CHECK{"UPGRADE_MONSTER_CHECK"};
    static constexpr Message<MonsterVO*> UPGRADE_MONSTER_PROCEED{"UPGRADE_MONSTER_PROCEED"};
    /// The monster's id.
    static constexpr Message<std::string> UPGRADE_MONSTER_SUCCESS{"UPGRADE_MONSTER_SUCCESS"};
    // Healing at once costs currency like the upgrade and passes the same monster through both
    // steps. No success message follows in this case, nor an abort or a reject.
    static constexpr Message<MonsterVO*> HEAL_MONSTER_INSTANTLY_CHECK{"HEAL_MONSTER_INSTANTLY_CHECK"};
    static constexpr Message<MonsterVO*> HEAL_MONSTER_INSTANTLY_PROCEED{"HEAL_MONSTER_INSTANTLY_PROCEED"};
    static constexpr Message<ChangeMonsterTeamsVO> CHANGE_MONSTER_TEAM{"CHANGE_MONSTER_TEAM"};
    /// The team type.
    static constexpr Message<std::string> FILL_UP_TEAM{"FILL_UP_TEAM"};
    // Says only that equipment is to change, without a monster or a piece. The two messages after
    // it name the piece to put on or take off.
    static constexpr Message<> CHANGE_MONSTER_EQUIPMENT{"CHANGE_MONSTER_EQUIPMENT"};
    static constexpr Message<MonsterEquipmentVO*> EQUIP_MONSTER_EQUIPMENT{"EQUIP_MONSTER_EQUIPMENT"};
    static constexpr Message<MonsterEquipmentVO*> UNEQUIP_MONSTER_EQUIPMENT{"UNEQUIP_MONSTER_EQUIPMENT"};

    // Monster preview and 3D assets

    static constexpr Message<MonsterPreviewRequest> INITIALIZE_MONSTER_PREVIEW{"INITIALIZE_MONSTER_PREVIEW"};
    static constexpr Message<> EXIT_MONSTER_PREVIEW{"EXIT_MONSTER_PREVIEW"};
    // Switching the preview on and off takes two messages without data, where ENABLE_LOADER uses
    // one with a flag. A sender that holds a bool has to choose between the two names.
    static constexpr Message<> ENABLE_MONSTER_PREVIEW{"ENABLE_MONSTER_PREVIEW"};
    static constexpr Message<> DISABLE_MONSTER_PREVIEW{"DISABLE_MONSTER_PREVIEW"};
    static constexpr Message<MonsterVO*> SHOW_3D_PREVIEW_MONSTER{"SHOW_3D_PREVIEW_MONSTER"};
    // Does not repeat which monster was shown. If several are requested in quick succession, a
    // handler cannot tell from this message which of them is ready.
    static constexpr Message<> SHOW_3D_PREVIEW_MONSTER_COMPLETE{"SHOW_3D_PREVIEW_MONSTER_COMPLETE"};
    static constexpr Message<> HIDE_3D_PREVIEW_MONSTER{"HIDE_3D_PREVIEW_MONSTER"};
    static constexpr Message<> REQUEST_ATLASES_3D_PREVIEW_MONSTER_LOADED{"REQUEST_ATLASES_3D_PREVIEW_MONSTER_LOADED"};
    // Answers yes or no at the moment of asking. A handler that receives false has been told
    // nothing about when the atlases will be there.
    static constexpr Message<bool> RESPONSE_ATLASES_3D_PREVIEW_MONSTER_LOADED{
        "RESPONSE_ATLASES_3D_PREVIEW_MONSTER_LOADED"};
    static constexpr Message<MonsterVO*> REQUEST_3D_PREVIEW_MONSTER_MESH{"REQUEST_3D_PREVIEW_MONSTER_MESH"};
    static constexpr Message<MonsterPreviewMesh> RESPONSE_3D_PREVIEW_MONSTER_MESH{"RESPONSE_3D_PREVIEW_MONSTER_MESH"};
    static constexpr Message<MonsterVO*> PLAY_RANDOM_ANIMATION{"PLAY_RANDOM_ANIMATION"};
    /// The label.
    static constexpr Message<std::string> PLAY_LABELED_ANIMATION{"PLAY_LABELED_ANIMATION"};
    static constexpr Message<PreloadHint> PRELOAD_3D_ENVIRONMENT{"PRELOAD_3D_ENVIRONMENT"};
    /// Its path.
    static constexpr Message<std::string> UNLOAD_3D_ENVIRONMENT{"UNLOAD_3D_ENVIRONMENT"};
    // Loading ahead takes a PreloadHint, while unloading an environment and checking a library go
    // by path alone. PRELOADED_3D_ASSET_AVAILABLE reports paths too, several at a time, so paths
    // are what ties these messages together.
    static constexpr Message<PreloadHint> PRELOAD_3D_MONSTER{"PRELOAD_3D_MONSTER"};
    /// Its path.
    static constexpr Message<std::string> CHECK_3D_LIBRARY_LOADED{"CHECK_3D_LIBRARY_LOADED"};
    /// Their paths.
    static constexpr Message<std::vector<std::string>> PRELOADED_3D_ASSET_AVAILABLE{"PRELOADED_3D_ASSET_AVAILABLE"};

    // Fight set-up and end

    static constexpr Message<CombatLocationChoice> STORE_COMBAT_LOCATION{"STORE_COMBAT_LOCATION"};
    // The counterpart of STORE_COMBAT_LOCATION for a fight against another player. INIT_COMBAT
    // carries no data, so what the fight is about has to have been stored by one of these two
    // before it is sent.
    static constexpr Message<PvpOpponentVO*> STORE_COMBAT_PVP{"STORE_COMBAT_PVP"};
    static constexpr Message<> INIT_COMBAT{"INIT_COMBAT"};
    /// Progress to add.
    static constexpr Message<double> COMBAT_PROGRESS{"COMBAT_PROGRESS"};
    // Progress arrives in steps that are added up: four messages of 0.25 make a whole. Small
    // remainders of floating-point sums can keep such a total from hitting a round number exactly.
    static constexpr Message<> ROUND_COMBAT_PROGRESS{"ROUND_COMBAT_PROGRESS"};
    static constexpr Message<> COMBAT_ASSETS_LOADED{"COMBAT_ASSETS_LOADED"};
    // The flag needs a matching message with false once nothing is pending, since the arrival of
    // the message alone does not say which way it goes.
    static constexpr Message<bool> SET_COMBAT_PRELOAD_PENDING{"SET_COMBAT_PRELOAD_PENDING"};
    static constexpr Message<> COMBAT_START{"COMBAT_START"};
    // Differs from COMBAT_START by two letters and has the same type, so mixing them up compiles
    // without a word. The first calls for the start, this one tells that it has happened.
    static constexpr Message<> COMBAT_STARTED{"COMBAT_STARTED"};
    static constexpr Message<> COMBAT_VISIBLE{"COMBAT_VISIBLE"};
    static constexpr Message<> COMBAT_READY{"COMBAT_READY"};
    static constexpr Message<TimerVO*> COMBAT_COUNTDOWN_STARTED{"COMBAT_COUNTDOWN_STARTED"};
    static constexpr Message<> REPLAY_COMBAT_PRE{"REPLAY_COMBAT_PRE"};
    static constexpr Message<> REPLAY_COMBAT_POST{"REPLAY_COMBAT_POST"};
    /// A `CombatOverReason`.
    static constexpr Message<std::string> TRY_COMBAT_OVER{"TRY_COMBAT_OVER"};
    // Gives no reason, unlike TRY_COMBAT_OVER before it and COMBAT_OVER after it. A handler that
    // has to know why the fight ended must listen to one of those.
    static constexpr Message<> COMBAT_ENDS{"COMBAT_ENDS"};
    /// A `CombatOverReason`.
    static constexpr Message<std::string> COMBAT_OVER{"COMBAT_OVER"};
    static constexpr Message<> REQUEST_COMBAT_RESULT{"REQUEST_COMBAT_RESULT"};
    static constexpr Message<CombatResultVO*> RESPONSE_COMBAT_RESULT{"RESPONSE_COMBAT_RESULT"};
    static constexpr Message<> EXIT_COMBAT{"EXIT_COMBAT"};
    // EXIT_COMBAT, COMBAT_ENDS, COMBAT_OVER and this message are four separate names around the
    // end of a fight. Three of them have the same empty payload, so the compiler does not notice
    // when one is used for another.
    static constexpr Message<> COMBAT_FINISHED{"COMBAT_FINISHED"};

    // Turns, rounds and effects

    static constexpr Message<CombatDataVO*> SET_COMBAT_TEAMS{"SET_COMBAT_TEAMS"};
    static constexpr Message<> REQUEST_COMBAT_DATA{"REQUEST_COMBAT_DATA"};
    // The type is that of SET_COMBAT_TEAMS, so modules that missed the set-up can ask later and
    // receive the data in the same form.
    static constexpr Message<CombatDataVO*> RESPONSE_COMBAT_DATA{"RESPONSE_COMBAT_DATA"};
    static constexpr Message<> REQUEST_TURN{"REQUEST_TURN"};
    static constexpr Message<TurnVO*> RESPONSE_TURN{"RESPONSE_TURN"};
    static constexpr Message<bool> COMBAT_USER_CAN_SELECT{"COMBAT_USER_CAN_SELECT"};
    // Takes the chosen action, while RESPONSE_ATTACK brings back a result, which is another type
    // and can be null. A handler of the answer has to test for null before using it.
    static constexpr Message<TurnActionVO*> REQUEST_ATTACK{"REQUEST_ATTACK"};
    /// May be null.
    static constexpr Message<TurnActionResultVO*> RESPONSE_ATTACK{"RESPONSE_ATTACK"};
    // From here through the turn messages the result object is what gets passed on, so each stage
    // of a turn works with what the attack has produced and not with the original choice.
    static constexpr Message<TurnActionResultVO*> PROCESS_TURN_COMMAND{"PROCESS_TURN_COMMAND"};
    static constexpr Message<> ROUND_ACTIONS_COLLECTED{"ROUND_ACTIONS_COLLECTED"};
    // The order of the list is the message: the first entry is the first turn. A handler that
    // re-sorts or filters the entries loses that information.
    static constexpr Message<std::vector<Ref<TurnActionResultVO>>> SORTED_TURNS{"SORTED_TURNS"};
    // The text differs from the constant's name. A log or a lookup by text shows
    // EXECUTE_CONTINUOUS_EFFECTS, so searching for TURN_START there finds nothing.
    static constexpr Message<TurnActionResultVO*> TURN_START{"EXECUTE_CONTINUOUS_EFFECTS"};
    // Here too the text differs from the name: it reads TURN_COMPLETE. A new message must not take
    // that text, or the two would share a name.
    static constexpr Message<TurnActionResultVO*> TURN_OVER{"TURN_COMPLETE"};
    static constexpr Message<TurnActionResultVO*> TURN_ANIMATION_START{"TURN_ANIMATION_START"};
    // The start of the animation brings the turn's result, but its end brings nothing. Code that
    // acts on the end has to have kept the result from TURN_ANIMATION_START.
    static constexpr Message<> TURN_ANIMATION_COMPLETE{"TURN_ANIMATION_COMPLETE"};
    static constexpr Message<> ROUND_COMPLETE{"ROUND_COMPLETE"};
    static constexpr Message<> APPLY_EFFECTS{"APPLY_EFFECTS"};
    // Sends a list of effects and not a single one, so an empty list is possible and a handler has
    // to cope with having nothing to go through.
    static constexpr Message<std::vector<Ref<CombatEffect>>> UPDATE_EFFECTS_IN_MODULES{"UPDATE_EFFECTS_IN_MODULES"};
    static constexpr Message<PassiveEffectsVO> ADD_PASSIVE_EFFECTS{"ADD_PASSIVE_EFFECTS"};
    // Names only the monster, where adding takes a full PassiveEffectsVO. A single effect
    // therefore cannot be picked out for removal with this message.
    static constexpr Message<CombatMonsterVO*> REMOVE_PASSIVE_EFFECTS{"REMOVE_PASSIVE_EFFECTS"};
    static constexpr Message<MonsterVO*> GENERATE_MONSTER_STATUS{"GENERATE_MONSTER_STATUS"};
    static constexpr Message<CombatMonsterVO*> CHANGE_MONSTER{"CHANGE_MONSTER"};
    static constexpr Message<> CHANGE_PLAYER_ACTIVE{"CHANGE_PLAYER_ACTIVE"};
    static constexpr Message<> CHANGE_OPPONENT_ACTIVE{"CHANGE_OPPONENT_ACTIVE"};
    // Forced swaps have a type of their own, ForcedSwapVO. The two messages above that change the
    // active monster of the player or the opponent carry nothing, so the new monster has to be
    // found elsewhere.
    static constexpr Message<ForcedSwapVO> CHANGE_ACTIVE_FORCED{"CHANGE_ACTIVE_FORCED"};
    static constexpr Message<CombatMonsterVO*> SET_COMBAT_MONSTER_INACTIVE{"SET_COMBAT_MONSTER_INACTIVE"};

    // Combat presentation

    static constexpr Message<libraries::AnimationNodeVO*> ANIMATION_NODE_RECEIVED{"ANIMATION_NODE_RECEIVED"};
    // Has the same payload as ANIMATION_NODE_RECEIVED, so a handler can match an end to its
    // beginning by the node.
    static constexpr Message<libraries::AnimationNodeVO*> ANIMATION_NODE_COMPLETE{"ANIMATION_NODE_COMPLETE"};
    /// "player_0" or "player_1".
    static constexpr Message<std::string> REQUEST_MONSTER_2D_POINT{"REQUEST_MONSTER_2D_POINT"};
    static constexpr Message<MonsterScreenPositionVO> RESPONSE_MONSTER_2D_POINT{"RESPONSE_MONSTER_2D_POINT"};
    static constexpr Message<HealthChangeVO> UPDATE_HEALTH_BAR{"UPDATE_HEALTH_BAR"};
    static constexpr Message<CombatMonsterPopupRequest> SHOW_MONSTER_COMBAT_POPUP{"SHOW_MONSTER_COMBAT_POPUP"};
    static constexpr Message<MessageTypeE> REQUEST_COMBAT_MESSAGES{"REQUEST_COMBAT_MESSAGES"};
    // The request names one message type and the answer is a plain list, which does not repeat the
    // type. A handler that asks for several types has to tell the answers apart by their content.
    static constexpr Message<std::vector<Ref<CombatMessageVO>>> RESPONSE_COMBAT_MESSAGES{"RESPONSE_COMBAT_MESSAGES"};

    // Mini-games and mini tutorials

    static constexpr Message<StartMiniGameVO> REQUEST_MINI_GAME{"REQUEST_MINI_GAME"};
    // The request and the start share StartMiniGameVO, so the data can be passed on as it came
    // once the game may begin.
    static constexpr Message<StartMiniGameVO> START_MINI_GAME{"START_MINI_GAME"};
    static constexpr Message<MiniGameResultVO> MINI_GAME_RESULT{"MINI_GAME_RESULT"};
    /// The game's id.
    static constexpr Message<std::string> MARK_MINI_TUTORIAL{"MARK_MINI_TUTORIAL"};
    static constexpr Message<> REQUEST_MINI_TUTORIALS{"REQUEST_MINI_TUTORIALS"};
    static constexpr Message<std::vector<MiniTutorialVO>> RESPONSE_MINI_TUTORIALS{"RESPONSE_MINI_TUTORIALS"};
    // Takes a single entry of the kind that RESPONSE_MINI_TUTORIALS lists, whereas
    // MARK_MINI_TUTORIAL gets by with the game's id.
    static constexpr Message<MiniTutorialVO> CHANGE_MINI_TUTORIAL_SEEN{"CHANGE_MINI_TUTORIAL_SEEN"};

    // Tutorials, stories and achievements

    static constexpr Message<std::vector<TutorialStateTypeE>> REQUEST_TUTORIAL_STATES{"REQUEST_TUTORIAL_STATES"};
    // The request takes a list of state types, but the answer is one object for all of them. One
    // question about two types therefore has one answer to wait for, not two.
    static constexpr Message<TutorialStatesVO*> RESPONSE_TUTORIAL_STATES{"RESPONSE_TUTORIAL_STATES"};
    // Takes one state type where the request above takes a list, so several types need several of
    // these messages.
    static constexpr Message<TutorialStateTypeE> CHECK_TUTORIAL_STATES_CHANGED{"CHECK_TUTORIAL_STATES_CHANGED"};
    static constexpr Message<SetStepVO> SET_TUTORIAL_STEP{"SET_TUTORIAL_STEP"};
    static constexpr Message<TutorialVO*> SHOW_TUTORIAL{"SHOW_TUTORIAL"};
    static constexpr Message<> TUTORIAL_HIDDEN{"TUTORIAL_HIDDEN"};
    static constexpr Message<> TUTORIALS_ALL_DONE{"TUTORIALS_ALL_DONE"};
    /// Its id.
    static constexpr Message<std::string> LOADING_TUTORIAL{"LOADING_TUTORIAL"};
    static constexpr Message<TutorialVO*> COLLECT_TUTORIAL_REWARD{"COLLECT_TUTORIAL_REWARD"};
    static constexpr Message<> MARK_ALL_TUTORIALS{"MARK_ALL_TUTORIALS"};
    /// The popup's id.
    static constexpr Message<std::string> TUTORIAL_PREVENTION_POPUP_OPENED{"TUTORIAL_PREVENTION_POPUP_OPENED"};
    /// The popup's id.
    static constexpr Message<std::string> TUTORIAL_PREVENTION_POPUP_CLOSED{"TUTORIAL_PREVENTION_POPUP_CLOSED"};
    // Uses the same SetStepVO as SET_TUTORIAL_STEP. A step sent under the wrong one of these names
    // compiles, and is then delivered to listeners of the other kind.
    static constexpr Message<SetStepVO> SET_STORY_STEP{"SET_STORY_STEP"};
    static constexpr Message<StoryVO*> SHOW_STORY{"SHOW_STORY"};
    static constexpr Message<> STORY_HIDDEN{"STORY_HIDDEN"};
    static constexpr Message<> STORIES_ALL_DONE{"STORIES_ALL_DONE"};
    static constexpr Message<NoteVO> CACHE_STORY_LOCATION_ACCOMPLISHED{"CACHE_STORY_LOCATION_ACCOMPLISHED"};
    // The payload is a callback that takes the achievements, so an asker can be answered directly.
    // RESPONSE_ACHIEVEMENTS carries the same map as a message of its own, which reaches listeners
    // that have not asked.
    static constexpr Message<Callback<AchievementMap>> REQUEST_ACHIEVEMENTS{"REQUEST_ACHIEVEMENTS"};
    static constexpr Message<AchievementMap> RESPONSE_ACHIEVEMENTS{"RESPONSE_ACHIEVEMENTS"};
    static constexpr Message<AchievementRewardRequest> COLLECT_ACHIEVEMENT_REWARD{"COLLECT_ACHIEVEMENT_REWARD"};

    // Shop and spending

    static constexpr Message<RequestProductsVO> REQUEST_PRODUCTS{"REQUEST_PRODUCTS"};
    /// Null for a product left out.
    static constexpr Message<ProductMap> RESPONSE_PRODUCTS{"RESPONSE_PRODUCTS"};
    /// A filter.
    static constexpr Message<std::string> REQUEST_SHOP_TAGS{"REQUEST_SHOP_TAGS"};
    static constexpr Message<std::vector<std::string>> RESPONSE_SHOP_TAGS{"RESPONSE_SHOP_TAGS"};
    // Takes one tag, while RESPONSE_SHOP_TAGS brings a list of strings, so several tags have to be
    // made invalid one by one.
    static constexpr Message<std::string> INVALIDATE_PRODUCT_TAG{"INVALIDATE_PRODUCT_TAG"};
    // Works on the IProduct interface, so the same purchase sequence serves different kinds of
    // product. Code that needs more than the interface offers has to find out the concrete type
    // itself.
    static constexpr Message<IProduct*> BUY_PRODUCT_CHECK{"BUY_PRODUCT_CHECK"};
    static constexpr Message<IProduct*> BUY_PRODUCT_PROCEED{"BUY_PRODUCT_PROCEED"};
    static constexpr Message<NeedMoreCashVO> SHOW_NEED_MORE_CASH{"SHOW_NEED_MORE_CASH"};
    // Carries the precondition that was not met as a pointer, whereas SHOW_NEED_MORE_CASH just
    // above brings its data as a value. The two refusals therefore need separate handlers.
    static constexpr Message<PreconditionVO*> SHOW_PRECONDITION_UNFULFILLED{"SHOW_PRECONDITION_UNFULFILLED"};
    static constexpr Message<> CLOSE_SHOP_EXTERNAL{"CLOSE_SHOP_EXTERNAL"};
    /// The target; see `bestSaleResponse`.
    static constexpr Message<std::string> REQUEST_BEST_SALE{"REQUEST_BEST_SALE"};

    // Player versus player and news

    static constexpr Message<> REQUEST_PVP_CONFIG{"REQUEST_PVP_CONFIG"};
    static constexpr Message<PvpConfigVO*> RESPONSE_PVP_CONFIG{"RESPONSE_PVP_CONFIG"};
    /// The source, for analytics.
    static constexpr Message<std::string> REQUEST_PVP_ENTER{"REQUEST_PVP_ENTER"};
    /// May be null.
    static constexpr Message<RewardVO*> RESPONSE_PVP_ENTER{"RESPONSE_PVP_ENTER"};
    static constexpr Message<PvpOpponentRequest> REQUEST_PVP_OPPONENT_CHECK{"REQUEST_PVP_OPPONENT_CHECK"};
    // Takes the same PvpOpponentRequest as the check, so what was asked for can be forwarded
    // unchanged once the price is accepted.
    static constexpr Message<PvpOpponentRequest> REQUEST_PVP_OPPONENT_PROCEED{"REQUEST_PVP_OPPONENT_PROCEED"};
    /// Null when there is none.
    static constexpr Message<PvpOpponentVO*> RESPONSE_PVP_OPPONENT{"RESPONSE_PVP_OPPONENT"};
    // The word order differs from the check and proceed names: ABORT comes first here. A name
    // derived from the x_ABORT pattern would not find this message.
    static constexpr Message<> ABORT_PVP_OPPONENT{"ABORT_PVP_OPPONENT"};
    static constexpr Message<> REQUEST_NEWS_MESSAGES{"REQUEST_NEWS_MESSAGES"};
    static constexpr Message<std::vector<Ref<NewsMessageVO>>> RESPONSE_NEWS_MESSAGES{"RESPONSE_NEWS_MESSAGES"};

    // Tutorial triggers. Those that end in AMOUNT carry the new amount.

    static constexpr auto TUTORIAL_PRE = "TUTORIAL=";
    // The prefix is written out in the text instead of being taken from TUTORIAL_PRE, and the
    // result equals that of tutorialTrigger("SYSTEM_START"). If one of the two changed alone, the
    // fixed and the built names would no longer meet.
    static constexpr Message<TriggerValue> TUTORIAL_SYSTEM_START{"TUTORIAL=SYSTEM_START"};
    /// The story's id.
    static constexpr Message<TriggerValue> TUTORIAL_STORY_DONE_VALUE{"TUTORIAL=STORY_DONE_VALUE"};
    static constexpr Message<TriggerValue> TUTORIAL_HOME_SCREEN{"TUTORIAL=HOME_SCREEN"};
    static constexpr Message<TriggerValue> TUTORIAL_COMBAT_OTHER_MONSTER_KO{"TUTORIAL=COMBAT_OTHER_MONSTER_KO"};
    static constexpr Message<TriggerValue> TUTORIAL_COMBAT_OTHER_MONSTER_LOW_HP_AMOUNT{
        "TUTORIAL=COMBAT_OTHER_MONSTER_LOW_HP_AMOUNT"};
    static constexpr Message<TriggerValue> TUTORIAL_COMBAT_OWN_MONSTER_KO{"TUTORIAL=COMBAT_OWN_MONSTER_KO"};
    static constexpr Message<TriggerValue> TUTORIAL_COMBAT_OWN_MONSTER_LOW_HP_AMOUNT{
        "TUTORIAL=COMBAT_OWN_MONSTER_LOW_HP_AMOUNT"};
    // Each of the three currencies has a trigger of its own, so the message name already says
    // which balance the new amount belongs to.
    static constexpr Message<TriggerValue> TUTORIAL_CURRENCY_FREE_AMOUNT{"TUTORIAL=CURRENCY_FREE_AMOUNT"};
    static constexpr Message<TriggerValue> TUTORIAL_CURRENCY_PREMIUM_AMOUNT{"TUTORIAL=CURRENCY_PREMIUM_AMOUNT"};
    static constexpr Message<TriggerValue> TUTORIAL_CURRENCY_PVP_AMOUNT{"TUTORIAL=CURRENCY_PVP_AMOUNT"};
    static constexpr Message<TriggerValue> TUTORIAL_STAGE_STAR_AMOUNT{"TUTORIAL=STAGE_STAR_AMOUNT"};
    // The value is the level that has been reached, not the gain: going from 4 to 5 sends 5.
    static constexpr Message<TriggerValue> TUTORIAL_USER_LEVEL_AMOUNT{"TUTORIAL=USER_LEVEL_AMOUNT"};
    /// The spot's id.
    static constexpr Message<TriggerValue> TUTORIAL_MAP_SCREEN_SPOT_AVAILABLE{"TUTORIAL=MAP_SCREEN_SPOT_AVAILABLE"};
    /// The reward's type, "|" and its sub-type.
    static constexpr Message<TriggerValue> TUTORIAL_CHEST_OPENING_SHOW_REWARD{"TUTORIAL=CHEST_OPENING_SHOW_REWARD"};
    static constexpr Message<TriggerValue> TUTORIAL_CHAMBER_SCREEN{"TUTORIAL=CHAMBER_SCREEN"};
    static constexpr Message<TriggerValue> TUTORIAL_MONSTER_COLLECTION_SCREEN{"TUTORIAL=MONSTER_COLLECTION_SCREEN"};
    /// The monster's sku.
    static constexpr Message<TriggerValue> TUTORIAL_MONSTER_DETAILS_SCREEN{"TUTORIAL=MONSTER_DETAILS_SCREEN"};

    // Story triggers. Those of the map carry the location's id.

    static constexpr auto STORY_PRE = "STORY=";
    // Shares its last part with TUTORIAL_SYSTEM_START. The prefix alone keeps the two names apart,
    // so neither prefix can be dropped.
    static constexpr Message<TriggerValue> STORY_SYSTEM_START{"STORY=SYSTEM_START"};
    // Stages, dungeons and bosses each have an unlocked and an accomplished trigger, six names in
    // all. A new kind of location would need its own pair to fit in.
    static constexpr Message<TriggerValue> STORY_MAP_STAGE_UNLOCKED{"STORY=MAP_STAGE_UNLOCKED"};
    static constexpr Message<TriggerValue> STORY_MAP_STAGE_ACCOMPLISHED{"STORY=MAP_STAGE_ACCOMPLISHED"};
    static constexpr Message<TriggerValue> STORY_MAP_DUNGEON_UNLOCKED{"STORY=MAP_DUNGEON_UNLOCKED"};
    static constexpr Message<TriggerValue> STORY_MAP_DUNGEON_ACCOMPLISHED{"STORY=MAP_DUNGEON_ACCOMPLISHED"};
    static constexpr Message<TriggerValue> STORY_MAP_BOSS_UNLOCKED{"STORY=MAP_BOSS_UNLOCKED"};
    static constexpr Message<TriggerValue> STORY_MAP_BOSS_ACCOMPLISHED{"STORY=MAP_BOSS_ACCOMPLISHED"};

    // Names that are built at run time

    static Message<TriggerValue> tutorialTrigger(const std::string& trigger) {
        // The trigger part goes in without the prefix: "HOME_SCREEN" becomes
        // "TUTORIAL=HOME_SCREEN", the text of the constant above. Passing in a full name would
        // double the prefix. No check is made, so a misspelt trigger still gives a message, just
        // under a name that no constant has.
        return Message<TriggerValue>(TUTORIAL_PRE + trigger);
    }
    static Message<TriggerValue> storyTrigger(const std::string& trigger) {
        // Works like the tutorial form with the other prefix, so "MAP_BOSS_UNLOCKED" gives
        // "STORY=MAP_BOSS_UNLOCKED". The joining needs the std::string operand, because the prefix
        // is a plain character pointer.
        return Message<TriggerValue>(STORY_PRE + trigger);
    }
    /// Answers `REQUEST_BEST_SALE` for one target, with null while no sale is active.
    static Message<SaleVO*> bestSaleResponse(const std::string& target) {
        // Each target gets an answer name of its own: "shop" gives "RESPONSE_BEST_SALE_shop". A
        // listener therefore has to build the name from exactly the target that it sends with the
        // request, or it will wait for a different message.
        return Message<SaleVO*>("RESPONSE_BEST_SALE_" + target);
    }
};

}  // namespace kernel
