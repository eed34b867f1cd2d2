/*
 * Declares the GUI module's messages as compile-time constants, each built from a text that equals
 * its own name and typed by what it carries. `Message<>` carries nothing; the others carry a text,
 * a flag, a value object or a raw pointer. Screens on the stack are added with an id and addressed
 * by that id afterwards, while the objects on the other layers are both added and removed by
 * pointer. The struct holds no state, so a new message needs only a constant whose text no other
 * one uses.
 */
#pragma once

#include "kernel/messages/KernelNotifications.h"
#include "platform/display/DisplayObject.h"

namespace kernel {
// Forward declarations are enough to name these types as payloads below. Code that builds or reads
// such a payload has to include the type's full definition itself.
struct CombatShopVO;
struct QuestionVO;
struct RarityE;
}  // namespace kernel

namespace gui {

using kernel::KernelNotifications;

/// A screen for the stack, under the id by which it is known there.
struct ScreenItem {
    // The later messages about a screen carry only a text, so this has to be the same id that they
    // use.
    std::string name;
    // Held as a `Ref`, unlike the raw pointers in the messages for the other layers, so the item
    // keeps its own reference to the screen while it travels.
    Ref<display::DisplayObject> screen;
};

/// The messages that travel inside the GUI module. A tutorial slide can wait for any of them, so one that nothing
/// handles still has a use.
struct GUINotifications {
    // The module's start and the splash.
    static constexpr Message<> MODULE_PREPARED{"MODULE_PREPARED"};
    // Without a payload a receiver learns only that the message was sent; whatever else it needs
    // it must get from elsewhere.
    static constexpr Message<> SPLASH_COMPLETE{"SPLASH_COMPLETE"};
    static constexpr Message<> REQUEST_SPLASH_COMPLETE{"REQUEST_SPLASH_COMPLETE"};
    static constexpr Message<> SPLASH_ADDED{"SPLASH_ADDED"};
    static constexpr Message<> SPLASH_REMOVED{"SPLASH_REMOVED"};
    static constexpr Message<> SHOW_SPLASH_AFTER_COMBAT{"SHOW_SPLASH_AFTER_COMBAT"};
    static constexpr Message<> DOWNLOAD_COMPLETE{"DOWNLOAD_COMPLETE"};
    static constexpr Message<> KILL_UI_HANDLING{"KILL_UI_HANDLING"};

    // The screen stack. A text is a screen's id.
    static constexpr Message<ScreenItem> ADD_SCREEN{"ADD_SCREEN"};
    // The id must equal the `name` of the `ScreenItem` that added the screen, since the receiver
    // gets nothing else to find it by.
    static constexpr Message<std::string> REMOVE_SCREEN{"REMOVE_SCREEN"};
    static constexpr Message<std::string> REMOVE_SCREEN_DIRECTLY{"REMOVE_SCREEN_DIRECTLY"};
    static constexpr Message<std::string> SCREEN_HIDDEN{"SCREEN_HIDDEN"};
    static constexpr Message<std::string> SCREEN_SHOWN{"SCREEN_SHOWN"};
    static constexpr Message<std::string> SCREEN_INACTIVE{"SCREEN_INACTIVE"};
    static constexpr Message<std::string> SCREEN_REACTIVE{"SCREEN_REACTIVE"};
    static constexpr Message<std::string> SCREEN_REACTIVATED{"SCREEN_REACTIVATED"};
    static constexpr Message<std::string> LET_SCREEN_BACK_BUTTON_BOUNCE{"LET_SCREEN_BACK_BUTTON_BOUNCE"};

