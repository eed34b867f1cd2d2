#pragma once

#include "kernel/analysis/IAnalysis.h"

namespace trellisk {
struct Access;
}

namespace kernel {

/// The one door for analytics: `Dudiz::hook().commit(Dudiz::Story{.id = id, .step = step, .completed = last})`. Until
/// the start-up has found out whether the analytics service is usable, the hook only buffers. Each event that is sent
/// with its values has a type below, whose members are its parameters in their order, each named once in `fields()`
/// by `ANALYTICS_FIELD`, which sends it under the member's name; "combatComplete" and "monsterInCombat" are filled by
/// name over time (`params`) and sent whole with `commitImpl`.
struct Dudiz {
    static constexpr auto APP_START = "appStart";
    static constexpr auto CHEST_DECRYPT = "chestDecrypt";
    static constexpr auto CHEST_OPEN = "chestOpen";
    static constexpr auto COMBAT_COMPLETE = "combatComplete";
    static constexpr auto COMBAT_START = "combatStart";
    static constexpr auto GAME_SERVICES = "gameServices";
    static constexpr auto LEVEL_UP = "levelUp";
    static constexpr auto MINI_GAME = "miniGame";
    static constexpr auto MONSTER_CONVERT = "monsterConvert";
    static constexpr auto MONSTER_HEAL = "monsterHeal";
    static constexpr auto MONSTER_IN_COMBAT = "monsterInCombat";
    static constexpr auto MONSTER_UPGRADE = "monsterUpgrade";
    static constexpr auto PURCHASE = "purchase";
    static constexpr auto RESOURCE = "resource";
    static constexpr auto SKIP = "skip";
    static constexpr auto STORY = "story";
    static constexpr auto TUTORIAL = "tutorial";
    static constexpr auto NOTIFICATION_NOTIFY = "notificationNotify";
    static constexpr auto NOTIFICATION_SELECTED = "notificationSelected";
    static_assert(analytics::nameOf(analytics::Filled::CombatComplete) == std::string_view(COMBAT_COMPLETE));
    static_assert(analytics::nameOf(analytics::Filled::MonsterInCombat) == std::string_view(MONSTER_IN_COMBAT));

private:
    using ByName = analytics::ByName;
    using Flag = analytics::Flag;
    using Number = analytics::Number;
    using Text = analytics::Text;

public:
    // The events that are sent with their values. `byName` comes first in each, so that the values must be named.

    /// A step of the start: its number, what happened, and whether the start ends there.
    struct AppStart {
        static constexpr auto NAME = APP_START;
        ByName byName{};
        Number id;
        Text step;
        Flag completed;
        auto fields() const {
            return std::array{ANALYTICS_FIELD(id), ANALYTICS_FIELD(step), ANALYTICS_FIELD(completed)};
        }
    };

    /// A chest starts to unlock: its level, rarity, whole waiting time, slot, and whether the slot is "free".
    struct ChestDecrypt {
        static constexpr auto NAME = CHEST_DECRYPT;
        ByName byName{};
        Number level;
        Text rarity;
        Number time;
        Number slotId;
        Text kind;
        auto fields() const {
            return std::array{ANALYTICS_FIELD(level), ANALYTICS_FIELD(rarity), ANALYTICS_FIELD(time),
                              ANALYTICS_FIELD(slotId), ANALYTICS_FIELD(kind)};
        }
    };

    /// A chest is collected: as `ChestDecrypt`, with the wait that was left.
    struct ChestOpen {
        static constexpr auto NAME = CHEST_OPEN;
        ByName byName{};
        Number level;
        Text rarity;
        Number timeLeft;
        Number slotId;
        Text kind;
        auto fields() const {
            return std::array{ANALYTICS_FIELD(level), ANALYTICS_FIELD(rarity), ANALYTICS_FIELD(timeLeft),
                              ANALYTICS_FIELD(slotId), ANALYTICS_FIELD(kind)};
        }
    };

    /// A fight starts: where, "pvp" or "pve", the two teams' sizes, and a stage's stars.
    struct CombatStart {
        static constexpr auto NAME = COMBAT_START;
        ByName byName{};
        Text id;
        Text kind;
        Text type;
        Number userMonsters;
        Number opponentMonsters;
        std::optional<Number> stars;
        auto fields() const {
            return std::array{ANALYTICS_FIELD(id),
                              ANALYTICS_FIELD(kind),
                              ANALYTICS_FIELD(type),
                              ANALYTICS_FIELD(userMonsters),
                              ANALYTICS_FIELD(opponentMonsters),
                              ANALYTICS_FIELD(stars)};
        }
    };

    /// The game services' sign-in: "true" or "false".
    struct GameServices {
        static constexpr auto NAME = GAME_SERVICES;
        ByName byName{};
        Text status;
        auto fields() const { return std::array{ANALYTICS_FIELD(status)}; }
    };

    struct LevelUp {
        static constexpr auto NAME = LEVEL_UP;
        ByName byName{};
        Number levelReceived;
        Number levelTotal;
        Number xpReceived;
        Number xpTotal;
        auto fields() const {
            return std::array{ANALYTICS_FIELD(levelReceived), ANALYTICS_FIELD(levelTotal), ANALYTICS_FIELD(xpReceived),
                              ANALYTICS_FIELD(xpTotal)};
        }
    };

    struct MiniGame {
        static constexpr auto NAME = MINI_GAME;
        ByName byName{};
        Text id;
        Number result;
        Number timeLeft;
        Number difficulty;
        Flag tutorial;
        auto fields() const {
            return std::array{ANALYTICS_FIELD(id), ANALYTICS_FIELD(result), ANALYTICS_FIELD(timeLeft),
                              ANALYTICS_FIELD(difficulty), ANALYTICS_FIELD(tutorial)};
        }
    };

    /// A catch item is thrown at a monster in a fight.
    struct MonsterConvert {
        static constexpr auto NAME = MONSTER_CONVERT;
        ByName byName{};
        Text monsterSku;
        Number monsterLevel;
        Text itemId;
        Number itemsLeft;
        Number chance;
        Flag success;
        auto fields() const {
            return std::array{ANALYTICS_FIELD(monsterSku), ANALYTICS_FIELD(monsterLevel), ANALYTICS_FIELD(itemId),
                              ANALYTICS_FIELD(itemsLeft),  ANALYTICS_FIELD(chance),       ANALYTICS_FIELD(success)};
        }
    };

    /// A monster is healed: by an item in a fight, which names the item, or for currency, which names the balances.
    struct MonsterHeal {
        static constexpr auto NAME = MONSTER_HEAL;
        ByName byName{};
        Text monsterSku;
        Number monsterLevel;
        Number hpReceived;
        Number hpTotal;
        Number hpMax;
        std::optional<Text> itemId;
        std::optional<Number> itemsLeft;
        std::optional<Number> freeSpent;
        std::optional<Number> freeLeft;
        std::optional<Number> premiumSpent;
        std::optional<Number> premiumLeft;
        auto fields() const {
            return std::array{ANALYTICS_FIELD(monsterSku),   ANALYTICS_FIELD(monsterLevel), ANALYTICS_FIELD(hpReceived),
                              ANALYTICS_FIELD(hpTotal),      ANALYTICS_FIELD(hpMax),        ANALYTICS_FIELD(itemId),
                              ANALYTICS_FIELD(itemsLeft),    ANALYTICS_FIELD(freeSpent),    ANALYTICS_FIELD(freeLeft),
                              ANALYTICS_FIELD(premiumSpent), ANALYTICS_FIELD(premiumLeft)};
        }
    };