    // The other layers.
    static constexpr Message<display::DisplayObject*> ADD_LOADER_SCREEN{"ADD_LOADER_SCREEN"};
    // Takes the object itself and not an id, so the sender must still have the pointer that it
    // passed when adding.
    static constexpr Message<display::DisplayObject*> REMOVE_LOADER_SCREEN{"REMOVE_LOADER_SCREEN"};
    static constexpr Message<display::DisplayObject*> REMOVE_LOADER_SCREEN_AND_KEEP_ALIVE{
        "REMOVE_LOADER_SCREEN_AND_KEEP_ALIVE"};
    static constexpr Message<display::DisplayObject*> ADD_TUTORIAL_SCREEN{"ADD_TUTORIAL_SCREEN"};
    static constexpr Message<display::DisplayObject*> REMOVE_TUTORIAL_SCREEN{"REMOVE_TUTORIAL_SCREEN"};
    static constexpr Message<display::DisplayObject*> ADD_ERROR_SCREEN{"ADD_ERROR_SCREEN"};
    static constexpr Message<display::DisplayObject*> REMOVE_ERROR_SCREEN{"REMOVE_ERROR_SCREEN"};
    static constexpr Message<display::DisplayObject*> ADD_INTERACTION_SCREEN{"ADD_INTERACTION_SCREEN"};
    static constexpr Message<display::DisplayObject*> ADD_INTERACTION_SCREEN_BACK{"ADD_INTERACTION_SCREEN_BACK"};
    // The one removing message for both ways of adding to this layer. Its pointer does not tell
    // which of the two was used.
    static constexpr Message<display::DisplayObject*> REMOVE_INTERACTION_SCREEN{"REMOVE_INTERACTION_SCREEN"};

    // The loader lock.
    /// Whether the loading screen hides everything.
    static constexpr Message<bool> SHOW_LOADER{"SHOW_LOADER"};
    static constexpr Message<> LOADER_COMPLETE{"LOADER_COMPLETE"};
    static constexpr Message<> HIDE_LOADER{"HIDE_LOADER"};
    static constexpr Message<> LOADER_HIDES_ALL{"LOADER_HIDES_ALL"};

    // System popups.
    static constexpr Message<> SHOW_ELEMENTS_POPUP{"SHOW_ELEMENTS_POPUP"};
    // Carried as a value type and not as a pointer, so a receiver has no null case to handle.
    static constexpr Message<kernel::QuestionVO> SHOW_QUESTION_POPUP{"SHOW_QUESTION_POPUP"};
    static constexpr Message<kernel::RarityE> SHOW_DOWNLOAD_POPUP{"SHOW_DOWNLOAD_POPUP"};

    // Home, map and account.
    static constexpr Message<> SHOW_HOME_SCREEN{"SHOW_HOME_SCREEN"};
    /// The continent's id.
    static constexpr Message<std::string> SWITCH_CONTINENT{"SWITCH_CONTINENT"};
    static constexpr Message<> RECENTER_MAP{"RECENTER_MAP"};
    static constexpr Message<> CHECK_NOTIFICATION_HANDLING{"CHECK_NOTIFICATION_HANDLING"};
    static constexpr Message<> SHOW_LEADERBOARD_POPUP{"SHOW_LEADERBOARD_POPUP"};
    static constexpr Message<> SHOW_SETTINGS_POPUP{"SHOW_SETTINGS_POPUP"};
    /// Whether a tutorial asks for the name.
    static constexpr Message<bool> SHOW_CHANGE_NAME_POPUP{"SHOW_CHANGE_NAME_POPUP"};

    // Monsters.
    static constexpr Message<> SHOW_MONSTER_COLLECTION_SCREEN{"SHOW_MONSTER_COLLECTION_SCREEN"};
    static constexpr Message<kernel::MonsterPreviewRequest> SHOW_MONSTER_DETAILS_SCREEN{"SHOW_MONSTER_DETAILS_SCREEN"};
    static constexpr Message<> MONSTER_DETAILS_COMPLETE{"MONSTER_DETAILS_COMPLETE"};
    static constexpr Message<std::string> HIDE_MONSTER_EQUIPMENT_FRAME{"HIDE_MONSTER_EQUIPMENT_FRAME"};
    static constexpr Message<kernel::MonsterSkillVO*> SHOW_SKILL_POPUP{"SHOW_SKILL_POPUP"};
    static constexpr Message<kernel::MonsterVO*> SHOW_MONSTER_POPUP{"SHOW_MONSTER_POPUP"};