    struct MonsterUpgrade {
        static constexpr auto NAME = MONSTER_UPGRADE;
        ByName byName{};
        Text sku;
        Number newLevel;
        Number trainingPointsSpent;
        Number trainingPointsLeft;
        Number freeSpent;
        Number freeLeft;
        Number premiumSpent;
        Number premiumLeft;
        auto fields() const {
            return std::array{ANALYTICS_FIELD(sku),
                              ANALYTICS_FIELD(newLevel),
                              ANALYTICS_FIELD(trainingPointsSpent),
                              ANALYTICS_FIELD(trainingPointsLeft),
                              ANALYTICS_FIELD(freeSpent),
                              ANALYTICS_FIELD(freeLeft),
                              ANALYTICS_FIELD(premiumSpent),
                              ANALYTICS_FIELD(premiumLeft)};
        }
    };

    struct Purchase {
        static constexpr auto NAME = PURCHASE;
        ByName byName{};
        Text tag;
        Text sku;
        Number priceAmount;
        Text priceCurrency;
        Number priceCurrencyLeft;
        auto fields() const {
            return std::array{ANALYTICS_FIELD(tag), ANALYTICS_FIELD(sku), ANALYTICS_FIELD(priceAmount),
                              ANALYTICS_FIELD(priceCurrency), ANALYTICS_FIELD(priceCurrencyLeft)};
        }
    };

    /// The player receives something: its kind ("currency", "monster", "fi", "trainingPoints", "chest"), what it is,
    /// how much, the new total, and where it came from.
    struct Resource {
        static constexpr auto NAME = RESOURCE;
        ByName byName{};
        Text kind;
        Text sku;
        Number amountReceived;
        Number amountTotal;
        Text source;
        auto fields() const {
            return std::array{ANALYTICS_FIELD(kind), ANALYTICS_FIELD(sku), ANALYTICS_FIELD(amountReceived),
                              ANALYTICS_FIELD(amountTotal), ANALYTICS_FIELD(source)};
        }
    };

    /// A location's waiting time is paid away.
    struct Skip {
        static constexpr auto NAME = SKIP;
        ByName byName{};
        Text kind;
        Text id;
        Number priceAmount;
        Text priceCurrency;
        Number priceCurrencyLeft;
        auto fields() const {
            return std::array{ANALYTICS_FIELD(kind), ANALYTICS_FIELD(id), ANALYTICS_FIELD(priceAmount),
                              ANALYTICS_FIELD(priceCurrency), ANALYTICS_FIELD(priceCurrencyLeft)};
        }
    };

    /// A step of a story or a tutorial is stored: which one, the step, and whether it was the last.
    template <const char* const* Name>
    struct StoredStep {
        static constexpr auto NAME = *Name;
        ByName byName{};
        Text id;
        Number step;
        Flag completed;
        auto fields() const {
            return std::array{ANALYTICS_FIELD(id), ANALYTICS_FIELD(step), ANALYTICS_FIELD(completed)};
        }
    };
    using Story = StoredStep<&STORY>;
    using Tutorial = StoredStep<&TUTORIAL>;

    /// A local notification is planned: its kind and the seconds until it shows.
    struct NotificationNotify {
        static constexpr auto NAME = NOTIFICATION_NOTIFY;
        ByName byName{};
        Text kind;
        Number delta;
        auto fields() const { return std::array{ANALYTICS_FIELD(kind), ANALYTICS_FIELD(delta)}; }
    };

    /// The player opened the app from a notification of that kind.
    struct NotificationSelected {
        static constexpr auto NAME = NOTIFICATION_SELECTED;
        ByName byName{};
        Text kind;
        auto fields() const { return std::array{ANALYTICS_FIELD(kind)}; }
    };

    // Properties of the player.
    static constexpr auto LEVEL_PROPERTY = "level";
    static constexpr auto TESTUSER_PROPERTY = "testuser";

    static IAnalysis& hook();
    static void screwHook(const trellisk::Access&, IAnalysis& analysis);

    /// The parameter object under an event's name or any other, for callers that fill one step by step. It is the
    /// same object for the whole run; `dump` empties it first.
    static runtime::Json& params(const std::string& name, bool dump = false);

    /// Whether an event also enters the navigation history.
    static bool entersHistory(const std::string& event);
};

}  // namespace kernel