    // Chests and the daily bonus.
    static constexpr Message<> SHOW_CHAMBER_SCREEN{"SHOW_CHAMBER_SCREEN"};
    static constexpr Message<kernel::ChamberSlotVO*> SHOW_CHEST_POPUP{"SHOW_CHEST_POPUP"};
    static constexpr Message<kernel::ChamberSlotVO*> SHOW_CHEST_OPENING_SCREEN{"SHOW_CHEST_OPENING_SCREEN"};
    /// "1" shortens it.
    static constexpr Message<std::string> SHORTEN_CHEST_OPENING{"SHORTEN_CHEST_OPENING"};
    static constexpr Message<kernel::DailyBonusVO*> SHOW_DAILY_BONUS_POPUP{"SHOW_DAILY_BONUS_POPUP"};
    static constexpr Message<> HIDE_DAILY_BONUS_POPUP{"HIDE_DAILY_BONUS_POPUP"};
    static constexpr Message<kernel::BonusChestVO*> SHOW_BONUS_CHEST_POPUP{"SHOW_BONUS_CHEST_POPUP"};
    // Takes the whole daily bonus, whereas the popup above takes a single bonus chest. Code that
    // has only the chest can therefore send the popup's message but not this one.
    static constexpr Message<kernel::DailyBonusVO*> SHOW_BONUS_CHEST_OPENING_SCREEN{"SHOW_BONUS_CHEST_OPENING_SCREEN"};

    // The shop.
    /// The tag of the section to show.
    static constexpr Message<std::string> SHOW_SHOP_SCREEN{"SHOW_SHOP_SCREEN"};
    static constexpr Message<> HIDE_SHOP_SCREEN{"HIDE_SHOP_SCREEN"};
    static constexpr Message<kernel::IProduct*> SHOW_BUY_PRODUCT_POPUP{"SHOW_BUY_PRODUCT_POPUP"};

    // Choosing a team.
    static constexpr Message<kernel::CombatLocationChoice> SHOW_GROUPING_SCREEN{"SHOW_GROUPING_SCREEN"};
    static constexpr Message<> GROUPING_SCREEN_SHOWN{"GROUPING_SCREEN_SHOWN"};
    static constexpr Message<> HIDE_GROUPING_SCREEN{"HIDE_GROUPING_SCREEN"};
    static constexpr Message<> GROUPING_SCREEN_HIDDEN{"GROUPING_SCREEN_HIDDEN"};
    static constexpr Message<kernel::MonsterVO*> ADD_TO_GROUPING{"ADD_TO_GROUPING"};
    static constexpr Message<kernel::MonsterVO*> ADDED_TO_GROUPING{"ADDED_TO_GROUPING"};
    // Carries no monster, although its counterpart for adding does, so the receiver must know by
    // itself which one is meant. `REMOVED_FROM_GROUPING` then has a pointer to name it.
    static constexpr Message<> REMOVE_FROM_GROUPING{"REMOVE_FROM_GROUPING"};
    static constexpr Message<kernel::MonsterVO*> REMOVED_FROM_GROUPING{"REMOVED_FROM_GROUPING"};
    static constexpr Message<bool> GROUPING_TEAM_VALID{"GROUPING_TEAM_VALID"};

    // Fights.
    static constexpr Message<> COMBAT_SCREEN_CONSTRUCTED{"COMBAT_SCREEN_CONSTRUCTED"};
    static constexpr Message<libraries::AnimationNodeVO*> ANIMATION_NODE_RECEIVED{"ANIMATION_NODE_RECEIVED"};
    // The text is spelled just like the constant, so anything that matches the message by its text
    // needs this exact spelling.
    static constexpr Message<kernel::TurnActionResultVO*> ATTACK_RESPONCE_RECEIVED{"ATTACK_RESPONCE_RECEIVED"};
    static constexpr Message<bool> SWITCH_COMBAT_COUNTDOWN{"SWITCH_COMBAT_COUNTDOWN"};
    static constexpr Message<kernel::CombatShopVO> SHOW_COMBAT_SHOP{"SHOW_COMBAT_SHOP"};
    static constexpr Message<kernel::UseFunctionalItemVO> USE_FUNCTIONAL_ITEM{"USE_FUNCTIONAL_ITEM"};
    static constexpr Message<kernel::MonsterVO*> SWAP_MONSTER{"SWAP_MONSTER"};
    static constexpr Message<> START_MINI_GAME{"START_MINI_GAME"};
    static constexpr Message<> EXIT_COMBAT_OVER{"EXIT_COMBAT_OVER"};
};

}  // namespace gui
